#pragma once

// The material-style bars at the top and bottom of a page, and the drawer at its side.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikAppBarBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikAppBarBuilder() : TovikMultiWidgetBuilder("AppBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikBottomAppBarBuilder : public TovikWidgetBuilder {
 public:
  TovikBottomAppBarBuilder() : TovikWidgetBuilder("BottomAppBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikDrawerBuilder : public TovikWidgetBuilder {
 public:
  TovikDrawerBuilder() : TovikWidgetBuilder("Drawer") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikSafeAreaBuilder : public TovikWidgetBuilder {
 public:
  TovikSafeAreaBuilder() : TovikWidgetBuilder("SafeArea") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
