/*
 * Builds the project's file tree inside a listenable builder on the project path, so the tree is
 * made anew for the new root when another project is opened.
 */
#include "editor/builders/tovik_file_tree_builder.h"

#include <optional>
#include <string>

#include "editor/core/project/editor_project_state.h"
#include "editor/builders/file_tree_state_reports.h"
#include "editor/shell/editor_shell/editor_state_provider.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "quillon/views/value_listenable_builder.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {

quillon::ViewRef TovikFileTreeBuilder::build(const render::TovikParamsPtr& params,
                                             const quillon::ViewRef&) const {
  using ProjectPath = std::optional<std::string>;
  // The project state lives as long as the plug-in; the listenable only borrows it.
  std::shared_ptr<quillon::ValueListenable<ProjectPath>> path(std::shared_ptr<void>(),
                                                              &projectState_.projectPath);
  // The closure below takes these locals instead of `this`, so it does not depend on the builder
  // object.
  auto fileSystem = fileSystem_;
  EditorProjectState* state = &projectState_;
  return quillon::makeView<quillon::ValueListenableBuilder<ProjectPath>>(
      path,
      [fileSystem, state](quillon::BuildContext& context, const ProjectPath& root) -> quillon::ViewRef {
        // An empty path counts as no project, the same as an unset one.
        auto tree = std::make_shared<FileTreeWidget>(root && !root->empty() ? root : std::nullopt, fileSystem, *state);
        // Connected on every rebuild, because each run of this closure makes a new tree widget.
        reportFileTreeToEditorState(*tree, EditorStateProvider::of(context));
        return tree;
      },
      params->getWidgetKey());
}

}  // namespace tovik::editor
