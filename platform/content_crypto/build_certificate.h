#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// The certificate of this build's key; sent to the content service, never checked here.
struct BuildCertificate {
  std::string buildId;
  std::vector<std::uint8_t> buildPublicKey;
  std::string issuerKeyId;
  std::vector<std::uint8_t> signature;

  static BuildCertificate fromJson(const base::Json& json);
  base::Json signedPayload() const;
  base::Json toJson() const;
  bool operator==(const BuildCertificate&) const = default;
};

}  // namespace tovik::platform
