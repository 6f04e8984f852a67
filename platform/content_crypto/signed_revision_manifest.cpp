/*
 * Checks that a revision manifest was signed by a key that its chain leads back to a trusted root.
 * verifyManifest first has verifyChain check the chain at the payload's issue time, then checks
 * the payload's signature with the leaf's key. The result holds a payload only with the valid
 * verdict, so callers can take it from there rather than from the unverified manifest.
 */
#include "platform/content_crypto/signed_revision_manifest.h"

#include "base/crypto/crypto_primitives.h"
#include "base/json/json.h"
#include "platform/content_crypto/canonical_json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_json_reader.h"

namespace tovik::platform {

SignedRevisionManifest SignedRevisionManifest::fromJson(const base::Json& json) {
  SignedRevisionManifest manifest;
  manifest.payload = RevisionManifestPayload::fromJson(json);
  if (const base::Json* chain = contentList(json, "chain")) {
    for (const base::Json& certificate : *chain)
      manifest.chain.push_back(SigningCertificate::fromJson(certificate));
  }
  manifest.signature = contentHexBytes(json, "signature");
  return manifest;
}

base::Json SignedRevisionManifest::toJson() const {
  base::Json json = payload.toJson();
  base::Json certificates = base::Json::array();
  for (const SigningCertificate& certificate : chain) certificates.push_back(certificate.toJson());
  json["chain"] = std::move(certificates);
  json["signature"] = hex(signature);
  return json;
}

ChainCheck verifyChain(ContentTime at, const std::vector<SigningCertificate>& chain,
                       const TrustedRoots& roots) {
  if (chain.empty()) return {ChainVerdict::malformed, std::nullopt};
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const SigningCertificate& certificate = chain[i];
    if (certificate.subjectPublicKey.size() != 32 || certificate.signature.empty() ||
        certificate.subjectKeyId.empty()) {
      return {ChainVerdict::malformed, std::nullopt};
    }
    const std::vector<std::uint8_t>* issuerKey = nullptr;
    // The issuer is the next certificate in the list: in a chain of three, the keys of 1 and 2
    // check 0 and 1, and a root found by issuerKeyId checks 2.
    if (i + 1 < chain.size()) {
      issuerKey = &chain[i + 1].subjectPublicKey;
    } else if (auto root = roots.find(certificate.issuerKeyId); root != roots.end()) {
      issuerKey = &root->second;
    }
    if (!issuerKey) return {ChainVerdict::untrustedRoot, std::nullopt};
    if (!base::crypto::ed25519Verify(*issuerKey, canonicalJsonBytes(certificate.signedPayload()),
                                     certificate.signature)) {
      return {ChainVerdict::badSignature, std::nullopt};
    }
  }
  // Dates are looked at only after every signature has passed, so notYetValid and expired describe
  // an authentic chain. Both ends of the span count as valid.
  for (const SigningCertificate& certificate : chain) {
    if (at < certificate.notBefore) return {ChainVerdict::notYetValid, chain.front()};
    if (at > certificate.notAfter) return {ChainVerdict::expired, chain.front()};
  }
  return {ChainVerdict::valid, chain.front()};
}

ManifestCheck verifyManifest(const SignedRevisionManifest& manifest, const TrustedRoots& roots) {
  // The empty result carries the malformed verdict from the struct's defaults and no chain result.
  if (manifest.signature.empty() || manifest.payload.projectId.empty()) return {};
  // The issue time is used instead of the clock, so a manifest stays valid after its certificates
  // expire.
  ChainCheck chain = verifyChain(manifest.payload.issuedAt, manifest.chain, roots);
  if (chain.verdict != ChainVerdict::valid)
    return {ManifestVerdict::badChain, std::nullopt, std::move(chain)};
  // The leaf can be read without a test here, as verifyChain fills it whenever its verdict is
  // valid.
  const bool signedByLeaf = base::crypto::ed25519Verify(
      chain.leaf->subjectPublicKey, canonicalJsonBytes(manifest.payload.toJson()), manifest.signature);
  if (!signedByLeaf) return {ManifestVerdict::badSignature, std::nullopt, std::move(chain)};
  return {ManifestVerdict::valid, manifest.payload, std::move(chain)};
}

}  // namespace tovik::platform
