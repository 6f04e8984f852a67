#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "platform/client/image_gen/image_catalog.h"

namespace tovik::platform {

enum class ImageGenBackendMode { proxy, local };

inline constexpr int kDefaultImageRolePort = 8391;
// "http://127.0.0.1:<port>": the local image server.
std::string kImageRoleUrl(int port);

// The effective image generation configuration.
struct ImageGenConfig {
  std::string baseUrl;
  std::string bearerToken;
  ImageGenBackendMode mode = ImageGenBackendMode::proxy;
  std::int64_t maxReferences = 4;
  std::int64_t maxReferenceBytes = 8388608;
  std::chrono::seconds timeout{180};

  std::string uri() const { return baseUrl + "/v1/images/generations"; }
};

// "$HOME/.tovik/nanobanana.json" with the NANOBANANA_* and TOVIK_IMAGE_ROLE_PORT variables over it.
class ImageGenConfigStore {
 public:
  // `proxyEndpoint`: the AI proxy of this build, used when nothing names another.
  ImageGenConfigStore(std::string home, std::map<std::string, std::string> environment,
                      std::string proxyEndpoint);

  // Reads the file afresh; throws std::invalid_argument for a value of the wrong type.
  ImageGenConfig read() const;
  ImageVendor readVendor() const;
  ImageQuality readQuality() const;
  // Never fail; a file that does not parse is left as it is.
  void writeVendor(ImageVendor vendor) const;
  void writeQuality(ImageQuality quality) const;

  std::string filePath() const { return home_ + "/.tovik/nanobanana.json"; }
  // HOME, else USERPROFILE, else the current folder.
  static std::string defaultHome();
  static std::map<std::string, std::string> processEnvironment();

 private:
  void writeField_(const std::string& key, const std::string& value) const;

  std::string home_;
  std::map<std::string, std::string> environment_;
  std::string proxyEndpoint_;
};

}  // namespace tovik::platform
