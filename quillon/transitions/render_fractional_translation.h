#pragma once

#include "quillon/rendering/render_box.h"

namespace quillon {

// Paints its child moved by a fraction of its own size; hit tests follow the moved child.
class RenderFractionalTranslation : public RenderProxyBox {
 public:
  explicit RenderFractionalTranslation(Offset translation = {}, std::unique_ptr<RenderBox> child = nullptr)
      : RenderProxyBox(std::move(child)), translation_(translation) {}
  void setTranslation(Offset translation);
  Offset translation() const { return translation_; }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
  std::string debugName() const override { return "RenderFractionalTranslation"; }

 private:
  Offset shift() const { return {translation_.dx * size().width, translation_.dy * size().height}; }
  Offset translation_;
};

}  // namespace quillon
