/*
 * Declares two leaf controls that take the same range parameters but produce different toolkit
 * views.
 */
#pragma once

// The material-style and the iOS-style slider.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The name given to the base class is the widget name this builder stands for. The child passed to
// build is ignored.
class TovikSliderBuilder : public TovikWidgetBuilder {
 public:
  TovikSliderBuilder() : TovikWidgetBuilder("Slider") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// Has no label or secondary track, unlike the material-style slider.
class TovikCupertinoSliderBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoSliderBuilder() : TovikWidgetBuilder("CupertinoSlider") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
