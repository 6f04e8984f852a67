/*
 * Runs copyChangedPixels over a table of small pictures. For each case a random frame and an equal
 * shown picture are made, one bit is flipped in the chosen rectangles of the frame, and the copy
 * is called with the case's painted area. The returned bounds are compared first, then the whole
 * shown buffer, so a stray write fails as surely as a missed one.
 */
#include "quillon/embedding/changed_pixels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace quillon;

namespace {

constexpr int kWidth = 37, kHeight = 23;
// The shown picture is a row longer than the frame's, as a window surface's pitch can be.
constexpr std::size_t kShownStride = kWidth + 3;

struct Case {
  const char* name;
  std::vector<PixelRect> changes;  // where the frame differs from what is shown
  PixelRect painted;
  std::optional<PixelRect> expected;
};

}  // namespace

TEST(ChangedPixels, CopiesWhatDiffersInsideThePaintedAreaAndBoundsIt) {
  const PixelRect whole{0, 0, kWidth, kHeight};
  // Expected bounds span the changes inside the painted area. Changes 3x1 at (1, 2) and 2x2 at
  // (30, 20) end at column 32 and row 22, which gives 31 by 20 from (1, 2).
  const std::vector<Case> cases = {
      {"nothing differs", {}, whole, std::nullopt},
      {"one pixel", {{5, 7, 1, 1}}, whole, PixelRect{5, 7, 1, 1}},
      {"two far apart", {{1, 2, 3, 1}, {30, 20, 2, 2}}, whole, PixelRect{1, 2, 31, 20}},
      {"the last column and row", {{kWidth - 1, kHeight - 1, 1, 1}}, whole, PixelRect{kWidth - 1, kHeight - 1, 1, 1}},
      {"a later row reaching further left", {{20, 3, 4, 1}, {2, 9, 1, 1}}, whole, PixelRect{2, 3, 22, 7}},
      {"outside the painted area", {{1, 1, 2, 2}}, {10, 10, 5, 5}, std::nullopt},
      {"cut by the painted area", {{8, 8, 10, 10}}, {10, 10, 5, 5}, PixelRect{10, 10, 5, 5}},
      {"a painted area past the edges", {{0, 0, kWidth, kHeight}}, {-4, -4, kWidth + 9, kHeight + 9}, whole},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0xDEADBEEF stays in the three extra columns of each shown row, as the random fill stops at
    // kWidth.
    std::vector<std::uint32_t> frame(std::size_t(kWidth) * kHeight), shown(kShownStride * kHeight, 0xDEADBEEF);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) frame[std::size_t(y) * kWidth + x] = shown[y * kShownStride + x] = random();
    for (const PixelRect& change : c.changes)
      for (int y = change.y; y < change.y + change.h; ++y)
        for (int x = change.x; x < change.x + change.w; ++x) frame[std::size_t(y) * kWidth + x] ^= 0x00010000u;
    const std::vector<std::uint32_t> before = shown;

    const std::optional<PixelRect> changed =
        copyChangedPixels({frame.data(), kWidth}, {shown.data(), kShownStride}, kWidth, kHeight, c.painted);

    EXPECT_EQ(changed, c.expected);
    for (int y = 0; y < kHeight; ++y) {
      // Runs through the extra columns too, which must keep their old values.
      for (int x = 0; x < int(kShownStride); ++x) {
        const bool painted = x < kWidth && x >= c.painted.x && x < c.painted.x + c.painted.w && y >= c.painted.y &&
                             y < c.painted.y + c.painted.h;
        const std::uint32_t want = painted ? frame[std::size_t(y) * kWidth + x] : before[y * kShownStride + x];
        ASSERT_EQ(shown[y * kShownStride + x], want) << "at " << x << "," << y;
      }
    }
  }
}
