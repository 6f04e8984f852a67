#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/painting/image.h"

namespace quillon {

// How the bytes of a pixel buffer are laid out.
enum class PixelBufferFormat {
  // Unpremultiplied 8-bit R, G, B, A, as native code usually produces them.
  rgba,
  // The toolkit's own: premultiplied native-endian ARGB words, taken without conversion.
  premultipliedArgb,
};

// Pixel rows that native code hands over.
struct PixelBuffer {
  const uint8_t* data = nullptr;
  size_t width = 0;
  size_t height = 0;
  PixelBufferFormat format = PixelBufferFormat::rgba;
  // Bytes from one row to the next; 0 means width × 4.
  size_t rowBytes = 0;
  // Run once the registrar has copied the pixels, so that their owner may write them again.
  std::function<void()> release;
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
  // The texture's latest pixels as an image; null when unknown or empty. The pixels are asked
  // for once per announced frame; between announcements the same image comes back.
  Image frameOf(int64_t id, size_t width, size_t height) const;
  ListenerHandle addFrameListener(std::function<void()> listener) { return frames_.addListener(std::move(listener)); }

 private:
  struct Entry {
    std::shared_ptr<PixelBufferTexture> texture;
    // What `frameOf` keeps between calls, which is no part of what the registrar shows.
    // The frame copied last, shown again until a new one is announced.
    mutable Image shown;
    mutable bool announced = true;
  };

  std::map<int64_t, Entry> textures_;
  int64_t nextId_ = 1;
  ChangeNotifier frames_;
};

}  // namespace quillon
