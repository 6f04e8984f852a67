#include "quillon/services/texture_registrar.h"

namespace quillon {

int64_t TextureRegistrar::registerTexture(std::shared_ptr<PixelBufferTexture> texture) {
  const int64_t id = nextId_++;
  textures_[id] = std::move(texture);
  return id;
}

bool TextureRegistrar::markTextureFrameAvailable(int64_t id) {
  if (!textures_.count(id)) return false;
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
  const PixelBuffer* buffer = it->second->copyPixelBuffer(width, height);
  if (!buffer || !buffer->data || buffer->width == 0 || buffer->height == 0) return {};
  Image image = Image::create(int(buffer->width), int(buffer->height));
  // One pass over the rows straight into the image: a frame is a million pixels or more, and
  // most of them are opaque, which needs no multiplication.
  const size_t count = buffer->width * buffer->height;
  const uint8_t* in = buffer->data;
  uint32_t* out = image.pixels();
  for (size_t i = 0; i < count; ++i, in += 4) {
    const uint32_t a = in[3];
    if (a == 255) {
      out[i] = 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    } else if (a == 0) {
      out[i] = 0;
    } else {
      out[i] = a << 24 | (uint32_t(in[0]) * a + 127) / 255 << 16 | (uint32_t(in[1]) * a + 127) / 255 << 8 |
               (uint32_t(in[2]) * a + 127) / 255;
    }
  }
  return image;
}

}  // namespace quillon
