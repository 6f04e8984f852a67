#pragma once

#include <functional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// One iOS-style dialog button. Without `onPressed` it is disabled and drawn greyed.
class CupertinoDialogAction : public StatelessView {
 public:
  explicit CupertinoDialogAction(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::function<void()> onPressed;
  bool isDefaultAction = false;
  bool isDestructiveAction = false;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kMinHeight = 44.0;
};

// An iOS-style alert: a title and a message on a rounded translucent panel, with its actions
// side by side when there are two at most and stacked otherwise.
class CupertinoAlertDialog : public StatelessView {
 public:
  explicit CupertinoAlertDialog(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef title, content;
  ViewList actions;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kWidth = 270.0;
  static constexpr double kRadius = 14.0;
};

// The colours both iOS-style alert and action sheet buttons use (light appearance only).
namespace cupertino_alert_colors {
inline constexpr Color systemBlue{0xFF007AFF};
inline constexpr Color destructiveRed{0xFFFF3B30};
inline constexpr Color inactiveGray{0xFF999999};
inline constexpr Color panel{0xCCF2F2F2};
inline constexpr Color separator{0x4D3C3C43};
}  // namespace cupertino_alert_colors

}  // namespace quillon
