/*
 * Builds the view of a "FileTree" element from the element's parameters. The root, the filter and
 * the two document callbacks are read once, when `build` runs, and held by a `Builder` whose
 * closure makes the `FileTreeWidget` later, when a context is at hand. On the way back, a path
 * from the tree goes through a wrapped callback to the document as a map with one entry.
 */
#include "editor/widgets/file_tree/tovik_file_tree_builder.h"

#include <functional>
#include <optional>
#include <string>

#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/widgets/file_tree/file_tree_state_reports.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using FileTreePathCall = std::function<void(const std::string& path)>;

// The document's callback called with "path".
FileTreePathCall fileTreePathCallback(const render::TovikParams& params, const char* key) {
  return params.getCallback<FileTreePathCall>(
      key, [](const language::TovikCallbackVariablePtr& callback) -> FileTreePathCall {
        // The wrapper holds `callback` by value, so it can still be called after `build` has
        // returned. Opening `/a/b.txt` calls the document with `path` set to `/a/b.txt`, in a map
        // made anew for that call.
        return [callback](const std::string& path) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("path"), language::TovikValue(path));
          callback->call(arguments);
        };
      });
}

}  // namespace

quillon::ViewRef TovikFileTreeBuilder::build(const render::TovikParamsPtr& params,
                                             const quillon::ViewRef&) const {
  std::optional<std::string> root = params->get<std::optional<std::string>>("rootPath");
  // The widget shows its open-folder prompt for a root without a value, so an empty text has to
  // become none here; left as it is, it would count as a folder.
  if (root && root->empty()) root.reset();
  std::optional<std::string> filter = params->get<std::optional<std::string>>("filter");
  FileTreePathCall onFileSelected = fileTreePathCallback(*params, "onFileSelected");
  FileTreePathCall onDirectoryOpened = fileTreePathCallback(*params, "onDirectoryOpened");
  // Local copies for the closure below: naming the members inside it would capture the builder's
  // `this` and tie the later call to the builder's lifetime. The project state is passed on as a
  // plain pointer and has to outlive the view.
  auto fileSystem = fileSystem_;
  EditorProjectState* state = &projectState_;
  // The reports go to the nearest editor state, which only the tree's place knows.
  return quillon::makeView<quillon::Builder>(
      [=](quillon::BuildContext& context) -> quillon::ViewRef {
        auto tree = std::make_shared<FileTreeWidget>(root, fileSystem, *state);
        tree->filter = filter;
        tree->onOpenFile = onFileSelected;
        tree->onOpenFolder = onDirectoryOpened;
        // Comes after the assignments above, so the tree is handed over with the document's
        // callbacks already in place.
        reportFileTreeToEditorState(*tree, EditorStateProvider::of(context));
        return tree;
      },
      params->getWidgetKey());
}

const render::TovikParamTable* TovikFileTreeBuilder::paramTable() const {
  // Made on the first call and kept for the rest of the process, which keeps the returned pointer
  // valid.
  static const render::TovikParamTable table{
      "The file tree of a folder.",
      {render::tovikParamSpec("rootPath", "String?", std::nullopt,
                              "The folder shown at the root; none or an empty text shows the open-folder prompt."),
       render::tovikParamSpec("filter", "String?", std::nullopt, "Comma-separated file-name suffixes to list."),
       render::tovikParamSpec("onFileSelected", "Function?", std::nullopt, "Called with `path` when a file is chosen."),
       render::tovikParamSpec("onDirectoryOpened", "Function?", std::nullopt,
                              "Called with `path` when a folder is opened through the tree."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
