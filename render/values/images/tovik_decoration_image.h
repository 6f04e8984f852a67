#pragma once

#include <optional>

#include "quillon/painting/box_fit.h"
#include "quillon/painting/color_filter.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/render_image.h"
#include "render/values/geometry/tovik_alignment_geometry.h"
#include "render/values/images/tovik_image_provider.h"

namespace tovik::render {

// The picture a box decoration paints, and how it is placed and filtered.
struct TovikDecorationImage {
  TovikImageProvider image = tovikEmptyImage();
  std::optional<quillon::ColorFilter> colorFilter;
  // No fit: scaled down when larger than the box, else drawn at its size; with a centre slice it fills the
  // box.
  std::optional<quillon::BoxFit> fit;
  TovikAlignmentGeometry alignment;
  std::optional<quillon::Rect> centerSlice;
  double scale = 1;
  double opacity = 1;
  quillon::ImageRepeat repeat = quillon::ImageRepeat::noRepeat;
  bool matchTextDirection = false;
  quillon::FilterQuality filterQuality = quillon::FilterQuality::medium;
  bool invertColors = false;
  bool isAntiAlias = false;
  bool operator==(const TovikDecorationImage&) const = default;
};

}  // namespace tovik::render
