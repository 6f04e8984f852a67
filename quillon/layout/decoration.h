#pragma once

#include <memory>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/vector_path.h"

namespace quillon {

class Canvas;

// What a decorated box paints around or over its child. Kinds of decoration that must see the
// box's size or reading direction (gradients in the box, direction-aware borders, dashes) say so
// here instead of being resolved ahead of layout.
class Decoration {
 public:
  virtual ~Decoration() = default;
  // The room the decoration's border takes inside the box.
  virtual EdgeInsets padding(TextDirection direction) const = 0;
  virtual void paint(Canvas& canvas, const Rect& rect, TextDirection direction) const = 0;
  // The shape a box clips its contents to when it clips to its decoration.
  virtual Path clipPath(const Rect& rect, TextDirection direction) const = 0;
  virtual bool hitTest(Size size, Offset position, TextDirection direction) const = 0;
  virtual bool equals(const Decoration& other) const = 0;
};

using DecorationRef = std::shared_ptr<const Decoration>;

// A plain box decoration as a Decoration.
class BoxDecorationPainter : public Decoration {
 public:
  explicit BoxDecorationPainter(BoxDecoration decoration) : decoration_(std::move(decoration)) {}
  static DecorationRef of(BoxDecoration decoration) {
    return std::make_shared<BoxDecorationPainter>(std::move(decoration));
  }
  const BoxDecoration& decoration() const { return decoration_; }
  EdgeInsets padding(TextDirection direction) const override;
  void paint(Canvas& canvas, const Rect& rect, TextDirection direction) const override;
  Path clipPath(const Rect& rect, TextDirection direction) const override;
  bool hitTest(Size size, Offset position, TextDirection direction) const override;
  bool equals(const Decoration& other) const override;

 private:
  BoxDecoration decoration_;
};

// The insets a border's sides take.
EdgeInsets borderPadding(const std::optional<Border>& border);

}  // namespace quillon
