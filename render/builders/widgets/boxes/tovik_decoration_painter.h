#pragma once

#include "quillon/layout/decoration.h"
#include "render/values/tovik_decoration.h"

namespace tovik::render {

// A document's decoration as the toolkit paints it: resolved against the box's size and reading
// direction at every paint, so gradients, direction-aware borders and dashes land in the box.
class TovikDecorationPainter : public quillon::Decoration {
 public:
  explicit TovikDecorationPainter(TovikDecoration decoration, TovikImageResolver images = {})
      : decoration_(std::move(decoration)), images_(std::move(images)) {}
  const TovikDecoration& decoration() const { return decoration_; }

  quillon::EdgeInsets padding(quillon::TextDirection direction) const override;
  void paint(quillon::Canvas& canvas, const quillon::Rect& rect,
             quillon::TextDirection direction) const override;
  quillon::Path clipPath(const quillon::Rect& rect, quillon::TextDirection direction) const override;
  bool hitTest(quillon::Size size, quillon::Offset position, quillon::TextDirection direction) const override;
  bool equals(const quillon::Decoration& other) const override;

 private:
  // The box decoration for the outline, clip and hit test.
  quillon::BoxDecoration shape(quillon::Size size, quillon::TextDirection direction) const;
  TovikDecoration decoration_;
  TovikImageResolver images_;
};

}  // namespace tovik::render
