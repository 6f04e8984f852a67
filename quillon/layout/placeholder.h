#pragma once

#include "quillon/foundation/color.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A box with a cross through it that stands for a view still to come. It fills its space, and
// takes the fallback size where the space is unbounded.
class Placeholder : public StatelessView {
 public:
  explicit Placeholder(ViewRef child = nullptr, KeyRef key = nullptr)
      : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  Color color = Color(0xFF455A64);
  double strokeWidth = 2.0;
  double fallbackWidth = 400.0;
  double fallbackHeight = 400.0;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
