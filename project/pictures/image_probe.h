#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovik::project {

struct TovikImageSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const TovikImageSize&) const = default;
  // "16x16".
  std::string toString() const;
};

// What a picture's header says: its kind ("png", "gif", "webp", "bmp", "ico", "jpeg", "svg"
// or "wbmp"), one size per image in file order (several for an icon file, none for an SVG
// without a readable size) and whether it can be transparent.
struct TovikImageProbe {
  std::string kind;
  std::vector<TovikImageSize> sizes;
  bool hasAlpha = false;

  std::optional<TovikImageSize> size() const {
    if (sizes.empty()) return std::nullopt;
    return sizes.front();
  }
  // The sizes as an icon's `sizes` attribute: "16x16 32x32", or "any" without sizes.
  std::string sizesAttribute() const;
  // "TovikImageProbe(png, 16x16)".
  std::string toString() const;
  bool operator==(const TovikImageProbe&) const = default;
};

// Reads the header bytes alone (a file's head is enough); absent when no kind is recognised.
// Never throws.
std::optional<TovikImageProbe> probeImage(std::span<const uint8_t> bytes);

}  // namespace tovik::project
