/*
 * Chooses the corner radii by kind: stadium and circle ignore borderRadius for a huge radius, the
 * other kinds use it unchanged.
 */
#include "quillon/theme/button_shape.h"

namespace quillon {

BorderRadius ButtonShape::effectiveRadius() const {
  switch (kind) {
    case ButtonShapeKind::stadium:
    case ButtonShapeKind::circle:
      return BorderRadius::circular(1e6);
    case ButtonShapeKind::roundedRectangle:
    case ButtonShapeKind::beveled:
    case ButtonShapeKind::continuous:
      break;
  }
  return borderRadius;
}

}  // namespace quillon
