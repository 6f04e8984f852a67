#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A material-style banner: a message with an optional leading view and at least one action,
// beside the message when there is one action, below it otherwise, with a divider underneath.
class MaterialBanner : public StatelessView {
 public:
  MaterialBanner(ViewRef content, ViewList actions, KeyRef key = nullptr)
      : StatelessView(std::move(key)), content(std::move(content)), actions(std::move(actions)) {}
  ViewRef content;
  ViewList actions;
  ViewRef leading;
  std::optional<Color> backgroundColor, dividerColor, shadowColor, surfaceTintColor;
  std::optional<double> elevation;
  std::optional<EdgeInsets> padding, leadingPadding;
  bool forceActionsBelow = false;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
