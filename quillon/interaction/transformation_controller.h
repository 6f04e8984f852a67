#pragma once

#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/matrix4.h"

namespace quillon {

// The transform an InteractiveViewer shows its child with: setting it moves the view, and the
// viewer's pans and pinches write it. The viewer only ever writes a translation followed by a
// uniform scale.
class TransformationController : public ValueNotifier<Matrix4> {
 public:
  TransformationController() : ValueNotifier<Matrix4>(Matrix4::identity()) {}

  [[nodiscard]] double scale() const { return value().at(0, 0); }
  [[nodiscard]] Offset translation() const { return {value().at(0, 3), value().at(1, 3)}; }
};

}  // namespace quillon
