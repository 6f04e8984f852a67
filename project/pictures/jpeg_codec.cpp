/*
 * Decodes and encodes JPEG in memory through libjpeg. In both directions an outer function
 * installs the error handlers, creates the codec object, calls a helper that does the work, and
 * destroys the object before it returns or throws. The helpers hold the setjmp point and answer
 * false on a libjpeg error, so no C++ exception has to be thrown from inside a libjpeg callback.
 * The message travels back in the JpegErrors that sits beside the codec object.
 */
#include "project/pictures/jpeg_codec.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace tovik::project {
namespace {

// libjpeg reports errors through error_exit, which must not return: it longjmps back to the
// frame that set `jump`, and the caller turns the message into an exception there.
struct JpegErrors {
  // Must stay the first member: onError turns the pointer to this manager back into a pointer to
  // the whole JpegErrors.
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};

void onError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  // The text is formatted before the jump because the caller reads it after the codec object is
  // destroyed.
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings and trace messages are dropped, so data that libjpeg can recover from still yields a
// picture.
void onMessage(j_common_ptr, int) {}

struct Decoder {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  std::vector<uint8_t> rgb;
  bool tooLarge = false;
};

// The picture is written to the caller's `out`, so a longjmp out of libjpeg skips no destructor in
// this frame.
bool runDecode(Decoder& d, std::span<const uint8_t> bytes, int minWidth, int minHeight, RgbaImage& out) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.info, TRUE);
  if (static_cast<std::int64_t>(d.info.image_width) * d.info.image_height > kMaxDecodedPixels ||
      d.info.image_width == 0 || d.info.image_height == 0) {
    d.tooLarge = true;
    return false;
  }
  // Set after the header is read, because reading it fills in the default output format. The
  // four-byte layout matches RgbaImage, so rows decode straight into its pixels.
  d.info.out_color_space = JCS_EXT_RGBA;
  if (minWidth > 0 && minHeight > 0) {
    // Tries the strongest reduction first and rounds sizes up as libjpeg does. For 1000x800 with a
    // minimum of 200x200, 8 gives 125x100, which is too small, and 4 gives 250x200, which is
    // taken.
    for (unsigned denom : {8u, 4u, 2u}) {
      if ((d.info.image_width + denom - 1) / denom >= static_cast<unsigned>(minWidth) &&
          (d.info.image_height + denom - 1) / denom >= static_cast<unsigned>(minHeight)) {
        d.info.scale_num = 1;
        d.info.scale_denom = denom;
        break;
      }
    }
  }
  jpeg_start_decompress(&d.info);
  // The output size is known only once decompression has started, since it depends on the chosen
  // scale.
  out = RgbaImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height));
  const std::size_t stride = static_cast<std::size_t>(d.info.output_width) * 4;
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = &out.pixels[d.info.output_scanline * stride];
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

struct Encoder {
  jpeg_compress_struct info{};
  JpegErrors errors;
  // Allocated by libjpeg with malloc, hence released with std::free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool runEncode(Encoder& e, const RgbaImage& image, int quality) {
  if (setjmp(e.errors.jump)) return false;
  jpeg_mem_dest(&e.info, &e.buffer, &e.size);
  e.info.image_width = static_cast<JDIMENSION>(image.width);
  e.info.image_height = static_cast<JDIMENSION>(image.height);
  e.info.input_components = 4;
  e.info.in_color_space = JCS_EXT_RGBX;
  // The defaults depend on the input colour space, so that comes first; they also set a quality,
  // so the requested one comes after.
  jpeg_set_defaults(&e.info);
  jpeg_set_quality(&e.info, quality, TRUE);
  jpeg_start_compress(&e.info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  while (e.info.next_scanline < e.info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[e.info.next_scanline * stride]);
    jpeg_write_scanlines(&e.info, &row, 1);
  }
  jpeg_finish_compress(&e.info);
  return true;
}

}  // namespace

RgbaImage decodeJpeg(std::span<const uint8_t> bytes, int minWidth, int minHeight) {
  Decoder d;
  d.info.err = jpeg_std_error(&d.errors.manager);
  d.errors.manager.error_exit = onError;
  d.errors.manager.emit_message = onMessage;
  jpeg_create_decompress(&d.info);
  RgbaImage out;
  const bool ok = runDecode(d, bytes, minWidth, minHeight, out);
  jpeg_destroy_decompress(&d.info);
  if (d.tooLarge) throw ImageDecodeError("JPEG: the picture declares too many pixels or none");
  if (!ok) throw ImageDecodeError(std::string("JPEG: ") + d.errors.message);
  return out;
}

std::vector<uint8_t> encodeJpeg(const RgbaImage& image, int quality) {
  Encoder e;
  e.info.err = jpeg_std_error(&e.errors.manager);
  e.errors.manager.error_exit = onError;
  e.errors.manager.emit_message = onMessage;
  jpeg_create_compress(&e.info);
  const bool ok = runEncode(e, image, quality);
  jpeg_destroy_compress(&e.info);
  std::vector<uint8_t> out;
  if (ok) out.assign(e.buffer, e.buffer + e.size);
  std::free(e.buffer);
  if (!ok) throw std::runtime_error(std::string("JPEG: ") + e.errors.message);
  return out;
}

}  // namespace tovik::project
