/*
 * Compares two pictures of equal size pixel by pixel and draws the result. A pixel whose colour
 * distance exceeds the limit is tested for anti-aliasing in both pictures: if either test succeeds
 * it is painted yellow, otherwise red and counted. Other pixels become a pale grey version of the
 * first picture, as a backdrop. Colour distance is measured in a brightness and chroma space after
 * blending onto white, and the anti-aliasing test reuses its brightness part.
 */
#include "project/pixels/pixel_diff.h"

#include <cmath>
#include <cstring>
#include <string>

namespace tovik::project {
namespace {

// Works out at 352.15. The 0.1 enters twice because colorDelta returns a squared distance. Two
// opaque greys 26 levels apart give about 342 and pass as equal, while 27 levels give about 368
// and differ.
constexpr double kMaxDelta = 35215 * 0.1 * 0.1;
constexpr double kFadeAlpha = 0.1;

// Alpha runs from 0 to 1 here: 0 gives white, 1 leaves the channel unchanged.
double blendOnWhite(double c, double a) { return 255 + (c - 255) * a; }
double brightness(double r, double g, double b) { return r * 0.29889531 + g * 0.58662247 + b * 0.11448223; }
double inPhase(double r, double g, double b) { return r * 0.59597799 - g * 0.2741761 - b * 0.32180189; }
double quadrature(double r, double g, double b) { return r * 0.21147017 - g * 0.52261711 + b * 0.31114694; }

enum class DeltaKind { full, brightnessOnly };

// Compares the pixel at byte offset `k` in `a` with the one at `m` in `b`. The result is signed:
// the full distance is negative when the first pixel is brighter, while the brightness-only result
// is first minus second and so positive in that case.
double colorDelta(const uint8_t* a, const uint8_t* b, std::size_t k, std::size_t m, DeltaKind kind) {
  double r1 = a[k], g1 = a[k + 1], b1 = a[k + 2], a1 = a[k + 3];
  double r2 = b[m], g2 = b[m + 1], b2 = b[m + 2], a2 = b[m + 3];
  if (a1 == a2 && r1 == r2 && g1 == g2 && b1 == b2) return 0;
  // Two fully transparent pixels both become white, so their hidden colours make no difference.
  if (a1 < 255) {
    a1 /= 255;
    r1 = blendOnWhite(r1, a1);
    g1 = blendOnWhite(g1, a1);
    b1 = blendOnWhite(b1, a1);
  }
  if (a2 < 255) {
    a2 /= 255;
    r2 = blendOnWhite(r2, a2);
    g2 = blendOnWhite(g2, a2);
    b2 = blendOnWhite(b2, a2);
  }
  const double y1 = brightness(r1, g1, b1), y2 = brightness(r2, g2, b2);
  const double y = y1 - y2;
  if (kind == DeltaKind::brightnessOnly) return y;
  const double i = inPhase(r1, g1, b1) - inPhase(r2, g2, b2);
  const double q = quadrature(r1, g1, b1) - quadrature(r2, g2, b2);
  const double delta = 0.5053 * y * y + 0.299 * i * i + 0.1957 * q * q;
  return y1 > y2 ? -delta : delta;
}

// A non-owning view of RGBA bytes; the buffer must outlive it.
class Picture {
 public:
  Picture(const uint8_t* data, int width, int height) : data_(data), width_(width), height_(height) {}
  const uint8_t* data() const { return data_; }
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }

  // Tells whether a pixel lies in a flat area, meaning that more than two neighbours match it
  // exactly, alpha included. On the picture's border the count starts at 1, so two matches are
  // enough there and three elsewhere.
  bool hasManySiblings(int x1, int y1) const {
    const int x0 = std::max(x1 - 1, 0), y0 = std::max(y1 - 1, 0);
    const int x2 = std::min(x1 + 1, width_ - 1), y2 = std::min(y1 + 1, height_ - 1);
    const std::size_t pos = offset(x1, y1);
    int zeroes = (x1 == x0 || x1 == x2 || y1 == y0 || y1 == y2) ? 1 : 0;
    for (int x = x0; x <= x2; ++x) {
      for (int y = y0; y <= y2; ++y) {
        if (x == x1 && y == y1) continue;
        const std::size_t pos2 = offset(x, y);
        if (data_[pos] == data_[pos2] && data_[pos + 1] == data_[pos2 + 1] &&
            data_[pos + 2] == data_[pos2 + 2] && data_[pos + 3] == data_[pos2 + 3]) {
          ++zeroes;
        }
        if (zeroes > 2) return true;
      }
    }
    return false;
  }

  // Looks for a pixel on a smooth edge: it has both a darker and a brighter neighbour, and the
  // darkest or the brightest of them lies in a flat area in both pictures. The same coordinates
  // are used in `other`, so both must have equal dimensions.
  bool antialiased(int x1, int y1, const Picture& other) const {
    const int x0 = std::max(x1 - 1, 0), y0 = std::max(y1 - 1, 0);
    const int x2 = std::min(x1 + 1, width_ - 1), y2 = std::min(y1 + 1, height_ - 1);
    const std::size_t pos = offset(x1, y1);
    int zeroes = (x1 == x0 || x1 == x2 || y1 == y0 || y1 == y2) ? 1 : 0;
    double min = 0, max = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int x = x0; x <= x2; ++x) {
      for (int y = y0; y <= y2; ++y) {
        if (x == x1 && y == y1) continue;
        const double delta = colorDelta(data_, data_, pos, offset(x, y), DeltaKind::brightnessOnly);
        if (delta == 0) {
          ++zeroes;
          // More than two neighbours of equal brightness mean a flat area rather than an edge; a
          // border pixel starts with one already counted.
          if (zeroes > 2) return false;
        } else if (delta < min) {
          min = delta;
          minX = x;
          minY = y;
        } else if (delta > max) {
          max = delta;
          maxX = x;
          maxY = y;
        }
      }
    }
    // Without neighbours on both sides of its brightness, the pixel is no step between two areas.
    if (min == 0 || max == 0) return false;
    return (hasManySiblings(minX, minY) && other.hasManySiblings(minX, minY)) ||
           (hasManySiblings(maxX, maxY) && other.hasManySiblings(maxX, maxY));
  }

 private:
  const uint8_t* data_;
  int width_;
  int height_;
};

void drawPixel(std::vector<uint8_t>& out, std::size_t pos, uint8_t r, uint8_t g, uint8_t b) {
  out[pos] = r;
  out[pos + 1] = g;
  out[pos + 2] = b;
  out[pos + 3] = 255;
}

}  // namespace

PixelDiff pixelmatch(std::span<const uint8_t> first, std::span<const uint8_t> second, int width, int height) {
  // Negative sizes count as zero here so that the conversion to an unsigned type cannot wrap; the
  // check below still rejects them.
  const std::size_t expected =
      4 * static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  if (width < 0 || height < 0 || first.size() != expected || second.size() != expected) {
    throw std::invalid_argument("both buffers must hold " + std::to_string(width) + "×" +
                                std::to_string(height) + " RGBA pixels (" +
                                std::to_string(4LL * width * height) + " bytes)");
  }
  PixelDiff diff{width, height, 0, std::vector<uint8_t>(expected)};
  const Picture a(first.data(), width, height), b(second.data(), width, height);
  const uint8_t* pa = first.data();
  const uint8_t* pb = second.data();
  uint8_t* out = diff.image.data();
  std::size_t pos = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, pos += 4) {
      uint32_t pixelA, pixelB;
      std::memcpy(&pixelA, pa + pos, 4);
      std::memcpy(&pixelB, pb + pos, 4);
      // Comparing whole pixels first skips the costly distance for identical ones. The sign is
      // dropped because only the size of the difference matters.
      if (pixelA != pixelB && std::abs(colorDelta(pa, pb, pos, pos, DeltaKind::full)) > kMaxDelta) {
        if (a.antialiased(x, y, b) || b.antialiased(x, y, a)) {
          drawPixel(diff.image, pos, 255, 255, 0);
        } else {
          drawPixel(diff.image, pos, 255, 49, 49);
          ++diff.diffCount;
        }
      } else {
        // Opaque black fades to 229.5 and is stored as 230; a fully transparent pixel becomes 255.
        const double luma = brightness(pa[pos], pa[pos + 1], pa[pos + 2]);
        // The faded value is at least 229.5, so adding one half and truncating rounds half away
        // from zero.
        const auto v = static_cast<uint8_t>(blendOnWhite(luma, kFadeAlpha * pa[pos + 3] / 255) + 0.5);
        out[pos] = out[pos + 1] = out[pos + 2] = v;
        out[pos + 3] = 255;
      }
    }
  }
  return diff;
}

}  // namespace tovik::project
