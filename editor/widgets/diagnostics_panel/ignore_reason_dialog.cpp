/*
 * Shows the reason dialog and rebuilds it whenever the text controller reports a change, so that
 * the confirm button follows the field. Confirm and the field's own submit share one trimming
 * check that refuses blank text. The no-reason button pops an empty reason and Cancel pops no
 * decision, so the caller must tell them apart by whether a decision came back.
 */
#include "editor/widgets/diagnostics_panel/ignore_reason_dialog.h"

#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/dialog.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

class IgnoreReasonDialogState : public quillon::StateOf<IgnoreReasonDialog> {
 public:
  void initState() override {
    // Created once here and not in build, so the typed text survives the rebuilds that typing
    // causes.
    reason_ = std::make_shared<quillon::TextEditingController>();
    listening_ = reason_->addListener([this] { setState([] {}); });
  }
  // The listener captures this, so it is released before the state goes away.
  void dispose() override { listening_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto* theme = project::TovikEditorTheme::maybeOf(context);
    const project::TovikColors colors = theme ? theme->colors : project::TovikColors::dark;
    const IgnoreReasonDialogTexts& t = view().texts;
    auto field = std::make_shared<quillon::TextField>();
    field->controller = reason_;
    field->autofocus = true;
    quillon::InputDecoration decoration;
    decoration.hintText = t.hint;
    field->decoration = decoration;
    field->onSubmitted = [this](const std::string&) { submit_(); };
    auto dialog = std::make_shared<quillon::AlertDialog>();
    dialog->title = quillon::makeView<quillon::Text>(t.title);
    dialog->content = field;
    auto cancel = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(t.cancel));
    cancel->onPressed = [this] { quillon::Navigator::pop(this->context()); };
    quillon::TextStyle errorStyle;
    errorStyle.color = quillon::Color(colors.error);
    auto noReason = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(t.noReason, errorStyle));
    noReason->onPressed = [this] { quillon::Navigator::pop(this->context(), IgnoreDecision{""}); };
    auto confirm = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(t.confirm));
    // The handler stays unset while the text is blank.
    if (ignoreReasonToSubmit(reason_->text())) confirm->onPressed = [this] { submit_(); };
    dialog->actions = {cancel, noReason, confirm};
    return dialog;
  }

 private:
  void submit_() {
    // The field can be submitted without the confirm button, so blank text is refused here too and
    // the dialog stays open.
    if (auto reason = ignoreReasonToSubmit(reason_->text())) quillon::Navigator::pop(context(), IgnoreDecision{*reason});
  }

  std::shared_ptr<quillon::TextEditingController> reason_;
  quillon::ListenerHandle listening_;
};

}  // namespace

IgnoreReasonDialogTexts ignoreReasonDialogTexts(const editor_ui::EditorLocalizations& texts) {
  // Filled by position as title, hint, confirm, cancel, noReason. All are strings, so a swapped
  // pair would still compile.
  return {texts.diagnosticsIgnoreReasonTitle(), texts.diagnosticsIgnoreReasonHint(),
          texts.diagnosticsIgnore(), texts.cancel(), texts.diagnosticsNoReason()};
}

std::optional<std::string> ignoreReasonToSubmit(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  // A first character was found, so a last one exists: for "  a b \n" they are at 2 and 4, giving
  // length 3 and "a b".
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::unique_ptr<quillon::State> IgnoreReasonDialog::createState() const {
  return std::make_unique<IgnoreReasonDialogState>();
}

}  // namespace tovik::editor
