/*
 * Shrinks a picture by splitting the source columns and rows into one range per target pixel and
 * averaging the pixels where the ranges cross. The work goes one target row at a time: all source
 * rows of its range are added into per-column sums, which are then divided and written out. Source
 * memory is therefore read in row order, and the sums need space for a single target row only.
 */
#include "project/pictures/image_resize.h"

#include <algorithm>

namespace tovik::project {
namespace {

struct Span {
  int from = 0;
  int to = 0;  // exclusive
};

// Splits source positions into one range per target position; each range starts where the previous
// one ended when shrinking. For example, 5 to 2 gives 0-2 and 2-5. The products are 64-bit so that
// large sizes do not overflow.
std::vector<Span> spans(int source, int target) {
  std::vector<Span> out(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    int from = static_cast<int>(static_cast<int64_t>(i) * source / target);
    int to = static_cast<int>(static_cast<int64_t>(i + 1) * source / target);
    // Keeps every range at least one pixel wide even when enlarging: 2 to 4 gives 0-1, 0-1, 1-2,
    // 1-2, so pixels repeat.
    from = std::min(from, source - 1);
    to = std::clamp(to, from + 1, source);
    out[static_cast<std::size_t>(i)] = {from, to};
  }
  return out;
}

}  // namespace

RgbaImage resizeAverage(const RgbaImage& source, int width, int height) {
  RgbaImage out(width, height);
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
  const auto columns = spans(source.width, width);
  const auto rows = spans(source.height, height);
  // Per target column: alpha-weighted colour sums, alpha sum, pixel count.
  std::vector<uint64_t> sums(static_cast<std::size_t>(width) * 5);
  const auto sw = static_cast<std::size_t>(source.width);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const Span rowSpan = rows[static_cast<std::size_t>(y)];
    for (int sy = rowSpan.from; sy < rowSpan.to; ++sy) {
      const uint8_t* line = &source.pixels[static_cast<std::size_t>(sy) * sw * 4];
      for (int x = 0; x < width; ++x) {
        const Span colSpan = columns[static_cast<std::size_t>(x)];
        uint64_t r = 0, g = 0, b = 0, a = 0;
        for (int sx = colSpan.from; sx < colSpan.to; ++sx) {
          const uint8_t* p = line + static_cast<std::size_t>(sx) * 4;
          const uint32_t alpha = p[3];
          r += p[0] * alpha;
          g += p[1] * alpha;
          b += p[2] * alpha;
          a += alpha;
        }
        uint64_t* s = &sums[static_cast<std::size_t>(x) * 5];
        s[0] += r, s[1] += g, s[2] += b, s[3] += a, s[4] += static_cast<uint64_t>(colSpan.to - colSpan.from);
      }
    }
    for (int x = 0; x < width; ++x) {
      const uint64_t* s = &sums[static_cast<std::size_t>(x) * 5];
      uint8_t* p = out.at(x, y);
      // A fully transparent block has no colour weight, and dividing by its alpha sum would be a
      // division by zero.
      if (s[3] == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      // Adding half the divisor rounds to nearest. Colours divide by the alpha sum, alpha by the
      // pixel count.
      p[0] = static_cast<uint8_t>((s[0] + s[3] / 2) / s[3]);
      p[1] = static_cast<uint8_t>((s[1] + s[3] / 2) / s[3]);
      p[2] = static_cast<uint8_t>((s[2] + s[3] / 2) / s[3]);
      p[3] = static_cast<uint8_t>((s[3] + s[4] / 2) / s[4]);
    }
  }
  return out;
}

}  // namespace tovik::project
