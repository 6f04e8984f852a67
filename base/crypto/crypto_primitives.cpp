#include "base/crypto/crypto_primitives.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace base::crypto {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

}  // namespace

bool ed25519Verify(ByteSpan publicKey, ByteSpan message, ByteSpan signature) {
  if (publicKey.size() != 32 || signature.size() != 64) return false;
  PkeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                          message.size()) == 1;
}

std::vector<std::uint8_t> x25519PublicKey(ByteSpan privateKey) {
  PkeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, privateKey.data(), privateKey.size()));
  if (!key) throw std::runtime_error("not an X25519 private key");
  std::vector<std::uint8_t> publicKey(32);
  std::size_t length = publicKey.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1) {
    throw std::runtime_error("X25519 public key failed");
  }
  return publicKey;
}

std::vector<std::uint8_t> x25519Shared(ByteSpan privateKey, ByteSpan peerPublicKey) {
  PkeyPtr own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, privateKey.data(), privateKey.size()));
  PkeyPtr peer(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublicKey.data(), peerPublicKey.size()));
  if (!own || !peer) throw std::runtime_error("not an X25519 key");
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> context(EVP_PKEY_CTX_new(own.get(), nullptr));
  std::size_t length = 0;
  if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
      EVP_PKEY_derive_set_peer(context.get(), peer.get()) != 1 ||
      EVP_PKEY_derive(context.get(), nullptr, &length) != 1) {
    throw std::runtime_error("X25519 key agreement failed");
  }
  std::vector<std::uint8_t> secret(length);
  if (EVP_PKEY_derive(context.get(), secret.data(), &length) != 1)
    throw std::runtime_error("X25519 key agreement failed");
  secret.resize(length);
  return secret;
}

std::vector<std::uint8_t> hkdfSha256(ByteSpan inputKey, ByteSpan salt, ByteSpan info, std::size_t length) {
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> context(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
  std::vector<std::uint8_t> output(length);
  std::size_t written = length;
  // Without a salt HKDF uses zeros of the hash's length, as RFC 5869 says; OpenSSL refuses an empty one.
  const bool ok =
      context && EVP_PKEY_derive_init(context.get()) == 1 &&
      EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha256()) == 1 &&
      (salt.empty() ||
       EVP_PKEY_CTX_set1_hkdf_salt(context.get(), salt.data(), static_cast<int>(salt.size())) == 1) &&
      EVP_PKEY_CTX_set1_hkdf_key(context.get(), inputKey.data(), static_cast<int>(inputKey.size())) == 1 &&
      EVP_PKEY_CTX_add1_hkdf_info(context.get(), info.data(), static_cast<int>(info.size())) == 1 &&
      EVP_PKEY_derive(context.get(), output.data(), &written) == 1;
  if (!ok || written != length) throw std::runtime_error("HKDF failed");
  return output;
}

std::optional<std::vector<std::uint8_t>> aesGcmOpen(ByteSpan key, ByteSpan ciphertext, ByteSpan tag) {
  if (key.size() != 32 || tag.size() != 16) return std::nullopt;
  static const std::uint8_t kZeroNonce[12] = {};
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> context(EVP_CIPHER_CTX_new());
  std::vector<std::uint8_t> plain(ciphertext.size() + 16);
  int length = 0, tail = 0;
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), kZeroNonce) != 1) {
    throw std::runtime_error("AES-GCM failed to start");
  }
  if (!ciphertext.empty() && EVP_DecryptUpdate(context.get(), plain.data(), &length, ciphertext.data(),
                                               static_cast<int>(ciphertext.size())) != 1) {
    return std::nullopt;
  }
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, const_cast<std::uint8_t*>(tag.data())) !=
          1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + length, &tail) != 1) {
    return std::nullopt;
  }
  plain.resize(static_cast<std::size_t>(length + tail));
  return plain;
}

std::optional<std::vector<std::uint8_t>> zlibInflate(ByteSpan stream) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
      status = Z_BUF_ERROR;  // the stream ended before its trailer
      break;
    }
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
    throw std::runtime_error("The system gave no random bytes");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char byte : raw) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

}  // namespace base::crypto
