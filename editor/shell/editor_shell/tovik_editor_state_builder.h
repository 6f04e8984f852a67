#pragma once

#include <memory>

#include "editor/core/editor_state/editor_state_controller.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;
class KeymapController;

// "EditorState": gives the views below it an editor state controller of their own (the code
// editor installs its operations there) and answers the "editor:" actions sent from below;
// other actions go on up the view tree. It binds the key map's keys for closing the tab and
// opening a folder, read at each build, and takes the keyboard focus when first shown so that
// they work without a click.
class TovikEditorStateBuilder : public render::TovikWidgetBuilder {
 public:
  TovikEditorStateBuilder(EditorProjectState& projectState, std::shared_ptr<AnalysisNotifier> lastAnalysis,
                          EditorStateController::FolderPicker pickDirectory = nullptr,
                          std::shared_ptr<const KeymapController> keymap = nullptr)
      : TovikWidgetBuilder("EditorState"),
        projectState_(projectState),
        lastAnalysis_(std::move(lastAnalysis)),
        pickDirectory_(std::move(pickDirectory)),
        keymap_(std::move(keymap)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;

 private:
  EditorProjectState& projectState_;
  std::shared_ptr<AnalysisNotifier> lastAnalysis_;
  EditorStateController::FolderPicker pickDirectory_;
  std::shared_ptr<const KeymapController> keymap_;
};

}  // namespace tovik::editor
