#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content_crypto/revision_manifest_payload.h"
#include "platform/content_crypto/signing_certificate.h"

namespace tovik::platform {

// Key identifier → 32-byte Ed25519 public key.
using TrustedRoots = std::map<std::string, std::vector<std::uint8_t>>;

// A manifest as the content service delivers it: the payload's members, its certificate chain
// (leaf first) and the leaf's signature over the payload's canonical form.
struct SignedRevisionManifest {
  RevisionManifestPayload payload;
  std::vector<SigningCertificate> chain;
  std::vector<std::uint8_t> signature;

  // Throws std::invalid_argument for a member of the wrong type.
  static SignedRevisionManifest fromJson(const base::Json& json);
  base::Json toJson() const;
};

enum class ChainVerdict { valid, malformed, untrustedRoot, badSignature, notYetValid, expired };
enum class ManifestVerdict { valid, malformed, badChain, badSignature };

struct ChainCheck {
  ChainVerdict verdict = ChainVerdict::malformed;
  std::optional<SigningCertificate> leaf;
};

struct ManifestCheck {
  ManifestVerdict verdict = ManifestVerdict::malformed;
  std::optional<RevisionManifestPayload> payload;
  std::optional<ChainCheck> chain;
};

// Every certificate signed by the next one (the last by a trusted root) and valid at `at`.
ChainCheck verifyChain(ContentTime at, const std::vector<SigningCertificate>& chain,
                       const TrustedRoots& roots);
// The chain valid at the manifest's issue time and the payload signed by the chain's leaf.
ManifestCheck verifyManifest(const SignedRevisionManifest& manifest, const TrustedRoots& roots);

}  // namespace tovik::platform
