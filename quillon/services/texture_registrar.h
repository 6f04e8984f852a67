#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/painting/image.h"

namespace quillon {

// Unpremultiplied 8-bit RGBA rows, as native code produces them.
struct PixelBuffer {
  const uint8_t* data = nullptr;
  size_t width = 0;
  size_t height = 0;
};

// A texture whose pixels native code hands over on request, at (up to) the asked size.
class PixelBufferTexture {
 public:
  using CopyPixels = std::function<const PixelBuffer*(size_t width, size_t height)>;
  explicit PixelBufferTexture(CopyPixels copy) : copy_(std::move(copy)) {}
  const PixelBuffer* copyPixelBuffer(size_t width, size_t height) const { return copy_ ? copy_(width, height) : nullptr; }

 private:
  CopyPixels copy_;
};

// Textures registered by native plug-ins, shown by Texture views that name their id.
class TextureRegistrar {
 public:
  int64_t registerTexture(std::shared_ptr<PixelBufferTexture> texture);
  // Tells the views showing the texture to fetch a new frame; false for an unknown id.
  bool markTextureFrameAvailable(int64_t id);
  bool unregisterTexture(int64_t id);
  // The texture's latest pixels as an image; null when unknown or empty.
  Image frameOf(int64_t id, size_t width, size_t height) const;
  ListenerHandle addFrameListener(std::function<void()> listener) { return frames_.addListener(std::move(listener)); }

 private:
  std::map<int64_t, std::shared_ptr<PixelBufferTexture>> textures_;
  int64_t nextId_ = 1;
  ChangeNotifier frames_;
};

}  // namespace quillon
