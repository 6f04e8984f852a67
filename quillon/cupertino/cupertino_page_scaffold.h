#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The iOS-style page: an optional navigation bar over the content.
class CupertinoPageScaffold : public StatelessView {
 public:
  explicit CupertinoPageScaffold(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // Only an iOS-style navigation bar is shown; any other view is left out.
  ViewRef navigationBar;
  std::optional<Color> backgroundColor;
  // Whether the content makes room for the keyboard.
  bool resizeToAvoidBottomInset = true;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
