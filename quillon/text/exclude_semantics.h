#pragma once

#include "quillon/views/stateless_view.h"

namespace quillon {

// Marks a subtree that screen readers skip, such as a second copy of a text drawn only for its look.
class ExcludeSemantics : public StatelessView {
 public:
  explicit ExcludeSemantics(ViewRef child, bool excluding = true, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)), excluding(excluding) {}
  ViewRef child;
  bool excluding;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
