#pragma once

#include "quillon/views/stateless_view.h"

namespace quillon {

// Shows or hides its child. A hidden child can keep its state (laid out offstage), and also its
// size (laid out in place, not painted), and then also take pointer events.
class Visibility : public StatelessView {
 public:
  explicit Visibility(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // What stands in for a child that is hidden without keeping its state or size.
  ViewRef replacement;
  bool visible = true;
  bool maintainState = false;
  bool maintainAnimation = false;
  bool maintainSize = false;
  bool maintainSemantics = false;
  bool maintainInteractivity = false;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
