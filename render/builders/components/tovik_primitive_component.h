#pragma once

// The base of the drawing leaves (`*Line`, `*Rect`, `*Circle`, `*Arc`, `*Polygon`, `*Points`,
// `*Path`): each paint re-reads the element's parameters, draws the fill and then the stroke.

#include <string>

#include "render/builders/components/tovik_coord_space.h"
#include "render/builders/components/tovik_paint_props.h"
#include "render/builders/components/tovik_stroke_trim.h"
#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace quillon {
class Canvas;
}

namespace tovik::render {

// A width or height of 0 or below takes the constraints' maximum (100 when unbounded); the
// result is kept within the constraints.
quillon::Size adaptivePrimitiveSize(const quillon::BoxConstraints& constraints, double width, double height);

class TovikPrimitiveComponent : public TovikLeafComponent, public TovikLayoutMixin, public TovikPaintingMixin {
 public:
  explicit TovikPrimitiveComponent(TovikParamsPtr params) : params_(std::move(params)) {}
  const TovikParamsPtr& params() const { return params_; }
  const TovikStrokeTrim& strokeTrim() const { return trim_; }

  TovikLayoutResult layout(const quillon::BoxConstraints& constraints) override;
  void paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) final;

 protected:
  struct ShapeFrame {
    quillon::Canvas& canvas;
    const TovikPaintProps& props;
    const TovikCoordSpace& space;
    const quillon::Rect& area;
  };
  virtual TovikColorMeans colorMeans() const { return TovikColorMeans::fill; }
  virtual void paintShape(const ShapeFrame& frame) = 0;

  // The parameter as a finite number, or the default.
  double d(const char* name, double fallback) const;
  // The whole shape at draw 1, else the trimmed outline, with the stroke paint.
  void strokePass(const ShapeFrame& frame, const quillon::Paint& stroke, const TovikStrokeTrimKey& key,
                  const TovikStrokeTrim::BuildOutline& build, const std::function<void()>& drawWhole);

 private:
  TovikParamsPtr params_;
  TovikStrokeTrim trim_;
};

}  // namespace tovik::render
