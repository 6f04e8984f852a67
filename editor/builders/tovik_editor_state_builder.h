#pragma once

#include <memory>

#include "editor/shell/editor_shell/editor_state_controller.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;

// "EditorState": gives the views below it an editor state controller of their own (the code
// editor installs its operations there) and answers the "editor:" actions sent from below;
// other actions go on up the view tree.
class TovikEditorStateBuilder : public render::TovikWidgetBuilder {
 public:
  TovikEditorStateBuilder(EditorProjectState& projectState, std::shared_ptr<AnalysisNotifier> lastAnalysis,
                          EditorStateController::FolderPicker pickDirectory = nullptr)
      : TovikWidgetBuilder("EditorState"),
        projectState_(projectState),
        lastAnalysis_(std::move(lastAnalysis)),
        pickDirectory_(std::move(pickDirectory)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;

 private:
  EditorProjectState& projectState_;
  std::shared_ptr<AnalysisNotifier> lastAnalysis_;
  EditorStateController::FolderPicker pickDirectory_;
};

}  // namespace tovik::editor
