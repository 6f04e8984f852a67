/*
 * Checks pixelmatch on small hand-painted RGBA pictures and, where npm can install it, against the
 * npm package of the same name on generated ones. The helpers treat a buffer as rows of four bytes
 * per pixel, and the tests look at both the count of differences and the painted picture. The peer
 * test hands raw files to a node script, then wants equal counts and nearly equal bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "project/pixels/pixel_diff.h"
#include "project/tests/support/npm_peer.h"
#include "project/tests/support/process_run.h"

namespace tovik::project {
namespace {

using Pixels = std::vector<uint8_t>;

Pixels flat(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  Pixels p;
  for (int i = 0; i < w * h; ++i) p.insert(p.end(), {r, g, b, a});
  return p;
}

// Nothing checks the range, so x must be below w, and w must be the width the buffer was made
// with. For w = 8, the pixel (1, 3) starts at byte (3 × 8 + 1) × 4 = 100.
void set(Pixels& p, int w, int x, int y, std::array<uint8_t, 4> rgba) {
  std::copy(rgba.begin(), rgba.end(), p.begin() + (y * w + x) * 4);
}

std::array<uint8_t, 4> at(const Pixels& p, int w, int x, int y) {
  const auto* q = &p[(y * w + x) * 4];
  return {q[0], q[1], q[2], q[3]};
}

TEST(PixelDiff, IdenticalPicturesGiveAFadedGreyCopy) {
  Pixels a = flat(4, 3, 0, 0, 0);
  set(a, 4, 1, 1, {200, 100, 50, 255});
  const auto diff = pixelmatch(a, a, 4, 3);
  EXPECT_EQ(diff.diffCount, 0);
  // Black fades to round(255 − 255 × 0.1) = 230 (229.5 rounds away from zero).
  EXPECT_EQ(at(diff.image, 4, 0, 0), (std::array<uint8_t, 4>{230, 230, 230, 255}));
  // The weights give a brightness of about 124.17, which fades to 255 − 130.83 × 0.1, or 242 after
  // rounding.
  const double y = 200 * 0.29889531 + 100 * 0.58662247 + 50 * 0.11448223;
  const auto v = static_cast<uint8_t>(std::lround(255 + (y - 255) * 0.1));
  EXPECT_EQ(at(diff.image, 4, 1, 1), (std::array<uint8_t, 4>{v, v, v, 255}));
}

TEST(PixelDiff, SingleChangedPixelCountsOnce) {
  Pixels a = flat(7, 7, 255, 255, 255), b = a;
  set(b, 7, 3, 3, {0, 0, 0, 255});
  const auto diff = pixelmatch(a, b, 7, 7);
  EXPECT_EQ(diff.diffCount, 1);
  // The neighbours are all brighter than the lone black pixel, so it is a real change and not a
  // softened edge. It takes the same diffColor that the peer script passes.
  EXPECT_EQ(at(diff.image, 7, 3, 3), (std::array<uint8_t, 4>{255, 49, 49, 255}));
}

TEST(PixelDiff, SmallStepsAndTransparencyAreNotDifferences) {
  Pixels a = flat(3, 3, 100, 100, 100), b = a;
  set(b, 3, 1, 1, {101, 100, 100, 255});
  // One level of red stays under the default threshold.
  EXPECT_EQ(pixelmatch(a, b, 3, 3).diffCount, 0);
  // Fully transparent black compares as white.
  EXPECT_EQ(pixelmatch(flat(3, 3, 0, 0, 0, 0), flat(3, 3, 255, 255, 255), 3, 3).diffCount, 0);
}

TEST(PixelDiff, AntiAliasedEdgeIsPaintedYellow) {
  // A black square on white; the second picture softens one edge pixel with grey.
  const int w = 8, h = 8;
  Pixels a = flat(w, h, 255, 255, 255);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) set(a, w, x, y, {0, 0, 0, 255});
  Pixels b = a;
  set(b, w, 1, 3, {128, 128, 128, 255});
  const auto diff = pixelmatch(a, b, w, h);
  // The grey pixel lies just left of the square, between white and black, so it is taken for
  // anti-aliasing: painted, but left out of the count.
  EXPECT_EQ(diff.diffCount, 0);
  EXPECT_EQ(at(diff.image, w, 1, 3), (std::array<uint8_t, 4>{255, 255, 0, 255}));
}

TEST(PixelDiff, WrongLengthsFailAndEmptyPicturesWork) {
  // Only a is wrong, with 12 bytes where 2×2 needs 16; one bad buffer is enough for the error.
  const Pixels a(12), b(16);
  try {
    (void)pixelmatch(a, b, 2, 2);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "both buffers must hold 2×2 RGBA pixels (16 bytes)");
  }
  // A width of 0 needs 0 bytes whatever the height, so empty buffers have the right length.
  const auto empty = pixelmatch({}, {}, 0, 5);
  EXPECT_EQ(empty.diffCount, 0);
  EXPECT_TRUE(empty.image.empty());
}

// The pinned npm package is the reference; its output buffer truncates grey values where ours
// rounds, so grey values may differ by one.
TEST(PixelDiffPeer, AgreesWithThePublishedPackage) {
  std::string why;
  const auto peer = testing::installNpmPeer("pixels", why);
  if (!peer) GTEST_SKIP() << why;
  testing::TempDir dir;
  // The fixed seed repeats the same pictures on each run, so a failing round can be reproduced.
  std::mt19937 random(99);
  int counted = 0, yellow = 0;
  for (int round = 0; round < 6; ++round) {
    const int w = 20 + static_cast<int>(random() % 40), h = 10 + static_cast<int>(random() % 30);
    Pixels a(static_cast<std::size_t>(w * h * 4));
    // Shapes with soft edges, some transparency, and a few random changes.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Signed distance from a circle of radius h/3, negative inside. Scaled by 60 around 128,
        // it runs from 0 to 255 over about four pixels, which makes the soft edge.
        const double d = std::hypot(x - w / 2.0, y - h / 2.0) - h / 3.0;
        const auto v = static_cast<uint8_t>(std::clamp(d * 60 + 128, 0.0, 255.0));
        set(a, w, x, y, {v, static_cast<uint8_t>(255 - v), 40, static_cast<uint8_t>(x % 7 == 0 ? 128 : 255)});
      }
    }
    Pixels b = a;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The same circle moved 0.6 pixels to the right, so the changes gather along its edge.
        const double d = std::hypot(x - w / 2.0 - 0.6, y - h / 2.0) - h / 3.0;
        const auto v = static_cast<uint8_t>(std::clamp(d * 60 + 128, 0.0, 255.0));
        set(b, w, x, y, {v, static_cast<uint8_t>(255 - v), 40, static_cast<uint8_t>(x % 7 == 0 ? 128 : 255)});
      }
    }
    for (int k = 0; k < 10; ++k) {
      set(b, w, static_cast<int>(random() % w), static_cast<int>(random() % h),
          {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
           static_cast<uint8_t>(random())});
    }
    testing::writeFile(dir.path() / "a.raw", std::string(a.begin(), a.end()));
    testing::writeFile(dir.path() / "b.raw", std::string(b.begin(), b.end()));
    const std::string script =
        "const fs = require('fs');"
        "const pixelmatch = require(process.argv[1] + '/node_modules/pixelmatch');"
        "const [dir, w, h] = [process.argv[2], +process.argv[3], +process.argv[4]];"
        "const a = fs.readFileSync(dir + '/a.raw'), b = fs.readFileSync(dir + '/b.raw');"
        "const out = Buffer.alloc(a.length);"
        "const n = pixelmatch(a, b, out, w, h, {threshold: 0.1, includeAA: false, alpha: 0.1,"
        "  diffColor: [255, 49, 49], aaColor: [255, 255, 0]});"
        "fs.writeFileSync(dir + '/out.raw', out); process.stdout.write(String(n));";
    // Under node -e the arguments after the script begin at process.argv[1], which is why the
    // script finds the package folder there.
    const auto result = testing::runProcess(
        {"node", "-e", script, peer->string(), dir.path().string(), std::to_string(w), std::to_string(h)});
    ASSERT_TRUE(result && result->exitCode == 0);
    const auto ours = pixelmatch(a, b, w, h);
    // The script prints nothing but the count, so its whole output can be parsed as a number.
    EXPECT_EQ(ours.diffCount, std::stoi(result->out)) << "round " << round;
    counted += ours.diffCount;
    // Blue is 0 only in anti-aliased pixels: faded grey never falls below 230 and the difference
    // colour has 49.
    for (std::size_t i = 0; i < ours.image.size(); i += 4) yellow += ours.image[i + 2] == 0 ? 1 : 0;
    const std::string theirs = testing::readFile(dir.path() / "out.raw");
    ASSERT_EQ(theirs.size(), ours.image.size());
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      // char may be signed, so without the inner cast a byte of 230 could read as −26.
      ASSERT_LE(std::abs(static_cast<int>(static_cast<uint8_t>(theirs[i])) - ours.image[i]), 1)
          << "round " << round << " byte " << i;
    }
  }
  // The generated pairs exercise both counted differences and anti-aliasing.
  EXPECT_GT(counted, 0);
  // Without this and the check on counted, the rounds could agree while testing nothing.
  EXPECT_GT(yellow, 0);
}

}  // namespace
}  // namespace tovik::project
