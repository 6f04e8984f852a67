#pragma once

#include "quillon/views/stateless_view.h"

namespace quillon {

// Puts a key on a subtree that has none of its own.
class KeyedSubtree : public StatelessView {
 public:
  KeyedSubtree(ViewRef child, KeyRef key) : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  ViewRef build(BuildContext&) const override { return child; }
};

}  // namespace quillon
