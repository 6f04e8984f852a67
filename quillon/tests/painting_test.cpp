/*
 * Pins down what the painting code produces, from path lengths and canvas pixels to decoded images
 * and the lines and carets of laid-out text. The canvas tests draw into a small in-memory image
 * and read single pixels back, chosen so that a wrong clip, offset or blend would change them. The
 * text tests lay a paragraph out first and only then ask for its measures, often comparing two
 * paragraphs instead of fixed numbers, since glyph widths depend on the font. The blurred-shape
 * cache and the font registry outlive a single test, so shapes and family names used to prove a
 * new entry must not be used by another test before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/text/utf8.h"
#include "quillon/painting/blend.h"
#include "quillon/painting/blurred_shape_cache.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/font_registry.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paragraph.h"
#include "quillon/painting/svg_picture.h"
#include "quillon/painting/vector_path.h"
#include "test_printers.h"

using namespace quillon;

namespace {

// Compares channel by channel, alpha included, and a difference equal to the tolerance still
// passes. It is meant for blended or translucent colours, where rounding may move a channel by a
// step; plain opaque fills are compared exactly.
bool near(Color a, Color b, int tolerance = 2) {
  return std::abs(a.alpha() - b.alpha()) <= tolerance && std::abs(a.red() - b.red()) <= tolerance &&
         std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Eight digits, alpha first, so a failed comparison prints a colour in the form the tests write
// it. The buffer of 16 leaves room for the digits and the terminating zero.
std::string hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", c.value);
  return buf;
}

}  // namespace

TEST(PathMetrics, LengthTangentAndExtract) {
  Path p;
  p.moveTo(0, 0);
  p.lineTo(100, 0);
  p.lineTo(100, 50);
  auto metrics = computeMetrics(p);
  ASSERT_EQ(metrics.size(), 1u);
  EXPECT_DOUBLE_EQ(metrics[0].length(), 150);
  // 120 along the path is the whole first side of 100 and 20 down the second, hence (100, 20).
  const Tangent t = metrics[0].getTangentForOffset(120);
  EXPECT_NEAR(t.position.dx, 100, 1e-9);
  EXPECT_NEAR(t.position.dy, 20, 1e-9);
  // The piece from 50 to 125 goes round the corner: 50 of the first side and 25 of the second make
  // 75.
  EXPECT_NEAR(computeMetrics(metrics[0].extractPath(50, 125))[0].length(), 75, 1e-9);

  Path circle;
  circle.addOval(Rect::fromCircle({0, 0}, 10));
  auto cm = computeMetrics(circle);
  ASSERT_EQ(cm.size(), 1u);
  EXPECT_TRUE(cm[0].isClosed());
  EXPECT_NEAR(cm[0].length(), 2 * M_PI * 10, 0.1);
}

TEST(PathMetrics, DashesSplitContours) {
  Path p;
  p.moveTo(0, 0);
  p.lineTo(100, 0);
  const Path dashed = dashPath(p, {10, 5});
  const auto metrics = computeMetrics(dashed);
  // A dash and its gap take 15, so six of them reach 90, and the 10 left over is exactly one more
  // full dash. Each dash becomes a contour of its own, which is why the metrics can be counted.
  ASSERT_EQ(metrics.size(), 7u);  // 0-10, 15-25, ..., 90-100
  EXPECT_NEAR(metrics[0].length(), 10, 1e-9);
}

TEST(Path, ContainsFollowsFillType) {
  Path p;
  p.addRect(Rect::fromLTWH(0, 0, 100, 100));
  p.addRect(Rect::fromLTWH(25, 25, 50, 50));
  // Both rectangles cover (50, 50). The default fill type counts that as inside, while even-odd
  // sees two layers and takes the inner rectangle for a hole; (10, 10) lies in the outer one alone
  // and stays inside.
  EXPECT_TRUE(p.contains({50, 50}));
  p.fillType = PathFillType::evenOdd;
  EXPECT_FALSE(p.contains({50, 50}));
  EXPECT_TRUE(p.contains({10, 10}));
  EXPECT_FALSE(p.contains({150, 10}));
}

TEST(Canvas, FillsClipsAndTransforms) {
  Image image = Image::create(40, 40);
  {
    Canvas canvas(image);
    canvas.drawColor(colors::white);
    canvas.save();
    // The clip is set before the translation, so it stays at x 0 to 20 while the red square moves
    // to 10 to 30. Only 10 to 20 shows, and that is why the pixels at 5, 15 and 25 tell the steps
    // apart.
    canvas.clipRect(Rect::fromLTWH(0, 0, 20, 40));
    canvas.translate(10, 0);
    canvas.drawRect(Rect::fromLTWH(0, 0, 20, 20), Paint::fill(Color(0xFFFF0000)));
    canvas.restore();
    // Drawn after the restore, this strip must reach x 5. If the translation were still in force
    // it would start at 10, and the clip would cut it at 20.
    canvas.drawRect(Rect::fromLTWH(0, 30, 40, 10), Paint::fill(Color(0xFF0000FF)));
  }
  EXPECT_EQ(image.pixelAt(15, 5), Color(0xFFFF0000));
  EXPECT_EQ(image.pixelAt(25, 5), colors::white);  // clipped away
  EXPECT_EQ(image.pixelAt(5, 5), colors::white);   // translated away
  EXPECT_EQ(image.pixelAt(5, 35), Color(0xFF0000FF));
}

// A transform the canvas cannot draw in (an infinite or undefined offset, a scale to zero, a skew
// onto a line) draws nothing until its restore, and what comes after the restore still paints; so
// does what follows an image placed at an infinite size.
TEST(Canvas, WhatCannotBeDrawnInDrawsNothingAndLeavesTheRestOfTheFrame) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Color red(0xFFFF0000), blue(0xFF0000FF);
  Image dot = Image::create(2, 2);
  dot.fill(red);
  // clipsAway says whether the red rectangle drawn between save and restore must vanish. The image
  // of infinite width is the one case that leaves the transform alone, so there the red must still
  // appear.
  struct Case {
    const char* name;
    std::function<void(Canvas&)> apply;
    bool clipsAway;
  };
  const std::vector<Case> cases = {
      {"translate to infinity", [&](Canvas& c) { c.translate(0, inf); }, true},
      {"translate by NaN", [&](Canvas& c) { c.translate(nan, 0); }, true},
      {"scale to zero", [](Canvas& c) { c.scale(0, 1); }, true},
      {"rotate by infinity", [&](Canvas& c) { c.rotate(inf); }, true},
      {"skew onto a line", [](Canvas& c) { c.skew(1, 1); }, true},
      {"a transform with NaN", [&](Canvas& c) { c.transform(Matrix4::translation(nan, 0)); }, true},
      {"an image of infinite width",
       [&](Canvas& c) { c.drawImageRect(dot, Rect::fromLTWH(0, 0, 2, 2), Rect::fromLTRB(0, 0, inf, 10), Paint()); },
       false},
  };
  for (const Case& c : cases) {
    Image image = Image::create(10, 10);
    {
      Canvas canvas(image);
      canvas.save();
      c.apply(canvas);
      canvas.drawRect(Rect::fromLTWH(0, 0, 10, 5), Paint::fill(red));
      canvas.restore();
      canvas.drawRect(Rect::fromLTWH(0, 5, 10, 5), Paint::fill(blue));
    }
    // Compares two truths: red is found exactly when the case does not clip it away. The blue
    // check below holds for every case, since that rectangle comes after the restore.
    EXPECT_EQ(image.pixelAt(2, 2) == red, !c.clipsAway) << c.name;
    EXPECT_EQ(image.pixelAt(2, 7), blue) << c.name;
  }
}

// A kept blurred shadow draws exactly what blurring it afresh draws, wherever and however
// often it is drawn, clipped or not.
TEST(Canvas, KeptBlurredShapesMatchFreshBlurs) {
  struct Case {
    Offset at;
    double scale;
    bool clipped;
  };
  const RRect shape = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 60, 24), Radius::circular(8));
  // The positions cover whole and fractional offsets, a scale of 2, a shape cut by the clip and,
  // at (120, 100), one that lies far outside the 50 × 40 clip.
  for (const Case& c : std::vector<Case>{{{10, 12}, 1.0, false},
                                         {{10.5, 12.25}, 1.0, true},
                                         {{40, 30}, 1.0, false},
                                         {{7, 9}, 2.0, true},
                                         {{120, 100}, 1.0, true}}) {
    Paint paint = Paint::fill(Color(0x66000000));
    paint.maskBlurSigma = convertRadiusToSigma(6);
    // drawRRect is the way that may reuse a kept blur, while drawPath with the same outline blurs
    // afresh and serves as the reference.
    auto draw = [&](bool kept) {
      Image image = Image::create(200, 160);
      Canvas canvas(image, c.scale);
      canvas.drawColor(colors::white);
      if (c.clipped) canvas.clipRect(Rect::fromLTWH(0, 0, 50, 40));
      canvas.translate(c.at.dx, c.at.dy);
      // Drawing twice makes the second pass meet a blur that the first has already made. Since the
      // colour is translucent, both passes show in the result.
      for (int i = 0; i < 2; ++i) {
        if (kept) {
          canvas.drawRRect(shape, paint);
        } else {
          Path path;
          path.addRRect(shape);
          canvas.drawPath(path, paint);
        }
      }
      return image;
    };
    const Image fresh = draw(false);
    const Image kept = draw(true);
    // Counts the unequal pixels of the whole image, so a mismatch gives one failure per case with
    // its position and scale instead of thousands. No tolerance is allowed.
    int differing = 0;
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x) differing += fresh.pixelAt(x, y) != kept.pixelAt(x, y);
    EXPECT_EQ(differing, 0) << c.at.dx << "," << c.at.dy << " x" << c.scale;
  }
  // Equal pixels alone would also pass if nothing were ever kept. Only a lower bound is checked,
  // because the cache is shared and other tests may have filled it.
  EXPECT_GT(BlurredShapeCache::shared().size(), 0u);
}

// A shadow wholly outside the clip, as a long column's rows beyond the view are painted, is not
// blurred at all; one the clip's edge cuts still is.
TEST(Canvas, BlurredShapesOutsideTheClipAreNotBlurred) {
  // Size, corner radius and blur all differ from the shape of the test above, so drawing this one
  // has to add a new entry for the count to rise.
  const RRect shape = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 37, 19), Radius::circular(5));
  Paint paint = Paint::fill(Color(0x66000000));
  paint.maskBlurSigma = convertRadiusToSigma(5);
  Image image = Image::create(200, 160);
  Canvas canvas(image, 1.0);
  canvas.clipRect(Rect::fromLTWH(0, 0, 50, 40));
  const std::size_t before = BlurredShapeCache::shared().size();
  // The shape now starts at y 90, far enough below the clip's edge at 40 that its blur cannot
  // reach it either.
  canvas.translate(0.375, 90);
  canvas.drawRRect(shape, paint);
  EXPECT_EQ(BlurredShapeCache::shared().size(), before);
  // Translations add up, so the shape now stands at (30.375, 10) and ends near x 67. The clip's
  // edge at 50 cuts through it, and (45, 20) is on the side that shows.
  canvas.translate(30, -80);
  canvas.drawRRect(shape, paint);
  EXPECT_EQ(BlurredShapeCache::shared().size(), before + 1);
  EXPECT_NE(image.pixelAt(45, 20), Color(0));
}

TEST(Canvas, DevicePixelRatioScalesDrawing) {
  Image image = Image::create(20, 20);
  {
    Canvas canvas(image, 2.0);
    canvas.drawRect(Rect::fromLTWH(0, 0, 5, 5), Paint::fill(colors::black));
  }
  // Five units at a ratio of 2 fill pixels 0 to 9; pixel 10 is the first one left untouched.
  EXPECT_EQ(image.pixelAt(9, 9), colors::black);
  EXPECT_EQ(image.pixelAt(10, 10), colors::transparent);
}

TEST(Canvas, SaveLayerAppliesOpacityToTheWholeGroup) {
  Image image = Image::create(10, 10);
  {
    Canvas canvas(image);
    canvas.drawColor(colors::white);
    // The alpha of this paint fades the finished layer once, at the restore: 0x80 of black over
    // white leaves about 0x7F. Were each rectangle faded by itself, the overlap at x 4 to 6 would
    // drop to about 0x3F.
    canvas.saveLayer(std::nullopt, Paint::fill(Color(0x80000000)));
    // Two overlapping opaque rectangles: inside a layer the overlap is not darker.
    canvas.drawRect(Rect::fromLTWH(0, 0, 6, 10), Paint::fill(colors::black));
    canvas.drawRect(Rect::fromLTWH(4, 0, 6, 10), Paint::fill(colors::black));
    canvas.restore();
  }
  EXPECT_TRUE(near(image.pixelAt(1, 1), image.pixelAt(5, 1)));
  EXPECT_TRUE(near(image.pixelAt(5, 1), Color(0xFF7F7F7F)));
}

TEST(Canvas, BlendModesIncludingModulate) {
  struct Case {
    BlendMode mode;
    Color expected;
  };
  // Where a case takes its expected colour from blendColors, the canvas is held to that function,
  // not to fixed numbers. Both colours are opaque, so srcOver must give the source and dstIn must
  // leave the destination as it was.
  const Color dst(0xFF8040C0), src(0xFF808080);
  const Case cases[] = {
      {BlendMode::srcOver, src},
      {BlendMode::modulate, blendColors(src, dst, BlendMode::modulate)},
      {BlendMode::multiply, blendColors(src, dst, BlendMode::multiply)},
      {BlendMode::screen, blendColors(src, dst, BlendMode::screen)},
      {BlendMode::difference, blendColors(src, dst, BlendMode::difference)},
      {BlendMode::dstIn, dst},
      {BlendMode::plus, blendColors(src, dst, BlendMode::plus)},
  };
  for (const Case& c : cases) {
    Image image = Image::create(10, 10);
    {
      Canvas canvas(image);
      canvas.drawColor(dst);
      Paint p = Paint::fill(src);
      p.blendMode = c.mode;
      canvas.drawRect(Rect::fromLTWH(0, 0, 5, 10), p);
    }
    EXPECT_TRUE(near(image.pixelAt(2, 2), c.expected)) << int(c.mode) << " got " << hex(image.pixelAt(2, 2));
    // Outside the shape the destination stays, even for modes Cairo would apply everywhere.
    EXPECT_EQ(image.pixelAt(8, 2), dst) << int(c.mode);
  }
  // Checks modulate on numbers of its own, since the table above only shows that the canvas and
  // blendColors agree. Multiplying by white leaves a colour unchanged.
  EXPECT_EQ(blendColors(Color(0xFF808080), Color(0xFFFFFFFF), BlendMode::modulate), Color(0xFF808080));
}

TEST(Canvas, GradientsInterpolateAcrossTheShape) {
  // 101 pixels put x 50 in the middle of a gradient that runs from 0 to 100. A pixel is sampled
  // about its centre, so 50 stands for 50.5, a little past half, which the tolerance of 3 absorbs.
  Image image = Image::create(101, 101);
  {
    Canvas canvas(image);
    Paint p;
    p.shader = Gradient::linear({0, 0}, {100, 0}, {Color(0xFF000000), Color(0xFFFFFFFF)});
    canvas.drawRect(Rect::fromLTWH(0, 0, 101, 50), p);
    Paint s;
    // The sweep turns clockwise on screen from the right of its centre at (50, 75). The sample at
    // y 76 lies just past the start; slightly above the centre it would lie near the end of the
    // turn and be blue.
    s.shader = Gradient::sweep({50, 75}, {Color(0xFFFF0000), Color(0xFF0000FF)});
    canvas.drawRect(Rect::fromLTWH(0, 51, 101, 50), s);
  }
  EXPECT_TRUE(near(image.pixelAt(50, 10), Color(0xFF808080), 3)) << hex(image.pixelAt(50, 10));
  EXPECT_TRUE(near(image.pixelAt(0, 10), colors::black, 3));
  // Right of the sweep centre is the start (red); below it a quarter turn along.
  EXPECT_GT(image.pixelAt(95, 76).red(), 200);
  EXPECT_TRUE(near(image.pixelAt(50, 99), Color::lerp(Color(0xFFFF0000), Color(0xFF0000FF), 0.25), 12))
      << hex(image.pixelAt(50, 99));
}

TEST(Canvas, BoxShadowBlursOutsideTheBox) {
  Image image = Image::create(100, 100);
  {
    Canvas canvas(image);
    canvas.drawColor(colors::white);
    // Box and background are both white, so any darkening comes from the shadow. The sample at x
    // 27 is 3 pixels outside the box, and the white centre shows that the box is painted over its
    // own shadow.
    BoxDecoration d;
    d.color = colors::white;
    d.boxShadow.push_back({colors::black, {0, 0}, 10, 0});
    d.paint(canvas, Rect::fromLTWH(30, 30, 40, 40));
  }
  const Color edge = image.pixelAt(27, 50);
  EXPECT_LT(edge.red(), 230);  // shadow just outside
  EXPECT_GT(edge.red(), 60);   // but blurred, not solid
  EXPECT_EQ(image.pixelAt(2, 2), colors::white);
  EXPECT_EQ(image.pixelAt(50, 50), colors::white);
}

// The rotation must turn about a point that moves with the box. If it turned about the canvas
// origin, the box at (50, 30) would show other colours than the one at (0, 0), so four points are
// compared with that offset added.
TEST(Canvas, TransformedGradientFollowsTheBoxOffset) {
  BoxDecoration d;
  Gradient rotated = Gradient::linear({0, 0}, {40, 0}, {Color(0xFFFF0000), Color(0xFF0000FF)});
  rotated.transform = Matrix4::rotationZ(0.5);
  d.gradient = rotated;
  auto paintAt = [&](Offset origin) {
    Image image = Image::create(100, 100);
    Canvas canvas(image);
    d.paint(canvas, Rect::fromLTWH(origin.dx, origin.dy, 40, 40));
    return image;
  };
  const Image atOrigin = paintAt({0, 0});
  const Image shifted = paintAt({50, 30});
  for (const auto& [x, y] : {std::pair{5, 5}, {20, 20}, {35, 10}, {10, 35}}) {
    EXPECT_EQ(hex(shifted.pixelAt(x + 50, y + 30)), hex(atOrigin.pixelAt(x, y))) << x << "," << y;
  }
}

TEST(Canvas, ColorFilterOnLayer) {
  Image image = Image::create(4, 4);
  {
    Canvas canvas(image);
    Paint layer;
    layer.colorFilter = ColorFilter::saturate(0);
    // The filter belongs to the layer's paint, so the red drawn inside turns grey only when the
    // restore puts the layer onto the image. At zero saturation the three channels must be equal,
    // whatever the grey is.
    canvas.saveLayer(std::nullopt, layer);
    canvas.drawColor(Color(0xFFFF0000));
    canvas.restore();
  }
  const Color c = image.pixelAt(1, 1);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  // With the src mode the filter's colour replaces whatever it is applied to, so white gives the
  // colour itself.
  EXPECT_EQ(ColorFilter::mode(Color(0xFFF44336), BlendMode::src).apply(colors::white), Color(0xFFF44336));
}

TEST(Image, PngRoundTripAndFormatDetection) {
  Image image = Image::create(3, 2);
  image.setPixel(0, 0, Color(0xFFFF0000));
  image.setPixel(2, 1, Color(0x8000FF00));
  // Three kinds of pixel go through the round trip: opaque, half transparent and never set. Only
  // the half transparent one is allowed a tolerance when it comes back.
  const auto bytes = image.encodePng();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(detectImageFormat(bytes), ImageFormat::png);
  auto decoded = decodeImage(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->pixelAt(0, 0), Color(0xFFFF0000));
  EXPECT_TRUE(near(decoded->pixelAt(2, 1), Color(0x8000FF00)));
  EXPECT_EQ(decoded->pixelAt(1, 0), colors::transparent);
  const uint8_t junk[] = {1, 2, 3, 4};
  // Bytes of no known format give an empty result.
  EXPECT_FALSE(decodeImage(junk));
}

TEST(Image, DecodesJpegWebpAndGif) {
  // JPEG is lossy, so the test asks for a pixel that is clearly red instead of an exact colour,
  // and takes it from the middle of the 8 × 8 picture.
  for (const char* name : {"red.jpg", "red.webp", "red.gif"}) {
    auto image = loadImageFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + name);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width(), 8) << name;
    EXPECT_EQ(image->height(), 8) << name;
    const Color c = image->pixelAt(4, 4);
    EXPECT_GT(c.red(), 200) << name;
    EXPECT_LT(c.green(), 60) << name;
  }
}

TEST(Image, SpecialFilesAreNotReadAsImages) {
  base::TempDir dir("image-fifo");
  // Opening a pipe to read normally waits until someone opens it to write, and nobody does here.
  // If the loader did open it, the test would hang instead of failing.
  ASSERT_EQ(::mkfifo(dir.file("logo.png").c_str(), 0600), 0);
  // Neither waits for a writer nor reads without end.
  EXPECT_FALSE(loadImageFile(dir.file("logo.png")));
  EXPECT_FALSE(loadImageFile("/dev/zero"));
}

TEST(Svg, RendersIntoViewportWithCurrentColor) {
  auto svg = SvgPicture::fromText(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
      R"(<rect x="0" y="0" width="5" height="10" fill="currentColor"/></svg>)",
      Color(0xFF00FF00));
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->intrinsicSize(), Size(10, 10));
  Image image = Image::create(20, 20);
  {
    Canvas canvas(image);
    // The 10 × 10 view box is scaled to 20 × 20, so the rectangle 5 wide fills x 0 to 10: pixel 5
    // has the colour passed in for currentColor, and pixel 15 stays transparent.
    svg->paint(canvas, Rect::fromLTWH(0, 0, 20, 20));
  }
  EXPECT_EQ(image.pixelAt(5, 10), Color(0xFF00FF00));
  EXPECT_EQ(image.pixelAt(15, 10), colors::transparent);
  EXPECT_FALSE(SvgPicture::fromText("not svg"));
}

TEST(Paragraph, MetricsWrapAndIntrinsicWidths) {
  TextSpan span{"Hello wonderful world", {}, {}};
  span.style.fontSize = 20;
  Paragraph p(span, {});
  p.layout(kInfinity);
  EXPECT_EQ(p.lineCount(), 1);
  const double oneLine = p.height();
  EXPECT_NEAR(p.maxIntrinsicWidth(), p.longestLine(), 0.5);
  EXPECT_LT(p.minIntrinsicWidth(), p.maxIntrinsicWidth());
  EXPECT_GT(p.alphabeticBaseline(), 10);
  EXPECT_LT(p.alphabeticBaseline(), oneLine);
  // The smallest intrinsic width is that of the widest word, so no two of the three words fit on
  // one line. The extra pixel keeps rounding from breaking inside that word.
  p.layout(p.minIntrinsicWidth() + 1);
  EXPECT_EQ(p.lineCount(), 3);
  EXPECT_NEAR(p.height(), oneLine * 3, 1);
  const auto lines = p.computeLineMetrics();
  ASSERT_EQ(lines.size(), 3u);
  // A line that ends because the width ran out is not a hard break, while the last line, which
  // ends with the text, is.
  EXPECT_FALSE(lines[0].hardBreak);
  EXPECT_TRUE(lines[2].hardBreak);
  EXPECT_NEAR(lines[1].baseline - lines[0].baseline, oneLine, 0.5);
}

TEST(Paragraph, MaxLinesAndEllipsis) {
  TextSpan span{"one two three four five six seven eight", {}, {}};
  ParagraphStyle style;
  style.maxLines = 2;
  Paragraph clipped(span, style);
  clipped.layout(60);
  EXPECT_EQ(clipped.lineCount(), 2);
  EXPECT_TRUE(clipped.didExceedMaxLines());
  // With a limit of two lines the ellipsis changes how the second line ends, not how many lines
  // there are, so count and height must match those of the clipped paragraph.
  style.ellipsis = true;
  Paragraph ellipsized(span, style);
  ellipsized.layout(60);
  EXPECT_EQ(ellipsized.lineCount(), 2);
  EXPECT_TRUE(ellipsized.didExceedMaxLines());
  EXPECT_NEAR(ellipsized.height(), clipped.height(), 0.5);
}

TEST(Paragraph, EllipsisWithoutLineLimitKeepsOneLine) {
  TextSpan span{"one two three four five six seven eight", {}, {}};
  ParagraphStyle style;
  Paragraph oneLine(span, style);
  oneLine.layout(kInfinity);
  // No maxLines is set here, so the ellipsis by itself has to hold the text to one line. The
  // unbounded paragraph supplies the height to compare with.
  style.ellipsis = true;
  Paragraph ellipsized(span, style);
  ellipsized.layout(60);
  EXPECT_EQ(ellipsized.lineCount(), 1);
  EXPECT_TRUE(ellipsized.didExceedMaxLines());
  EXPECT_NEAR(ellipsized.height(), oneLine.height(), 0.5);
  EXPECT_LE(ellipsized.longestLine(), 60.5);
}

TEST(Paragraph, CaretSelectionAndHitPositions) {
  TextSpan span{"abc def", {}, {}};
  Paragraph p(span, {});
  p.layout(kInfinity);
  EXPECT_EQ(p.getOffsetForCaret(0).dx, 0);
  const double x3 = p.getOffsetForCaret(3).dx;
  EXPECT_GT(x3, 0);
  const auto boxes = p.getBoxesForRange(0, 3);
  ASSERT_EQ(boxes.size(), 1u);
  // The caret at 3 stands after "abc", which is also where the box of units 0 to 3 ends, so the
  // two queries check each other.
  EXPECT_NEAR(boxes[0].rect.right, x3, 0.01);
  EXPECT_EQ(p.getPositionForOffset({x3 + 0.5, 5}).offset, 3);
  // A point left of the text is taken as its start instead of giving a negative offset.
  EXPECT_EQ(p.getPositionForOffset({-10, 5}).offset, 0);
  // Unit 5 is inside "def", which covers units 4 to 7 with the end not included.
  EXPECT_EQ(p.getWordBoundary(5), (TextRange{4, 7}));
  // Offsets count UTF-16 units: the emoji takes two.
  Paragraph wide(TextSpan{"\xF0\x9F\x98\x80x", {}, {}}, {});
  wide.layout(kInfinity);
  EXPECT_GT(wide.getOffsetForCaret(2).dx, 0);
  // Two units for the emoji and one for the letter make 3, so a point far to the right lands at 3,
  // not at a count of characters or of UTF-8 bytes.
  EXPECT_EQ(wide.getPositionForOffset({1000, 5}).offset, 3);
}

TEST(Paragraph, ACaretAskedForAgainFollowsTheLayoutItIsAskedOf) {
  Paragraph p(TextSpan{"alpha beta gamma", {}, {}}, {});
  p.layout(kInfinity);
  const Offset wide = p.getOffsetForCaret(11);
  EXPECT_EQ(wide.dy, 0);
  // Asking a second time without a new layout must give the same answer, whether it is worked out
  // again or remembered.
  EXPECT_EQ(p.getOffsetForCaret(11), wide);
  // Narrower, "gamma" starts a line of its own: the caret before it moves down to that line.
  p.layout(p.getOffsetForCaret(10).dx + 1);
  ASSERT_GT(p.lineCount(), 1);
  // Unit 11 is the "g" of "gamma". The width just set ends one pixel past "beta", so the answer
  // given for the unbounded layout no longer holds and must not be returned.
  const Offset wrapped = p.getOffsetForCaret(11);
  EXPECT_GT(wrapped.dy, 0);
  EXPECT_LT(wrapped.dx, wide.dx);
  p.layout(kInfinity);
  EXPECT_EQ(p.getOffsetForCaret(11), wide);
}

TEST(Paragraph, StyledSpansAffectLayout) {
  TextStyle big;
  big.fontSize = 40;
  TextSpan span{"a", {}, {TextSpan{"B", big, {}}}};
  Paragraph p(span, {});
  p.layout(kInfinity);
  Paragraph small(TextSpan{"aB", {}, {}}, {});
  small.layout(kInfinity);
  // The line is as high as its tallest run, so one letter at size 40 is enough to raise it above
  // twice the height of the unstyled text.
  EXPECT_GT(p.height(), small.height() * 2);
  TextStyle spaced;
  spaced.letterSpacing = 5;
  // Spacing goes between letters.
  Paragraph wide(TextSpan{"abc", spaced, {}}, {});
  Paragraph narrow(TextSpan{"abc", {}, {}}, {});
  wide.layout(kInfinity);
  narrow.layout(kInfinity);
  // Three letters have two gaps, so a spacing of 5 adds 10; counted after the last letter as well
  // it would add 15.
  EXPECT_NEAR(wide.maxIntrinsicWidth(), narrow.maxIntrinsicWidth() + 10, 1);
  TextStyle words;
  words.wordSpacing = 10;
  Paragraph w1(TextSpan{"a b", words, {}}, {});
  Paragraph w0(TextSpan{"a b", {}, {}}, {});
  w1.layout(kInfinity);
  w0.layout(kInfinity);
  // One space between the words takes the word spacing once, hence 10.
  EXPECT_NEAR(w1.maxIntrinsicWidth(), w0.maxIntrinsicWidth() + 10, 1);
}

TEST(Paragraph, WordSpacingOfTextThatNeverWrapsLandsWhereSpacedSpacesPutIt) {
  // Text that never wraps is widened after shaping; wrapping text still spaces each space by an
  // attribute. Both must put every caret and the line's end in the same place: runs of spaces,
  // spaces at both ends, a run with its own spacing, accents, and right-to-left words.
  TextStyle words;
  words.fontFamily = "DejaVu Sans Mono";
  words.letterSpacing = 0.8;
  words.wordSpacing = 2;
  TextStyle indent = words;
  indent.letterSpacing = 8.6;
  const std::vector<TextSpan> texts{
      TextSpan{"  Text value: \"a  b\" size: 12  ", words, {}},
      TextSpan{" x", words, {}},
      TextSpan{"   ", words, {}},
      TextSpan{"", words, {TextSpan{"    ", indent, {}}, TextSpan{"Row gap: 4", {}, {}}}},
      TextSpan{"caf\u00e9 cr\u00e8me br\u00fbl\u00e9e", words, {}},
      TextSpan{"a \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd b", words, {}},
  };
  for (const TextSpan& text : texts) {
    ParagraphStyle unwrapped;
    unwrapped.softWrap = false;
    Paragraph after(text, unwrapped);
    Paragraph spaced(text, {});
    after.layout(kInfinity);
    spaced.layout(kInfinity);
    // Carets are counted in UTF-16 units, so the loop must be too. It runs up to and including the
    // unit count, because there is one more caret than there are units.
    const int units = int(base::utf16Length(text.toPlainText()));
    for (int offset = 0; offset <= units; ++offset)
      EXPECT_DOUBLE_EQ(after.getOffsetForCaret(offset).dx, spaced.getOffsetForCaret(offset).dx)
          << text.toPlainText() << " at " << offset;
    EXPECT_DOUBLE_EQ(after.longestLine(), spaced.longestLine()) << text.toPlainText();
    // One pixel past the middle caret lands on a glyph instead of on the border between two, so
    // both paragraphs have a clear position to name.
    const double middle = after.getOffsetForCaret(units / 2).dx + 1;
    EXPECT_EQ(after.getPositionForOffset({middle, 5}), spaced.getPositionForOffset({middle, 5}))
        << text.toPlainText();
  }
}

TEST(Paragraph, TextFitsOnOneLineAtItsMaxIntrinsicWidth) {
  // Boxes size text to this width and lay it out again there; an extra line would double the height.
  for (double spacing : {0.0, 0.1, 0.25, 0.5, 1.5, 5.0}) {
    for (const char* text : {"Your name", "Send the form", "a b c d e f"}) {
      TextStyle style;
      style.letterSpacing = spacing;
      Paragraph p(TextSpan{text, style, {}}, {});
      p.layout(kInfinity);
      const double oneLine = p.height();
      // Rounding up adds less than a pixel, too little to hide a measure that left out a letter
      // gap of 1.5 or 5.
      p.layout(std::ceil(p.maxIntrinsicWidth()));
      EXPECT_EQ(p.computeLineMetrics().size(), 1u) << text << " spacing " << spacing;
      EXPECT_DOUBLE_EQ(p.height(), oneLine) << text << " spacing " << spacing;
    }
  }
}

TEST(Paragraph, MaxIntrinsicWidthOfLetterSpacedTextIsTheNarrowestThatKeepsItsLine) {
  // Spacings beyond the widest cut and far under it, and mixed runs whose widest spacing is not the last.
  for (double spacing : {0.1, 0.8, 1.5, 5.0, 20.0}) {
    for (const TextSpan& text : {TextSpan{"Your name", {}, {}}, TextSpan{"a b c", {}, {TextSpan{" wide", {}, {}}}}}) {
      TextSpan spaced = text;
      spaced.style.letterSpacing = spacing;
      // The second run gets a quarter of the spacing, for instance 5 after 20, so a measure that
      // went by the last run's spacing alone would come out wrong.
      if (!spaced.children.empty()) spaced.children[0].style.letterSpacing = spacing / 4;
      Paragraph p(spaced, {});
      p.layout(kInfinity);
      const double width = p.maxIntrinsicWidth();
      p.layout(width);
      EXPECT_EQ(p.computeLineMetrics().size(), 1u) << spaced.toPlainText() << " spacing " << spacing;
      // The width is found in quarter pixels: one step narrower breaks the line.
      p.layout(width - 0.25);
      EXPECT_GT(p.computeLineMetrics().size(), 1u) << spaced.toPlainText() << " spacing " << spacing;
    }
  }
}

// Letter-spaced text is measured from one layout of its lines, whatever it was laid out at: lines
// the width did not wrap are measured as they lie, and wrapped text is laid out once unbounded.
// The measure keeps every line: a label an ellipsis may cut, a spacing for the first run unlike
// the last, several lines whose longest is not the widest spaced, right-to-left words, and a
// spacing that narrows.
TEST(Paragraph, LetterSpacedTextIsMeasuredFromOneLayoutOfItsLines) {
  // Builds a span with its own letter spacing; the cases below combine such spans so that the runs
  // of one text differ.
  const auto spaced = [](const char* text, double spacing) {
    TextSpan span{text, {}, {}};
    span.style.letterSpacing = spacing;
    return span;
  };
  TextSpan mixed = spaced("Send ", 3);
  mixed.children = {spaced("the form", 0.25)};
  TextSpan startsWide = spaced("", 0.25);
  startsWide.children = {spaced("Wide", 6), TextSpan{" then narrow", {}, {}}};
  ParagraphStyle cut;
  cut.ellipsis = true;
  const struct {
    const char* name;
    TextSpan text;
    ParagraphStyle style;
  } cases[] = {
      {"a spaced line", spaced("Your name", 0.25)},
      {"a label an ellipsis may cut", spaced("cpp", 0.25), cut},
      {"first and last runs spaced apart", mixed},
      {"a wide first run", startsWide},
      {"lines of unequal spacing", [&] {
         TextSpan lines = spaced("short\n", 8);
         lines.children = {spaced("a somewhat longer line", 0.1)};
         return lines;
       }()},
      {"right to left", spaced("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", 1.5)},
      {"narrowing", spaced("Tight letters", -0.4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paragraph unbounded(c.text, c.style);
    unbounded.layout(kInfinity);
    const int lines = unbounded.lineCount();
    const double measure = unbounded.maxIntrinsicWidth();
    // layoutsMade is read after the width was asked for, so a measure that laid the text out again
    // would show up as 2.
    EXPECT_EQ(unbounded.layoutsMade(), 1) << "measured from the lines it lies in";

    Paragraph fitting(c.text, c.style);
    // The 40 to spare keeps every line unwrapped while the width stays finite, so this is not
    // merely the unbounded case again.
    fitting.layout(std::ceil(measure) + 40);
    EXPECT_DOUBLE_EQ(fitting.maxIntrinsicWidth(), measure);
    EXPECT_EQ(fitting.layoutsMade(), 1) << "lines a width did not wrap lie as they do unbounded";

    Paragraph wrapped(c.text, c.style);
    wrapped.layout(20);
    // The label with an ellipsis stays on one line however narrow it is, so for that case being
    // cut takes the place of a higher line count.
    ASSERT_TRUE(wrapped.lineCount() > lines || wrapped.didExceedMaxLines());
    EXPECT_DOUBLE_EQ(wrapped.maxIntrinsicWidth(), measure);
    EXPECT_EQ(wrapped.layoutsMade(), 2) << "one layout unbounded";

    // Laid out at exactly the measured width, without rounding up, the text must lie in the same
    // lines as unbounded and lose nothing to an ellipsis.
    wrapped.layout(measure);
    EXPECT_EQ(wrapped.lineCount(), lines);
    EXPECT_FALSE(wrapped.didExceedMaxLines());
  }
}

// The widths of wrapping text are measured only when asked, and the same whatever width it was
// laid out at before: a spaced word is never taken as broken between its letters.
TEST(Paragraph, IntrinsicWidthsAskedAfterALayoutAtAWidthAreThoseOfTheText) {
  for (double spacing : {0.0, 5.0}) {
    TextSpan text{"Your name here", {}, {}};
    text.style.letterSpacing = spacing;
    // The reference is measured from an unbounded layout, where no word had to be broken. A width
    // of 20 is far too narrow for the text, so the second paragraph asks the same question in the
    // worst state.
    Paragraph first(text, {});
    first.layout(kInfinity);
    const double max = first.maxIntrinsicWidth(), min = first.minIntrinsicWidth();
    Paragraph narrow(text, {});
    narrow.layout(20);
    EXPECT_GT(narrow.lineCount(), 1) << spacing;
    EXPECT_DOUBLE_EQ(narrow.maxIntrinsicWidth(), max) << spacing;
    EXPECT_DOUBLE_EQ(narrow.minIntrinsicWidth(), min) << spacing;
    EXPECT_GT(narrow.lineCount(), 1) << "the measure leaves the layout as it was";
  }
}

TEST(Paragraph, AlignmentAndDirection) {
  ParagraphStyle style;
  style.textAlign = TextAlign::end;
  Paragraph p(TextSpan{"ab", {}, {}}, style);
  p.layout(200);
  // Left edge plus width is the line's right edge, which end alignment puts at 200.
  EXPECT_NEAR(p.computeLineMetrics()[0].left + p.computeLineMetrics()[0].width, 200, 0.5);
  // Start alignment in a right-to-left paragraph ends at the right edge as well. The text is
  // Latin, so the side follows from the paragraph's direction and not from its letters.
  style.textAlign = TextAlign::start;
  style.textDirection = TextDirection::rtl;
  Paragraph r(TextSpan{"ab", {}, {}}, style);
  r.layout(200);
  EXPECT_NEAR(r.computeLineMetrics()[0].left + r.computeLineMetrics()[0].width, 200, 0.5);
  style.textAlign = TextAlign::center;
  Paragraph c(TextSpan{"ab", {}, {}}, style);
  c.layout(200);
  const auto m = c.computeLineMetrics()[0];
  EXPECT_NEAR(m.left + m.width / 2, 100, 0.5);
}

// Run in a fresh process of this binary, so the registry starts empty there; the folder to
// check is handed down through the environment.
TEST(FontRegistryDeathTest, TemporaryFolderGoesAtExit) {
  // In this style the child process runs the binary again and goes through this test from the top,
  // so everything before an EXPECT_EXIT runs in the child too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kFolderVariable = "QUILLON_TEST_FONT_TMPDIR";
  // Only the parent creates a folder. The child finds the variable already set and uses the
  // parent's, so the parent can look into that folder once the child has ended.
  std::optional<base::TempDir> own;
  if (std::getenv(kFolderVariable) == nullptr) {
    own.emplace("quillon-font-exit");
    ::setenv(kFolderVariable, own->path().c_str(), 1);
    // The folder of a process killed outright, which could not remove it (no process has this id).
    base::makeDirectories(own->file("quillon-fonts-999999999-AbC123"));
    // The child expects exactly one entry after registering a font: its own new folder. This
    // leftover must therefore be gone by then, or the child aborts and the exit code is wrong.
    base::writeFileAtomically(own->file("quillon-fonts-999999999-AbC123/font-1.ttf"), "font");
  }
  const std::string folder = std::getenv(kFolderVariable);
  const std::vector<uint8_t> bytes =
      base::readFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  EXPECT_EXIT(
      {
        ::setenv("TMPDIR", folder.c_str(), 1);
        if (!FontRegistry::registerFontBytes(bytes, "Quillon Exit Mono")) std::abort();
        if (base::listDirectory(folder).size() != 1) std::abort();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // Checked in the parent after the child has left through std::exit, so the child's own font
  // folder must have been removed as it ended.
  EXPECT_TRUE(base::listDirectory(folder).empty());
  // A process that ends with _Exit, which runs no destructors, removes it on its way out.
  EXPECT_EXIT(
      {
        ::setenv("TMPDIR", folder.c_str(), 1);
        if (!FontRegistry::registerFontBytes(bytes, "Quillon Exit Mono")) std::abort();
        FontRegistry::removeTemporaryFolder();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv(kFolderVariable);
  EXPECT_TRUE(base::listDirectory(folder).empty());
}

TEST(FontRegistry, RegistersFontUnderFamilyName) {
  // Holds only while no other test in the process has registered this name, so the name must stay
  // unique to this test.
  EXPECT_FALSE(FontRegistry::hasFamily("Quillon Test Mono"));
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
  // Stops here if the DejaVu font is not installed, since nothing below means anything without its
  // bytes.
  ASSERT_TRUE(in);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(FontRegistry::registerFontBytes(bytes, "Quillon Test Mono"));
  EXPECT_TRUE(FontRegistry::hasFamily("Quillon Test Mono"));
  TextStyle mono;
  mono.fontFamily = "Quillon Test Mono";
  Paragraph a(TextSpan{"iiii", mono, {}}, {});
  Paragraph b(TextSpan{"WWWW", mono, {}}, {});
  a.layout(kInfinity);
  b.layout(kInfinity);
  // In a proportional font four "W" are far wider than four "i". Equal widths show that the text
  // was really shaped with the registered font and not with a fallback.
  EXPECT_NEAR(a.maxIntrinsicWidth(), b.maxIntrinsicWidth(), 0.01);  // monospaced
  const uint8_t junk[] = {0, 1, 2, 3};
  EXPECT_FALSE(FontRegistry::registerFontBytes(junk, "Broken"));
}
