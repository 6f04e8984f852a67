#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/painting/box_fit.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_stack.h"

namespace quillon {

// Paints its child through a matrix applied about an origin and an alignment point; hit tests follow.
class RenderTransform : public RenderProxyBox {
 public:
  explicit RenderTransform(Matrix4 transform = {}, std::optional<Offset> origin = {},
                           std::optional<Alignment> alignment = {}, std::unique_ptr<RenderBox> child = nullptr);
  void setTransform(const Matrix4& m);
  void setOrigin(std::optional<Offset> o);
  void setAlignment(std::optional<Alignment> a);
  // The matrix as applied, including origin and alignment.
  Matrix4 effectiveTransform() const;
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
  std::string debugName() const override { return "RenderTransform"; }

 private:
  Matrix4 transform_;
  std::optional<Offset> origin_;
  std::optional<Alignment> alignment_;
};

// Scales and positions its child (laid out at its own size) to fit itself.
class RenderFittedBox : public RenderProxyBox {
 public:
  explicit RenderFittedBox(BoxFit fit = BoxFit::contain, Alignment alignment = Alignment::center(),
                           Clip clip = Clip::none, std::unique_ptr<RenderBox> child = nullptr);
  void setFit(BoxFit f);
  void setAlignment(Alignment a);
  Matrix4 childTransform() const;
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;
  std::string debugName() const override { return "RenderFittedBox"; }

 protected:
  void performLayout() override;

 private:
  BoxFit fit_;
  Alignment alignment_;
  Clip clip_;
};

}  // namespace quillon
