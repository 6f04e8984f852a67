#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// What the screen facts read of a decorated box's decoration.
struct ScreenDecoration {
  std::optional<quillon::Color> color;
  bool hasGradient = false;
  bool hasImage = false;
  std::optional<quillon::Border> border;
  // A border whose start and end sides follow the reading direction is not a four-sided one.
  bool directionalBorder = false;
  std::optional<quillon::BorderRadius> borderRadius;
};

// The decoration of a decorated box; none for other objects and for decorations of unknown kind. A
// directional border is read left to right: whether it is uniform does not depend on the direction.
std::optional<ScreenDecoration> screenDecorationOf(const quillon::RenderObject& object);

}  // namespace tovik::render
