/*
 * Asks for a new chat title or for consent to delete a chat, each in an alert dialog. The buttons
 * pop the dialog with a value wrapped in std::any, and the continuation of showDialog unwraps it.
 * A value of another type, or none, counts as a refusal, so the type popped and the type cast to
 * must stay the same in each pair.
 */
#include "agent_chat/sections/session_dialogs.h"

#include <any>
#include <memory>

#include "base/text/whitespace.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/dialog.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

// The key is a fixed name, so a button can be found whatever language its label is in.
std::shared_ptr<quillon::TextButton> dialogButton(const std::string& label, const std::string& key,
                                                  std::function<void()> onPressed) {
  auto button = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(label),
                                                      quillon::makeValueKey(key));
  button->onPressed = std::move(onPressed);
  return button;
}

}  // namespace

// The controller is shared by the builder, the done handler and the continuation, so it outlives
// this call. The caller's title is its starting text.
base::Future<std::optional<std::string>> askSessionTitle(
    const quillon::Element& context, const std::string& title,
    std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  // The field's text lives as long as the dialog does.
  auto text = std::make_shared<quillon::TextEditingController>(title);
  return quillon::showDialog(
             context,
             [text, texts](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
               // The handlers run after the builder has returned, so they keep a pointer to the
               // dialog's own element and pop through that rather than through the caller's
               // context.
               const quillon::Element* at = &dialogContext;
               auto done = [at, text] {
                 // The explicit std::string fixes the type held in the any; the cast in the
                 // continuation matches that exact type and would reject a string view.
                 quillon::Navigator::pop(*at, std::string(base::trim(text->text())));
               };
               auto field = std::make_shared<quillon::TextField>(
                   quillon::makeValueKey(std::string("chat.rename.field")));
               field->controller = text;
               field->autofocus = true;
               field->onEditingComplete = [] {};
               // Enter takes the same path as the rename button.
               field->onSubmitted = [done](const std::string&) { done(); };
               quillon::InputDecoration decoration;
               decoration.hintText = texts->chatName();
               field->decoration = decoration;
               auto dialog = std::make_shared<quillon::AlertDialog>();
               dialog->title = quillon::makeView<quillon::Text>(texts->chatRenameTitle());
               dialog->content = field;
               // Cancel pops an empty any, which the continuation tells apart from a typed title
               // by its type.
               dialog->actions = {dialogButton(texts->cancel(), "chat.rename.cancel",
                                               [at] { quillon::Navigator::pop(*at, std::any()); }),
                                  dialogButton(texts->rename(), "chat.rename.ok", done)};
               return dialog;
             })
      .then([text](const std::any& result) -> std::optional<std::string> {
        // The pointer form of any_cast returns null on a mismatch instead of throwing. "  Plan "
        // arrives as "Plan" and is returned, while "   " arrives as an empty string and gives
        // none, as a cancel does.
        const std::string* title = std::any_cast<std::string>(&result);
        if (!title || title->empty()) return std::nullopt;
        return *title;
      });
}

// Both buttons pop a bool, so the answer is decided by its value and not by whether a result came
// back.
base::Future<bool> confirmSessionDelete(const quillon::Element& context,
                                        std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  return quillon::showDialog(context,
                             [texts](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
                               const quillon::Element* at = &dialogContext;
                               auto dialog = std::make_shared<quillon::AlertDialog>();
                               dialog->title = quillon::makeView<quillon::Text>(texts->chatDeleteTitle());
                               dialog->content = quillon::makeView<quillon::Text>(texts->chatDeleteDetail());
                               dialog->actions = {dialogButton(texts->cancel(), "chat.delete.cancel",
                                                               [at] { quillon::Navigator::pop(*at, false); }),
                                                  dialogButton(texts->deleteLabel(), "chat.delete.ok",
                                                               [at] { quillon::Navigator::pop(*at, true); })};
                               return dialog;
                             })
      .then([](const std::any& result) {
        // A dialog closed without a bool result gives null here, which reads as a no.
        const bool* chosen = std::any_cast<bool>(&result);
        return chosen != nullptr && *chosen;
      });
}

}  // namespace tovik::agent_chat
