/*
 * Brings a picture within a model's limits on type, dimensions and byte size. fit probes the
 * header first, so unsuitable pictures are turned down and fitting ones returned unchanged without
 * decoding any pixels. The rest are decoded, scaled to targetSize, and handed to
 * encodeWithinBudget, which tries encodings and then smaller sizes until one is light enough.
 * Known problems return a rejected result; fitImageForModel turns the remaining exceptions into
 * one too.
 */
#include "project/pictures/fit_image_for_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "project/pictures/gif_decoder.h"
#include "project/pictures/image_decoder.h"
#include "project/pictures/image_fit_texts.h"
#include "project/pictures/image_probe.h"
#include "project/pictures/image_resize.h"
#include "project/pictures/jpeg_codec.h"
#include "project/pictures/palette_quantizer.h"
#include "project/pictures/png_codec.h"

namespace tovik::project {
namespace {

// The type stays empty unless the caller passes one, which only the exception handlers of
// fitImageForModel do.
FittedImage rejected(std::size_t inputBytes, std::string reason, std::string mimeType = {}) {
  return {{},
          std::move(mimeType),
          ImageFitOutcome::rejected,
          static_cast<int64_t>(inputBytes),
          std::move(reason)};
}

struct Encoded {
  std::vector<uint8_t> bytes;
  std::string mimeType;
  int width = 0;
  int height = 0;
};

enum class Transparency { possible, none };
enum class SourceKind { png, other };

// Tries the formats at the current size, then shrinks to 80% and tries again. With maxShrinkSteps
// = 3 a picture 1000 wide is tried at 1000, 800, 640 and 512. Returns nothing when none of them
// fits.
std::optional<Encoded> encodeWithinBudget(RgbaImage image, Transparency transparency, SourceKind source,
                                          const ImageBudget& budget) {
  const auto fits = [&](const std::vector<uint8_t>& bytes) {
    return static_cast<int64_t>(bytes.size()) <= budget.maxBytes;
  };
  for (int attempt = 0; attempt <= budget.maxShrinkSteps; ++attempt) {
    if (transparency == Transparency::possible) {
      auto png = encodePng(image, PngChannels::rgba);
      if (fits(png)) return Encoded{std::move(png), "image/png", image.width, image.height};
      // The palette version is the second choice: it gives up colours but, unlike JPEG, can keep
      // transparency.
      auto paletted = encodePalettedPng(quantizeToPalette(image));
      if (fits(paletted)) return Encoded{std::move(paletted), "image/png", image.width, image.height};
    } else {
      // An opaque PNG source gets one lossless try before JPEG; other opaque sources go straight
      // to JPEG.
      if (source == SourceKind::png) {
        auto png = encodePng(image, PngChannels::rgb);
        if (fits(png)) return Encoded{std::move(png), "image/png", image.width, image.height};
      }
      // The first quality that fits wins, so the order of the budget's list decides which one is
      // preferred.
      for (int quality : budget.jpegQualities) {
        auto jpeg = encodeJpeg(image, quality);
        if (fits(jpeg)) return Encoded{std::move(jpeg), "image/jpeg", image.width, image.height};
      }
    }
    // Stops before a resize whose result would never be encoded.
    if (attempt == budget.maxShrinkSteps) break;
    const auto w = std::lround(image.width * 0.8), h = std::lround(image.height * 0.8);
    if (w < 1 || h < 1) break;
    image = resizeAverage(image, static_cast<int>(w), static_cast<int>(h));
  }
  return std::nullopt;
}

// The square root by Newton's method, as the scale has always been computed.
double newtonSquareRoot(double s) {
  // Needs s above 0, as each step divides by d. For 0.25 the values run 0.25, 0.625, 0.5125,
  // 0.50015 and settle at 0.5.
  double d = s;
  for (int i = 0; i < 24; ++i) d = (d + s / d) / 2;
  return d;
}

// The size a decoded picture is scaled to, or absent when it already fits.
std::optional<TovikImageSize> targetSize(int width, int height, const ImageBudget& budget) {
  const double pixels = static_cast<double>(width) * height;
  const double s0 = static_cast<double>(budget.maxPixels) / pixels;
  const double pixelFactor = s0 >= 1 ? 1 : newtonSquareRoot(s0);
  // The tightest limit wins, and the 1.0 keeps pictures from being enlarged. For 4000x3000 with
  // 3,000,000 pixels and 2048 per side allowed, the pixel factor is 0.5 and the width factor
  // 0.512, so the result is 2000x1500.
  const double scale = std::min({static_cast<double>(budget.maxWidth) / width,
                                 static_cast<double>(budget.maxHeight) / height, pixelFactor, 1.0});
  if (scale >= 1) return std::nullopt;
  // The lower bound saves thin pictures: 10000x1 limited to a width of 2048 would otherwise round
  // its height to 0.
  const auto tw = std::clamp<long>(std::lround(width * scale), 1, 2048);
  const auto th = std::clamp<long>(std::lround(height * scale), 1, 2048);
  return TovikImageSize{static_cast<int>(tw), static_cast<int>(th)};
}

FittedImage fit(std::span<const uint8_t> bytes, const ImageBudget& budget) {
  const auto probe = probeImage(bytes);
  if (!probe) return rejected(bytes.size(), image_fit_texts::kNotAPicture);
  if (probe->kind == "svg") return rejected(bytes.size(), image_fit_texts::kSvg);
  const auto size = probe->size();
  if (!size || size->width <= 0 || size->height <= 0) return rejected(bytes.size(), image_fit_texts::kNoSize);
  const int64_t w = size->width, h = size->height;
  // Must come before the untouched branch, or an animation within the budget would pass through as
  // it is.
  if (probe->kind == "gif" && isAnimatedGif(bytes)) {
    return rejected(bytes.size(), image_fit_texts::kAnimated);
  }
  // The type comes from the probed bytes, not from what the caller declared.
  const std::string mimeType = "image/" + probe->kind;
  if (budget.mimeTypes.count(mimeType) != 0 && w * h <= budget.maxPixels && w <= budget.maxWidth &&
      h <= budget.maxHeight && static_cast<int64_t>(bytes.size()) <= budget.maxBytes) {
    return {std::vector<uint8_t>(bytes.begin(), bytes.end()), mimeType, ImageFitOutcome::untouched,
            static_cast<int64_t>(bytes.size()), ""};
  }
  // A few bytes can declare gigapixels; refuse before allocating them.
  if (w * h > kMaxFittablePixels) {
    return rejected(bytes.size(), image_fit_texts::kTooManyPixels);
  }

  RgbaImage image;
  try {
    if (probe->kind == "jpeg") {
      // The header's size is the decoded size, so the target is known before decoding and the
      // decoder can do the first, coarse part of the shrinking.
      const auto target = targetSize(static_cast<int>(w), static_cast<int>(h), budget);
      image = decodeJpeg(bytes, target ? target->width : 0, target ? target->height : 0);
      // The decoder's own shrinking need not land exactly on the target, so the remaining
      // difference is resized here. A target of 0 by 0 is passed when no scaling is wanted.
      if (target && (image.width != target->width || image.height != target->height)) {
        image = resizeAverage(image, target->width, target->height);
      }
    } else {
      image = decodeImage(bytes, probe->kind);
      // Here the target is computed from the decoded size, not the probed one.
      if (const auto target = targetSize(image.width, image.height, budget)) {
        image = resizeAverage(image, target->width, target->height);
      }
    }
  } catch (const ImageDecodeError&) {
    return rejected(bytes.size(), image_fit_texts::kUndecodable);
  }

  auto encoded = encodeWithinBudget(std::move(image),
                                    probe->hasAlpha ? Transparency::possible : Transparency::none,
                                    probe->kind == "png" ? SourceKind::png : SourceKind::other, budget);
  if (!encoded) {
    return rejected(bytes.size(),
                    image_fit_texts::tooHeavy(static_cast<double>(budget.maxBytes) / 1048576.0));
  }
  // Compared with the probed size, so a shrink in either targetSize or encodeWithinBudget counts
  // as resized.
  const bool sameSize = encoded->width == w && encoded->height == h;
  return {std::move(encoded->bytes), encoded->mimeType,
          sameSize ? ImageFitOutcome::recompressed : ImageFitOutcome::resized,
          static_cast<int64_t>(bytes.size()), ""};
}

}  // namespace

// The declared mimeType is used only to label a rejection caused by an exception.
FittedImage fitImageForModel(std::span<const uint8_t> bytes, const std::string& mimeType,
                             const ImageBudget& budget) {
  try {
    return fit(bytes, budget);
  } catch (const std::exception& e) {
    return rejected(bytes.size(), image_fit_texts::unreadable(e.what()), mimeType);
  } catch (...) {
    return rejected(bytes.size(), image_fit_texts::kUnknownReadError, mimeType);
  }
}

}  // namespace tovik::project
