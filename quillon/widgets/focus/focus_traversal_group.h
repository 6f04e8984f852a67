#pragma once

#include <optional>

#include "quillon/focus/focus_node.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Keeps the focusable views below it together in traversal: focus visits all of them, in the
// group's own policy order, before it moves on to what follows the group.
class FocusTraversalGroup : public StatefulView {
 public:
  explicit FocusTraversalGroup(ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  TraversalPolicy policy = TraversalPolicy::readingOrder;
  bool descendantsAreFocusable = true;
  bool descendantsAreTraversable = true;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
