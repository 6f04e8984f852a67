/*
 * Builds a revision from the inside out. Each file is packed, hashed and sealed, its entry goes
 * into the manifest payload, and the payload is signed last by the leaf key, whose certificate the
 * root key signs. RevisionSigner holds the keys for its lifetime, so revisions built by one signer
 * share a root, a leaf and a project key, while two signers have nothing in common. The same
 * signer supplies the trusted roots and runtime content that a reader needs to check and open what
 * it built.
 */
#pragma once

// Makes signed revisions of an interface project as the content service would deliver them:
// an Ed25519 root and leaf, a build X25519 key pair, a sealed project key, and files encrypted
// (and deflated) under keys derived from it.

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content/revision_time.h"
#include "app/content_crypto/canonical_json.h"
#include "app/content_crypto/content_hash.h"
#include "app/content_crypto/content_keys.h"
#include "app/content_crypto/crypto_primitives.h"
#include "app/content_crypto/signed_revision_manifest.h"
#include "base/json/json.h"

namespace tovik::app::signed_revision_fixture {

using Bytes = std::vector<std::uint8_t>;

// Throws when the generator fails, so a key is not left as the zeros the vector starts with.
inline Bytes randomBytes(std::size_t count) {
  Bytes bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
  return bytes;
}

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct Ed25519Key {
  Bytes privateKey;
  Bytes publicKey;

  // An Ed25519 private key is 32 random bytes, and the public key is computed from it, so only the
  // private half is drawn here.
  static Ed25519Key generate() {
    Ed25519Key key{randomBytes(32), Bytes(32)};
    EVP_PKEY* pkey = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, key.privateKey.data(), 32);
    // Goes in as the buffer's size and comes back as the number of bytes written.
    std::size_t length = 32;
    EVP_PKEY_get_raw_public_key(pkey, key.publicKey.data(), &length);
    EVP_PKEY_free(pkey);
    return key;
  }

  Bytes sign(const Bytes& message) const {
    EVP_PKEY* pkey = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), 32);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    Bytes signature(64);
    std::size_t length = signature.size();
    // Ed25519 does its own hashing, so no digest is named, and the message has to be signed in one
    // call instead of in pieces.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, pkey);
    EVP_DigestSign(context, signature.data(), &length, message.data(), message.size());
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(pkey);
    return signature;
  }
};

// Returns the ciphertext with the 16-byte tag behind it: a 32-byte key gives 48 bytes. The nonce
// is fixed and not part of the output, so the opening side has to use the same one.
inline Bytes aesGcmSeal(const Bytes& key, const Bytes& plain) {
  static const std::uint8_t kNonce[12] = {};
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  Bytes out(plain.size() + 16);
  int length = 0, tail = 0;
  EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, key.data(), kNonce);
  // With empty input the length stays 0 and the result is the tag alone.
  if (!plain.empty()) EVP_EncryptUpdate(context, out.data(), &length, plain.data(), static_cast<int>(plain.size()));
  // GCM adds no bytes here, but the tag can be fetched only after this step.
  EVP_EncryptFinal_ex(context, out.data() + length, &tail);
  EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, out.data() + plain.size());
  EVP_CIPHER_CTX_free(context);
  return out;
}

inline Bytes deflated(const Bytes& content) {
  // The worst-case size, needed before compressing; compress() then overwrites it with the real
  // size, to which the buffer is cut. The result is a zlib stream, with header and checksum.
  uLongf size = compressBound(static_cast<uLong>(content.size()));
  Bytes out(size);
  compress(out.data(), &size, content.data(), static_cast<uLong>(content.size()));
  out.resize(size);
  return out;
}

// The project key sealed to a recipient's X25519 public key.
inline Bytes sealFor(const Bytes& recipientPublic, const Bytes& projectKey) {
  // A fresh pair for each call, so sealing the same project key twice gives different bytes.
  const Bytes ephemeral = randomBytes(32);
  const Bytes ephemeralPublic = crypto::x25519PublicKey(ephemeral);
  const Bytes shared = crypto::x25519Shared(ephemeral, recipientPublic);
  // The label and both public keys enter the key derivation in this order, and the recipient has
  // to rebuild the same bytes to open the box.
  Bytes info(crypto::kSealKeyLabel.begin(), crypto::kSealKeyLabel.end());
  info.insert(info.end(), ephemeralPublic.begin(), ephemeralPublic.end());
  info.insert(info.end(), recipientPublic.begin(), recipientPublic.end());
  // The ephemeral public key leads, because the recipient needs it to compute the shared secret.
  // For a 32-byte project key the result is 32 + 32 + 16 = 80 bytes.
  Bytes sealed = ephemeralPublic;
  const Bytes box = aesGcmSeal(crypto::hkdfSha256(shared, {}, info, 32), projectKey);
  sealed.insert(sealed.end(), box.begin(), box.end());
  return sealed;
}

struct FixtureFile {
  std::string path;
  std::string content;
  crypto::ContentCodec codec = crypto::ContentCodec::deflate;
  bool encrypted = true;
};

struct BuiltRevision {
  crypto::SignedRevisionManifest manifest;
  // Path → the blob as stored and served.
  std::map<std::string, Bytes> blobs;
  // Written anew from the manifest at each call, so a change made after build() shows up here,
  // under the old signature until resign() is called.
  std::string manifestText() const { return base::writeCompactJson(manifest.toJson()); }
  // Hashes the blob as it is now; a test that alters a blob gets a hash that differs from the
  // manifest's. An unknown path throws.
  std::string blobHash(const std::string& path) const { return crypto::hex(crypto::sha256Of(blobs.at(path))); }
};

class RevisionSigner {
 public:
  Ed25519Key root = Ed25519Key::generate();
  Ed25519Key leaf = Ed25519Key::generate();
  std::string rootId = "root-1";
  Bytes buildPrivateKey = randomBytes(32);
  Bytes projectKey = randomBytes(32);

  crypto::TrustedRoots roots() const { return {{rootId, root.publicKey}}; }
  Bytes buildPublicKey() const { return crypto::x25519PublicKey(buildPrivateKey); }

  // Passing an issuer signs with that key while the certificate still names rootId, which gives a
  // certificate that the trusted root does not confirm.
  crypto::SigningCertificate leafCertificate(ContentTime notBefore, ContentTime notAfter,
                                             const Ed25519Key* issuer = nullptr) const {
    crypto::SigningCertificate certificate{"leaf-1", leaf.publicKey, rootId, notBefore, notAfter, {}};
    certificate.signature = (issuer ? *issuer : root).sign(crypto::canonicalJsonBytes(certificate.signedPayload()));
    return certificate;
  }

  static ContentTime now() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  }

  BuiltRevision build(const std::string& projectId, const std::string& revisionId, std::int64_t revision,
                      const std::vector<FixtureFile>& files, ContentTime issuedAt = now()) const {
    BuiltRevision built;
    crypto::RevisionManifestPayload& payload = built.manifest.payload;
    payload.projectId = projectId;
    payload.revisionId = revisionId;
    payload.revision = revision;
    // The payload keeps milliseconds, though now() gives microseconds: a time ending in .123456 s
    // is stored as .123 s.
    payload.issuedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(issuedAt);
    payload.sealedProjectKey = sealFor(buildPublicKey(), projectKey);
    for (const FixtureFile& file : files) {
      const Bytes content = bytesOf(file.content);
      crypto::ManifestFile entry;
      entry.path = file.path;
      entry.codec = file.codec;
      entry.encrypted = file.encrypted;
      // The size of the original content, before compression and sealing.
      entry.size = static_cast<std::int64_t>(content.size());
      Bytes blob;
      if (file.encrypted) {
        const bool deflate = file.codec == crypto::ContentCodec::deflate || file.codec == crypto::ContentCodec::packedDeflate;
        const Bytes pack = deflate ? deflated(content) : content;
        // Hashed before sealing, because the file's key is derived from this hash and the project
        // key.
        entry.packSha256 = crypto::sha256Of(pack);
        blob = aesGcmSeal(crypto::ContentKeys::derive(projectKey, entry.packSha256), pack);
      } else {
        // A file that is not encrypted is not compressed either, whatever its codec, so its pack
        // and blob hashes are equal.
        blob = content;
        entry.packSha256 = crypto::sha256Of(content);
      }
      entry.blobSha256 = crypto::sha256Of(blob);
      payload.files.push_back(entry);
      // A path given twice gets two manifest entries but one blob, the later one.
      built.blobs[file.path] = blob;
    }
    // The certificate is valid from a day before the issue time to 365 days after it, so a
    // revision built with a past or future date still matches its own leaf.
    built.manifest.chain = {leafCertificate(issuedAt - std::chrono::hours(24), issuedAt + std::chrono::hours(24 * 365))};
    resign(built);
    return built;
  }

  // Signs the payload again after a test changed it.
  void resign(BuiltRevision& built) const {
    // Covers the payload alone; the certificate chain can be replaced without signing again.
    built.manifest.signature = leaf.sign(crypto::canonicalJsonBytes(built.manifest.payload.toJson()));
  }

  // The private key given here belongs to the public key that build() seals the project key to, so
  // this content can open the signer's revisions. The build certificate's signature is a fixed
  // text, not made with the root key.
  base::Json runtimeContent(const std::string& projectId, const std::string& baseUrl,
                            base::Json update = base::Json::object()) const {
    base::Json json = base::Json::object();
    json["projectId"] = projectId;
    json["trustedRoots"] = base::Json::object({{rootId, crypto::hex(root.publicKey)}});
    json["buildCertificate"] = base::Json::object({{"buildId", "build-1"},
                                                   {"buildPublicKey", crypto::hex(buildPublicKey())},
                                                   {"issuerKeyId", rootId},
                                                   {"signature", "00"}});
    json["buildCertificateChain"] = base::Json::array();
    json["buildPrivateKey"] = crypto::hex(buildPrivateKey);
    json["contentBaseUrl"] = baseUrl;
    json["update"] = std::move(update);
    return json;
  }
};

}  // namespace tovik::app::signed_revision_fixture
