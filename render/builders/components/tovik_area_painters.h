#pragma once

// `*Colored` and `*Gradient`: fill the whole area they are given, rounded when asked.

#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

class TovikColored : public TovikSingleChildComponent, public TovikPaintingMixin {
 public:
  explicit TovikColored(TovikParamsPtr params) : params_(std::move(params)) {}
  std::string typeName() const override { return "TovikColored"; }
  void paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) override;

 private:
  TovikParamsPtr params_;
};

// `*Gradient`; the name TovikGradient is the gradient value of the value parser.
class TovikGradientComponent : public TovikSingleChildComponent, public TovikPaintingMixin {
 public:
  explicit TovikGradientComponent(TovikParamsPtr params) : params_(std::move(params)) {}
  std::string typeName() const override { return "TovikGradient"; }
  void paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) override;

 private:
  TovikParamsPtr params_;
};

}  // namespace tovik::render
