/*
 * Holds a focus node for the wrapped dialog and pops the route when Escape reaches that node. The
 * state creates the node, asks for focus once the first frame is done, and lends the node to the
 * Focus view made in build. Its lifetime token ties the delayed request to the state, so dispose
 * can cancel it.
 */
#include "agent_chat/sections/escape_closes_dialog.h"

#include <any>

#include "base/async/lifetime.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/binding.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::agent_chat {
namespace {

class EscapeClosesDialogState : public quillon::StateOf<EscapeClosesDialog> {
 public:
  void initState() override {
    focus_ = std::make_unique<quillon::FocusNode>(view().focusLabel);
    // After the first frame: the node is attached to the dialog's place in the tree by then.
    if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
        // The token is tested first because the callback may run after dispose, when focus_ must
        // not be touched.
        if (alive.alive() && focus_) focus_->requestFocus();
      });
  }
  void dispose() override {
    alive_.end();
    focus_.reset();
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    auto focus = std::make_shared<quillon::Focus>(view().dialog);
    // The view gets a raw pointer; the state keeps ownership until dispose.
    focus->focusNode = focus_.get();
    focus->autofocus = true;
    focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
      // Pressing Escape closes the dialog, and its later release is ignored.
      if (event.kind == quillon::KeyEventKind::up || event.logicalKey != quillon::keys::escape)
        return quillon::KeyEventResult::ignored;
      if (mounted()) quillon::Navigator::pop(context(), std::any());
      return quillon::KeyEventResult::handled;
    };
    return focus;
  }

 private:
  std::unique_ptr<quillon::FocusNode> focus_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> EscapeClosesDialog::createState() const {
  return std::make_unique<EscapeClosesDialogState>();
}

}  // namespace tovik::agent_chat
