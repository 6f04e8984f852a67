/*
 * Times a pixel comparison of two full HD RGBA images that are equal except for one panel and one
 * row.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "project/pixels/pixel_diff.h"

namespace {

void BM_PixelDiffFullHd(benchmark::State& state) {
  const int w = 1920, h = 1080;
  std::vector<uint8_t> a(static_cast<std::size_t>(w) * h * 4), b;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &a[(static_cast<std::size_t>(y) * w + x) * 4];
      // The divisions keep the gradients within a byte: red reaches 239 and green 215.
      p[0] = static_cast<uint8_t>(x / 8), p[1] = static_cast<uint8_t>(y / 5), p[2] = 200, p[3] = 255;
    }
  }
  b = a;
  // A changed panel and a shifted text-like stripe.
  for (int y = 300; y < 500; ++y) {
    // Red in these columns was 75 to 124, so setting it to 255 changes all 80,000 pixels of the
    // panel.
    for (int x = 600; x < 1000; ++x) b[(static_cast<std::size_t>(y) * w + x) * 4] = 255;
  }
  for (int x = 0; x < w; ++x)
    b[(static_cast<std::size_t>(800) * w + x) * 4 + 1] = static_cast<uint8_t>(x % 2 ? 0 : 255);
  for (auto _ : state) {
    auto diff = tovik::project::pixelmatch(a, b, w, h);
    benchmark::DoNotOptimize(diff);
  }
}
BENCHMARK(BM_PixelDiffFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
