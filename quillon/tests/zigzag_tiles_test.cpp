#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "quillon/painting/canvas.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"
#include "quillon/painting/zigzag_tiles.h"

namespace quillon {
namespace {

TEST(ZigzagTiles, TheZigzagStepsTwoPixelsFirstUpAndEndsExactlyAtItsEnd) {
  std::vector<std::pair<double, double>> points;
  for (const Offset& point : zigzagPoints(10, 15, 20)) points.emplace_back(point.dx, point.dy);
  EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{10, 20}, {12, 18.5}, {14, 21.5}, {15, 18.5}}));
}

// The largest difference of a colour channel's intensity (its value times the pixel's alpha)
// between two pictures of the same size.
int zigzagLargestDifference(const Image& a, const Image& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Color p = a.pixelAt(x, y), q = b.pixelAt(x, y);
      const auto apart = [&](int a, int b) { return std::abs(a * p.alpha() - b * q.alpha()) / 255; };
      largest = std::max({largest, std::abs(p.alpha() - q.alpha()), apart(p.red(), q.red()),
                          apart(p.green(), q.green()), apart(p.blue(), q.blue())});
    }
  return largest;
}

// A repeated period shows what the stroke of the whole zigzag shows, at every scale, sub-pixel
// place and length, ends included, within a sixteenth of a pixel's intensity (places are kept to
// sixteenths of a pixel); a zigzag a pixel off or of another colour is far from it. Short ones,
// and scales whose period is no whole number of pixels, are stroked whole.
TEST(ZigzagTiles, ARepeatedPeriodLooksLikeTheWholeStroke) {
  const struct {
    double scale, dx, dy, x1, x2;
    uint32_t color;
  } cases[] = {
      {1, 0, 0, 3, 393, 0xFFE51400},      {1, 0.3, 0.55, 7.8, 98.1, 0xFF0000FF}, {1, 0, 0, 2, 9, 0xFFE51400},
      {1.25, 0.4, 0.2, 5.3, 201.7, 0xFFCCA700}, {1.5, 0, 0.5, 4, 150, 0x80E51400}, {2, 0.25, 0.75, 11.7, 300.2, 0xFF007ACC},
      {3, 0, 0, 6, 120.5, 0xFFE51400},   {1.1, 0.5, 0, 4, 200, 0xFFE51400},
  };
  for (const auto& c : cases) {
    const int width = int((c.x2 + 12) * c.scale), height = int(30 * c.scale);
    const auto draw = [&](bool tiled, double shift, uint32_t color) {
      Image image = Image::create(width, height);
      Canvas canvas(image, c.scale);
      canvas.translate(c.dx + shift, c.dy);
      ZigzagTiles tiles;
      if (tiled) {
        tiles.stroke(canvas, c.x1, c.x2, 15, Color(color));
      } else {
        const std::vector<Offset> points = zigzagPoints(c.x1, c.x2, 15);
        Path path;
        path.moveTo(points.front().dx, points.front().dy);
        for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].dx, points[i].dy);
        canvas.drawPath(path, Paint::stroke(Color(color), 1));
      }
      return std::make_pair(image, tiles.size());
    };
    const auto [shown, periods] = draw(true, 0, c.color);
    EXPECT_EQ(periods, c.x2 - c.x1 > 16 && std::fmod(4 * c.scale, 1) == 0 ? 1u : 0u) << c.scale << " " << c.x1;
    EXPECT_LE(zigzagLargestDifference(shown, draw(false, 0, c.color).first), 16) << c.scale << " " << c.x1;
    EXPECT_GT(zigzagLargestDifference(shown, draw(false, 1, c.color).first), 100) << c.scale << " " << c.x1;
    EXPECT_GT(zigzagLargestDifference(shown, draw(false, 0, 0xFF00FF00).first), 100) << c.scale << " " << c.x1;
  }
}

// A zigzag drawn again a whole number of pixels away shows the same pixels there, from the two
// ends it kept and the period; one at another sub-pixel place keeps ends of its own.
TEST(ZigzagTiles, AZigzagMovedByWholePixelsShowsTheSamePixelsFromTheEndsItKept) {
  ZigzagTiles tiles;
  const auto draw = [&](double dx, double x1) {
    Image image = Image::create(140, 30);
    Canvas canvas(image, 1.25);
    canvas.translate(dx, 0);
    tiles.stroke(canvas, x1, x1 + 77.3, 12.2, Color(0xFFE51400));
    return image;
  };
  const Image first = draw(0, 5.3);
  EXPECT_EQ(tiles.endCount(), 2u);
  // 4 pixels of the canvas are 5 of the device.
  const Image moved = draw(4, 5.3);
  EXPECT_EQ(tiles.endCount(), 2u);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x + 5 < 140; ++x) ASSERT_EQ(moved.pixelAt(x + 5, y), first.pixelAt(x, y)) << x << "," << y;
  draw(0, 5.6);
  EXPECT_EQ(tiles.endCount(), 4u);
}

}  // namespace
}  // namespace quillon
