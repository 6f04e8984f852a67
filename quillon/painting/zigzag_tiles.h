#pragma once

#include <list>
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

// Strokes zigzags 1 wide along a horizontal line: from (x1, y) up by 1.5 at x1 + 2, then down and
// up by 3 every 2, the last step ending exactly at x2. A long one is drawn as one stroked period
// repeated, with only its two ends stroked, since stroking a corner every 2 pixels is slow; the
// periods are kept for each colour, scale and sub-pixel phase (to a sixteenth of a pixel). Used
// on the interface thread only; the least recently used period goes first.
class ZigzagTiles {
 public:
  static constexpr std::size_t kCapacity = 64;
  ZigzagTiles() = default;
  ~ZigzagTiles();
  ZigzagTiles(const ZigzagTiles&) = delete;
  ZigzagTiles& operator=(const ZigzagTiles&) = delete;

  void stroke(Canvas& canvas, double x1, double x2, double y, Color color);
  std::size_t size() const { return entries_.size(); }

 private:
  _cairo_surface* tile(const ZigzagTileKey& key);
  std::list<std::pair<ZigzagTileKey, _cairo_surface*>> entries_;
};

}  // namespace quillon
