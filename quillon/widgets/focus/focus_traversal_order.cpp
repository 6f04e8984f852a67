#include "quillon/widgets/focus/focus_traversal_order.h"

namespace quillon {

std::optional<double> FocusTraversalOrder::maybeOf(BuildContext& context) {
  const FocusTraversalOrder* order = context.dependOnInheritedViewOfExactType<FocusTraversalOrder>();
  if (!order) return std::nullopt;
  return order->order;
}

}  // namespace quillon
