#pragma once

#include "quillon/foundation/matrix4.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace tovik::render {

// Whether a box with this transform to the screen shows its front: its z axis does not point away.
bool backfaceVisible(const quillon::Matrix4& transformToRoot);

// Lays out and hit tests its child unchanged, but paints it only while its front faces the viewer.
class RenderBackfaceCulled : public quillon::RenderProxyBox {
 public:
  using quillon::RenderProxyBox::RenderProxyBox;
  void paint(quillon::PaintingContext& context, quillon::Offset offset) override;
  std::string debugName() const override { return "RenderBackfaceCulled"; }
};

class BackfaceCulled : public quillon::SingleChildRenderObjectView {
 public:
  explicit BackfaceCulled(quillon::ViewRef child) : quillon::SingleChildRenderObjectView(std::move(child)) {}
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext&) const override;
};

}  // namespace tovik::render
