#pragma once

// The iOS-style page and its navigation bar.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikCupertinoPageScaffoldBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoPageScaffoldBuilder() : TovikMultiWidgetBuilder("CupertinoPageScaffold") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

class TovikCupertinoNavigationBarBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikCupertinoNavigationBarBuilder() : TovikMultiWidgetBuilder("CupertinoNavigationBar") {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;
};

}  // namespace tovik::render
