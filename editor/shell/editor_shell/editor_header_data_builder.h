#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace quillon {
class Listenable;
}

namespace tovik::editor {

class ProjectService;

// What the header shows besides the project: the save state ("idle", "dirty", "saved" or
// "error") and the label of the last synced revision, with the notifiers that announce changes.
struct EditorHeaderSources {
  std::function<std::string()> saveState;
  std::function<std::string()> revisionLabel;
  std::vector<quillon::Listenable*> changes;
  // What announces a new revision, asked when an element starts: the cloud sync may be made
  // after the builders. None, or a null answer, leaves the revision as first read.
  std::function<quillon::Listenable*()> revisionChanges;
};

// "EditorHeaderData": publishes the open project's name, the kind and target of its selected
// build configuration, the synced revision, the save state, the studio mode and the header's
// buttons into the variables the document binds, and shows its ready child.
class EditorHeaderDataBuilder : public render::TovikMultiWidgetBuilder,
                                public render::TovikNonVisualMixin,
                                public render::TovikVariantContainerMixin {
 public:
  EditorHeaderDataBuilder(ProjectService* projectService, EditorHeaderSources sources)
      : TovikMultiWidgetBuilder("EditorHeaderData"),
        projectService_(projectService),
        sources_(std::move(sources)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;

  static constexpr const char* kOutputs[] = {"projectName", "kind",         "target",  "revision",
                                             "saveState",   "mode",         "actions", "backAction",
                                             "shareAction", "exportAction", "count"};

 private:
  ProjectService* projectService_;
  EditorHeaderSources sources_;
};

}  // namespace tovik::editor
