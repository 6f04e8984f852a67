#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/content_transport.h"
#include "platform/content_crypto/build_certificate.h"
#include "platform/content_crypto/signing_certificate.h"

namespace tovik::app {

class CommonHttpClient;

// How long a content request may take, so that a check against a silent service ends. The
// connection itself gives up after 10 s (the platform client's own limit).
struct ContentRequestLimits {
  std::chrono::milliseconds manifest{30'000};
  // A blob may take as long as it needs while bytes keep arriving.
  std::chrono::seconds blobStall{30};
};

// The content service: the current signed manifest for this build, and blobs by their hash.
class HttpContentTransport : public ContentTransport {
 public:
  HttpContentTransport(std::string baseUrl, platform::BuildCertificate certificate,
                       std::vector<platform::SigningCertificate> chain,
                       std::shared_ptr<CommonHttpClient> client, ContentRequestLimits limits = {});
  ~HttpContentTransport() override;

  // The manifest text of a 200 answer; none for any other status. Transport failures throw.
  base::Future<std::optional<std::string>> fetchManifest();
  base::Future<std::optional<std::vector<std::uint8_t>>> fetchBlob(const std::string& sha256Hex) override;

  // The "build" query value: base64url of the certificate and chain as JSON.
  std::string buildQueryValue() const;

 private:
  std::string baseUrl_;
  platform::BuildCertificate certificate_;
  std::vector<platform::SigningCertificate> chain_;
  std::shared_ptr<CommonHttpClient> client_;
  ContentRequestLimits limits_;
};

// This program's content runtime version; manifests that need a newer one are not installed.
inline constexpr int kContentRuntimeVersion = 82;

}  // namespace tovik::app
