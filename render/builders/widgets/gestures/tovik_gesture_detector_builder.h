#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `GestureDetector`: taps, double taps, long presses and pans over its child.
class TovikGestureDetectorBuilder : public TovikWidgetBuilder {
 public:
  TovikGestureDetectorBuilder() : TovikWidgetBuilder("GestureDetector") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

}  // namespace tovik::render
