/*
 * Decodes PNG, JPEG and still WebP pictures directly to a smaller size, on a path chosen by the
 * detected format. Each path checks the header against the pixel limit, gives up when it would
 * save nothing, and otherwise fills a new image with premultiplied words. PNG and JPEG shrink by
 * whole divisors and may come out larger than asked, while WebP is scaled to exactly the wanted
 * size. libpng and libjpeg report errors by a long jump, so those two paths keep everything they
 * own in a heap object made before the jump point.
 */
#include "quillon/painting/image_reduced_decode.h"

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace quillon {
namespace {

// The largest whole factor by which both sides still cover the wanted size.
int blockFactor(ImageDimensions full, ImageDimensions atLeast) {
  // From 1000x600 with 300x200 wanted, both quotients are 3 and the result is 333x200. A wanted
  // side of 0 sets no demand, so only the other side limits the factor. A wanted side larger than
  // the source gives 0, which the clamp turns into 1.
  const int across = atLeast.width > 0 ? full.width / atLeast.width : full.width;
  const int down = atLeast.height > 0 ? full.height / atLeast.height : full.height;
  return std::max(1, std::min(across, down));
}

// Sums of premultiplied channels for one band of `factor` source rows.
class BlockAverager {
 public:
  // Keeps a reference to `out`, which must outlive it. Source columns past the last whole block
  // are ignored: 1000 columns at factor 3 fill 333 pixels and leave one unread.
  BlockAverager(int sourceWidth, int factor, Image& out)
      : factor_(factor),
        width_(std::min(out.width(), sourceWidth / factor)),
        out_(out),
        sums_(std::size_t(out.width()) * 4) {}

  // One source row of unpremultiplied BGRA bytes.
  void addRow(const std::uint8_t* bgra) {
    for (int x = 0; x < width_; ++x) {
      std::uint32_t* sum = &sums_[std::size_t(x) * 4];
      const std::uint8_t* p = bgra + std::size_t(x) * factor_ * 4;
      for (int dx = 0; dx < factor_; ++dx, p += 4) {
        const std::uint32_t a = p[3];
        // The sums are ordered alpha, red, green, blue, while the source bytes run blue, green,
        // red, alpha.
        sum[0] += a;
        if (a == 255) {
          sum[1] += p[2];
          sum[2] += p[1];
          sum[3] += p[0];
        } else {
          // Colour is weighted by alpha before it is summed, so the hidden colour of transparent
          // pixels does not tint the block. Adding 127 rounds to nearest: 200 at alpha 128 adds
          // 100. For alpha 255 the formula returns the byte itself, hence the shortcut above.
          sum[1] += (p[2] * a + 127) / 255;
          sum[2] += (p[1] * a + 127) / 255;
          sum[3] += (p[0] * a + 127) / 255;
        }
      }
    }
    if (++rows_ == factor_) emitRow();
  }

 private:
  void emitRow() {
    if (row_ < out_.height()) {
      const std::uint32_t count = std::uint32_t(factor_ * factor_);
      std::uint32_t* target = out_.pixels() + std::size_t(row_) * out_.width();
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t* sum = &sums_[std::size_t(x) * 4];
        // No colour sum exceeds the alpha sum, so the averages remain valid premultiplied values.
        // Two opaque red and two clear pixels at factor 2 sum to 510 in alpha and red, giving
        // 0x7F7F0000.
        target[x] =
            ((sum[0] / count) << 24) | ((sum[1] / count) << 16) | ((sum[2] / count) << 8) | (sum[3] / count);
      }
    }
    // The next band adds onto these sums, so they have to start from zero.
    std::fill(sums_.begin(), sums_.end(), 0u);
    rows_ = 0;
    ++row_;
  }

  int factor_;
  int width_;
  Image& out_;
  std::vector<std::uint32_t> sums_;
  int rows_ = 0;
  int row_ = 0;
};

struct PngSource {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // `at` never passes the end, so the subtraction cannot wrap. `png_error` does not return, which
  // keeps the copy below within the bytes.
  if (count > source->bytes.size() - source->at) png_error(png, "cut off");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

// What a PNG decode holds, on the heap so that a jump out of libpng leaves nothing unknown.
struct PngWork {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngSource source;
  std::vector<std::uint8_t> row;
  std::optional<Image> out;
  // Refers to the image in `out`, so it is declared after it and destroyed first.
  std::optional<BlockAverager> averager;
  // Also runs on the early returns, when `info` or even `png` may still be null.
  ~PngWork() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Every libpng transform that ends in 8-bit BGRA.
void expandToBgra(png_structp png, png_infop info) {
  // Turns palettes into RGB, widens small grey depths to 8 bits and makes a tRNS chunk into an
  // alpha channel.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  // Opaque alpha is added only where neither the colour type nor a tRNS chunk supplies one;
  // otherwise pixels would not stay at four bytes.
  if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Makes the row size reported by libpng describe the transformed rows, which the caller checks
  // before allocating its buffer.
  png_read_update_info(png, info);
}

std::optional<Image> decodePngReduced(std::span<const uint8_t> bytes, ImageDimensions atLeast,
                                      int64_t maxPixels) {
  auto work = std::make_unique<PngWork>();
  work->source.bytes = bytes;
  // Errors jump back here quietly; an unreadable file is answered by the caller's fallback.
  work->png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
      [](png_structp, png_const_charp) {});
  if (!work->png) return std::nullopt;
  work->info = png_create_info_struct(work->png);
  if (!work->info) return std::nullopt;
  // An error in a later libpng call resumes here without running the destructors of locals in
  // between, so anything that owns memory belongs in `work`.
  if (setjmp(png_jmpbuf(work->png))) return std::nullopt;
  png_set_read_fn(work->png, &work->source, readPngBytes);
  png_read_info(work->png, work->info);
  const ImageDimensions full{int(png_get_image_width(work->png, work->info)),
                             int(png_get_image_height(work->png, work->info))};
  if (full.width <= 0 || full.height <= 0 || int64_t(full.width) * full.height > maxPixels)
    return std::nullopt;
  const int factor = blockFactor(full, atLeast);
  // Interlaced rows arrive over several passes, while the averager needs each row complete and in
  // order.
  if (factor < 2 || png_get_interlace_type(work->png, work->info) != PNG_INTERLACE_NONE) return std::nullopt;
  expandToBgra(work->png, work->info);
  // libpng writes this many bytes per row into `row`, so any other layout would not fit the buffer
  // or the averager.
  if (png_get_rowbytes(work->png, work->info) != std::size_t(full.width) * 4) return std::nullopt;
  work->row.resize(std::size_t(full.width) * 4);
  work->out = Image::create(full.width / factor, full.height / factor);
  work->averager.emplace(full.width, factor, *work->out);
  // Reads whole bands only: 601 rows at factor 3 make 200 bands, or 600 rows.
  for (int y = 0; y < (full.height / factor) * factor; ++y) {
    png_read_row(work->png, work->row.data(), nullptr);
    work->averager->addRow(work->row.data());
  }
  // The rows past the last whole band are not needed: the rest of the file is left unread.
  return std::move(work->out);
}

// `mgr` has to stay the first member: the error handler gets a pointer to it and casts that back
// to the whole struct.
struct ReducedJpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

struct JpegWork {
  jpeg_decompress_struct info{};
  ReducedJpegError error{};
  // Set after the decompressor is created, so a jump out of its creation leaves nothing for the
  // destructor to destroy.
  bool created = false;
  std::vector<std::uint8_t> row;
  std::optional<Image> out;
  ~JpegWork() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

// The largest of the decoder's scales 1/2, 1/4 and 1/8 whose output still covers the wanted size.
int jpegDenominator(ImageDimensions full, ImageDimensions atLeast) {
  for (int denominator : {8, 4, 2}) {
    // Rounds up, as the decoder does for its output. For 1001x601 with 250x150 wanted, 1/8 gives
    // 126x76, which is too small, and 1/4 gives 251x151, which is taken.
    const int width = (full.width + denominator - 1) / denominator;
    const int height = (full.height + denominator - 1) / denominator;
    if (width >= atLeast.width && height >= atLeast.height) return denominator;
  }
  return 1;
}

std::optional<Image> decodeJpegReduced(std::span<const uint8_t> bytes, ImageDimensions atLeast,
                                       int64_t maxPixels) {
  auto work = std::make_unique<JpegWork>();
  // Fills in the default handlers, two of which are then replaced: the default `error_exit` ends
  // the process and the default `output_message` prints. This precedes creation, which may already
  // report an error.
  work->info.err = jpeg_std_error(&work->error.mgr);
  work->error.mgr.error_exit = [](j_common_ptr c) {
    std::longjmp(reinterpret_cast<ReducedJpegError*>(c->err)->jump, 1);
  };
  work->error.mgr.output_message = [](j_common_ptr) {};
  if (setjmp(work->error.jump)) return std::nullopt;
  jpeg_create_decompress(&work->info);
  work->created = true;
  jpeg_mem_src(&work->info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&work->info, TRUE);
  const ImageDimensions full{int(work->info.image_width), int(work->info.image_height)};
  if (full.width <= 0 || full.height <= 0 || int64_t(full.width) * full.height > maxPixels)
    return std::nullopt;
  const int denominator = jpegDenominator(full, atLeast);
  if (denominator == 1) return std::nullopt;
  // Scale and colour space are set between reading the header, which resets them to defaults, and
  // starting the decoder, which fixes the output size from them.
  work->info.scale_num = 1;
  work->info.scale_denom = unsigned(denominator);
  work->info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&work->info);
  const int width = int(work->info.output_width), height = int(work->info.output_height);
  work->out = Image::create(width, height);
  work->row.resize(std::size_t(width) * 4);
  std::uint32_t* pixels = work->out->pixels();
  while (work->info.output_scanline < work->info.output_height) {
    // Taken before the read, which advances `output_scanline`.
    const int y = int(work->info.output_scanline);
    JSAMPROW row = work->row.data();
    jpeg_read_scanlines(&work->info, &row, 1);
    // A JPEG has no transparency: every pixel is opaque.
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &work->row[std::size_t(x) * 4];
      pixels[std::size_t(y) * width + x] =
          0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
  }
  jpeg_finish_decompress(&work->info);
  return std::move(work->out);
}

// A still WebP drawn by its decoder's own scaler straight at the wanted size, premultiplied
// into the image's words.
std::optional<Image> decodeWebpReduced(std::span<const uint8_t> bytes, ImageDimensions atLeast,
                                       int64_t maxPixels) {
  // The decoder writes bytes in the order B, G, R, A, which form an ARGB word only on a
  // little-endian machine.
  if constexpr (std::endian::native != std::endian::little) return std::nullopt;
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config) ||
      WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK)
    return std::nullopt;
  const ImageDimensions full{config.input.width, config.input.height};
  if (config.input.has_animation || full.width <= 0 || full.height <= 0 ||
      int64_t(full.width) * full.height > maxPixels)
    return std::nullopt;
  // Both sides are needed, as they go to the scaler unchanged. It is enough that one side shrinks:
  // 800x600 with 400x900 wanted is still scaled, to exactly 400x900.
  if (atLeast.width <= 0 || atLeast.height <= 0 ||
      (atLeast.width >= full.width && atLeast.height >= full.height))
    return std::nullopt;
  Image out = Image::create(atLeast.width, atLeast.height);
  config.options.use_scaling = 1;
  config.options.scaled_width = atLeast.width;
  config.options.scaled_height = atLeast.height;
  config.output.colorspace = MODE_bgrA;
  // The decoder writes straight into the pixels of `out`, bounded by the stride and size below,
  // and freeing its buffer leaves them alone.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = reinterpret_cast<uint8_t*>(out.pixels());
  config.output.u.RGBA.stride = out.stride();
  config.output.u.RGBA.size = std::size_t(out.stride()) * out.height();
  const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
  // Comes before the status check so that a failed decode releases the decoder's buffer too.
  WebPFreeDecBuffer(&config.output);
  if (status != VP8_STATUS_OK) return std::nullopt;
  return out;
}

}  // namespace

std::optional<Image> decodeImageReduced(std::span<const uint8_t> bytes, ImageDimensions atLeast,
                                        int64_t maxPixels) {
  switch (detectImageFormat(bytes)) {
    case ImageFormat::png:
      return decodePngReduced(bytes, atLeast, maxPixels);
    case ImageFormat::jpeg:
      return decodeJpegReduced(bytes, atLeast, maxPixels);
    case ImageFormat::webp:
      return decodeWebpReduced(bytes, atLeast, maxPixels);
    // GIF and unrecognised bytes end here.
    default:
      return std::nullopt;
  }
}

}  // namespace quillon
