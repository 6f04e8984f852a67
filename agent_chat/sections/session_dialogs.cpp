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

std::shared_ptr<quillon::TextButton> dialogButton(const std::string& label, const std::string& key,
                                                  std::function<void()> onPressed) {
  auto button = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(label),
                                                      quillon::makeValueKey(key));
  button->onPressed = std::move(onPressed);
  return button;
}

}  // namespace

base::Future<std::optional<std::string>> askSessionTitle(const quillon::Element& context,
                                                         const std::string& title, bool russian) {
  // The field's text lives as long as the dialog does.
  auto text = std::make_shared<quillon::TextEditingController>(title);
  return quillon::showDialog(
             context,
             [text, russian](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
               const quillon::Element* at = &dialogContext;
               auto done = [at, text] {
                 quillon::Navigator::pop(*at, std::string(base::trim(text->text())));
               };
               auto field = std::make_shared<quillon::TextField>(
                   quillon::makeValueKey(std::string("chat.rename.field")));
               field->controller = text;
               field->autofocus = true;
               field->onEditingComplete = [] {};
               field->onSubmitted = [done](const std::string&) { done(); };
               quillon::InputDecoration decoration;
               decoration.hintText = russian ? "Название чата" : "Chat name";
               field->decoration = decoration;
               auto dialog = std::make_shared<quillon::AlertDialog>();
               dialog->title =
                   quillon::makeView<quillon::Text>(russian ? "Переименовать чат" : "Rename chat");
               dialog->content = field;
               dialog->actions = {dialogButton(russian ? "Отмена" : "Cancel", "chat.rename.cancel",
                                               [at] { quillon::Navigator::pop(*at, std::any()); }),
                                  dialogButton(russian ? "Переименовать" : "Rename", "chat.rename.ok", done)};
               return dialog;
             })
      .then([text](const std::any& result) -> std::optional<std::string> {
        const std::string* title = std::any_cast<std::string>(&result);
        if (!title || title->empty()) return std::nullopt;
        return *title;
      });
}

base::Future<bool> confirmSessionDelete(const quillon::Element& context, bool russian) {
  return quillon::showDialog(
             context,
             [russian](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
               const quillon::Element* at = &dialogContext;
               auto dialog = std::make_shared<quillon::AlertDialog>();
               dialog->title = quillon::makeView<quillon::Text>(russian ? "Удалить чат?" : "Delete chat?");
               dialog->content = quillon::makeView<quillon::Text>(
                   russian ? "Сессия будет удалена из списка. Транскрипт Claude останется на диске."
                           : "The session will be removed from the list. The Claude transcript file "
                             "on disk is kept.");
               dialog->actions = {dialogButton(russian ? "Отмена" : "Cancel", "chat.delete.cancel",
                                               [at] { quillon::Navigator::pop(*at, false); }),
                                  dialogButton(russian ? "Удалить" : "Delete", "chat.delete.ok",
                                               [at] { quillon::Navigator::pop(*at, true); })};
               return dialog;
             })
      .then([](const std::any& result) {
        const bool* chosen = std::any_cast<bool>(&result);
        return chosen != nullptr && *chosen;
      });
}

}  // namespace tovik::agent_chat
