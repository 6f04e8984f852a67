#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovik::project {

struct TovikImageSize {
  int width = 0;
  int height = 0;
  bool operator==(const TovikImageSize&) const = default;
};

// What a picture's header says: its kind ("png", "gif", "webp", "bmp", "ico", "jpeg", "svg"
// or "wbmp"), its sizes (several for an icon file) and whether it may have transparency.
struct TovikImageProbe {
  std::string kind;
  std::vector<TovikImageSize> sizes;
  bool mayHaveTransparency = false;

  std::optional<TovikImageSize> size() const {
    if (sizes.empty()) return std::nullopt;
    return sizes.front();
  }
  bool operator==(const TovikImageProbe&) const = default;
};

// Reads the header alone; absent when no kind is recognised or the header is unreadable.
std::optional<TovikImageProbe> probeImage(std::span<const uint8_t> bytes);

}  // namespace tovik::project
