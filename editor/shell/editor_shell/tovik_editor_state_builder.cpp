/*
 * Wraps an element's child in a host view that owns an editor state controller and offers it to
 * the views below. The builder turns the document's parameters into the host's fields; the host's
 * state creates the controller once and keeps it across rebuilds. Key presses and action intents
 * from below both end in that controller, and folders it opens are reported back through the
 * document's callback.
 */
#include "editor/shell/editor_shell/tovik_editor_state_builder.h"

#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/shell/editor_shell/editor_state_key_bindings.h"
#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/layout_views.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/actions/tovik_actions.h"

namespace tovik::editor {
namespace editor_state_builder {

// Owns the element's controller for as long as its view lives.
class EditorStateHost : public quillon::StatefulView {
 public:
  EditorStateHost(EditorStateController::FolderPicker pickDirectory,
                  std::shared_ptr<AnalysisNotifier> analysis, EditorProjectState& projectState,
                  std::function<void(const std::string&)> onOpenFolder, std::vector<EditorStateKeyBinding> keys,
                  quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        pickDirectory(std::move(pickDirectory)),
        analysis(std::move(analysis)),
        projectState(projectState),
        onOpenFolder(std::move(onOpenFolder)),
        keys(std::move(keys)),
        child(std::move(child)) {}
  EditorStateController::FolderPicker pickDirectory;
  std::shared_ptr<AnalysisNotifier> analysis;
  // Held by reference, and the controller's root setter keeps its address, so the project state
  // must outlive both.
  EditorProjectState& projectState;
  // The document's "onOpenFolder", called with "path".
  std::function<void(const std::string&)> onOpenFolder;
  std::vector<EditorStateKeyBinding> keys;
  // May be null; the state then builds an empty box in its place.
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

// What a bound key runs; the controller may have gone by the time a key arrives.
std::function<void()> editorStateKeyCommand(const std::string& command,
                                            std::weak_ptr<EditorStateController> controller) {
  // The commands capture a weak pointer, so a binding still held somewhere doesn't keep the
  // controller alive. Once it is gone the lock fails and the key does nothing.
  if (command == "closeTab") {
    return [controller] {
      if (auto live = controller.lock()) live->closeCurrentTab();
    };
  }
  if (command == "openFolder") {
    return [controller] {
      if (auto live = controller.lock()) (void)live->openFolder();
    };
  }
  // Showing and hiding the chat is the studio shell's; here the key is only taken.
  return [] {};
}

// Takes the action intents raised below it: "editor:" ones go to its controller, the rest on up.
class EditorStateHostState : public quillon::StateOf<EditorStateHost>,
                             public render::TovikActionIntentHandler,
                             public render::TovikIntentReceiver {
 public:
  // Runs before the first build, which needs the controller for both the provider and the key
  // commands.
  void initState() override {
    EditorProjectState* state = &view().projectState;
    // The setter captures the project state itself and not this object, so it stays usable if the
    // controller is still shared after this state is disposed.
    controller_ = std::make_shared<EditorStateController>(
        view().pickDirectory, view().analysis,
        [state](const std::string& folder) { return state->setProjectRoot(folder); });
    controller_->onOpenedFolder = view().onOpenFolder;
  }
  // The controller outlives the view that configured it, so the new view's callback has to be
  // copied over; otherwise an opened folder would still be reported to the old one.
  void didUpdateView(const quillon::View&) override { controller_->onOpenedFolder = view().onOpenFolder; }
  const std::shared_ptr<EditorStateController>& controller() const { return controller_; }
  // The nearest handler takes an action: one the controller does not know ends here.
  void handleActionIntent(quillon::BuildContext&, const render::TovikActionIntent& intent) override {
    (void)controller_->handleAction(intent.action);
  }
  // Compares the exact type, so an intent class derived from the action intent is not claimed
  // here.
  bool handlesIntentKind(std::type_index kind) const override {
    return kind == std::type_index(typeid(render::TovikActionIntent));
  }
  // Unlike the handler above, this passes the controller's answer on, so the caller learns whether
  // the action was taken. Another kind of intent gives false.
  bool invokeIntent(const quillon::Intent& intent) override {
    const auto* action = intent.as<render::TovikActionIntent>();
    if (!action) return false;
    return controller_->handleAction(action->action);
  }
  // Gives up this state's share only; the controller itself goes when the last other holder lets
  // go.
  void dispose() override { controller_.reset(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    auto holder = std::make_shared<quillon::Focus>(view().child ? view().child : quillon::SizedBox::shrink());
    // The focus node lies under the shortcuts and asks for focus by itself, so keys can reach the
    // bindings before the user has clicked into the child.
    holder->autofocus = true;
    holder->debugLabel = "EditorState";
    auto keys = quillon::makeView<quillon::CallbackShortcuts>(keyBindings_(), holder);
    return quillon::makeView<EditorStateProvider>(controller_, keys);
  }

 private:
  quillon::CallbackShortcuts::Bindings keyBindings_() const {
    quillon::CallbackShortcuts::Bindings bindings;
    for (const EditorStateKeyBinding& key : view().keys)
      bindings.emplace_back(key.activator, editorStateKeyCommand(key.command, controller_));
    // Made anew at each build from the current view's keys, so a changed list replaces the old
    // bindings as a whole.
    return bindings;
  }

  std::shared_ptr<EditorStateController> controller_;
};

std::unique_ptr<quillon::State> EditorStateHost::createState() const {
  return std::make_unique<EditorStateHostState>();
}

}  // namespace editor_state_builder

quillon::ViewRef TovikEditorStateBuilder::build(const render::TovikParamsPtr& params,
                                                const quillon::ViewRef& child) const {
  using FolderCall = std::function<void(const std::string&)>;
  FolderCall onOpenFolder = params->getCallback<FolderCall>(
      "onOpenFolder", [](const language::TovikCallbackVariablePtr& callback) -> FolderCall {
        // The callback is captured by value because it runs long after this build. Opening
        // "/work/demo" calls it with a map whose "path" is "/work/demo".
        return [callback](const std::string& path) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("path"), language::TovikValue(path));
          callback->call(arguments);
        };
      });
  // The key bindings are worked out from the key map here, at build time, and handed to the host
  // as a finished list.
  return quillon::makeView<editor_state_builder::EditorStateHost>(pickDirectory_, lastAnalysis_, projectState_,
                                                                  std::move(onOpenFolder),
                                                                  editorStateKeyBindings(keymap_.get()), child,
                                                                  params->getWidgetKey());
}

}  // namespace tovik::editor
