/*
 * Decodes WebP to RGBA: the header supplies the size, which is checked before the pixel buffer is
 * allocated, and libwebp then writes straight into that buffer.
 */
#include "project/pictures/webp_decoder.h"

#include <webp/decode.h>

namespace tovik::project {

RgbaImage decodeWebp(std::span<const uint8_t> bytes) {
  int width = 0, height = 0;
  if (WebPGetInfo(bytes.data(), bytes.size(), &width, &height) == 0)
    throw ImageDecodeError("WebP: unreadable header");
  checkDecodableSize(width, height);
  RgbaImage out(width, height);
  if (WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.pixels.data(), out.pixels.size(), width * 4) ==
      nullptr) {
    throw ImageDecodeError("WebP: unreadable picture data");
  }
  return out;
}

}  // namespace tovik::project
