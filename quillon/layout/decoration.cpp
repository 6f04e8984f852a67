/*
 * Adapts a BoxDecoration to the Decoration interface by forwarding each call to it. The reading
 * direction is ignored throughout.
 */
#include "quillon/layout/decoration.h"

namespace quillon {

EdgeInsets borderPadding(const std::optional<Border>& border) {
  if (!border) return {};
  // A side with style none takes no room whatever its width: a left side of style none and width
  // 4, with the others solid and 2 wide, gives 0, 2, 2, 2.
  auto width = [](const BorderSide& side) { return side.style == BorderStyle::none ? 0.0 : side.width; };
  return EdgeInsets::fromLTRB(width(border->left), width(border->top), width(border->right),
                              width(border->bottom));
}

EdgeInsets BoxDecorationPainter::padding(TextDirection) const { return borderPadding(decoration_.border); }

void BoxDecorationPainter::paint(Canvas& canvas, const Rect& rect, TextDirection) const {
  decoration_.paint(canvas, rect);
}

Path BoxDecorationPainter::clipPath(const Rect& rect, TextDirection) const {
  return decoration_.outerPath(rect);
}

bool BoxDecorationPainter::hitTest(Size size, Offset position, TextDirection) const {
  return decoration_.hitTest(size, position);
}

bool BoxDecorationPainter::equals(const Decoration& other) const {
  // A decoration of another kind makes the cast null and so compares unequal.
  auto* box = dynamic_cast<const BoxDecorationPainter*>(&other);
  return box && box->decoration_ == decoration_;
}

}  // namespace quillon
