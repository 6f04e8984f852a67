#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "quillon/painting/box_decoration.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/decoration_image.h"
#include "quillon/painting/image_cache.h"

namespace quillon {
namespace {

constexpr Color kRed = Color(0xFFFF0000);
constexpr Color kBlue = Color(0xFF0000FF);
constexpr Color kGreen = Color(0xFF00FF00);

Image solid(int w, int h, Color c) {
  Image image = Image::create(w, h);
  image.fill(c);
  return image;
}

// Left half red, right half blue: shows mirroring and the phase of tiles.
Image halves(int w, int h) {
  Image image = Image::create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, x < w / 2 ? kRed : kBlue);
  return image;
}

DecorationImage showing(Image image) {
  DecorationImage d;
  d.image = std::move(image);
  return d;
}

Image paintInto(int w, int h, const DecorationImage& d) {
  Image target = Image::create(w, h);
  target.fill(colors::transparent);
  Canvas canvas(target);
  d.paint(canvas, Rect::fromLTWH(0, 0, w, h));
  return target;
}

// The smallest rectangle holding every pixel more than half opaque.
std::optional<Rect> paintedBounds(const Image& image) {
  int l = image.width(), t = image.height(), r = -1, b = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelAt(x, y).alpha() > 127) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
      }
  if (r < 0) return std::nullopt;
  return Rect::fromLTRB(l, t, r + 1, b + 1);
}

TEST(DecorationImagePaint, FitsPlaceTheImageInTheBox) {
  // A 20x10 picture in a 40x40 box, centred.
  struct Case {
    std::optional<BoxFit> fit;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {BoxFit::fill, Rect::fromLTRB(0, 0, 40, 40)},     {BoxFit::contain, Rect::fromLTRB(0, 10, 40, 30)},
      {BoxFit::cover, Rect::fromLTRB(0, 0, 40, 40)},    {BoxFit::fitWidth, Rect::fromLTRB(0, 10, 40, 30)},
      {BoxFit::fitHeight, Rect::fromLTRB(0, 0, 40, 40)}, {BoxFit::none, Rect::fromLTRB(10, 15, 30, 25)},
      {BoxFit::scaleDown, Rect::fromLTRB(10, 15, 30, 25)}, {std::nullopt, Rect::fromLTRB(10, 15, 30, 25)},
  };
  for (const Case& c : cases) {
    DecorationImage d = showing(solid(20, 10, kRed));
    d.fit = c.fit;
    EXPECT_EQ(paintedBounds(paintInto(40, 40, d)), c.expected) << (c.fit ? int(*c.fit) : -1);
  }
  // Without a fit, a picture larger than the box is scaled down to fit it.
  DecorationImage large = showing(solid(80, 40, kRed));
  EXPECT_EQ(paintedBounds(paintInto(40, 40, large)), Rect::fromLTRB(0, 10, 40, 30));
}

TEST(DecorationImagePaint, CoverCropsAroundTheAlignment) {
  // Cover shows the part of the picture at its alignment: the left (red) end, or the right (blue) one.
  DecorationImage d = showing(halves(40, 10));
  d.fit = BoxFit::cover;
  d.alignment = Alignment::centerLeft();
  EXPECT_EQ(paintInto(20, 20, d).pixelAt(15, 10), kRed);
  d.alignment = Alignment::centerRight();
  EXPECT_EQ(paintInto(20, 20, d).pixelAt(5, 10), kBlue);
}

TEST(DecorationImagePaint, AlignmentAndTextDirection) {
  DecorationImage d = showing(halves(20, 10));
  d.fit = BoxFit::none;
  d.alignment = Alignment::topLeft();
  EXPECT_EQ(paintedBounds(paintInto(40, 40, d)), Rect::fromLTRB(0, 0, 20, 10));
  d.alignment = Alignment::bottomRight();
  EXPECT_EQ(paintedBounds(paintInto(40, 40, d)), Rect::fromLTRB(20, 30, 40, 40));

  // Right to left without matching: the picture stays where and as it is.
  d.alignment = Alignment::topLeft();
  d.textDirection = TextDirection::rtl;
  Image kept = paintInto(40, 40, d);
  EXPECT_EQ(kept.pixelAt(2, 5), kRed);
  // Matching: placed from the other side and mirrored, so blue comes first.
  d.matchTextDirection = true;
  Image mirrored = paintInto(40, 40, d);
  EXPECT_EQ(paintedBounds(mirrored), Rect::fromLTRB(20, 0, 40, 10));
  EXPECT_EQ(mirrored.pixelAt(22, 5), kBlue);
  EXPECT_EQ(mirrored.pixelAt(38, 5), kRed);
}

TEST(DecorationImagePaint, RepetitionTilesFromTheAlignedImage) {
  // A 10x10 tile centred in a 40x20 box starts at x = 15, so tiles begin at 5, 15, 25, 35 and x = 0 lies in the
  // blue half of the tile that starts at -5.
  DecorationImage d = showing(halves(10, 10));
  d.fit = BoxFit::none;
  struct Case {
    ImageRepeat repeat;
    Offset probe;
    std::optional<Color> expected;  // nullopt: nothing painted
  };
  const std::vector<Case> cases = {
      {ImageRepeat::noRepeat, {2, 10}, std::nullopt}, {ImageRepeat::noRepeat, {17, 10}, kRed},
      {ImageRepeat::repeatX, {2, 10}, kBlue},         {ImageRepeat::repeatX, {7, 10}, kRed},
      {ImageRepeat::repeatX, {37, 10}, kRed},         {ImageRepeat::repeatX, {17, 2}, std::nullopt},
      {ImageRepeat::repeatY, {17, 2}, kRed},          {ImageRepeat::repeatY, {2, 10}, std::nullopt},
      {ImageRepeat::repeat, {2, 2}, kBlue},           {ImageRepeat::repeat, {27, 18}, kRed},
  };
  for (const Case& c : cases) {
    d.repeat = c.repeat;
    d.alignment = Alignment::center();
    Image out = paintInto(40, 20, d);
    const Color got = out.pixelAt(int(c.probe.dx), int(c.probe.dy));
    if (c.expected)
      EXPECT_EQ(got, *c.expected) << int(c.repeat) << " at " << c.probe.dx << "," << c.probe.dy;
    else
      EXPECT_TRUE(got.isTransparent()) << int(c.repeat) << " at " << c.probe.dx << "," << c.probe.dy;
  }
}

TEST(DecorationImagePaint, TinyTilesOverALargeBoxCoverIt) {
  DecorationImage d = showing(solid(1, 1, kGreen));
  d.repeat = ImageRepeat::repeat;
  Image out = paintInto(300, 200, d);
  EXPECT_EQ(paintedBounds(out), Rect::fromLTRB(0, 0, 300, 200));
}

TEST(DecorationImagePaint, CentreSliceKeepsTheEdgesAndStretchesTheMiddle) {
  // 30x30: a 10 px red frame around a blue centre.
  Image framed = solid(30, 30, kRed);
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) framed.setPixel(x, y, kBlue);
  DecorationImage d = showing(framed);
  d.centerSlice = Rect::fromLTRB(10, 10, 20, 20);
  d.filterQuality = FilterQuality::none;  // crisp edges between the nine parts
  Image out = paintInto(90, 60, d);
  EXPECT_EQ(paintedBounds(out), Rect::fromLTRB(0, 0, 90, 60));  // no fit with a slice: fills the box
  EXPECT_EQ(out.pixelAt(5, 5), kRed);
  EXPECT_EQ(out.pixelAt(45, 5), kRed);
  EXPECT_EQ(out.pixelAt(85, 55), kRed);
  EXPECT_EQ(out.pixelAt(12, 30), kBlue);
  EXPECT_EQ(out.pixelAt(77, 48), kBlue);
  // At scale 2 the frame is 5 logical pixels wide.
  d.scale = 2;
  Image half = paintInto(90, 60, d);
  EXPECT_EQ(half.pixelAt(3, 30), kRed);
  EXPECT_EQ(half.pixelAt(7, 30), kBlue);
  EXPECT_EQ(half.pixelAt(86, 30), kRed);
  // A slice reaching outside the picture is ignored rather than overlapping the corners.
  d.scale = 1;
  d.centerSlice = Rect::fromLTRB(10, 10, 50, 20);
  EXPECT_EQ(paintedBounds(paintInto(90, 60, d)), Rect::fromLTRB(30, 15, 60, 45));
}

TEST(DecorationImagePaint, OpacityFilterAndInversion) {
  DecorationImage d = showing(solid(4, 4, kRed));
  d.fit = BoxFit::fill;
  d.opacity = 0.5;
  EXPECT_NEAR(paintInto(8, 8, d).pixelAt(4, 4).alpha(), 128, 2);
  d.opacity = 1;
  d.invertColors = true;
  EXPECT_EQ(paintInto(8, 8, d).pixelAt(4, 4), Color(0xFF00FFFF));
  // The filter applies first, then the inversion.
  d.colorFilter = ColorFilter::mode(kBlue, BlendMode::src);
  EXPECT_EQ(paintInto(8, 8, d).pixelAt(4, 4), Color(0xFFFFFF00));
  d.invertColors = false;
  EXPECT_EQ(paintInto(8, 8, d).pixelAt(4, 4), kBlue);
}

TEST(DecorationImagePaint, BoxDecorationLayersImageBetweenFillAndBorderInsideTheShape) {
  BoxDecoration box;
  box.color = kGreen;
  DecorationImage contained = showing(solid(4, 4, kBlue));
  contained.fit = BoxFit::contain;
  box.image = contained;
  box.border = Border::all({kRed, 4});
  Image target = Image::create(60, 40);
  target.fill(colors::transparent);
  {
    Canvas canvas(target);
    box.paint(canvas, Rect::fromLTWH(0, 0, 60, 40));
  }
  EXPECT_EQ(target.pixelAt(30, 20), kBlue);   // image over the fill
  EXPECT_EQ(target.pixelAt(6, 20), kGreen);   // fill beside the contained image
  EXPECT_EQ(target.pixelAt(30, 1), kRed);     // border over the image

  BoxDecoration circle;
  circle.shape = BoxShape::circle;
  DecorationImage filled = showing(solid(4, 4, kBlue));
  filled.fit = BoxFit::fill;
  circle.image = filled;
  Image round = Image::create(40, 40);
  round.fill(colors::transparent);
  {
    Canvas canvas(round);
    circle.paint(canvas, Rect::fromLTWH(0, 0, 40, 40));
  }
  EXPECT_EQ(round.pixelAt(20, 20), kBlue);
  EXPECT_TRUE(round.pixelAt(2, 2).isTransparent());
}

// A PNG signature and header chunk claiming the given size, with no pixel data behind it.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
  for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);
  return b;
}

TEST(DecorationImageCache, DimensionsComeFromTheHeader) {
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0x64, 0x00, 0, 0, 0};
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                                     0x08, 0x00, 0x30, 0x00, 0x40, 0x03};
  EXPECT_EQ(readImageDimensions(solid(7, 3, kRed).encodePng()), (ImageDimensions{7, 3}));
  EXPECT_EQ(readImageDimensions(pngHeader(70000, 80000)), (ImageDimensions{70000, 80000}));
  EXPECT_EQ(readImageDimensions(gif), (ImageDimensions{300, 100}));
  EXPECT_EQ(readImageDimensions(jpeg), (ImageDimensions{64, 48}));
  const auto cut = pngHeader(5, 5);
  EXPECT_EQ(readImageDimensions(std::vector<uint8_t>(cut.begin(), cut.begin() + 20)), std::nullopt);
  EXPECT_EQ(readImageDimensions(std::vector<uint8_t>{1, 2, 3}), std::nullopt);
}

TEST(DecorationImageCache, HugeImagesAreRefusedBeforeDecoding) {
  ImageCache cache;
  int loads = 0;
  auto huge = [&] {
    ++loads;
    return std::optional(pngHeader(100000, 100000));
  };
  ImageLoadResult result = cache.putIfAbsent("huge", huge);
  EXPECT_EQ(result.status, ImageLoadStatus::tooLarge);
  EXPECT_TRUE(result.image.isNull());
  EXPECT_NE(result.error.find("100000x100000"), std::string::npos);
  // The refusal is remembered: the bytes are not read again.
  EXPECT_EQ(cache.putIfAbsent("huge", huge).status, ImageLoadStatus::tooLarge);
  EXPECT_EQ(loads, 1);
  // A limit below the picture's size refuses a real, small image too.
  ImageCache strict(ImageCacheLimits{99, 1 << 20});
  EXPECT_EQ(strict.decode(solid(10, 10, kRed).encodePng()).status, ImageLoadStatus::tooLarge);
  EXPECT_TRUE(strict.decode(solid(9, 11, kRed).encodePng()).ok());
  EXPECT_EQ(strict.decode(std::vector<uint8_t>{'n', 'o'}).status, ImageLoadStatus::undecodable);
}

TEST(DecorationImageCache, SharesDecodedImagesAndForgetsMissingOnes) {
  ImageCache cache;
  int loads = 0;
  const auto png = solid(3, 2, kRed).encodePng();
  auto loader = [&] {
    ++loads;
    return std::optional(png);
  };
  ImageLoadResult a = cache.putIfAbsent("a", loader);
  ImageLoadResult b = cache.putIfAbsent("a", loader);
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(a.image.size(), Size(3, 2));
  EXPECT_TRUE(a.image.sharesPixelsWith(b.image));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(cache.currentBytes(), 3 * 2 * 4);

  // Missing bytes are not remembered, so the file is tried again once it exists.
  std::optional<std::vector<uint8_t>> file;
  auto fromFile = [&] { return file; };
  EXPECT_EQ(cache.putIfAbsent("later", fromFile).status, ImageLoadStatus::missing);
  EXPECT_FALSE(cache.contains("later"));
  file = png;
  EXPECT_TRUE(cache.putIfAbsent("later", fromFile).ok());

  EXPECT_TRUE(cache.evict("a"));
  EXPECT_EQ(cache.putIfAbsent("a", loader).status, ImageLoadStatus::loaded);
  EXPECT_EQ(loads, 2);
}

TEST(DecorationImageCache, ByteBudgetDropsTheLeastRecentlyUsed) {
  ImageCache cache(ImageCacheLimits{1 << 20, 3 * 100 * 4});  // room for three 10x10 images
  const auto png = solid(10, 10, kRed).encodePng();
  auto loader = [&] { return std::optional(png); };
  for (const char* key : {"a", "b", "c"}) cache.putIfAbsent(key, loader);
  cache.putIfAbsent("a", loader);  // a is now the most recent
  cache.putIfAbsent("d", loader);
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("c"));
  EXPECT_TRUE(cache.contains("d"));
  EXPECT_EQ(cache.currentBytes(), 3 * 100 * 4);
  // An image bigger than the whole budget is shown but not kept.
  ImageCache tiny(ImageCacheLimits{1 << 20, 100});
  EXPECT_TRUE(tiny.putIfAbsent("x", loader).ok());
  EXPECT_EQ(tiny.count(), 0u);
}

}  // namespace
}  // namespace quillon
