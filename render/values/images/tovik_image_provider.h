#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tovik::render {

using TovikHeaders = std::vector<std::pair<std::string, std::string>>;

// A picture loaded from a web address.
struct TovikNetworkImage {
  std::string url;
  double scale = 1;
  TovikHeaders headers;
  bool operator==(const TovikNetworkImage&) const = default;
};

// A picture file of the open project, decoded at an optional size.
struct TovikProjectImage {
  std::string path;
  std::optional<std::int64_t> cacheWidth;
  std::optional<std::int64_t> cacheHeight;
  double scale = 1;
  // The runtime scope of the document that names the file.
  std::optional<std::string> scopeId;
  bool operator==(const TovikProjectImage&) const = default;
};

// A picture already in memory as encoded bytes, shared by every provider that shows it.
struct TovikMemoryImage {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  bool operator==(const TovikMemoryImage& other) const { return bytes == other.bytes; }
};

using TovikImageProvider = std::variant<TovikNetworkImage, TovikProjectImage, TovikMemoryImage>;

// The PNG of one fully transparent pixel: what every source that cannot be shown becomes.
const TovikMemoryImage& tovikEmptyImage();
bool tovikIsEmptyImage(const TovikImageProvider& provider);

}  // namespace tovik::render
