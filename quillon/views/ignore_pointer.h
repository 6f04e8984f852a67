#pragma once

#include "quillon/rendering/render_ignore_pointer.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Its child takes no pointer events while `ignoring`; what lies behind gets them.
class IgnorePointer : public SingleChildRenderObjectView {
 public:
  explicit IgnorePointer(ViewRef child = nullptr, bool ignoring = true, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), ignoring(ignoring) {}
  bool ignoring;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Its child takes no pointer events while `absorbing`, and neither does what lies behind.
class AbsorbPointer : public SingleChildRenderObjectView {
 public:
  explicit AbsorbPointer(ViewRef child = nullptr, bool absorbing = true, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), absorbing(absorbing) {}
  bool absorbing;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
