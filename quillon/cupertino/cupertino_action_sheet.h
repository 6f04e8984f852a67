#pragma once

#include <functional>

#include "quillon/views/stateless_view.h"

namespace quillon {

// One iOS-style action sheet button.
class CupertinoActionSheetAction : public StatelessView {
 public:
  explicit CupertinoActionSheetAction(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::function<void()> onPressed;
  bool isDefaultAction = false;
  bool isDestructiveAction = false;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kHeight = 57.0;
};

// An iOS-style action sheet: a title and a message above stacked actions on a rounded panel,
// and the cancel button on a panel of its own below.
class CupertinoActionSheet : public StatelessView {
 public:
  explicit CupertinoActionSheet(KeyRef key = nullptr) : StatelessView(std::move(key)) {}
  ViewRef title, message, cancelButton;
  ViewList actions;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kRadius = 14.0;
  static constexpr double kMargin = 8.0;
};

}  // namespace quillon
