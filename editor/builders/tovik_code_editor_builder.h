#pragma once

#include <memory>

#include "editor/widgets/code_editor/analysis_providers.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;

// "CodeEditor": the studio's code editor in a document, opening `filePath` first; its changes,
// saves, tab switches and find-in-files requests reach the document's callbacks. It steers the
// code editor operations of the nearest `EditorState`, and gives agents nothing of its own.
class TovikCodeEditorBuilder : public render::TovikWidgetBuilder {
 public:
  // The providers are asked at each analysis, never at registration.
  TovikCodeEditorBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState,
                         AnalysisProviders analysis)
      : TovikWidgetBuilder("CodeEditor"),
        fileSystem_(std::move(fileSystem)),
        projectState_(projectState),
        analysis_(std::move(analysis)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  EditorProjectState& projectState_;
  AnalysisProviders analysis_;
};

}  // namespace tovik::editor
