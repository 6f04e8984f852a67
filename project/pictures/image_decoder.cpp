/*
 * Maps a kind name to its decoder and passes the bytes on without checking that they match. JPEG
 * is decoded here without a target size.
 */
#include "project/pictures/image_decoder.h"

#include <string>

#include "project/pictures/bmp_reader.h"
#include "project/pictures/gif_decoder.h"
#include "project/pictures/ico_reader.h"
#include "project/pictures/jpeg_codec.h"
#include "project/pictures/png_codec.h"
#include "project/pictures/webp_decoder.h"

namespace tovik::project {

RgbaImage decodeImage(std::span<const uint8_t> bytes, std::string_view kind) {
  if (kind == "png") return decodePng(bytes);
  if (kind == "jpeg") return decodeJpeg(bytes);
  if (kind == "webp") return decodeWebp(bytes);
  if (kind == "gif") return decodeGif(bytes);
  if (kind == "bmp") return decodeBmp(bytes);
  if (kind == "ico") return decodeIco(bytes);
  // Kinds that can be probed but not decoded, such as wbmp, end here.
  throw ImageDecodeError("no decoder for " + std::string(kind));
}

}  // namespace tovik::project
