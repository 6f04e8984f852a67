/*
 * Blurs 32-bit pixels in place by running three box averages per axis, which together come close
 * to a Gaussian. blurPixels turns each sigma into three box sizes, then copies every row and
 * column through a scratch line into boxPass, which asks edgeIndex what to read beyond the ends.
 * The four bytes of a pixel are averaged separately and alike, so their order does not matter.
 */
#include "quillon/painting/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillon {
namespace {

// Box sizes whose three passes approximate a Gaussian of `sigma`.
void boxesForGauss(double sigma, int sizes[3]) {
  // Sizes are kept odd so that each box has a centre pixel, and m is how many passes use the
  // smaller one. Sigma 2 gives ideal 4.12, lower 3, upper 5 and m = 2, so the sizes are 3, 3, 5.
  // Sigma 0.3 gives 1, 1, 1, which changes nothing.
  const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
  for (int i = 0; i < 3; ++i) sizes[i] = i < m ? lower : upper;
}

// The index a read at `i` takes for a line of `count` pixels, or -1 for nothing.
int edgeIndex(int i, int count, TileMode edges) {
  if (i >= 0 && i < count) return i;
  switch (edges) {
    case TileMode::decal:
      return -1;
    case TileMode::clamp:
      return i < 0 ? 0 : count - 1;
    case TileMode::repeated:
      // The second modulo is needed because % keeps the sign of a negative i: with count 4, -1
      // becomes 3.
      return ((i % count) + count) % count;
    case TileMode::mirror: {
      const int period = 2 * count;
      const int m = ((i % period) + period) % period;
      // The edge pixel is repeated at the fold: with count 4, -1 reads 0 and 4 reads 3.
      return m < count ? m : period - 1 - m;
    }
  }
  return -1;
}

// Slides a running sum along the line, so the cost per pixel does not grow with the radius. src
// and dst must not overlap, since the pixel leaving the window is read after its place in dst was
// written.
void boxPass(const uint32_t* src, uint32_t* dst, int count, int step, int radius, TileMode edges) {
  if (radius <= 0) {
    for (int i = 0; i < count; ++i) dst[i * step] = src[i * step];
    return;
  }
  const int window = radius * 2 + 1;
  int sum[4] = {0, 0, 0, 0};
  auto channel = [](uint32_t p, int c) { return int((p >> (c * 8)) & 0xff); };
  auto at = [&](int i) -> uint32_t {
    const int index = edgeIndex(i, count, edges);
    return index < 0 ? 0u : src[index * step];
  };
  for (int i = -radius; i <= radius; ++i)
    for (int c = 0; c < 4; ++c) sum[c] += channel(at(i), c);
  for (int i = 0; i < count; ++i) {
    uint32_t out = 0;
    // Adding half the window rounds to nearest. The divisor stays the full window even where decal
    // reads count as 0, so such edges fade out.
    for (int c = 0; c < 4; ++c) out |= uint32_t((sum[c] + window / 2) / window) << (c * 8);
    dst[i * step] = out;
    const uint32_t leaving = at(i - radius), entering = at(i + radius + 1);
    for (int c = 0; c < 4; ++c) sum[c] += channel(entering, c) - channel(leaving, c);
  }
}

}  // namespace

void blurPixels(uint32_t* pixels, int width, int height, int stride, double sigma) {
  blurPixels(pixels, width, height, stride, sigma, sigma);
}

void blurPixels(uint32_t* pixels, int width, int height, int stride, double sigmaX, double sigmaY,
                TileMode edges) {
  if ((sigmaX <= 0 && sigmaY <= 0) || width <= 0 || height <= 0) return;
  // Size 1 means radius 0, so an axis without a positive sigma is skipped below.
  int across[3] = {1, 1, 1};
  int down[3] = {1, 1, 1};
  if (sigmaX > 0) boxesForGauss(sigmaX, across);
  if (sigmaY > 0) boxesForGauss(sigmaY, down);
  std::vector<uint32_t> line(std::max(width, height));
  std::vector<uint32_t> temp(std::max(width, height));
  for (int pass = 0; pass < 3; ++pass) {
    const int radiusX = (across[pass] - 1) / 2;
    const int radiusY = (down[pass] - 1) / 2;
    if (radiusX > 0) {
      for (int y = 0; y < height; ++y) {
        // `stride` counts pixels, not bytes, as it is added to a uint32_t pointer.
        uint32_t* row = pixels + size_t(y) * stride;
        std::copy(row, row + width, line.begin());
        boxPass(line.data(), row, width, 1, radiusX, edges);
      }
    }
    if (radiusY > 0) {
      for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) temp[y] = pixels[size_t(y) * stride + x];
        boxPass(temp.data(), line.data(), height, 1, radiusY, edges);
        for (int y = 0; y < height; ++y) pixels[size_t(y) * stride + x] = line[y];
      }
    }
  }
}

}  // namespace quillon
