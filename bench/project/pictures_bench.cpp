/*
 * Times fitting a large synthetic JPEG into an image budget; drawing and encoding the picture
 * happen once, before the loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "project/pictures/fit_image_for_model.h"
#include "project/pictures/jpeg_codec.h"

namespace {

// A 4000 × 3000 photo-like JPEG (smooth areas, edges and noise) fitted to 1.5 MB.
void BM_FitTwelveMegapixelJpeg(benchmark::State& state) {
  using namespace tovik::project;
  RgbaImage photo(4000, 3000);
  std::mt19937 random(3);
  for (int y = 0; y < photo.height; ++y) {
    for (int x = 0; x < photo.width; ++x) {
      uint8_t* p = photo.at(x, y);
      // One noise value from 0 to 23 is shared by the three colour channels of a pixel.
      const int n = static_cast<int>(random() % 24);
      p[0] = static_cast<uint8_t>(std::clamp(128 + 100 * std::sin(x * 0.004) + n, 0.0, 255.0));
      p[1] = static_cast<uint8_t>(std::clamp(128 + 90 * std::cos(y * 0.003 + x * 0.001) + n, 0.0, 255.0));
      // Blue is a checkerboard of 97 × 89 pixel tiles that supplies the hard edges: at x = 100, y
      // = 0 the sum is 1, which is odd, so the bright value 200 - n is used.
      p[2] = static_cast<uint8_t>(((x / 97) + (y / 89)) % 2 ? 200 - n : 40 + n);
      p[3] = 255;
    }
  }
  const std::vector<uint8_t> jpeg = encodeJpeg(photo, 90);
  const ImageBudget budget{1572864, 2048, 2048, 1572864, {85, 75, 60}, {"image/png", "image/jpeg"}, 3};
  for (auto _ : state) {
    auto fitted = fitImageForModel(jpeg, "image/jpeg", budget);
    // Any other outcome would mean that a different path had been timed.
    if (fitted.outcome != ImageFitOutcome::resized) state.SkipWithError("not resized");
    benchmark::DoNotOptimize(fitted);
  }
  state.counters["input_MB"] = static_cast<double>(jpeg.size()) / 1048576.0;
}
BENCHMARK(BM_FitTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
