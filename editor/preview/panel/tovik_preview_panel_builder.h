#pragma once

#include <functional>
#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class EditorProjectState;
class StudioParts;
class GuestInspectorBus;
class LocalEditorFileSystem;
class ProjectService;

// What the panel is handed of the studio's services; the getters are read at each build.
struct PreviewPanelServices {
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  EditorProjectState* projectState = nullptr;
  ProjectService* projectService = nullptr;
  std::function<StudioParts*()> studioParts;
  std::function<GuestInspectorBus*()> inspectorBus;
};

// "PreviewPanel": the live preview of `content` in a document, with the plug-in's project,
// agent and inspection services; without the studio shell's edit session, selection and frame.
class TovikPreviewPanelBuilder : public render::TovikWidgetBuilder {
 public:
  explicit TovikPreviewPanelBuilder(PreviewPanelServices services)
      : TovikWidgetBuilder("PreviewPanel"), services_(std::move(services)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  PreviewPanelServices services_;
};

}  // namespace tovik::editor
