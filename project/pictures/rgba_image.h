#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tovik::project {

// A decoded picture: 8-bit RGBA, not premultiplied, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {}
  uint8_t* at(int x, int y) {
    return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   4];
  }
  bool operator==(const RgbaImage&) const = default;
};

// A picture that cannot be decoded; the message says why.
class ImageDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decoders refuse pictures with more pixels than this before allocating them, so a small file
// that declares a huge size cannot exhaust memory.
inline constexpr std::int64_t kMaxDecodedPixels = 64LL * 1024 * 1024;

inline void checkDecodableSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) throw ImageDecodeError("the picture has no pixels");
  if (width * height > kMaxDecodedPixels) throw ImageDecodeError("the picture declares too many pixels");
}

}  // namespace tovik::project
