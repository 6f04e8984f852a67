#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>

struct _cairo_surface;

namespace quillon {

// What a blurred rounded rectangle looks like in device pixels: its size, radii, blur, colour and
// where it falls within its first pixel. Two shapes with the same key blur to the same pixels.
struct BlurredShapeKey {
  double width = 0;
  double height = 0;
  std::array<double, 8> radii{};
  double sigma = 0;
  uint32_t color = 0;
  double fractionX = 0;
  double fractionY = 0;
  bool operator==(const BlurredShapeKey&) const = default;
};

// Keeps the last blurred shapes drawn (shadows of bars and buttons that stay the same from frame
// to frame), so that each is blurred once rather than on every frame. Used on the interface
// thread only; the least recently used picture goes first.
class BlurredShapeCache {
 public:
  static constexpr std::size_t kCapacity = 32;
  BlurredShapeCache() = default;
  ~BlurredShapeCache();
  BlurredShapeCache(const BlurredShapeCache&) = delete;
  BlurredShapeCache& operator=(const BlurredShapeCache&) = delete;

  // The kept picture, or null; a hit becomes the most recent.
  _cairo_surface* find(const BlurredShapeKey& key);
  // Keeps `surface` (taking its reference) under `key`.
  void insert(const BlurredShapeKey& key, _cairo_surface* surface);
  std::size_t size() const { return entries_.size(); }

  static BlurredShapeCache& shared();

 private:
  std::list<std::pair<BlurredShapeKey, _cairo_surface*>> entries_;
};

}  // namespace quillon
