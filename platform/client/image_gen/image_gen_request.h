#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "platform/client/image_gen/image_gen_config.h"

namespace tovik::platform {

// A reference picture sent with a request; the name stays with the caller.
struct ImageReference {
  std::string bytes;
  std::string mimeType;
  std::string name;
};

struct ImageGenRequest {
  std::string prompt;
  std::string model;
  std::string size;
  std::vector<ImageReference> references;

  std::int64_t referenceBytes() const;
  // Throws ImageGenArgumentError for the first rule the request breaks.
  void validate(const ImageGenConfig& config) const;
  base::Json toWire() const;
};

struct GeneratedImage {
  std::string data;
  std::string mimeType;
};

struct ImageGenCredits {
  double spent = 0;
  double balance = 0;

  // None unless both "creditsSpent" and "creditsBalance" are numbers.
  static std::optional<ImageGenCredits> fromWire(const base::Json* json);
  std::string toString() const;
};

struct ImageGenResult {
  std::vector<GeneratedImage> images;
  std::string text;
  std::optional<ImageGenCredits> credits;
  std::optional<std::string> requestId;

  // Throws std::invalid_argument for a member of the wrong type.
  static ImageGenResult fromWire(const base::Json& json, std::optional<std::string> requestId);
  bool isEmpty() const { return images.empty(); }
};

}  // namespace tovik::platform
