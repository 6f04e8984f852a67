#pragma once

#include "quillon/rendering/render_box.h"

namespace quillon {

enum class PointerBlocking { ignore, absorb };

// When active, its subtree takes no pointer events: `ignore` lets them pass to what lies behind,
// `absorb` stops them here.
class RenderIgnorePointer : public RenderProxyBox {
 public:
  bool active = true;
  PointerBlocking blocking = PointerBlocking::ignore;
  bool hitTest(HitTestResult& result, Offset position) override;
  std::string debugName() const override { return "RenderIgnorePointer"; }
};

}  // namespace quillon
