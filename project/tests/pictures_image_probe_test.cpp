/*
 * Checks probeImage against pictures encoded by libpng, libjpeg, libwebp and giflib and against
 * headers assembled byte by byte for BMP, ICO, WBMP and SVG. The encoder helpers return whole
 * files as byte vectors, and the fixture sends them through the disk before probing. The tests
 * then compare kind, sizes and transparency, or expect an empty optional for input that must be
 * refused. Table cases print their name or text on failure, so a new row needs no new assertions.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "project/pictures/image_probe.h"

namespace tovik::project {
namespace image_probe_test {

using Bytes = std::vector<std::uint8_t>;

// Pictures are written to real files by the libraries that make them, then read back.
class ImageProbeFiles : public ::testing::Test {
 protected:
  // Only the bytes reach probeImage, not the name, so a file extension cannot influence the
  // result. The SVG test reuses one name, so each write has to replace the file before it.
  std::optional<TovikImageProbe> probeFile(const std::string& name, const Bytes& bytes) {
    const std::string path = base::joinPath(dir.path(), name);
    base::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return probeImage(base::readFileBytes(path));
  }
  base::TempDir dir{"probe"};
};

// For palette formats, colormap and colormapEntries must be given together and describe at least
// two entries, because the pixels use indexes 0 and 1.
Bytes pngOf(int width, int height, png_uint_32 format, const Bytes& colormap = {}, int colormapEntries = 0) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  image.colormap_entries = static_cast<png_uint_32>(colormapEntries);
  // PNG_IMAGE_SIZE works from the width, height and format, so those fields must be set first.
  Bytes pixels(PNG_IMAGE_SIZE(image), 0);
  // Palette pixels are indexes and must stay inside the map, hence 0, 1, 0, 1; other formats take
  // a rising byte that wraps after 255.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(colormapEntries ? i % 2 : i);
  png_alloc_size_t size = 0;
  const void* map = colormap.empty() ? nullptr : colormap.data();
  // With a null buffer libpng only reports the size needed; the second call writes into a buffer
  // of that size. The row stride of 0 lets libpng derive it from the format and width.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map));
  out.resize(size);
  return out;
}

// The chunk of that type, cut out of a PNG; its CRC covers only type and data, so it moves whole.
Bytes cutChunk(Bytes& png, const std::string& type) {
  // Chunks start after the 8-byte PNG signature.
  std::size_t at = 8;
  while (at + 8 <= png.size()) {
    const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                               std::size_t(png[at + 2]) << 8 | png[at + 3];
    if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == type) {
      // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, so 1 data byte makes 13
      // bytes in all.
      Bytes chunk(png.begin() + long(at), png.begin() + long(at + length + 12));
      png.erase(png.begin() + long(at), png.begin() + long(at + length + 12));
      return chunk;
    }
    at += length + 12;
  }
  // The failure is recorded without stopping the test; the caller gets an empty chunk, and
  // inserting that changes nothing.
  ADD_FAILURE() << "no " << type << " chunk";
  return {};
}

Bytes jpegOf(int width, int height, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call; the progressive script
  // comes after, because the defaults would clear it.
  jpeg_set_defaults(&info);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  Bytes row(static_cast<std::size_t>(width) * 3, 128);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer pointer and size are final only after jpeg_finish_compress. libjpeg allocated the
  // buffer with malloc, since it started out null, so it is copied and then freed here.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Each kind leads to a different first chunk: VP8 for lossy, VP8L for lossless and the extended
// VP8X once lossy data carries alpha.
enum class WebpKind { lossy, lossless, lossyWithAlpha };

// The lossy kind ignores alpha. Cases that expect transparency pass a value below 255, because
// libwebp does not store an alpha plane that is fully opaque.
Bytes webpOf(int width, int height, WebpKind kind, std::uint8_t alpha = 255) {
  Bytes rgba(static_cast<std::size_t>(width * height) * 4, 200);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
  std::uint8_t* out = nullptr;
  std::size_t size = 0;
  switch (kind) {
    case WebpKind::lossy: {
      Bytes rgb(static_cast<std::size_t>(width * height) * 3, 90);
      size = WebPEncodeRGB(rgb.data(), width, height, width * 3, 80, &out);
      break;
    }
    case WebpKind::lossless:
      size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
      break;
    case WebpKind::lossyWithAlpha:
      size = WebPEncodeRGBA(rgba.data(), width, height, width * 4, 80, &out);
      break;
  }
  Bytes bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

// giflib hands back the pointer given to EGifOpen as UserData; returning less than length would
// count as a write error.
int appendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

Bytes gifOf(int width, int height) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGifBytes, &error);
  EXPECT_NE(gif, nullptr);
  GifColorType colors[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  EGifPutScreenDesc(gif, width, height, 1, 0, map);
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width), 1);
  for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
  // EGifPutScreenDesc made its own copy of the map, so this one is still ours to free.
  GifFreeMapObject(map);
  // Closing writes the trailer through the callback, so out must still be alive here and is
  // complete only afterwards.
  EGifCloseFile(gif, &error);
  return out;
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Going through uint32_t gives negative values their two's complement bytes: -9 becomes F7 FF FF
// FF.
void putLe32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
}

// A 14-byte file header and a 40-byte info header with no pixels behind them; byte 14 holds the
// info header's own size.
Bytes bmpHeader(std::int32_t width, std::int32_t height) {
  Bytes bmp(54, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[14] = 40;
  putLe32(bmp, 18, width);
  putLe32(bmp, 22, height);
  return bmp;
}

TEST_F(ImageProbeFiles, LibraryMadePicturesGiveKindSizeAndTransparency) {
  const Bytes colormap = {10, 20, 30, 0, 40, 50, 60, 255};
  Bytes paletteAfterData = pngOf(4, 3, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, colormap, 2);
  const Bytes transparency = cutChunk(paletteAfterData, "tRNS");
  // IEND has no data and takes 12 bytes, so this puts tRNS behind the image data. PNG wants it
  // before IDAT, and the palette-late case expects it not to count.
  paletteAfterData.insert(paletteAfterData.end() - 12, transparency.begin(), transparency.end());
  struct Case {
    std::string name;
    Bytes bytes;
    std::string kind;
    TovikImageSize size;
    bool hasAlpha;
  };
  // The GIF row expects transparency although gifOf declares no transparent colour.
  const std::vector<Case> cases = {
      {"rgba.png", pngOf(30, 20, PNG_FORMAT_RGBA), "png", {30, 20}, true},
      {"grey-alpha.png", pngOf(3, 5, PNG_FORMAT_GA), "png", {3, 5}, true},
      {"rgb.png", pngOf(7, 2, PNG_FORMAT_RGB), "png", {7, 2}, false},
      {"palette.png", pngOf(4, 3, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, colormap, 2), "png", {4, 3}, true},
      {"palette-late.png", paletteAfterData, "png", {4, 3}, false},
      {"opaque-palette.png", pngOf(4, 3, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP, {1, 2, 3, 4, 5, 6}, 2), "png",
       {4, 3}, false},
      {"baseline.jpg", jpegOf(40, 10, false), "jpeg", {40, 10}, false},
      {"progressive.jpg", jpegOf(33, 17, true), "jpeg", {33, 17}, false},
      {"lossy.webp", webpOf(17, 9, WebpKind::lossy), "webp", {17, 9}, false},
      {"lossless.webp", webpOf(5, 7, WebpKind::lossless, 100), "webp", {5, 7}, true},
      {"extended.webp", webpOf(300, 200, WebpKind::lossyWithAlpha, 10), "webp", {300, 200}, true},
      {"plain.gif", gifOf(6, 4), "gif", {6, 4}, true},
  };
  for (const Case& c : cases) {
    const auto probe = probeFile(c.name, c.bytes);
    ASSERT_TRUE(probe) << c.name;
    EXPECT_EQ(probe->kind, c.kind) << c.name;
    EXPECT_EQ(probe->sizes, std::vector<TovikImageSize>{c.size}) << c.name;
    EXPECT_EQ(probe->hasAlpha, c.hasAlpha) << c.name;
  }
  EXPECT_EQ(probeFile("a.png", pngOf(16, 8, PNG_FORMAT_RGB))->toString(), "TovikImageProbe(png, 16x8)");
}

TEST_F(ImageProbeFiles, TruncatedAndUnknownBytesGiveNothing) {
  const Bytes png = pngOf(30, 20, PNG_FORMAT_RGBA);
  EXPECT_FALSE(probeImage(Bytes{}));
  // Signature, chunk length and type, width and height take 24 bytes, then come bit depth and
  // colour type. A cut at 25 loses the colour type, while 26 bytes are just enough.
  EXPECT_FALSE(probeFile("short.png", Bytes(png.begin(), png.begin() + 25)));
  EXPECT_TRUE(probeFile("just.png", Bytes(png.begin(), png.begin() + 26)));
  EXPECT_FALSE(probeFile("noise.bin", Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  // A JPEG that ends before any frame.
  EXPECT_FALSE(probeFile("empty.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x04, 'h', 'i', 0xFF, 0xD9, 0, 0}));
  const Bytes jpeg = jpegOf(40, 10, false);
  // SOI and the JFIF segment fill the first 20 bytes, so the cut falls before any frame header.
  EXPECT_FALSE(probeFile("cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + 20)));
}

TEST_F(ImageProbeFiles, HandMadeBitmapsIconsAndWirelessBitmaps) {
  // A negative height marks rows stored from the top down, so -9 reads as 9; a negative width is
  // refused.
  Bytes topDown = bmpHeader(5, -9);
  EXPECT_EQ(probeFile("top-down.bmp", topDown), (TovikImageProbe{"bmp", {{5, 9}}, false}));
  EXPECT_FALSE(probeFile("zero.bmp", bmpHeader(0, 4)));
  EXPECT_FALSE(probeFile("negative.bmp", bmpHeader(-3, 4)));

  Bytes ico = {0, 0, 1, 0, 3, 0};
  // A side is one byte, so 0 stands for 256.
  for (std::uint8_t side : {16, 32, 0}) {
    Bytes entry(16, 0);
    entry[0] = side;
    entry[1] = side;
    ico.insert(ico.end(), entry.begin(), entry.end());
  }
  const auto icon = probeFile("three.ico", ico);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->sizes, (std::vector<TovikImageSize>{{16, 16}, {32, 32}, {256, 256}}));
  EXPECT_EQ(icon->sizesAttribute(), "16x16 32x32 256x256");
  EXPECT_FALSE(icon->hasAlpha);
  // One byte short of the third 16-byte entry, the whole icon is refused rather than giving two
  // sizes.
  EXPECT_FALSE(probeFile("short.ico", Bytes(ico.begin(), ico.end() - 1)));

  // WBMP numbers carry 7 bits a byte, with the high bit set on all but the last: 0x81 0x10 is 1 ×
  // 128 + 16 = 144.
  EXPECT_EQ(probeFile("wide.wbmp", Bytes{0, 0, 0x81, 0x10, 0x05}), (TovikImageProbe{"wbmp", {{144, 5}}, false}));
  EXPECT_FALSE(probeFile("unending.wbmp", Bytes{0, 0, 0x81, 0x81, 0x81, 0x81, 0x01}));
  EXPECT_FALSE(probeFile("zero.wbmp", Bytes{0, 0, 0, 5}));
}

TEST_F(ImageProbeFiles, SvgSizesFromAttributesOrTheViewBox) {
  struct Case {
    std::string text;
    std::optional<TovikImageSize> size;
  };
  // Units such as pt are dropped without conversion and 10.5 rounds up to 11. A percentage or a
  // zero width sends the size to the viewBox, which needs four numbers, separated by spaces or
  // commas.
  const std::vector<Case> cases = {
      {"<?xml version=\"1.0\"?>\n<!-- x -->\n<!DOCTYPE svg>\n<svg width=\"100px\" height=\"50\">", {{100, 50}}},
      {"<svg width=\"12pt\" height=\" 10.5 \" viewBox=\"0 0 1 1\">", {{12, 11}}},
      {"<svg width=\"10.4\" height=\"3\">", {{10, 3}}},
      {"<svg width=\"50%\" height=\"10\" viewBox=\"0 0 24 24\">", {{24, 24}}},
      {"<svg width=\"0\" height=\"10\" viewBox=\"0,0,24,24\">", {{24, 24}}},
      {"<svg width='10' height='10' viewBox=\"0 0 24\">", std::nullopt},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto probe = probeFile("picture.svg", textBytes(c.text));
    // A picture without a usable size is still recognised as SVG; only its size is absent.
    ASSERT_TRUE(probe) << c.text;
    EXPECT_EQ(probe->kind, "svg");
    EXPECT_EQ(probe->size(), c.size) << c.text;
    EXPECT_FALSE(probe->hasAlpha);
    if (!c.size) {
      EXPECT_EQ(probe->sizesAttribute(), "any");
    }
  }
  EXPECT_FALSE(probeFile("page.svg", textBytes("<html><svg width=\"1\" height=\"1\">")));
  // Behind 2048 spaces the tag is no longer found.
  EXPECT_FALSE(probeFile("late.svg", textBytes(std::string(2048, ' ') + "<svg width=\"1\" height=\"1\">")));
}

}  // namespace image_probe_test
}  // namespace tovik::project
