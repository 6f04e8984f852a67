#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "platform/content_crypto/content_time.h"

namespace tovik::platform {

// One link of a certificate chain: an Ed25519 key certified by its issuer for a time span.
struct SigningCertificate {
  std::string subjectKeyId;
  std::vector<std::uint8_t> subjectPublicKey;
  std::string issuerKeyId;
  ContentTime notBefore{};
  ContentTime notAfter{};
  std::vector<std::uint8_t> signature;

  static SigningCertificate fromJson(const base::Json& json);
  // The map the issuer's signature covers.
  base::Json signedPayload() const;
  base::Json toJson() const;
  bool operator==(const SigningCertificate&) const = default;
};

}  // namespace tovik::platform
