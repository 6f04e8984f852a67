#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/interaction/dismissible.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/theme/button_shape.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

enum class SnackBarBehavior { fixed, floating };

// The one text button of a snack bar.
struct SnackBarAction {
  std::string label;
  std::function<void()> onPressed;
};

// A short message along the bottom of what holds it, with an optional action and close button.
// It is drawn fully shown (there is no entrance animation). A snack bar that does not persist
// leaves by itself once its duration is over; pressing the close button or swiping it away in
// its dismiss direction also makes it leave.
class SnackBar : public StatefulView {
 public:
  explicit SnackBar(ViewRef content, KeyRef key = nullptr)
      : StatefulView(std::move(key)), content(std::move(content)) {}
  ViewRef content;
  std::optional<SnackBarAction> action;
  FrameDuration duration = std::chrono::seconds(4);
  // Absent: persists exactly when it has an action.
  std::optional<bool> persist;
  std::optional<Color> backgroundColor;
  std::optional<double> elevation;
  std::optional<EdgeInsets> padding;
  std::optional<ButtonShape> shape;
  std::optional<SnackBarBehavior> behavior;
  // Floating only: the bar's width, centred.
  std::optional<double> width;
  bool showCloseIcon = false;
  std::optional<Color> closeIconColor;
  std::optional<DismissDirection> dismissDirection;

  bool persists() const { return persist.value_or(action.has_value()); }
  std::unique_ptr<State> createState() const override;

  static constexpr double kDefaultElevation = 6.0;
};

}  // namespace quillon
