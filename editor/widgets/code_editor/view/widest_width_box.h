#pragma once

#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace tovik::editor {

// Lays its child out at the widest width it has been given, while its own width follows the
// width it is given now. A row narrowed by a pane's resize then keeps its layout and its kept
// picture and only moves; what lies past its edge is cut by the list's clip.
class RenderWidestWidthBox : public quillon::RenderProxyBox {
 public:
  bool sizedByParent() const override { return true; }
  std::string debugName() const override { return "RenderWidestWidthBox"; }

 protected:
  quillon::Size computeSizeForConstraints(const quillon::BoxConstraints& c) const override { return c.biggest(); }
  void performLayout() override;

 private:
  double widest_ = 0;
};

class WidestWidthBox : public quillon::SingleChildRenderObjectView {
 public:
  explicit WidestWidthBox(quillon::ViewRef child) : quillon::SingleChildRenderObjectView(std::move(child)) {}
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext&) const override;
  void updateRenderObject(quillon::BuildContext&, quillon::RenderObject&) const override {}
};

}  // namespace tovik::editor
