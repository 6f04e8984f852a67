/*
 * Declares four builders without fields of their own: whatever a build needs comes from the
 * params, and the result is a new view each time.
 */
#pragma once

// The two-state controls: material-style checkbox, radio and switch, and the iOS-style switch.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The only control here whose value may be absent, which stands for the tristate dash.
class TovikCheckboxBuilder : public TovikWidgetBuilder {
 public:
  TovikCheckboxBuilder() : TovikWidgetBuilder("Checkbox") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// Takes its selected state from comparing its own value with the group's, not from a bool
// attribute.
class TovikRadioBuilder : public TovikWidgetBuilder {
 public:
  TovikRadioBuilder() : TovikWidgetBuilder("Radio") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// Has separate thumb and track colours for on and off.
class TovikSwitchBuilder : public TovikWidgetBuilder {
 public:
  TovikSwitchBuilder() : TovikWidgetBuilder("Switch") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

// Shares its value and callback attributes with the material-style switch but produces a different
// toolkit view.
class TovikCupertinoSwitchBuilder : public TovikWidgetBuilder {
 public:
  TovikCupertinoSwitchBuilder() : TovikWidgetBuilder("CupertinoSwitch") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
