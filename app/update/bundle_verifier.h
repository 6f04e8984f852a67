#pragma once

#include <cstdint>
#include <string>

#include "app/update/update_offer.h"
#include "platform/content_crypto/signed_revision_manifest.h"

namespace tovik::app::update {

// Accepts a candidate build only when it is newer and its folder is exactly what a signed
// ".manifest.json" in it lists: project "tovik-editor", every file unencrypted with its SHA-256,
// nothing missing and nothing extra, the chain valid now against the trusted roots.
class BundleVerifier {
 public:
  static constexpr const char* kProjectId = "tovik-editor";

  explicit BundleVerifier(platform::TrustedRoots roots) : roots_(std::move(roots)) {}

  VerificationResult verify(const std::string& candidateBundle, const std::string& runningBundle,
                            std::int64_t runningBuild, std::int64_t candidateBuild) const;

 private:
  bool signedAsListed(const std::string& bundle) const;

  platform::TrustedRoots roots_;
};

}  // namespace tovik::app::update
