#pragma once

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// "StatusBar": the studio's status bar with the file, caret and problem counts the document
// hands in, the product word and the running build's version.
class TovikStatusBarBuilder : public render::TovikWidgetBuilder {
 public:
  TovikStatusBarBuilder() : TovikWidgetBuilder("StatusBar") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;
};

}  // namespace tovik::editor
