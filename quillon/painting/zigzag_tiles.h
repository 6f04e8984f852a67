#pragma once

#include <array>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"

struct _cairo_surface;

namespace quillon {

class Canvas;

// The corners of the zigzag ZigzagTiles strokes, from (x1, y) to its end at x2.
std::vector<Offset> zigzagPoints(double x1, double x2, double y);

// What one period of a stroked zigzag looks like in device pixels: its colour, its size in
// pixels and where its first peak and its middle line fall within their pixels.
struct ZigzagTileKey {
  uint32_t color = 0;
  double scale = 0;
  int fractionX = 0;
  int fractionY = 0;
  bool operator==(const ZigzagTileKey&) const = default;
};

// One stroked end of a zigzag: its colour, scale, its four corners in sixteenths of a device
// pixel from the end's picture's top left, and the picture's size in pixels.
struct ZigzagEndKey {
  uint32_t color = 0;
  double scale = 0;
  std::array<int, 8> corners{};
  int width = 0;
  int height = 0;
  auto operator<=>(const ZigzagEndKey&) const = default;
};

// Strokes zigzags 1 wide along a horizontal line: from (x1, y) up by 1.5 at x1 + 2, then down and
// up by 3 every 2, the last step ending exactly at x2. A long one is drawn as one stroked period
// repeated between its two stroked ends, since stroking a corner every 2 pixels is slow; its
// places are kept to a sixteenth of a device pixel, and the periods and the ends are kept for each
// colour, scale and sub-pixel phase, as a row's underlines come back at every paint. Used on the
// interface thread only; the least recently used period goes first.
class ZigzagTiles {
 public:
  static constexpr std::size_t kCapacity = 64;
  // Ends differ by their length's last step too: more of them are kept, all let go at once.
  static constexpr std::size_t kEndCapacity = 1024;
  ZigzagTiles() = default;
  ~ZigzagTiles();
  ZigzagTiles(const ZigzagTiles&) = delete;
  ZigzagTiles& operator=(const ZigzagTiles&) = delete;

  void stroke(Canvas& canvas, double x1, double x2, double y, Color color);
  std::size_t size() const { return entries_.size(); }
  std::size_t endCount() const { return ends_.size(); }

 private:
  _cairo_surface* tile(const ZigzagTileKey& key);
  _cairo_surface* end(const ZigzagEndKey& key);
  std::list<std::pair<ZigzagTileKey, _cairo_surface*>> entries_;
  std::map<ZigzagEndKey, _cairo_surface*> ends_;
};

}  // namespace quillon
