#pragma once

// The interactive frame shared by the selection controls: it tracks hover, press and keyboard
// focus, routes taps and horizontal drags with their local positions and the activation and step
// keys of the focused control, and paints through a painter made for the current interaction. A
// frame without handlers is disabled: it takes no pointer input and cannot be focused.

#include <functional>
#include <memory>

#include "quillon/foundation/geometry.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

struct ControlInteraction {
  bool hovered = false;
  bool pressed = false;
  bool dragging = false;
  bool focused = false;
  bool operator==(const ControlInteraction&) const = default;
};

enum class ControlDragPhase { start, update, end };

class ControlFrame : public StatefulView {
 public:
  using PainterFactory = std::function<std::shared_ptr<CustomPainter>(const ControlInteraction&)>;
  ControlFrame(Size size, PainterFactory painter, KeyRef key = nullptr)
      : StatefulView(std::move(key)), size(size), painter(std::move(painter)) {}

  Size size;
  PainterFactory painter;
  std::function<void(Offset local)> onTap;
  // Local positions along the drag; only set for controls that slide.
  std::function<void(Offset local, ControlDragPhase phase)> onHorizontalDrag;
  // Enter or Space while focused.
  std::function<void()> onActivate;
  // An arrow key while focused: +1 for right or up, -1 for left or down.
  std::function<void(int direction)> onStep;

  bool enabled() const { return onTap || onHorizontalDrag || onActivate || onStep; }
  std::unique_ptr<State> createState() const override;
};

// Paints with a function; repaints whenever it is replaced.
class FunctionPainter : public CustomPainter {
 public:
  explicit FunctionPainter(std::function<void(Canvas&, Size)> paint) : paint_(std::move(paint)) {}
  void paint(Canvas& canvas, Size size) override { paint_(canvas, size); }
  bool shouldRepaint(const CustomPainter&) const override { return true; }

 private:
  std::function<void(Canvas&, Size)> paint_;
};

}  // namespace quillon
