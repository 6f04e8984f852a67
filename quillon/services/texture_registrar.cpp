/*
 * Keeps native textures by id and turns their pixel buffers into images on demand. Announcing a
 * frame only sets a flag and notifies the listeners; the pixels are fetched when `frameOf` is next
 * called.
 */
#include "quillon/services/texture_registrar.h"

#include <cstring>

namespace quillon {
namespace {

// Unpremultiplied RGBA rows into the image's premultiplied ARGB words, in one pass: a frame
// is a million pixels or more, and most of them are opaque, which needs no multiplication.
void textureRowsFromRgba(const PixelBuffer& buffer, size_t rowBytes, Image& image) {
  uint32_t* out = image.pixels();
  for (size_t y = 0; y < buffer.height; ++y) {
    const uint8_t* in = buffer.data + y * rowBytes;
    for (size_t x = 0; x < buffer.width; ++x, in += 4, ++out) {
      // Adding 127 before dividing by 255 rounds to nearest: a channel of 200 at alpha 128 gives
      // 25727 / 255 = 100.
      const uint32_t a = in[3];
      if (a == 255) {
        *out = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
      } else if (a == 0) {
        *out = 0;
      } else {
        *out = a << 24 | (uint32_t(in[0]) * a + 127) / 255 << 16 | (uint32_t(in[1]) * a + 127) / 255 << 8 |
               (uint32_t(in[2]) * a + 127) / 255;
      }
    }
  }
}

void textureRowsFromArgb(const PixelBuffer& buffer, size_t rowBytes, Image& image) {
  const size_t row = buffer.width * 4;
  auto* out = reinterpret_cast<uint8_t*>(image.pixels());
  if (rowBytes == row) {
    std::memcpy(out, buffer.data, row * buffer.height);
    return;
  }
  // Copies row by row to leave out the padding: at width 100 and 448 row bytes, 400 of every 448
  // are taken.
  for (size_t y = 0; y < buffer.height; ++y) std::memcpy(out + y * row, buffer.data + y * rowBytes, row);
}

}  // namespace

int64_t TextureRegistrar::registerTexture(std::shared_ptr<PixelBufferTexture> texture) {
  // Ids are not reused, so a stale one finds nothing and not another texture.
  const int64_t id = nextId_++;
  textures_[id].texture = std::move(texture);
  return id;
}

bool TextureRegistrar::markTextureFrameAvailable(int64_t id) {
  const auto it = textures_.find(id);
  if (it == textures_.end()) return false;
  it->second.announced = true;
  frames_.notifyListeners();
  return true;
}

bool TextureRegistrar::unregisterTexture(int64_t id) {
  if (!textures_.erase(id)) return false;
  frames_.notifyListeners();
  return true;
}

Image TextureRegistrar::frameOf(int64_t id, size_t width, size_t height) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return {};
  const Entry& entry = it->second;
  // The asked size plays no part here: a different size alone does not fetch again.
  if (!entry.announced && !entry.shown.isNull()) return entry.shown;
  // Cleared before the fetch, so that an announcement made during it survives for the next call.
  entry.announced = false;
  const PixelBuffer* buffer = entry.texture->copyPixelBuffer(width, height);
  if (!buffer) return entry.shown;
  const size_t rowBytes = buffer->rowBytes ? buffer->rowBytes : buffer->width * 4;
  // A buffer without pixels, or with rows shorter than its width, leaves the previous image in
  // place but is still released below.
  if (buffer->data && buffer->width > 0 && buffer->height > 0 && rowBytes >= buffer->width * 4) {
    Image image = Image::create(int(buffer->width), int(buffer->height));
    if (buffer->format == PixelBufferFormat::premultipliedArgb) {
      textureRowsFromArgb(*buffer, rowBytes, image);
    } else {
      textureRowsFromRgba(*buffer, rowBytes, image);
    }
    entry.shown = std::move(image);
  }
  if (buffer->release) buffer->release();
  return entry.shown;
}

}  // namespace quillon
