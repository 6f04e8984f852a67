#pragma once

#include <optional>
#include <vector>

#include "quillon/painting/blend_mode.h"
#include "quillon/painting/box_decoration.h"
#include "render/values/borders/tovik_box_border.h"
#include "render/values/gradients/tovik_gradient.h"
#include "render/values/images/tovik_decoration_image.h"
#include "render/values/images/tovik_image_resolver.h"

namespace tovik::render {

// A box decoration as a document writes it: the border may follow the reading direction and the
// gradient is placed in the box only when the box is known.
struct TovikBoxDecoration {
  std::optional<quillon::Color> color;
  std::optional<TovikBoxBorder> border;
  std::optional<quillon::BorderRadius> borderRadius;
  std::vector<quillon::BoxShadow> boxShadow;
  std::optional<TovikGradient> gradient;
  std::optional<TovikDecorationImage> image;
  std::optional<quillon::BlendMode> backgroundBlendMode;
  quillon::BoxShape shape = quillon::BoxShape::rectangle;

  // The toolkit decoration for a box of `size` (gradient in the box's own coordinates). The image is
  // decoded through `images`; one that cannot be shown now is left out and the rest still paints.
  quillon::BoxDecoration resolve(quillon::Size size, quillon::TextDirection direction,
                                 const TovikImageResolver& images = {}) const;
  bool operator==(const TovikBoxDecoration&) const = default;
};

}  // namespace tovik::render
