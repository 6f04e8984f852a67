#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// "PreviewPanel": the live preview of `content` in a document, with the plug-in's project,
// agent and inspection services; without the studio shell's edit session, selection and frame.
class TovikPreviewPanelBuilder : public render::TovikWidgetBuilder {
 public:
  explicit TovikPreviewPanelBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem)
      : TovikWidgetBuilder("PreviewPanel"), fileSystem_(std::move(fileSystem)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
};

}  // namespace tovik::editor
