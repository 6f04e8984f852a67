/*
 * Decodes an uncompressed or bit-field bitmap into RGBA, either from a whole file or from the
 * headerless form held in an icon. decodeBmp reads the header, then the channel masks or the
 * palette, and only then the rows, because each part fixes where the next one starts. Channel
 * turns masked bits of 16- and 32-bit pixels into 8-bit values. An icon's transparency is settled
 * in a last pass over the finished pixels. Each read goes through ByteReader, whose OutOfRange
 * becomes an ImageDecodeError here, so callers meet one error type for bad pictures.
 */
#include "project/pictures/bmp_reader.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "project/pictures/byte_reader.h"

namespace tovik::project {
namespace {

constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

// One colour channel of a 16- or 32-bit pixel. The mask 0x7C00 gives shift 10 and bits 5, so its
// raw values run from 0 to 31.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (m != 0) {
      shift = std::countr_zero(m);
      bits = std::popcount(m >> shift);
    }
  }
  // Scales the raw value to 0..255 with rounding: 16 in a 5-bit channel gives (16 * 255 + 15) / 31
  // = 132. The product is taken in 64 bits because a wide mask would overflow 32. A zero mask
  // returns the fallback, which also keeps max from being 0 in the division.
  uint8_t read(uint32_t value, uint8_t fallback) const {
    if (mask == 0) return fallback;
    const uint32_t v = (value & mask) >> shift;
    const uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    return static_cast<uint8_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
  }
};

}  // namespace

RgbaImage decodeBmp(std::span<const uint8_t> bytes, BmpContainer container) {
  try {
    const ByteReader r(bytes);
    std::size_t info = 0;
    std::size_t dataOffset = 0;
    if (container == BmpContainer::file) {
      if (!r.matches(0, "BM")) throw ImageDecodeError("BMP: not a bitmap");
      info = 14;
      dataOffset = r.le32(10);
    }
    const uint32_t headerSize = r.le32(info);
    int64_t width, height;
    int bitCount;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    std::size_t paletteEntry = 4;
    // The 12-byte header has 16-bit sizes and 3-byte palette entries; longer headers have 32-bit
    // sizes and 4-byte entries.
    if (headerSize == 12) {
      width = r.le16(info + 4);
      height = static_cast<int16_t>(r.le16(info + 6));
      bitCount = r.le16(info + 10);
      paletteEntry = 3;
    } else if (headerSize >= 40) {
      width = r.le32s(info + 4);
      height = r.le32s(info + 8);
      bitCount = r.le16(info + 14);
      compression = r.le32(info + 16);
      colorsUsed = r.le32(info + 32);
    } else {
      throw ImageDecodeError("BMP: unknown header");
    }
    const bool topDown = height < 0;
    // The sign is saved in topDown first. Height is 64 bits wide, so even the lowest 32-bit value
    // has an absolute value.
    height = std::llabs(height);
    // The stored height counts the colour rows and the AND mask rows together: 64 means a 32-row
    // icon.
    if (container == BmpContainer::icon) height /= 2;
    checkDecodableSize(width, height);
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
      throw ImageDecodeError("BMP: compressed bitmaps are not supported");
    }

    uint32_t masks[4] = {0, 0, 0, 0};
    std::size_t afterHeader = info + headerSize;
    if (bitCount == 16 || bitCount == 32) {
      if (compression == kRgb) {
        if (bitCount == 16) {
          masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
          masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
          // Icons keep alpha in the fourth byte; plain 32-bit files leave it unused.
          if (container == BmpContainer::icon) masks[3] = 0xFF000000;
        }
      } else {
        const int count = compression == kAlphaBitFields ? 4 : 3;
        // Masks follow a 40-byte header; longer headers hold them inside.
        for (int i = 0; i < count; ++i) masks[i] = r.le32(info + 40 + 4 * static_cast<std::size_t>(i));
        if (headerSize >= 56) masks[3] = r.le32(info + 52);
        // With a 40-byte header the masks push back what follows, which matters for icons, whose
        // pixel offset is computed from afterHeader.
        if (headerSize == 40) afterHeader += 4 * static_cast<std::size_t>(count);
      }
    } else if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) {
      throw ImageDecodeError("BMP: unsupported bit depth");
    }

    std::vector<std::array<uint8_t, 4>> palette;
    if (bitCount <= 8) {
      const std::size_t count =
          colorsUsed != 0 ? std::min<uint32_t>(colorsUsed, 1u << bitCount) : (1u << bitCount);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = afterHeader + i * paletteEntry;
        // Entries are stored blue, green, red; the palette keeps them as RGBA.
        palette.push_back({r.u8(at + 2), r.u8(at + 1), r.u8(at), 255});
      }
      // Skips the declared number of entries, even when fewer were kept above, since the pixels of
      // an icon start after all of them.
      afterHeader += (colorsUsed != 0 ? colorsUsed : (1u << bitCount)) * paletteEntry;
    }
    if (container == BmpContainer::icon) dataOffset = afterHeader;

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which take 12 bytes rather than
    // 9.
    const std::size_t stride =
        ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32) * 4;
    RgbaImage out(static_cast<int>(width), static_cast<int>(height));
    for (int64_t row = 0; row < height; ++row) {
      // Rows are stored bottom-up unless the height was negative, so the first stored row normally
      // lands at height - 1.
      const int y = static_cast<int>(topDown ? row : height - 1 - row);
      const std::size_t line = dataOffset + static_cast<std::size_t>(row) * stride;
      for (int x = 0; x < width; ++x) {
        uint8_t* p = out.at(x, y);
        const auto ux = static_cast<std::size_t>(x);
        if (bitCount <= 8) {
          const std::size_t bit = ux * static_cast<std::size_t>(bitCount);
          const uint8_t byte = r.u8(line + bit / 8);
          // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 1 gives bit 4
          // and shift 0, which picks the low half of the byte.
          const std::size_t index =
              (byte >> (8 - bitCount - static_cast<int>(bit % 8))) & ((1 << bitCount) - 1);
          // An index beyond the palette becomes opaque black instead of failing the picture.
          const auto& c = index < palette.size() ? palette[index] : std::array<uint8_t, 4>{0, 0, 0, 255};
          std::copy(c.begin(), c.end(), p);
        } else if (bitCount == 24) {
          const std::size_t at = line + ux * 3;
          p[0] = r.u8(at + 2), p[1] = r.u8(at + 1), p[2] = r.u8(at), p[3] = 255;
        } else {
          const uint32_t v = bitCount == 16 ? r.le16(line + ux * 2) : r.le32(line + ux * 4);
          p[0] = red.read(v, 0), p[1] = green.read(v, 0), p[2] = blue.read(v, 0), p[3] = alpha.read(v, 255);
        }
      }
    }

    if (container == BmpContainer::icon) {
      // A 32-bit icon with all alpha zero relies on the AND mask, as do lower depths.
      bool anyAlpha = false;
      if (bitCount == 32) {
        for (std::size_t i = 3; i < out.pixels.size(); i += 4) anyAlpha = anyAlpha || out.pixels[i] != 0;
      }
      if (!anyAlpha) {
        const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
        // The AND mask follows the colour rows directly, with one bit per pixel and its own
        // padding to 4 bytes: a 16-pixel row takes 4 bytes, not 2.
        const std::size_t maskStart = dataOffset + stride * static_cast<std::size_t>(height);
        if (r.has(maskStart, maskStride * static_cast<std::size_t>(height))) {
          for (int64_t row = 0; row < height; ++row) {
            const int y = static_cast<int>(height - 1 - row);
            for (int x = 0; x < width; ++x) {
              const uint8_t byte = r.u8(maskStart + static_cast<std::size_t>(row) * maskStride +
                                        static_cast<std::size_t>(x) / 8);
              // A set mask bit means transparent. This overwrites the alpha written by the pixel
              // loop.
              out.at(x, y)[3] = (byte >> (7 - x % 8)) & 1 ? 0 : 255;
            }
          }
        } else if (bitCount == 32) {
          // Without a mask, an all-zero alpha channel would leave the whole icon invisible, so it
          // is made opaque.
          for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
        }
      }
    }
    return out;
  } catch (const ByteReader::OutOfRange&) {
    throw ImageDecodeError("BMP: the picture data is cut short");
  }
}

}  // namespace tovik::project
