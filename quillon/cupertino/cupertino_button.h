#pragma once

#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Plain: text or icon on no fill (or on `color`); filled: on the primary colour; tinted: on a
// pale wash of it.
enum class CupertinoButtonStyle { plain, filled, tinted };

// An iOS-style button: it fades to `pressedOpacity` while pressed. An enabled button takes the
// keyboard focus, draws a ring in its primary colour around its shape while it has it, and is
// pressed by Enter or Space. Without `onPressed` it is disabled: it shows its disabled colours,
// cannot be focused and answers no input.
class CupertinoButton : public StatefulView {
 public:
  explicit CupertinoButton(ViewRef child, CupertinoButtonStyle buttonStyle = CupertinoButtonStyle::plain,
                           KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)), buttonStyle(buttonStyle) {}
  ViewRef child;
  CupertinoButtonStyle buttonStyle;
  std::function<void()> onPressed;
  // The fill; absent: none for the plain style, the theme's primary colour otherwise.
  std::optional<Color> color;
  std::optional<Color> foregroundColor;
  // The fill while disabled; only the plain style takes it.
  std::optional<Color> disabledColor;
  std::optional<EdgeInsets> padding;
  BorderRadius borderRadius = BorderRadius::circular(8.0);
  Size minimumSize{44.0, 44.0};
  double pressedOpacity = 0.4;

  bool enabled() const { return bool(onPressed); }
  // The padding used when none is given: roomier around a fill.
  EdgeInsets effectivePadding() const;
  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "CupertinoButton"; }
};

}  // namespace quillon
