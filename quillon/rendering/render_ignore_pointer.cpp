#include "quillon/rendering/render_ignore_pointer.h"

namespace quillon {

bool RenderIgnorePointer::hitTest(HitTestResult& result, Offset position) {
  if (!active) return RenderProxyBox::hitTest(result, position);
  if (blocking == PointerBlocking::ignore) return false;
  // Absorbing: the point is taken, but nobody inside hears of it.
  return size().contains(position);
}

}  // namespace quillon
