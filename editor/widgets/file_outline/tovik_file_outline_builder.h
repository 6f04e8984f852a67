#pragma once

#include <memory>

#include "editor/core/editor_state/editor_state_controller.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// "FileOutline": the outline of the current document, rebuilt for each new analysis result; a
// chosen entry sends the code editor below the nearest `EditorState` to its line.
class TovikFileOutlineBuilder : public render::TovikWidgetBuilder {
 public:
  explicit TovikFileOutlineBuilder(std::shared_ptr<AnalysisNotifier> analysis)
      : TovikWidgetBuilder("FileOutline"), analysis_(std::move(analysis)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<AnalysisNotifier> analysis_;
};

}  // namespace tovik::editor
