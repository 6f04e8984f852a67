#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"

namespace quillon {

// A raster image: premultiplied 32-bit pixels in native-endian ARGB words.
class Image {
 public:
  Image() = default;
  static Image create(int width, int height);

  int width() const { return data_ ? data_->width : 0; }
  int height() const { return data_ ? data_->height : 0; }
  bool isNull() const { return !data_; }
  Size size() const { return {double(width()), double(height())}; }
  int stride() const { return data_ ? data_->width * 4 : 0; }
  uint32_t* pixels() { return data_ ? data_->pixels.data() : nullptr; }
  const uint32_t* pixels() const { return data_ ? data_->pixels.data() : nullptr; }

  // Unpremultiplied colour of one pixel; transparent outside the image.
  Color pixelAt(int x, int y) const;
  void setPixel(int x, int y, Color c);
  void fill(Color c);
  // A separate copy of the pixels (images otherwise share them).
  Image clone() const;
  bool sharesPixelsWith(const Image& other) const { return data_ == other.data_; }

  // Encoded file bytes; empty when encoding failed.
  std::vector<uint8_t> encodePng() const;
  bool writePng(const std::string& path) const;

 private:
  struct Data {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
  };
  std::shared_ptr<Data> data_;
};

// One frame of a decoded image and how long it shows.
struct ImageFrame {
  Image image;
  int durationMs = 0;
};

enum class ImageFormat { unknown, png, jpeg, webp, gif };

// Images with more pixels than this are refused before they are decoded. The frames of an
// animation share it: decoding stops at the frame that would go past it.
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 26;

ImageFormat detectImageFormat(std::span<const uint8_t> bytes);
// The first frame of a PNG, JPEG, WebP or GIF; nullopt when the bytes are not a readable image
// or one larger than `maxPixels`.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, int64_t maxPixels = kMaxImagePixels);
// Every frame, composed as shown (animated GIF and WebP give several).
std::vector<ImageFrame> decodeImageFrames(std::span<const uint8_t> bytes, int64_t maxPixels = kMaxImagePixels);
std::optional<Image> loadImageFile(const std::string& path, int64_t maxPixels = kMaxImagePixels);

// Fraction of pixels whose channels differ by more than `tolerance` (0..255); 1 when sizes differ.
double imageDifference(const Image& a, const Image& b, int tolerance);

}  // namespace quillon
