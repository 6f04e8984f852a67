/*
 * Paints a child into a layer of its own and then draws a gradient over it, so the blend mode acts
 * on the child's pixels and not on what was painted beneath. The view passes its callback and mode
 * on at creation and at each update, and the gradient is made anew in each paint.
 */
#include "quillon/effects/shader_mask.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object_kind.h"

namespace quillon {
namespace {

class RenderShaderMask : public RenderProxyBox, public RenderObjectKindSource {
 public:
  void set(ShaderMask::ShaderCallback callback, BlendMode mode) {
    callback_ = std::move(callback);
    mode_ = mode;
    markNeedsPaint();
  }
  void paint(PaintingContext& context, Offset offset) override {
    if (!child()) return;
    const Rect bounds = Rect::fromOffsetSize(offset, size());
    Canvas& canvas = context.canvas();
    canvas.saveLayer(bounds, Paint{});
    RenderProxyBox::paint(context, offset);
    // Calling an empty std::function would throw; without a callback the child shows unmasked.
    if (callback_) {
      Paint mask;
      // The callback gets bounds at the origin, and the translate below moves the drawing to
      // match: a 100 by 40 box painted at (30, 10) still sees (0, 0, 100, 40).
      mask.shader = callback_(Rect::fromOffsetSize({}, size()));
      mask.blendMode = mode_;
      canvas.save();
      canvas.translate(offset.dx, offset.dy);
      canvas.drawRect(Rect::fromOffsetSize({}, size()), mask);
      canvas.restore();
    }
    canvas.restore();
  }
  std::string debugName() const override { return "RenderShaderMask"; }
  RenderObjectKind renderObjectKind() const override { return RenderObjectKind::shaderMask; }

 private:
  ShaderMask::ShaderCallback callback_;
  BlendMode mode_ = BlendMode::modulate;
};

}  // namespace

std::unique_ptr<RenderObject> ShaderMask::createRenderObject(BuildContext& context) const {
  auto r = std::make_unique<RenderShaderMask>();
  updateRenderObject(context, *r);
  return r;
}
void ShaderMask::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderShaderMask&>(r).set(shaderCallback, blendMode);
}

}  // namespace quillon
