#pragma once

#include <functional>
#include <memory>

#include "editor/widgets/code_editor/analysis_providers.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;
class EmbeddedMcpService;
class LocalEditorFileSystem;

// "CodeEditor": the studio's code editor in a document, opening `filePath` first; its changes,
// saves, tab switches and find-in-files requests reach the document's callbacks. It steers the
// code editor operations of the nearest `EditorState`, and hands its content provider to the agent
// tool service once an agent back end exists.
class TovikCodeEditorBuilder : public render::TovikWidgetBuilder {
 public:
  // The providers are asked at each analysis, never at registration.
  TovikCodeEditorBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState,
                         AnalysisProviders analysis, std::function<EmbeddedMcpService*()> mcpService = nullptr)
      : TovikWidgetBuilder("CodeEditor"),
        fileSystem_(std::move(fileSystem)),
        projectState_(projectState),
        analysis_(std::move(analysis)),
        mcpService_(std::move(mcpService)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  EditorProjectState& projectState_;
  AnalysisProviders analysis_;
  std::function<EmbeddedMcpService*()> mcpService_;
};

}  // namespace tovik::editor
