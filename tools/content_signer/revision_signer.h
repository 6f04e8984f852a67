#pragma once

// Makes signed revisions of an interface project as the content service delivers them: an
// Ed25519 root and leaf, a build X25519 key pair, a sealed project key, and files encrypted (and
// deflated) under keys derived from it, or plain.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "platform/content_crypto/build_certificate.h"
#include "platform/content_crypto/manifest_file.h"
#include "platform/content_crypto/signed_revision_manifest.h"
#include "tools/content_signer/signer_keys.h"

namespace tovik::content_signer {

struct RevisionFile {
  std::string path;
  std::string content;
  platform::ContentCodec codec = platform::ContentCodec::deflate;
  bool encrypted = true;
};

struct BuiltRevision {
  platform::SignedRevisionManifest manifest;
  // Path → the blob as stored and served.
  std::map<std::string, Bytes> blobs;

  std::string manifestText() const;
  std::string blobHash(const std::string& path) const;
  // The folder a seed copy is installed as: ".manifest.json" and each blob at its path.
  void writeFolder(const std::string& folder) const;
};

class RevisionSigner {
 public:
  Ed25519Key root = Ed25519Key::generate();
  Ed25519Key leaf = Ed25519Key::generate();
  std::string rootId = "root-1";
  std::string buildId = "build-1";
  Bytes buildPrivateKey = randomBytes(32);
  Bytes projectKey = randomBytes(32);

  static platform::ContentTime now();

  platform::TrustedRoots roots() const;
  Bytes buildPublicKey() const;
  // The leaf certified by the root (or another issuer) for the given span.
  platform::SigningCertificate leafCertificate(platform::ContentTime notBefore,
                                               platform::ContentTime notAfter,
                                               const Ed25519Key* issuer = nullptr) const;

  // A revision whose leaf is valid from a day before `issuedAt` to a year after it.
  BuiltRevision build(const std::string& projectId, const std::string& revisionId, std::int64_t revision,
                      const std::vector<RevisionFile>& files, platform::ContentTime issuedAt = now()) const;
  // Signs the payload again after a caller changed it.
  void resign(BuiltRevision& built) const;

  // The build's key certified by the root.
  platform::BuildCertificate buildCertificate() const;
  // The installed runtime_content.json that trusts this signer's root. The build's private key
  // never goes into it: it is a setting of the machine.
  base::Json runtimeContent(const std::string& projectId, const std::string& baseUrl,
                            base::Json update = base::Json::object()) const;
};

}  // namespace tovik::content_signer
