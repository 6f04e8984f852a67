#pragma once

#include "language/values/tovik_value.h"
#include "quillon/gestures/pointer_event.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// `Listener`: raw pointer events over its child.
class TovikListenerBuilder : public TovikWidgetBuilder {
 public:
  TovikListenerBuilder() : TovikWidgetBuilder("Listener") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

// `MouseRegion`: the mouse entering, hovering over and leaving its child, and the cursor there.
class TovikMouseRegionBuilder : public TovikWidgetBuilder {
 public:
  TovikMouseRegionBuilder() : TovikWidgetBuilder("MouseRegion") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  // x, y (global) and localX, localY, in that order.
  static language::TovikMapPtr pointerEventArgs(const quillon::PointerEvent& event);
};

// `AbsorbPointer`: its child and what lies behind take no pointer events while absorbing.
class TovikAbsorbPointerBuilder : public TovikWidgetBuilder {
 public:
  TovikAbsorbPointerBuilder() : TovikWidgetBuilder("AbsorbPointer") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

// `IgnorePointer`: its child takes no pointer events while ignoring; what lies behind does.
class TovikIgnorePointerBuilder : public TovikWidgetBuilder {
 public:
  TovikIgnorePointerBuilder() : TovikWidgetBuilder("IgnorePointer") {}
  const TovikParamTable* paramTable() const override;
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
};

}  // namespace tovik::render
