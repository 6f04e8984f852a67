/*
 * Declares two boxes that add drawing to RenderProxyBox: one paints a decoration on a chosen side
 * of its child, the other fills its area with a colour. Both take changes through setters that
 * schedule a repaint, and both answer hit tests for themselves, the first by asking its decoration
 * and the second by accepting any position.
 */
#pragma once

#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

enum class DecorationPosition { background, foreground };

// Paints a decoration behind or in front of its child.
class RenderDecoratedBox : public RenderProxyBox {
 public:
  explicit RenderDecoratedBox(BoxDecoration decoration = {},
                              DecorationPosition position = DecorationPosition::background,
                              std::unique_ptr<RenderBox> child = nullptr);
  void setDecoration(const BoxDecoration& d);
  void setPosition(DecorationPosition p);
  const BoxDecoration& decoration() const { return decoration_; }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset position) override { return decoration_.hitTest(size(), position); }
  std::string debugName() const override { return "RenderDecoratedBox"; }

 private:
  BoxDecoration decoration_;
  DecorationPosition position_;
};

// Fills its box with one colour, below its child.
class RenderColoredBox : public RenderProxyBox {
 public:
  explicit RenderColoredBox(Color color, std::unique_ptr<RenderBox> child = nullptr);
  void setColor(Color c);
  Color color() const { return color_; }
  void paint(PaintingContext& context, Offset offset) override;
  // Takes the hit even for a transparent colour, when paint draws no fill.
  bool hitTestSelf(Offset) override { return true; }
  std::string debugName() const override { return "RenderColoredBox"; }

 private:
  Color color_;
};

}  // namespace quillon
