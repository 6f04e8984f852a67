#include "tools/content_signer/revision_signer.h"

#include <chrono>

#include "base/crypto/crypto_primitives.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "platform/content_crypto/canonical_json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_keys.h"

namespace tovik::content_signer {

std::string BuiltRevision::manifestText() const { return base::writeCompactJson(manifest.toJson()); }

std::string BuiltRevision::blobHash(const std::string& path) const {
  return platform::hex(platform::sha256Of(blobs.at(path)));
}

void BuiltRevision::writeFolder(const std::string& folder) const {
  base::makeDirectories(folder);
  base::writeFileAtomically(folder + "/.manifest.json", manifestText());
  for (const auto& [path, blob] : blobs) {
    const std::string target = folder + "/" + path;
    base::makeDirectories(base::parentPath(target));
    base::writeFileAtomically(target,
                              std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()));
  }
}

platform::ContentTime RevisionSigner::now() {
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

platform::TrustedRoots RevisionSigner::roots() const { return {{rootId, root.publicKey}}; }

Bytes RevisionSigner::buildPublicKey() const { return base::crypto::x25519PublicKey(buildPrivateKey); }

platform::SigningCertificate RevisionSigner::leafCertificate(platform::ContentTime notBefore,
                                                             platform::ContentTime notAfter,
                                                             const Ed25519Key* issuer) const {
  platform::SigningCertificate certificate{"leaf-1", leaf.publicKey, rootId, notBefore, notAfter, {}};
  certificate.signature =
      (issuer ? *issuer : root).sign(platform::canonicalJsonBytes(certificate.signedPayload()));
  return certificate;
}

BuiltRevision RevisionSigner::build(const std::string& projectId, const std::string& revisionId,
                                    std::int64_t revision, const std::vector<RevisionFile>& files,
                                    platform::ContentTime issuedAt) const {
  BuiltRevision built;
  platform::RevisionManifestPayload& payload = built.manifest.payload;
  payload.projectId = projectId;
  payload.revisionId = revisionId;
  payload.revision = revision;
  payload.issuedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(issuedAt);
  payload.sealedProjectKey = sealFor(buildPublicKey(), projectKey);
  for (const RevisionFile& file : files) {
    const Bytes content = bytesOf(file.content);
    platform::ManifestFile entry;
    entry.path = file.path;
    entry.codec = file.codec;
    entry.encrypted = file.encrypted;
    entry.size = static_cast<std::int64_t>(content.size());
    Bytes blob;
    if (file.encrypted) {
      const bool deflate = file.codec == platform::ContentCodec::deflate ||
                           file.codec == platform::ContentCodec::packedDeflate;
      const Bytes pack = deflate ? deflated(content) : content;
      entry.packSha256 = platform::sha256Of(pack);
      blob = aesGcmSeal(platform::ContentKeys::derive(projectKey, entry.packSha256), pack);
    } else {
      blob = content;
      entry.packSha256 = platform::sha256Of(content);
    }
    entry.blobSha256 = platform::sha256Of(blob);
    payload.files.push_back(entry);
    built.blobs[file.path] = blob;
  }
  built.manifest.chain = {
      leafCertificate(issuedAt - std::chrono::hours(24), issuedAt + std::chrono::hours(24 * 365))};
  resign(built);
  return built;
}

void RevisionSigner::resign(BuiltRevision& built) const {
  built.manifest.signature = leaf.sign(platform::canonicalJsonBytes(built.manifest.payload.toJson()));
}

platform::BuildCertificate RevisionSigner::buildCertificate() const {
  platform::BuildCertificate certificate{buildId, buildPublicKey(), rootId, {}};
  certificate.signature = root.sign(platform::canonicalJsonBytes(certificate.signedPayload()));
  return certificate;
}

base::Json RevisionSigner::runtimeContent(const std::string& projectId, const std::string& baseUrl,
                                          base::Json update) const {
  base::Json json = base::Json::object();
  json["projectId"] = projectId;
  json["trustedRoots"] = base::Json::object({{rootId, platform::hex(root.publicKey)}});
  json["buildCertificate"] = buildCertificate().toJson();
  // Signed by the root itself, so no link stands between them.
  json["buildCertificateChain"] = base::Json::array();
  json["contentBaseUrl"] = baseUrl;
  json["update"] = std::move(update);
  return json;
}

}  // namespace tovik::content_signer
