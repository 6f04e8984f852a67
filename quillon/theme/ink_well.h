#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/ink_splash.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// An area that answers taps with ink on the nearest material: a splash from the touch point and
// a highlight while pressed or hovered. Without a tap, double tap or long press callback it is
// disabled and shows no ink.
class InkWell : public StatefulView {
 public:
  explicit InkWell(ViewRef child, KeyRef key = nullptr) : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::function<void()> onTap, onDoubleTap, onLongPress, onTapCancel;
  std::function<void(Offset localPosition)> onTapDown;
  std::function<void(bool)> onHighlightChanged, onHover;
  // Absent: the theme's colours.
  std::optional<Color> splashColor, highlightColor, hoverColor;
  std::optional<BorderRadius> borderRadius;
  BoxShape highlightShape = BoxShape::rectangle;
  InkContainment containment = InkContainment::contained;
  std::optional<double> radius;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
