#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The look every material-style dialog surface shares; unset fields take the defaults below.
struct DialogSurfaceStyle {
  std::optional<double> elevation;
  std::optional<Color> backgroundColor, shadowColor, surfaceTintColor;
  std::optional<ButtonShape> shape;
  Clip clipBehavior = Clip::none;
};

// A material-style dialog surface: centred inside the inset padding, at least 280 wide, raised
// and rounded.
class Dialog : public StatelessView {
 public:
  explicit Dialog(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  DialogSurfaceStyle style;
  EdgeInsets insetPadding = EdgeInsets::symmetric(40.0, 24.0);
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultElevation = 6.0;
  static constexpr double kDefaultRadius = 28.0;
  static constexpr double kMinWidth = 280.0;
};

// A dialog with an optional icon, title and content above a row of actions.
class AlertDialog : public StatelessView {
 public:
  explicit AlertDialog(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef icon, title, content;
  // Empty: no action row.
  ViewList actions;
  DialogSurfaceStyle style;
  std::optional<EdgeInsets> titlePadding, contentPadding, actionsPadding;
  std::optional<MainAxisAlignment> actionsAlignment;
  ViewRef build(BuildContext& context) const override;
};

// A dialog with a title above a column of options.
class SimpleDialog : public StatelessView {
 public:
  explicit SimpleDialog(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef title;
  ViewList children;
  DialogSurfaceStyle style;
  EdgeInsets titlePadding = EdgeInsets::fromLTRB(24.0, 24.0, 24.0, 0.0);
  EdgeInsets contentPadding = EdgeInsets::fromLTRB(0.0, 12.0, 0.0, 16.0);
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
