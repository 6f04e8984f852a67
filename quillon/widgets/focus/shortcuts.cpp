#include "quillon/widgets/focus/shortcuts.h"

#include "quillon/widgets/focus/actions.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

// A node that never takes focus itself and is skipped by traversal: it only hears the keys of
// the nodes below it.
ViewRef listeningFocus(ViewRef child, std::string label,
                       std::function<KeyEventResult(FocusNode&, const KeyEvent&)> onKeyEvent) {
  auto focus = std::make_shared<Focus>(std::move(child));
  focus->canRequestFocus = false;
  focus->skipTraversal = true;
  focus->debugLabel = std::move(label);
  focus->onKeyEvent = std::move(onKeyEvent);
  return focus;
}

class ShortcutsState : public StateOf<Shortcuts> {
 public:
  ViewRef build(BuildContext& context) override {
    ownScope_ = Actions::scopeOf(context);
    return listeningFocus(view().child, view().debugLabel,
                          [this](FocusNode& node, const KeyEvent& event) { return handleKey(node, event); });
  }

 private:
  KeyEventResult handleKey(FocusNode& node, const KeyEvent& event) {
    FocusManager* manager = node.manager();
    if (!manager) return KeyEventResult::ignored;
    std::optional<Intent> intent = view().shortcuts.intentFor(event, manager->keyboard());
    if (!intent) return KeyEventResult::ignored;
    FocusNode* primary = manager->primaryFocus();
    ActionScope* scope = primary && primary->actionScope ? primary->actionScope : ownScope_;
    bool found = false;
    ActionScope::maybeInvoke(scope, *intent, &found);
    return found ? KeyEventResult::handled : KeyEventResult::ignored;
  }

  ActionScope* ownScope_ = nullptr;
};

class CallbackShortcutsState : public StateOf<CallbackShortcuts> {
 public:
  ViewRef build(BuildContext&) override {
    return listeningFocus(view().child, "CallbackShortcuts", [this](FocusNode& node, const KeyEvent& event) {
      FocusManager* manager = node.manager();
      if (!manager) return KeyEventResult::ignored;
      for (const auto& [activator, callback] : view().bindings) {
        if (!activator.accepts(event, manager->keyboard())) continue;
        if (callback) callback();
        return KeyEventResult::handled;
      }
      return KeyEventResult::ignored;
    });
  }
};

}  // namespace

std::unique_ptr<State> Shortcuts::createState() const { return std::make_unique<ShortcutsState>(); }
std::unique_ptr<State> CallbackShortcuts::createState() const {
  return std::make_unique<CallbackShortcutsState>();
}

}  // namespace quillon
