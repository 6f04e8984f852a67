#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tovik::project {

// The picture limits of one model.
struct ImageBudget {
  int64_t maxPixels = 0;
  int maxWidth = 2048;
  int maxHeight = 2048;
  int64_t maxBytes = 0;
  std::vector<int> jpegQualities;
  std::set<std::string> mimeTypes;
  int maxShrinkSteps = 3;
  bool operator==(const ImageBudget&) const = default;
};

enum class ImageFitOutcome { untouched, resized, recompressed, rejected };

struct FittedImage {
  std::vector<uint8_t> bytes;  // empty when rejected
  std::string mimeType;
  ImageFitOutcome outcome = ImageFitOutcome::rejected;
  int64_t inputBytes = 0;
  std::string reason;  // for the user, in Russian; empty unless rejected
  bool operator==(const FittedImage&) const = default;
};

// Pictures that declare more pixels than this are refused before decoding.
inline constexpr int64_t kMaxFittablePixels = 64LL * 1024 * 1024;

// Turns picture bytes into bytes the model takes: untouched when they fit, else scaled down
// and re-encoded as PNG or JPEG, or rejected with a reason. Slow on large pictures: run it
// off the UI thread (BackgroundImageFitter). Never throws.
FittedImage fitImageForModel(std::span<const uint8_t> bytes, const std::string& mimeType,
                             const ImageBudget& budget);

}  // namespace tovik::project
