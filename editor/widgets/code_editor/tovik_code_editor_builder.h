#pragma once

#include <functional>
#include <memory>

#include "editor/widgets/code_editor/analysis_providers.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorContentProvider;
class EditorProjectState;
class LocalEditorFileSystem;
struct WorktreeBuffers;

// What a code editor placed by a document hands to the studio's services; either may be empty.
struct CodeEditorElementHooks {
  // Passes the editor's content provider on to the agent tool service, when that service exists.
  std::function<void(std::shared_ptr<EditorContentProvider>)> setContentProvider;
  // Git writes the editor's open documents before, and reloads them after, each operation.
  std::function<void(WorktreeBuffers)> attachBuffers;
};

// "CodeEditor": the studio's code editor in a document, opening `filePath` first; its changes,
// saves, tab switches and find-in-files requests reach the document's callbacks. It steers the
// code editor operations of the nearest `EditorState`. It never registers itself as the agents'
// editor: it only hands them its content provider, once an agent back end exists.
class TovikCodeEditorBuilder : public render::TovikWidgetBuilder {
 public:
  // The providers are asked at each analysis, never at registration.
  TovikCodeEditorBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem, EditorProjectState& projectState,
                         AnalysisProviders analysis, CodeEditorElementHooks hooks = {})
      : TovikWidgetBuilder("CodeEditor"),
        fileSystem_(std::move(fileSystem)),
        projectState_(projectState),
        analysis_(std::move(analysis)),
        hooks_(std::move(hooks)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  EditorProjectState& projectState_;
  AnalysisProviders analysis_;
  CodeEditorElementHooks hooks_;
};

}  // namespace tovik::editor
