#pragma once

#include "quillon/foundation/edge_insets.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// Pads its child by the system's intrusions (status area, notches, home indicator) on the
// sides asked for, and by at least `minimum`; the child sees those paddings as used up.
class SafeArea : public StatelessView {
 public:
  explicit SafeArea(ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
  EdgeInsets minimum;
  // Pads the bottom by the view padding, even while the keyboard covers it.
  bool maintainBottomViewPadding = false;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
