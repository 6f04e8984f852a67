#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

// "BoolField": the studio's toggle; the state is the first positional value, else "value".
class BoolFieldBuilder : public render::TovikWidgetBuilder {
 public:
  BoolFieldBuilder() : TovikWidgetBuilder("BoolField") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

// "ColorField": the studio's colour swatch with its picker.
class ColorFieldBuilder : public render::TovikWidgetBuilder {
 public:
  ColorFieldBuilder() : TovikWidgetBuilder("ColorField") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

// "NumberField": the studio's numeric stepper.
class NumberFieldBuilder : public render::TovikWidgetBuilder {
 public:
  NumberFieldBuilder() : TovikWidgetBuilder("NumberField") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::product_ui
