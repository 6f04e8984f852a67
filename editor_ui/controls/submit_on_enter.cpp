/*
 * Submits on Enter for a wrapped field through a keyboard handler that is registered only while
 * focus is inside. Gaining focus calls `startCatching` and losing it calls `stopCatching`;
 * `handler_` holds the registration's id and so tells whether one is in place.
 */
#include "editor_ui/controls/submit_on_enter.h"

#include <optional>

#include "quillon/keys/key_event.h"
#include "quillon/views/binding.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor_ui {
namespace {

// The field takes Enter itself, so the key is caught before focus sees it, and only while focus
// is inside the wrapped field.
class SubmitOnEnterState : public quillon::StateOf<SubmitOnEnter> {
 public:
  // The handler captures `this`, so it must be gone before the state is, even if focus never left.
  void dispose() override { stopCatching(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    auto focus = std::make_shared<quillon::Focus>(view().child);
    // The wrapper only watches focus: it takes none itself and is no stop for Tab.
    focus->canRequestFocus = false;
    focus->skipTraversal = true;
    focus->onFocusChange = [this](bool hasFocus) {
      if (hasFocus)
        startCatching();
      else
        stopCatching();
    };
    return focus;
  }

 private:
  void startCatching() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    // A second call must not overwrite the id, or the first handler could no longer be removed.
    if (!binding || handler_) return;
    quillon::HardwareKeyboard& keyboard = binding->focusManager().keyboard();
    handler_ = keyboard.addHandler([this, &keyboard](const quillon::KeyEvent& event) {
      if (event.kind == quillon::KeyEventKind::up) return false;
      if (event.logicalKey != quillon::keys::enter && event.logicalKey != quillon::keys::numpadEnter)
        return false;
      if (keyboard.isShiftPressed() || keyboard.isControlPressed() || keyboard.isAltPressed() ||
          keyboard.isMetaPressed())
        return false;
      if (view().onSubmit) view().onSubmit();
      // Claims Enter even without an `onSubmit`, so the field gets no new line from it.
      return true;
    });
  }
  void stopCatching() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (binding && handler_) binding->focusManager().keyboard().removeHandler(*handler_);
    handler_.reset();
  }
  std::optional<int> handler_;
};

}  // namespace

std::unique_ptr<quillon::State> SubmitOnEnter::createState() const {
  return std::make_unique<SubmitOnEnterState>();
}

}  // namespace tovik::editor_ui
