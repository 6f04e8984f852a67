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
  for (size_t y = 0; y < buffer->height; ++y)
    for (size_t x = 0; x < buffer->width; ++x) {
      const uint8_t* p = buffer->data + (y * buffer->width + x) * 4;
      image.setPixel(int(x), int(y), Color::fromARGB(p[3], p[0], p[1], p[2]));
    }
  return image;
}

}  // namespace quillon
