#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/store/store_artifact.h"

namespace tovik::app::update {

// A version read as a build number: surrounding white space ignored, an optional sign, then
// decimal digits or "0x" and hexadecimal digits. None for anything else or a value out of range.
std::optional<std::int64_t> parseBuildNumber(std::string_view text);

// An offered build.
struct AvailableUpdate {
  std::int64_t build = 0;
  platform::StoreArtifact artifact;
};

// An unpacked, accepted build waiting to be installed.
struct PreparedUpdate {
  std::int64_t updateBuild = 0;
  // The folder inside the staging folder that holds the program.
  std::string applicationFolder;
};

enum class VerificationResult { ok, notNewer, brokenSignature };
const char* nameOf(VerificationResult result);

// A downloaded build that is not accepted.
class UpdateRefused : public std::runtime_error {
 public:
  explicit UpdateRefused(VerificationResult result);
  VerificationResult result() const { return result_; }

 private:
  VerificationResult result_;
};

}  // namespace tovik::app::update
