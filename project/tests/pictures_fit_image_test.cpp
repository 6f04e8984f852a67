/*
 * Builds small pictures in memory and runs them through probing, decoding, resizing and fitting to
 * a size budget. Synthetic pixel images are encoded as PNG, JPEG, WebP or GIF, while BMP and ICO
 * files are put together byte by byte. The fitting tests then check the outcome: bytes returned
 * untouched, re-encoded, scaled down, or rejected with an exact message for the user. The last
 * test runs the same fitting in the background and checks which thread receives the result.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <cmath>
#include <random>
#include <thread>

#include "base/loop/event_loop.h"
#include "project/pictures/background_image_fitter.h"
#include "project/pictures/bmp_reader.h"
#include "project/pictures/fit_image_for_model.h"
#include "project/pictures/gif_decoder.h"
#include "project/pictures/ico_reader.h"
#include "project/pictures/image_decoder.h"
#include "project/pictures/image_probe.h"
#include "project/pictures/image_resize.h"
#include "project/pictures/jpeg_codec.h"
#include "project/pictures/png_codec.h"

namespace tovik::project {
namespace {

using Bytes = std::vector<uint8_t>;

// Fills the picture with smooth gradients, which compress well, unlike the output of noise. The
// max(1, ...) keeps a picture one pixel wide or high from dividing by zero.
RgbaImage photo(int w, int h, uint8_t alpha = 255) {
  RgbaImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.at(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
      p[2] = static_cast<uint8_t>(128 + 100 * std::sin(x * 0.05 + y * 0.03));
      p[3] = alpha;
    }
  }
  return image;
}

RgbaImage noise(int w, int h, bool translucent) {
  // The fixed seed gives the same bytes on every run, so the encoded sizes the tests depend on do
  // not vary.
  std::mt19937 random(5);
  RgbaImage image(w, h);
  for (auto& b : image.pixels) b = static_cast<uint8_t>(random());
  if (!translucent) {
    // Alpha is the fourth byte of each pixel, so the loop starts at 3 and steps by 4.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  }
  return image;
}

// The type set lists what may pass through without re-encoding. Both sides are limited to 2048
// pixels whatever the pixel budget is.
ImageBudget budget(int64_t maxPixels, int64_t maxBytes,
                   std::set<std::string> types = {"image/png", "image/jpeg"}) {
  return {maxPixels, 2048, 2048, maxBytes, {85, 70, 50}, std::move(types), 3};
}

Bytes webpOf(const RgbaImage& image, bool lossless) {
  uint8_t* out = nullptr;
  const std::size_t size =
      lossless ? WebPEncodeLosslessRGBA(image.pixels.data(), image.width, image.height, image.width * 4, &out)
               : WebPEncodeRGBA(image.pixels.data(), image.width, image.height, image.width * 4, 80, &out);
  // The encoder allocates the output itself. The bytes are copied first, and the buffer then goes
  // back through WebPFree.
  Bytes bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

// A GIF of 2×2 frames written by giflib, whose palette holds 0x2C bytes.
Bytes gif(bool secondFrame, bool netscape = false) {
  Bytes out;
  int error = 0;
  // giflib hands the pointer to out back as UserData, and the callback appends to it. The lambda
  // captures nothing because it has to convert to a plain function pointer.
  GifFileType* file = EGifOpen(
      &out,
      [](GifFileType* f, const GifByteType* data, int length) {
        auto* bytes = static_cast<Bytes*>(f->UserData);
        bytes->insert(bytes->end(), data, data + length);
        // Returning fewer bytes than were given would be taken as a write error.
        return length;
      },
      &error);
  // 0x2C is also the byte that introduces an image block in a GIF, so a reader that merely counts
  // such bytes would see extra frames here.
  GifColorType colors[2] = {{0x2C, 0x2C, 0x2C}, {0xFF, 0x2C, 0x00}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  // Has to come before the screen descriptor, because the version is part of the header written
  // with it.
  EGifSetGifVersion(file, true);
  EGifPutScreenDesc(file, 2, 2, 1, 0, map);
  // The application extension that makes a GIF loop. Its second block holds a loop count of 0,
  // which means repeat forever.
  if (netscape) {
    EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(file, 11, "NETSCAPE2.0");
    const unsigned char loop[3] = {1, 0, 0};
    EGifPutExtensionBlock(file, 3, loop);
    EGifPutExtensionTrailer(file);
  }
  for (int frame = 0; frame < (secondFrame ? 2 : 1); ++frame) {
    EGifPutImageDesc(file, 0, 0, 2, 2, false, nullptr);
    GifPixelType row0[2] = {0, 1}, row1[2] = {1, 0};
    EGifPutLine(file, row0, 2);
    EGifPutLine(file, row1, 2);
  }
  // Closing writes the end of the file, so out is complete only after this call. giflib keeps its
  // own copy of the colour map, which leaves this one to be freed here.
  EGifCloseFile(file, &error);
  GifFreeMapObject(map);
  return out;
}

TEST(ImageProbe, KindsSizesAndTransparency) {
  const Bytes png = encodePng(photo(30, 20), PngChannels::rgba);
  const Bytes rgbPng = encodePng(photo(3, 2), PngChannels::rgb);
  const Bytes jpeg = encodeJpeg(photo(40, 10), 80);
  const Bytes lossy = webpOf(photo(17, 9), false), lossless = webpOf(photo(5, 7, 100), true);
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<!-- x -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 12\">";
  const std::string sizedSvg = "<svg width=\"100px\" height=\"50\">";
  struct Case {
    Bytes bytes;
    std::string kind;
    std::vector<TovikImageSize> sizes;
    bool transparency;
  };
  // The transparency flag follows the format and not the pixels: the first PNG is fully opaque but
  // has an alpha channel, so true is expected. An SVG without width and height takes its size from
  // viewBox, and "100px" reads as 100.
  const Case cases[] = {
      {png, "png", {{30, 20}}, true},
      {rgbPng, "png", {{3, 2}}, false},
      {jpeg, "jpeg", {{40, 10}}, false},
      {lossy, "webp", {{17, 9}}, false},
      {lossless, "webp", {{5, 7}}, true},
      {gif(false), "gif", {{2, 2}}, true},
      {Bytes(svg.begin(), svg.end()), "svg", {{24, 12}}, false},
      {Bytes(sizedSvg.begin(), sizedSvg.end()), "svg", {{100, 50}}, false},
  };
  for (const auto& c : cases) {
    const auto probe = probeImage(c.bytes);
    ASSERT_TRUE(probe) << c.kind;
    EXPECT_EQ(*probe, (TovikImageProbe{c.kind, c.sizes, c.transparency})) << c.kind;
  }
  EXPECT_FALSE(probeImage(Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  // A PNG stores its width in bytes 16 to 19 and its height in 20 to 23, so cutting at 20 bytes
  // removes the height.
  EXPECT_FALSE(probeImage(Bytes(png.begin(), png.begin() + 20)));
}

TEST(BmpAndIcoReaders, DecodeTheirPixels) {
  // 2×2, 24 bits, bottom-up rows padded to 8 bytes: blue, green / red, white.
  Bytes bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
               0,   0,   0, 2, 0, 0, 0, 2, 0, 0, 0,  1, 0, 24, 0};
  // The pixel data starts at byte 54, after a 14-byte file header and a 40-byte info header. The
  // fields not spelled out above are zero.
  bmp.resize(54, 0);
  // Pixels are stored blue first and the bottom row comes first: red and white, two padding bytes,
  // then blue and green. The decoder has to reverse both orders.
  bmp.insert(bmp.end(), {0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0});
  const RgbaImage image = decodeBmp(bmp);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(Bytes(image.pixels.begin(), image.pixels.begin() + 8), (Bytes{0, 0, 255, 255, 0, 255, 0, 255}));
  EXPECT_EQ(Bytes(image.pixels.begin() + 8, image.pixels.end()), (Bytes{255, 0, 0, 255, 255, 255, 255, 255}));
  EXPECT_EQ(probeImage(bmp)->kind, "bmp");
  // The full file has 70 bytes. Missing pixel data must raise an error, not give a partly filled
  // picture.
  EXPECT_THROW(decodeBmp(Bytes(bmp.begin(), bmp.begin() + 60)), ImageDecodeError);

  // An icon with a 16×16 PNG entry and a 2×1 32-bit BMP entry; the larger one is decoded.
  const Bytes png = encodePng(photo(16, 16), PngChannels::rgba);
  // The height field says 2 for a picture one row high, because an icon's height counts the colour
  // rows and the mask rows together.
  Bytes dib = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0};
  dib.resize(40, 0);
  dib.insert(dib.end(), {10, 20, 30, 0, 40, 50, 60, 0, 0x40, 0, 0, 0});  // pixels, then AND mask row
  Bytes ico = {0, 0, 1, 0, 2, 0};
  // Appends one 16-byte directory entry, with the data size and offset written as little-endian
  // 32-bit numbers.
  auto entry = [&](uint8_t w, uint8_t h, const Bytes& data, uint32_t offset) {
    ico.insert(ico.end(), {w, h, 0, 0, 1, 0, 32, 0});
    for (uint32_t v : {static_cast<uint32_t>(data.size()), offset}) {
      for (int k = 0; k < 4; ++k) ico.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
  };
  // Offsets count from the start of the file: 6 bytes of header plus two 16-byte entries make 38.
  // The data must be appended in the order these offsets assume.
  entry(2, 1, dib, 6 + 32);
  entry(16, 16, png, static_cast<uint32_t>(6 + 32 + dib.size()));
  ico.insert(ico.end(), dib.begin(), dib.end());
  ico.insert(ico.end(), png.begin(), png.end());
  EXPECT_EQ(decodeIco(ico).width, 16);
  // Probing reports every entry in directory order, while decoding picks just one.
  EXPECT_EQ(probeImage(ico)->sizes, (std::vector<TovikImageSize>{{2, 1}, {16, 16}}));
  // A bitmap inside an icon has no 14-byte file header, so the decoder must be told which
  // container it came from.
  const RgbaImage small = decodeBmp(Bytes(ico.begin() + 38, ico.begin() + 38 + static_cast<long>(dib.size())),
                                    BmpContainer::icon);
  // All alpha bytes are zero, so the AND mask decides: the second pixel is masked out.
  EXPECT_EQ(small.pixels, (Bytes{30, 20, 10, 255, 60, 50, 40, 0}));
}

TEST(GifFrames, WalkedNotCountedByBytes) {
  EXPECT_FALSE(isAnimatedGif(gif(false)));  // its palette holds three 0x2C bytes
  EXPECT_TRUE(isAnimatedGif(gif(true)));
  // The looping extension alone is enough to count as animated, even with a single frame.
  EXPECT_TRUE(isAnimatedGif(gif(false, true)));
  const RgbaImage frame = decodeGif(gif(false));
  EXPECT_EQ(frame.width, 2);
  EXPECT_EQ(frame.pixels,
            (Bytes{0x2C, 0x2C, 0x2C, 255, 0xFF, 0x2C, 0, 255, 0xFF, 0x2C, 0, 255, 0x2C, 0x2C, 0x2C, 255}));
}

TEST(ResizeAverage, AveragesBlocksAndWeightsByAlpha) {
  RgbaImage image(2, 2);
  image.pixels = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255};
  // Colour is averaged over the three opaque pixels: red (255+0+255)/3 = 170, green 255/3 = 85,
  // blue (255+255)/3 = 170. Alpha is averaged over all four: 765/4 gives 191.
  const RgbaImage one = resizeAverage(image, 1, 1);
  // The transparent pixel adds no colour, only a quarter less alpha.
  EXPECT_EQ(one.pixels, (Bytes{170, 85, 170, 191}));
}

TEST(FitImage, SmallListedPictureIsUntouched) {
  const Bytes jpeg = encodeJpeg(photo(64, 48), 90);
  // The type is listed and the picture is within every limit, so the very same bytes must come
  // back. Re-encoding would lose quality for no gain.
  const auto fitted = fitImageForModel(jpeg, "image/jpeg", budget(1 << 20, 1 << 20));
  EXPECT_EQ(fitted.outcome, ImageFitOutcome::untouched);
  EXPECT_EQ(fitted.bytes, jpeg);
  EXPECT_EQ(fitted.mimeType, "image/jpeg");
  EXPECT_EQ(fitted.inputBytes, static_cast<int64_t>(jpeg.size()));
}

TEST(FitImage, UnlistedWebpIsRecompressed) {
  const auto opaque = fitImageForModel(webpOf(photo(50, 40), false), "image/webp", budget(1 << 20, 1 << 20));
  EXPECT_EQ(opaque.outcome, ImageFitOutcome::recompressed);
  EXPECT_EQ(opaque.mimeType, "image/jpeg");
  EXPECT_EQ(decodeJpeg(opaque.bytes).width, 50);
  // Alpha decides the new format: an opaque picture becomes JPEG, but JPEG cannot store
  // transparency, so this one becomes PNG.
  const auto translucent =
      fitImageForModel(webpOf(photo(50, 40, 120), true), "image/webp", budget(1 << 20, 1 << 20));
  EXPECT_EQ(translucent.outcome, ImageFitOutcome::recompressed);
  EXPECT_EQ(translucent.mimeType, "image/png");
  EXPECT_EQ(decodePng(translucent.bytes).pixels[3], 120);
}

TEST(FitImage, LargePhotoAndWideBannerAreScaled) {
  const auto fitted =
      fitImageForModel(encodeJpeg(photo(4000, 3000), 80), "image/jpeg", budget(1572864, 1572864));
  EXPECT_EQ(fitted.outcome, ImageFitOutcome::resized);
  const RgbaImage result = decodeJpeg(fitted.bytes);
  EXPECT_EQ(result.width, 1448);
  EXPECT_EQ(result.height, 1086);
  const auto banner =
      fitImageForModel(encodePng(photo(3000, 100), PngChannels::rgb), "image/png", budget(1 << 22, 1 << 22));
  EXPECT_EQ(banner.outcome, ImageFitOutcome::resized);
  EXPECT_EQ(banner.mimeType, "image/png");
  const RgbaImage wide = decodePng(banner.bytes);
  EXPECT_EQ(wide.width, 2048);
  EXPECT_EQ(wide.height, 68);
}

TEST(FitImage, Rejections) {
  const std::string svg = "<svg width=\"10\" height=\"10\"></svg>";
  std::mt19937 random(3);
  Bytes junk(500);
  // Setting the lowest bit makes every byte odd, so the junk cannot begin with a signature that
  // contains an even byte, such as the "B" (0x42) of a BMP.
  for (auto& b : junk) b = static_cast<uint8_t>(random() | 1);
  Bytes sizeless = encodePng(photo(4, 4), PngChannels::rgb);
  // Overwrites the width field of the PNG header with zero.
  sizeless[16] = sizeless[17] = sizeless[18] = sizeless[19] = 0;
  Bytes corrupt = encodePng(photo(40, 40), PngChannels::rgb);
  // The first 33 bytes of a PNG hold its signature and header, so the size can still be read at 60
  // bytes, but the pixel data is cut off.
  corrupt.resize(60);
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes(svg.begin(), svg.end()), "SVG модель не примет — нужен PNG или JPEG"},
      {junk, "это не картинка, которую модель сможет прочитать"},
      {gif(true), "анимация: модель увидела бы один кадр, а не движение"},
      {sizeless, "в заголовке нет размеров"},
      {corrupt, "файл объявляет себя картинкой, но не читается"},
  };
  for (const auto& [bytes, reason] : cases) {
    // PNG is left out of the accepted types here, so the PNG cases cannot be returned untouched.
    const auto fitted = fitImageForModel(bytes, "image/png", budget(1 << 20, 1 << 20, {"image/jpeg"}));
    // A rejected result carries no bytes and no type, but it still reports the size of the input.
    EXPECT_EQ(fitted,
              (FittedImage{{}, "", ImageFitOutcome::rejected, static_cast<int64_t>(bytes.size()), reason}))
        << fitted.reason;
  }
  // A static GIF is fitted even though its data holds several 0x2C bytes.
  EXPECT_EQ(fitImageForModel(gif(false), "image/gif", budget(1 << 20, 1 << 20)).outcome,
            ImageFitOutcome::recompressed);
}

TEST(FitImage, HeavyTransparentPictureIsRejectedWithTheBudget) {
  // Noise barely compresses: 120 × 120 × 4 is 57,600 bytes of pixels against a limit of 1572
  // bytes. That limit is so small that the message rounds it to 0.0 МБ.
  const auto fitted = fitImageForModel(encodePng(noise(120, 120, true), PngChannels::rgba), "image/png",
                                       budget(1 << 20, 1572864 / 1000));
  EXPECT_EQ(fitted.outcome, ImageFitOutcome::rejected);
  EXPECT_EQ(fitted.reason, "не удалось уложить картинку в 0.0 МБ — она слишком тяжёлая");
  // The same picture fits easily into 1,572,864 bytes. With an empty type set nothing may pass
  // untouched, so even a fitting PNG is encoded again.
  const auto half = fitImageForModel(encodePng(noise(120, 120, true), PngChannels::rgba), "image/png",
                                     ImageBudget{1 << 20, 2048, 2048, 1572864, {80}, {}, 0});
  EXPECT_EQ(half.outcome, ImageFitOutcome::recompressed);
}

TEST(FitImage, RefusesDecompressionBombs) {
  // A tiny PNG whose header declares 60000 × 60000 pixels.
  Bytes png = encodePng(photo(4, 4), PngChannels::rgb);
  // Width and height start at bytes 16 and 20 and are big-endian, and 0xEA60 is 60000.
  for (int at : {16, 20}) {
    png[at] = 0, png[at + 1] = 0, png[at + 2] = 0xEA, png[at + 3] = 0x60;
  }
  // Decoded, the declared size would need 3.6 billion pixels, about 14.4 GB at four bytes each.
  // The refusal therefore has to come from the header, before any pixel memory is reserved.
  const auto fitted = fitImageForModel(png, "image/png", budget(1 << 20, 1 << 20));
  EXPECT_EQ(fitted.outcome, ImageFitOutcome::rejected);
  EXPECT_EQ(fitted.reason, "картинка слишком большая: в ней больше 64 мегапикселей");
  // The decoders refuse such sizes on their own too.
  EXPECT_THROW(decodeImage(png, "png"), ImageDecodeError);
}

TEST(BackgroundFitter, CompletesOnTheLoop) {
  // Declared before the fitter, so it is destroyed after it.
  base::EventLoop loop;
  BackgroundImageFitter fitter;
  const Bytes jpeg = encodeJpeg(photo(64, 48), 90);
  auto future = fitter.fit(jpeg, "image/jpeg", budget(1 << 20, 1 << 20));
  const auto callerThread = std::this_thread::get_id();
  std::thread::id completedOn;
  (void)future.then([&](FittedImage fitted) {
    // No lock is needed for this variable, because the callback is expected to run on the thread
    // that is inside loop.run().
    completedOn = std::this_thread::get_id();
    EXPECT_EQ(fitted.outcome, ImageFitOutcome::untouched);
    // Without this call run() would not return and the test would hang.
    loop.stop();
  });
  loop.run();
  // A default-constructed thread id matches no running thread, so this also fails if the callback
  // never set it.
  EXPECT_EQ(completedOn, callerThread);
}

}  // namespace
}  // namespace tovik::project
