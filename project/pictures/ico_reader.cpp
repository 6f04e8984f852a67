/*
 * Picks the directory entry with the largest declared area and hands its bytes to the PNG or BMP
 * decoder, whichever the signature calls for.
 */
#include "project/pictures/ico_reader.h"

#include "project/pictures/bmp_reader.h"
#include "project/pictures/byte_reader.h"
#include "project/pictures/png_codec.h"

namespace tovik::project {

RgbaImage decodeIco(std::span<const uint8_t> bytes) {
  const ByteReader r(bytes);
  try {
    if (r.le16(0) != 0 || r.le16(2) != 1) throw ImageDecodeError("ICO: not an icon file");
    const uint16_t count = r.le16(4);
    std::size_t best = 0;
    int bestArea = -1;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = 6 + 16 * i;
      const int w = r.u8(entry) == 0 ? 256 : r.u8(entry), h = r.u8(entry + 1) == 0 ? 256 : r.u8(entry + 1);
      // Of equally large entries the first is kept. Each area is at least 1, so bestArea stays -1
      // only for an empty directory.
      if (w * h > bestArea) {
        bestArea = w * h;
        best = entry;
      }
    }
    if (bestArea < 0) throw ImageDecodeError("ICO: no pictures");
    // The entry holds the length at 8 and the offset at 12; slice throws if they reach outside the
    // file.
    const auto data = r.slice(r.le32(best + 12), r.le32(best + 8));
    if (ByteReader(data).matches(0, "\x89PNG\r\n\x1a\n")) return decodePng(data);
    return decodeBmp(data, BmpContainer::icon);
  } catch (const ByteReader::OutOfRange&) {
    throw ImageDecodeError("ICO: the file is cut short");
  }
}

}  // namespace tovik::project
