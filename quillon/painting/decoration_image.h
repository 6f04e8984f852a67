#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/box_fit.h"
#include "quillon/painting/color_filter.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/render_image.h"

namespace quillon {

class Canvas;

// A decoded picture painted as one layer of a box decoration, with how it is placed and filtered.
struct DecorationImage {
  Image image;
  std::optional<ColorFilter> colorFilter;
  // Absent: scaled down when larger than the box, else drawn at its size; with a centre slice it fills it.
  std::optional<BoxFit> fit;
  Alignment alignment = Alignment::center();
  // In image pixels; the parts outside it keep their size.
  std::optional<Rect> centerSlice;
  ImageRepeat repeat = ImageRepeat::noRepeat;
  bool matchTextDirection = false;
  // Mirrors the image when it should match the text direction and this is right to left.
  TextDirection textDirection = TextDirection::ltr;
  // Image pixels per logical pixel.
  double scale = 1;
  double opacity = 1;
  FilterQuality filterQuality = FilterQuality::medium;
  bool invertColors = false;
  bool isAntiAlias = false;

  // Draws the image into `rect`; the caller clips to the decoration's shape.
  void paint(Canvas& canvas, const Rect& rect) const;

  // Images compare by their pixel buffer, not by content.
  bool operator==(const DecorationImage& other) const;
};

}  // namespace quillon
