/*
 * Decodes the first image of a GIF through giflib and, separately, tells whether a GIF is
 * animated. isAnimatedGif walks the block structure by itself and decompresses nothing, so it can
 * run before any decoding. decodeGif reads from memory through readInput, collects the transparent
 * index from the extensions before the image, unpacks the colour indexes, and paints them onto a
 * canvas of the logical screen's size.
 */
#include "project/pictures/gif_decoder.h"

#include <gif_lib.h>

#include <cstring>
#include <string>

#include "project/pictures/byte_reader.h"

namespace tovik::project {
namespace {

struct MemoryInput {
  std::span<const uint8_t> bytes;
  std::size_t offset = 0;
};

// giflib's read callback. Near the end it returns fewer bytes than asked, and the offset never
// passes the end, so the subtraction cannot wrap.
int readInput(GifFileType* gif, GifByteType* into, int length) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(length), input->bytes.size() - input->offset);
  std::memcpy(into, input->bytes.data() + input->offset, n);
  input->offset += n;
  return static_cast<int>(n);
}

// Skips a chain of data sub-blocks starting at `at`; returns the offset after the terminator.
std::size_t skipSubBlocks(const ByteReader& r, std::size_t at) {
  while (true) {
    const uint8_t size = r.u8(at);
    // Steps over the size byte and its data. For 02 AA BB 00 at offset 10, at becomes 13, then 14,
    // which is returned. A chain without a terminator ends when u8 throws.
    at += 1 + size;
    if (size == 0) return at;
  }
}

}  // namespace

bool isAnimatedGif(std::span<const uint8_t> bytes) {
  const ByteReader r(bytes);
  int frames = 0;
  try {
    const uint8_t screenFlags = r.u8(10);
    // The 6-byte signature and the 7-byte screen descriptor end here; a global colour table may
    // follow.
    std::size_t at = 13;
    // The low three flag bits give the table size: 7 means 2^8 = 256 colours of 3 bytes, so 768
    // bytes are skipped.
    if (screenFlags & 0x80) at += 3 * (std::size_t(1) << ((screenFlags & 7) + 1));
    while (true) {
      const uint8_t block = r.u8(at);
      if (block == 0x3B) break;
      if (block == 0x21) {
        const uint8_t label = r.u8(at + 1);
        // A looping block is enough to count as animated, even if only one frame follows.
        if (label == 0xFF && r.u8(at + 2) == 11 && r.matches(at + 3, "NETSCAPE2.0")) return true;
        at = skipSubBlocks(r, at + 2);
      } else if (block == 0x2C) {
        if (++frames > 1) return true;
        const uint8_t flags = r.u8(at + 9);
        // The separator and the image descriptor take 10 bytes; a local colour table may come
        // before the image data.
        at += 10;
        if (flags & 0x80) at += 3 * (std::size_t(1) << ((flags & 7) + 1));
        at = skipSubBlocks(r, at + 1);  // after the LZW minimum code size
      } else {
        break;  // not a block: the rest is unreadable
      }
    }
  } catch (const ByteReader::OutOfRange&) {
    // A truncated file: the frames seen so far decide.
  }
  return frames > 1;
}

RgbaImage decodeGif(std::span<const uint8_t> bytes) {
  MemoryInput input{bytes, 0};
  int error = 0;
  // giflib keeps the pointer to input as UserData, so input must stay alive until the file is
  // closed.
  GifFileType* gif = DGifOpen(&input, readInput, &error);
  if (gif == nullptr) throw ImageDecodeError(std::string("GIF: ") + GifErrorString(error));
  // Closes the GIF on every way out, including the throws below.
  struct Closer {
    GifFileType* gif;
    ~Closer() {
      int ignored = 0;
      DGifCloseFile(gif, &ignored);
    }
  } closer{gif};
  checkDecodableSize(gif->SWidth, gif->SHeight);

  // Read records up to the first image only.
  GifRecordType record;
  // Colour indexes are 0 to 255, so -1 matches none of them.
  int transparent = -1;
  while (true) {
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) throw ImageDecodeError("GIF: unreadable block");
    if (record == TERMINATE_RECORD_TYPE) throw ImageDecodeError("GIF: no image");
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* extension = nullptr;
      if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR)
        throw ImageDecodeError("GIF: unreadable extension");
      // The first byte of extension is its length. Bit 0 of the next says that a transparent index
      // is present, and that index is the fourth data byte.
      if (code == GRAPHICS_EXT_FUNC_CODE && extension != nullptr && extension[0] >= 4 && (extension[1] & 1)) {
        transparent = extension[4];
      }
      // The remaining sub-blocks must be consumed before the next record type can be read.
      while (extension != nullptr) {
        if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR)
          throw ImageDecodeError("GIF: unreadable extension");
      }
      continue;
    }
    if (record == IMAGE_DESC_RECORD_TYPE) break;
  }
  if (DGifGetImageDesc(gif) == GIF_ERROR) throw ImageDecodeError("GIF: unreadable image descriptor");
  const GifImageDesc& desc = gif->Image;
  // The image's own colour table takes precedence over the global one.
  const ColorMapObject* colors = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
  if (colors == nullptr) throw ImageDecodeError("GIF: no colour table");
  checkDecodableSize(desc.Width, desc.Height);
  std::vector<GifPixelType> indexes(static_cast<std::size_t>(desc.Width) *
                                    static_cast<std::size_t>(desc.Height));
  const auto lineAt = [&](int row) {
    return &indexes[static_cast<std::size_t>(row) * static_cast<std::size_t>(desc.Width)];
  };
  if (desc.Interlace) {
    // Interlaced rows arrive in four passes. With 8 rows the order is 0, then 4, then 2 and 6,
    // then 1, 3, 5 and 7.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int row = starts[pass]; row < desc.Height; row += steps[pass]) {
        if (DGifGetLine(gif, lineAt(row), desc.Width) == GIF_ERROR)
          throw ImageDecodeError("GIF: unreadable image data");
      }
    }
  } else {
    for (int row = 0; row < desc.Height; ++row) {
      if (DGifGetLine(gif, lineAt(row), desc.Width) == GIF_ERROR)
        throw ImageDecodeError("GIF: unreadable image data");
    }
  }

  RgbaImage out(gif->SWidth, gif->SHeight);  // uncovered screen stays transparent
  for (int y = 0; y < desc.Height; ++y) {
    // The image may be offset on the screen or reach past it; pixels outside are dropped.
    const int sy = desc.Top + y;
    if (sy < 0 || sy >= out.height) continue;
    for (int x = 0; x < desc.Width; ++x) {
      const int sx = desc.Left + x;
      if (sx < 0 || sx >= out.width) continue;
      const int index = lineAt(y)[x];
      // Transparent pixels and indexes beyond the colour table leave the canvas as it was.
      if (index == transparent || index >= colors->ColorCount) continue;
      const GifColorType& c = colors->Colors[index];
      uint8_t* p = out.at(sx, sy);
      p[0] = c.Red;
      p[1] = c.Green;
      p[2] = c.Blue;
      p[3] = 255;
    }
  }
  return out;
}

}  // namespace tovik::project
