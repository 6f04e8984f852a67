/*
 * Translates an element's parameters into the configuration of a code editor widget. build() reads
 * plain values with their fallbacks, wraps the document's callbacks as functions taking native
 * strings, and connects the editor to the project state and the studio's hooks; paramTable()
 * describes the parameters to others. The widget receives the project state as a bare pointer, so
 * that state must outlive the editors built here.
 */
#include "editor/widgets/code_editor/tovik_code_editor_builder.h"

#include <optional>
#include <string>

#include "editor/core/project/editor_project_state.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/open_documents_buffers.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

using CodeEditorTextCall = std::function<void(const std::string&)>;
using CodeEditorPlainCall = std::function<void()>;

// The document's callback called with one named argument.
CodeEditorTextCall codeEditorCallback(const render::TovikParams& params, const char* key,
                                      const char* argument) {
  // The lambdas capture the `argument` pointer, not its text, so callers must pass a string that
  // lives as long as the returned function, such as a literal.
  return params.getCallback<CodeEditorTextCall>(
      key, [argument](const language::TovikCallbackVariablePtr& callback) -> CodeEditorTextCall {
        // Each call fills a fresh map: saving "a" through onSave passes one entry, `text` with the
        // value "a".
        return [callback, argument](const std::string& value) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue(argument), language::TovikValue(value));
          callback->call(arguments);
        };
      });
}

}  // namespace

quillon::ViewRef TovikCodeEditorBuilder::build(const render::TovikParamsPtr& params,
                                               const quillon::ViewRef&) const {
  CodeEditorWidgetConfig config;
  config.fileSystem = fileSystem_;
  // A bare pointer to the object that config.fileSystem owns a share of; it is valid only while
  // such a share exists.
  config.context.fileSystem = fileSystem_.get();
  config.projectState = &projectState_;
  config.analysis = analysis_;
  config.context.registry = analysis_.registry;
  config.context.themeCatalog = analysis_.themeCatalog;
  const std::optional<std::string> file = params->get<std::optional<std::string>>("filePath");
  // An empty path counts as no file and leaves config.filePath as it was.
  if (file && !file->empty()) config.filePath = file;
  config.baseStyle = codeEditorTextStyle(params->get<double>("fontSize", 13.0),
                                         params->get<std::string>("fontFamily", std::string("monospace")));
  config.context.readOnly = params->get<bool>("readOnly", false);
  // Wrapped only when the callback exists: a lambda around an empty function would itself look
  // set, and calling it would throw std::bad_function_call.
  if (CodeEditorTextCall changed = codeEditorCallback(*params, "onChanged", "text"))
    config.context.onChanged = [changed](const std::shared_ptr<const std::string>& text, const TextChange&) { changed(*text); };
  config.context.onSave = codeEditorCallback(*params, "onSave", "text");
  config.onActiveFileChanged = codeEditorCallback(*params, "onActiveFileChanged", "path");
  config.context.onFindInFiles = params->getCallback<CodeEditorPlainCall>(
      "onFindInFiles", [](const language::TovikCallbackVariablePtr& callback) -> CodeEditorPlainCall {
        return [callback] { callback->call(std::make_shared<language::TovikMap>()); };
      });
  // The provider and the documents answer for the open project, as the studio's own code pane.
  config.context.projectRoot = [state = &projectState_] { return state->projectPath.value(); };
  config.onContentProviderReady = hooks_.setContentProvider;
  if (hooks_.attachBuffers) {
    // The hook is copied into the closure, so it does not depend on this builder staying alive.
    // The lifetime token goes on into the buffers, which may be called after the editor has gone.
    config.onDocumentsReady = [attach = hooks_.attachBuffers](OpenDocuments& open, base::LifetimeToken editorAlive) {
      attach(openDocumentsBuffers(open, std::move(editorAlive)));
    };
  }
  return std::make_shared<CodeEditorWidget>(std::move(config), params->getWidgetKey());
}

const render::TovikParamTable* TovikCodeEditorBuilder::paramTable() const {
  // Static, so it is built on the first call and the returned pointer stays valid afterwards. The
  // defaults repeat those in build() as text, so a change to one must be made in both.
  static const render::TovikParamTable table{
      "The studio's code editor.",
      {render::tovikParamSpec("filePath", "String?", std::nullopt, "The file to open first."),
       render::tovikParamSpec("fontSize", "double", "13.0", "The editor's font size."),
       render::tovikParamSpec("fontFamily", "String", "\"monospace\"", "The editor's font family."),
       render::tovikParamSpec("readOnly", "bool", "false", "Whether the editor refuses edits."),
       render::tovikParamSpec("onChanged", "Function?", std::nullopt,
                              "Called with `text` when the text changes."),
       render::tovikParamSpec("onSave", "Function?", std::nullopt, "Called with `text` after a save."),
       render::tovikParamSpec("onActiveFileChanged", "Function?", std::nullopt,
                              "Called with `path` when another file becomes active."),
       render::tovikParamSpec("onFindInFiles", "Function?", std::nullopt,
                              "Called when find in files is asked."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
