/*
 * Turns PNG, JPEG, WebP and GIF bytes into images, writes images as PNG and compares them. Loading
 * runs from loadImageFile through decodeImage to decodeImageFrames, which picks a decoder by the
 * leading bytes and holds the result to `maxPixels`. Still formats pass through an unpremultiplied
 * BGRA buffer, while GIF frames are composed one after another on a shared canvas. Pixels are
 * stored as 32-bit words with alpha in the top byte and the colours premultiplied; pixelAt and
 * setPixel convert from and to plain colours.
 */
#include "quillon/painting/image.h"

#include "quillon/painting/image_cache.h"

#include <gif_lib.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <csetjmp>
#include <iterator>

#include <jpeglib.h>

#include "base/files/file_error.h"
#include "base/files/file_system.h"

namespace quillon {
namespace {

uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100. No
  // channel ends up above alpha.
  auto mul = [a](uint8_t c) { return uint32_t((c * a + 127) / 255); };
  return (uint32_t(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Fills an image from unpremultiplied BGRA bytes.
Image fromBgra(const uint8_t* src, int width, int height) {
  Image image = Image::create(width, height);
  uint32_t* out = image.pixels();
  for (int i = 0; i < width * height; ++i) {
    const uint8_t* p = src + i * 4;
    out[i] = premultiply(p[2], p[1], p[0], p[3]);
  }
  return image;
}

std::optional<Image> decodePng(std::span<const uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  // Set between the two read calls: PNG_IMAGE_SIZE depends on the format, and libpng converts
  // palette, grey and 16-bit files to it in the second call.
  png.format = PNG_FORMAT_BGRA;
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return fromBgra(buffer.data(), int(png.width), int(png.height));
}

struct JpegError {
  // Must stay the first member: error_exit gets a pointer to `mgr` and casts it back to the whole
  // struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.mgr);
  // libjpeg's default handler ends the process, and a handler must not return to the library, so
  // this one jumps back to the setjmp in decodeJpeg.
  error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  error.mgr.output_message = [](j_common_ptr) {};
  std::vector<uint8_t> buffer;
  // Zero on the first pass, 1 when error_exit jumps here. `buffer` is declared above because a
  // longjmp must not skip a destructor; keep new objects that have one out of the code between
  // here and the last libjpeg call.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // jpeg_read_header sets a default output format, so this has to come after it and before
  // jpeg_start_decompress, which also fills in the output size used below.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  const int width = int(info.output_width), height = int(info.output_height);
  buffer.resize(size_t(width) * height * 4);
  while (info.output_scanline < info.output_height) {
    // libjpeg advances output_scanline itself with each row read, so the row address follows from
    // it and the loop needs no counter.
    JSAMPROW row = buffer.data() + size_t(info.output_scanline) * width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return fromBgra(buffer.data(), width, height);
}

std::optional<Image> decodeWebp(std::span<const uint8_t> bytes) {
  int width = 0, height = 0;
  uint8_t* data = WebPDecodeBGRA(bytes.data(), bytes.size(), &width, &height);
  if (!data) return std::nullopt;
  Image image = fromBgra(data, width, height);
  // The decoded buffer is libwebp's and goes back through its own free function once fromBgra has
  // copied it.
  WebPFree(data);
  return image;
}

struct GifSource {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

int readGifBytes(GifFileType* gif, GifByteType* out, int n) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  // `pos` never passes the end, so the subtraction cannot wrap. At the end of the data the count
  // falls short of n, which giflib takes as a read error.
  const size_t count = std::min<size_t>(size_t(n), source->bytes.size() - source->pos);
  std::memcpy(out, source->bytes.data() + source->pos, count);
  source->pos += count;
  return int(count);
}

// The control block of the frame that follows, from its extension records.
bool readGifExtension(GifFileType* gif, GraphicsControlBlock& gcb) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
  while (block != nullptr) {
    // A block starts with its length byte and the data follows. Blocks of other extensions are
    // still read to the end, so that the reader stands at the next record, but they leave `gcb` as
    // it was.
    if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) DGifExtensionToGCB(block[0], block + 1, &gcb);
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  }
  return true;
}

// Decodes one frame's rows into the canvas, a row at a time, so that a frame needs no raster
// of its own. Interlaced rows arrive in four passes.
bool drawGifFrame(GifFileType* gif, const GraphicsControlBlock& gcb, Image& canvas) {
  const GifImageDesc& d = gif->Image;
  // A frame's own palette wins over the global one. With neither, the rows are still read but
  // nothing is drawn.
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  std::vector<GifPixelType> line(size_t(d.Width));
  // Only the part of a row inside the screen is drawn; a frame may be far larger.
  const int firstX = std::clamp(-d.Left, 0, d.Width);
  // A frame 50 wide at left 90 on a canvas 100 wide draws columns 0 to 9. At left 120 the lower
  // bound makes the range empty instead of negative.
  const int endX = std::clamp(canvas.width() - d.Left, firstX, d.Width);
  auto drawRow = [&](int y) {
    if (d.Top + y < 0 || d.Top + y >= canvas.height()) return;
    for (int x = firstX; x < endX; ++x) {
      const int index = line[size_t(x)];
      // Skipping a transparent index leaves what earlier frames drew there, which is how partial
      // frames build on each other.
      if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
      const GifColorType c = map->Colors[index];
      canvas.setPixel(d.Left + x, d.Top + y, Color::fromARGB(255, c.Red, c.Green, c.Blue));
    }
  };
  if (d.Interlace) {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass]) {
        // Each row is read even if drawRow then skips it as off screen, because the compressed
        // data can only be read in order. For height 10 the passes deliver rows 0 8, then 4, then
        // 2 6, then 1 3 5 7 9.
        if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
        drawRow(y);
      }
    }
    return true;
  }
  for (int y = 0; y < d.Height; ++y) {
    if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
    drawRow(y);
  }
  return true;
}

// Each frame is checked before it is decoded: its own raster and the composed copy it adds
// count against `maxPixels`, so a small file of huge frames stops at the first that does not fit.
std::vector<ImageFrame> decodeGif(std::span<const uint8_t> bytes, int64_t maxPixels) {
  GifSource source{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, readGifBytes, &error);
  std::vector<ImageFrame> frames;
  if (!gif) return frames;
  const int width = gif->SWidth, height = gif->SHeight;
  const int64_t screen = int64_t(width) * height;
  // Checked before the canvas is allocated, as the header alone can claim a huge screen.
  if (width <= 0 || height <= 0 || screen > maxPixels) {
    DGifCloseFile(gif, &error);
    return frames;
  }
  Image canvas = Image::create(width, height);
  int64_t used = screen;
  GraphicsControlBlock gcb{};
  // A zeroed block would name palette index 0 as transparent, so the "none" value has to be set
  // explicitly, here and after each frame.
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  for (bool done = false; !done;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) break;
    switch (type) {
      case EXTENSION_RECORD_TYPE:
        done = !readGifExtension(gif, gcb);
        break;
      case IMAGE_DESC_RECORD_TYPE: {
        if (DGifGetImageDesc(gif) != GIF_OK) {
          done = true;
          break;
        }
        const GifImageDesc& d = gif->Image;
        const int64_t area = int64_t(std::max(d.Width, 0)) * std::max(d.Height, 0);
        // Subtracting from the limit keeps the sums from overflowing. With a limit of 1000 and 10
        // by 10 frames on a 10 by 10 screen, `used` starts at 100 and grows by 200 a frame, so
        // four frames fit; the fifth ends the loop and the four are returned.
        if (d.Width <= 0 || d.Height <= 0 || area > maxPixels - used || screen > maxPixels - used - area) {
          done = true;
          break;
        }
        used += area + screen;
        // Has to be taken before the frame is drawn, since it is what the canvas goes back to
        // afterwards.
        Image before = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas.clone() : Image();
        // A frame that breaks off is dropped along with its half-drawn canvas; the complete ones
        // before it are still returned.
        if (!drawGifFrame(gif, gcb, canvas)) {
          done = true;
          break;
        }
        // The canvas goes on changing, so each frame gets its own copy. GIF delays count
        // hundredths of a second: 7 becomes 70 ms.
        frames.push_back({canvas.clone(), gcb.DelayTime * 10});
        // Disposal comes after the frame is stored, so it shows only in the next one. It clears
        // the frame's rectangle, not the whole screen, and setPixel ignores the parts that lie
        // outside.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
          for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) canvas.setPixel(d.Left + x, d.Top + y, colors::transparent);
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
          canvas = before;
        }
        // A control block applies to one image only; without the reset, its delay, disposal and
        // transparency would carry over to a frame that has none.
        gcb = GraphicsControlBlock{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        break;
      }
      case TERMINATE_RECORD_TYPE:
      default:
        done = true;
        break;
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

}  // namespace

Image Image::create(int width, int height) {
  Image image;
  image.data_ = std::make_shared<Data>();
  // Negative sizes become 0, giving an image with a buffer but no pixels. The zero fill makes a
  // new image fully transparent.
  image.data_->width = std::max(0, width);
  image.data_->height = std::max(0, height);
  image.data_->pixels.assign(size_t(image.data_->width) * image.data_->height, 0);
  return image;
}

Color Image::pixelAt(int x, int y) const {
  if (!data_ || x < 0 || y < 0 || x >= width() || y >= height()) return colors::transparent;
  const uint32_t p = data_->pixels[size_t(y) * width() + x];
  const int a = int(p >> 24);
  if (a == 0) return colors::transparent;
  // Undoes the premultiplication with rounding, but not exactly: 200 at alpha 128 is stored as 100
  // and comes back as (25500 + 64) / 128 = 199. The cap covers raw pixels whose channel is larger
  // than their alpha.
  auto un = [a](uint32_t c) { return int(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return Color::fromARGB(a, un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff));
}

// Replaces the pixel without blending and ignores positions outside the image.
void Image::setPixel(int x, int y, Color c) {
  if (!data_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
  data_->pixels[size_t(y) * width() + x] =
      premultiply(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), uint8_t(c.alpha()));
}

void Image::fill(Color c) {
  if (!data_) return;
  const uint32_t pixel = premultiply(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), uint8_t(c.alpha()));
  // Every frame starts from transparent: clearing bytes is much faster than storing words.
  if (pixel == 0) {
    std::memset(data_->pixels.data(), 0, data_->pixels.size() * sizeof(uint32_t));
    return;
  }
  std::fill(data_->pixels.begin(), data_->pixels.end(), pixel);
}

Image Image::clone() const {
  Image copy;
  // Copies the pixel data itself, so later writes to either image do not show in the other. A null
  // image gives a null one.
  if (data_) copy.data_ = std::make_shared<Data>(*data_);
  return copy;
}

std::vector<uint8_t> Image::encodePng() const {
  if (!data_ || width() == 0 || height() == 0) return {};
  std::vector<uint8_t> bgra(size_t(width()) * height() * 4);
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      // PNG stores colours without alpha multiplied in, so each pixel is converted through pixelAt
      // instead of copied.
      const Color c = pixelAt(x, y);
      uint8_t* p = &bgra[(size_t(y) * width() + x) * 4];
      p[0] = uint8_t(c.blue());
      p[1] = uint8_t(c.green());
      p[2] = uint8_t(c.red());
      p[3] = uint8_t(c.alpha());
    }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(width());
  png.height = png_uint_32(height());
  png.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // With no buffer, this call only reports the size needed; the second one writes, and `size` then
  // holds the bytes really used.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, bgra.data(), 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, bgra.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

bool Image::writePng(const std::string& path) const {
  const auto bytes = encodePng();
  if (bytes.empty()) return false;
  // Written beside the target and then renamed over it, so a failed write leaves an existing file
  // untouched. The inner scope closes the stream before the rename.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

ImageFormat detectImageFormat(std::span<const uint8_t> b) {
  if (b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return ImageFormat::png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::jpeg;
  // Bytes 4 to 7 hold the RIFF length, which differs from file to file, so only the tags on either
  // side are compared.
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0)
    return ImageFormat::webp;
  if (b.size() >= 6 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0))
    return ImageFormat::gif;
  return ImageFormat::unknown;
}

std::vector<ImageFrame> decodeImageFrames(std::span<const uint8_t> bytes, int64_t maxPixels) {
  std::optional<Image> single;
  const ImageFormat format = detectImageFormat(bytes);
  if (format != ImageFormat::gif) {
    // Refused on the header, before any pixel memory is taken; a header this reading does not
    // understand is checked on the decoded size instead.
    const std::optional<ImageDimensions> dims = readImageDimensions(bytes);
    if (dims && int64_t(dims->width) * dims->height > maxPixels) return {};
  }
  switch (format) {
    case ImageFormat::png: single = decodePng(bytes); break;
    case ImageFormat::jpeg: single = decodeJpeg(bytes); break;
    case ImageFormat::webp: single = decodeWebp(bytes); break;
    // Returned directly because decodeGif applies the limit to all its frames together; the check
    // below covers a single picture.
    case ImageFormat::gif: return decodeGif(bytes, maxPixels);
    case ImageFormat::unknown: break;
  }
  if (!single || int64_t(single->width()) * single->height() > maxPixels) return {};
  return {ImageFrame{*single, 0}};
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, int64_t maxPixels) {
  // An animated GIF is decoded in full, within the limit, even though only its first frame is
  // used.
  auto frames = decodeImageFrames(bytes, maxPixels);
  if (frames.empty()) return std::nullopt;
  return frames.front().image;
}

std::optional<Image> loadImageFile(const std::string& path, int64_t maxPixels) {
  // Only a regular file of bounded size: a FIFO or a device would block or never end.
  std::vector<uint8_t> bytes;
  try {
    bytes = base::readFileBytes(path);
  } catch (const base::FileError&) {
    return std::nullopt;
  }
  return decodeImage(bytes, maxPixels);
}

// Gives the share of pixels that differ, from 0 to 1; images of different size count as wholly
// different. The stored premultiplied channels are compared, so colour differences weigh less in
// faint pixels.
double imageDifference(const Image& a, const Image& b, int tolerance) {
  if (a.width() != b.width() || a.height() != b.height()) return 1.0;
  const int n = a.width() * a.height();
  if (n == 0) return 0.0;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const uint32_t p = a.pixels()[y * a.width() + x], q = b.pixels()[y * b.width() + x];
      for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > tolerance) {
          ++differing;
          // A pixel counts once however many channels are off. With tolerance 2, a channel that is
          // off by 2 still passes and one off by 3 does not.
          break;
        }
      }
    }
  return double(differing) / n;
}

}  // namespace quillon
