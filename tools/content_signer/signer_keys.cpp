/*
 * Makes keys, signatures and sealed boxes with OpenSSL, and compresses content with zlib.
 * Ed25519Key derives its public half from the private one and rebuilds the OpenSSL key for each
 * signature, so it holds plain bytes and no handles. sealFor ties the encryption together: it
 * draws a one-time X25519 key, derives an AES key from the shared secret and passes that to
 * aesGcmSeal. Failed OpenSSL and zlib calls throw instead of returning partial output.
 */
#include "tools/content_signer/signer_keys.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

#include "base/crypto/crypto_primitives.h"
#include "platform/content_crypto/content_keys.h"

namespace tovik::content_signer {
namespace {

// Deleters for unique_ptr, so the OpenSSL objects are freed on the throwing paths too.
struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

Bytes randomBytes(std::size_t count) {
  Bytes bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
  return bytes;
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Ed25519Key Ed25519Key::generate() { return fromPrivate(randomBytes(32)); }

Ed25519Key Ed25519Key::fromPrivate(const Bytes& privateKey) {
  if (privateKey.size() != 32) throw std::runtime_error("an Ed25519 private key has 32 bytes");
  std::unique_ptr<EVP_PKEY, PkeyFree> pkey(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  Ed25519Key key{privateKey, Bytes(32)};
  std::size_t length = key.publicKey.size();
  // A null pkey is tested first, as OpenSSL returns null when it cannot build the key.
  if (!pkey || EVP_PKEY_get_raw_public_key(pkey.get(), key.publicKey.data(), &length) != 1) {
    throw std::runtime_error("Ed25519 public key failed");
  }
  return key;
}

Bytes Ed25519Key::sign(const Bytes& message) const {
  std::unique_ptr<EVP_PKEY, PkeyFree> pkey(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
  Bytes signature(64);
  std::size_t length = signature.size();
  // Ed25519 does its own hashing, so the digest argument stays null and the whole message goes
  // through one EVP_DigestSign call.
  if (!pkey || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) != 1) {
    throw std::runtime_error("Ed25519 signing failed");
  }
  return signature;
}

// `key` must hold 32 bytes, as OpenSSL reads that many without being told the length. The nonce is
// fixed, so a key must seal one message at most; sealFor derives a new one per call.
Bytes aesGcmSeal(const Bytes& key, const Bytes& plain) {
  static const std::uint8_t kNonce[12] = {};
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> context(EVP_CIPHER_CTX_new());
  Bytes out(plain.size() + 16);
  int length = 0, tail = 0;
  bool ok = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), kNonce) == 1;
  if (ok && !plain.empty()) {
    ok = EVP_EncryptUpdate(context.get(), out.data(), &length, plain.data(),
                           static_cast<int>(plain.size())) == 1;
  }
  // GCM adds no padding, so the tag lands right after the ciphertext: 32 plain bytes give 48, with
  // the tag at offset 32.
  ok = ok && EVP_EncryptFinal_ex(context.get(), out.data() + length, &tail) == 1 &&
       EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, out.data() + plain.size()) == 1;
  if (!ok) throw std::runtime_error("AES-GCM sealing failed");
  return out;
}

Bytes deflated(const Bytes& content) {
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  Bytes out(size);
  if (compress(out.data(), &size, content.data(), static_cast<uLong>(content.size())) != Z_OK) {
    throw std::runtime_error("deflate failed");
  }
  // compressBound gave the worst case; compress has since set `size` to the bytes really written.
  out.resize(size);
  return out;
}

Bytes sealFor(const Bytes& recipientPublic, const Bytes& projectKey) {
  const Bytes ephemeral = randomBytes(32);
  const Bytes ephemeralPublic = base::crypto::x25519PublicKey(ephemeral);
  const Bytes shared = base::crypto::x25519Shared(ephemeral, recipientPublic);
  // Both public keys go into the derivation, which ties the box to this pair. The opener must
  // build the same bytes in the same order: label, ephemeral key, recipient key.
  Bytes info(platform::kSealKeyLabel.begin(), platform::kSealKeyLabel.end());
  info.insert(info.end(), ephemeralPublic.begin(), ephemeralPublic.end());
  info.insert(info.end(), recipientPublic.begin(), recipientPublic.end());
  // The recipient needs the ephemeral public key to reach the same secret, so it leads in the
  // clear. A 32-byte project key gives 32 + 32 + 16 = 80 bytes.
  Bytes sealed = ephemeralPublic;
  const Bytes box = aesGcmSeal(base::crypto::hkdfSha256(shared, {}, info, 32), projectKey);
  sealed.insert(sealed.end(), box.begin(), box.end());
  return sealed;
}

}  // namespace tovik::content_signer
