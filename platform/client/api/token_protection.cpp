/*
 * Encrypts and decrypts stored text with a key that lives in the credential store. prepare must
 * have succeeded before protect gives a result or unprotect can open protected text. A protected
 * text is the prefix followed by base64 of the IV, the ciphertext and the tag, in that order.
 * Failures to seal or open come back as an empty optional, not as exceptions.
 */
#include "platform/client/api/token_protection.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/text/base64.h"
#include "render/session/tovik_credential_store_interface.h"

namespace tovik::platform {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 12;
constexpr std::size_t kTagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> randomKeyBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    return std::nullopt;
  return bytes;
}

const unsigned char* cipherBytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* cipherBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The cipher reads 32 bytes from the key pointer without being told a length, so the key must have
// exactly that size; prepare accepts no other.
std::optional<std::string> sealWithKey(const std::string& key, const std::string& plain) {
  // A new IV for each call, because GCM loses its protection when an IV repeats under one key. It
  // is not secret and travels in front of the ciphertext.
  const std::optional<std::string> iv = randomKeyBytes(kIvBytes);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!iv || !context) return std::nullopt;
  std::string out(plain.size() + 16, '\0');
  int length = 0;
  int total = 0;
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, cipherBytes(key), cipherBytes(*iv)) !=
          1 ||
      EVP_EncryptUpdate(context.get(), cipherBytes(out), &length, cipherBytes(plain),
                        static_cast<int>(plain.size())) != 1) {
    return std::nullopt;
  }
  total = length;
  if (EVP_EncryptFinal_ex(context.get(), cipherBytes(out) + total, &length) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(total + length));
  std::string tag(kTagBytes, '\0');
  // The tag exists only once the final step has run. A plain text of 100 bytes ends up as 12 + 100
  // + 16 = 128 bytes.
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
    return std::nullopt;
  return *iv + out + tag;
}

std::optional<std::string> openWithKey(const std::string& key, const std::string& sealed) {
  // An empty plain text seals to exactly 28 bytes, so anything shorter cannot hold both IV and
  // tag.
  if (sealed.size() < kIvBytes + kTagBytes) return std::nullopt;
  const std::string iv = sealed.substr(0, kIvBytes);
  const std::string body = sealed.substr(kIvBytes, sealed.size() - kIvBytes - kTagBytes);
  std::string tag = sealed.substr(sealed.size() - kTagBytes);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  std::string out(body.size() + 16, '\0');
  int length = 0;
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, cipherBytes(key), cipherBytes(iv)) != 1 ||
      EVP_DecryptUpdate(context.get(), cipherBytes(out), &length, cipherBytes(body),
                        static_cast<int>(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1) {
    return std::nullopt;
  }
  const int total = length;
  // The final step compares the tag, which therefore has to be set before it. Until it succeeds
  // the decrypted bytes are unverified, and on a wrong key or altered data they are dropped.
  if (EVP_DecryptFinal_ex(context.get(), cipherBytes(out) + total, &length) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(total + length));
  return out;
}

}  // namespace

base::Future<bool> TokenProtection::prepare() {
  if (key_) co_return true;
  const std::shared_ptr<render::TovikCredentialStoreInterface> store = store_ ? store_() : nullptr;
  if (!store) co_return false;
  std::optional<std::string> encoded;
  bool unreadable = false;
  try {
    base::Future<std::optional<std::string>> stored = store->get(kKeyEntry);
    encoded = co_await stored;
  } catch (...) {
    unreadable = true;
  }
  // An overlapping call may have set the key during the await; that key is used even if this read
  // failed.
  if (key_) co_return true;
  if (unreadable) co_return false;
  if (encoded) {
    const std::optional<std::string> key = base::decodeBase64(*encoded);
    // An entry that is not base64 of 32 bytes counts as no key, and a new one is written over it
    // below.
    if (key && key->size() == kKeyBytes) {
      key_ = key;
      co_return true;
    }
  }
  const std::optional<std::string> fresh = randomKeyBytes(kKeyBytes);
  if (!fresh) co_return false;
  // A store that failed to keep the key would leave the tokens unreadable next time.
  try {
    base::Future<void> written = store->set(kKeyEntry, base::encodeBase64(*fresh));
    co_await written;
    base::Future<std::optional<std::string>> reread = store->get(kKeyEntry);
    encoded = co_await reread;
  } catch (...) {
    // Clears whatever the first read left, so a failed write or reread ends in false below.
    encoded.reset();
  }
  if (key_) co_return true;
  // Compares decoded bytes with the new key, so the key comes into use only after the store has
  // given it back intact.
  if (!encoded || base::decodeBase64(*encoded) != fresh) co_return false;
  key_ = fresh;
  co_return true;
}

bool TokenProtection::isProtected(const std::string& stored) { return stored.rfind(kPrefix, 0) == 0; }

std::optional<std::string> TokenProtection::protect(const std::string& plain) const {
  if (!key_) return std::nullopt;
  const std::optional<std::string> sealed = sealWithKey(*key_, plain);
  if (!sealed) return std::nullopt;
  return std::string(kPrefix) + base::encodeBase64(*sealed);
}

std::optional<std::string> TokenProtection::unprotect(const std::string& stored) const {
  // Text without the prefix passes through even when there is no key.
  if (!isProtected(stored)) return stored;
  if (!key_) return std::nullopt;
  const std::optional<std::string> sealed = base::decodeBase64(stored.substr(std::string(kPrefix).size()));
  if (!sealed) return std::nullopt;
  return openWithKey(*key_, *sealed);
}

}  // namespace tovik::platform
