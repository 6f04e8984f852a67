#include "editor/widgets/code_editor/code_editor_dialog_presenter.h"

#include <any>
#include <memory>

#include "project/design/tovik_editor_theme.h"
#include "quillon/material/dialog.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/keys/key_event.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {

base::Future<std::optional<std::string>> showCodeEditorDialog(const quillon::Element& context,
                                                              CodeEditorDialog dialog) {
  auto question = std::make_shared<const CodeEditorDialog>(std::move(dialog));
  return quillon::showDialog(
             context,
             [question](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
               const auto* theme = project::TovikEditorTheme::maybeOf(dialogContext);
               const project::TovikColors colors = theme ? theme->colors : project::TovikColors::dark;
               const quillon::Element* self = &dialogContext;
               quillon::TextStyle titleStyle;
               titleStyle.fontSize = 14;
               titleStyle.color = quillon::Color(colors.textSecondary);
               quillon::TextStyle contentStyle = titleStyle;
               contentStyle.fontSize = 12;
               auto alert = std::make_shared<quillon::AlertDialog>();
               alert->style.backgroundColor = quillon::Color(colors.backgroundElevated);
               alert->title = quillon::makeView<quillon::Text>(question->title, titleStyle);
               alert->content = quillon::makeView<quillon::Text>(question->content, contentStyle);
               for (const auto& [label, answer] : question->actions) {
                 auto button = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(label));
                 button->onPressed = [self, answer = answer] { quillon::Navigator::pop(*self, answer); };
                 alert->actions.push_back(button);
               }
               // The dialog takes the keyboard from whatever had it (the code editor, mostly): a
               // scope of its own, so its node's autofocus is not held back by the editor's focus.
               auto keys = std::make_shared<quillon::Focus>(alert);
               keys->autofocus = true;
               keys->debugLabel = "code editor dialog";
               keys->onKeyEvent = [self, question](quillon::FocusNode&, const quillon::KeyEvent& event) {
                 if (event.kind == quillon::KeyEventKind::up) return quillon::KeyEventResult::ignored;
                 if (event.logicalKey == quillon::keys::escape) {
                   quillon::Navigator::pop(*self);
                   return quillon::KeyEventResult::handled;
                 }
                 const bool isReturn =
                     event.logicalKey == quillon::keys::enter || event.logicalKey == quillon::keys::numpadEnter;
                 if (isReturn && question->returnAnswer) {
                   quillon::Navigator::pop(*self, *question->returnAnswer);
                   return quillon::KeyEventResult::handled;
                 }
                 return quillon::KeyEventResult::ignored;
               };
               return quillon::makeView<quillon::FocusScope>(keys);
             })
      .then([](const std::any& result) {
        const auto* answer = std::any_cast<std::string>(&result);
        return answer ? std::optional<std::string>(*answer) : std::nullopt;
      });
}

}  // namespace tovik::editor
