/*
 * Decides whether opening a project needs the user's word on its folder, and asks for it in a
 * modal dialog. trustActionForOpenProject only gives the decision and stores nothing; acting on it
 * is left to the caller. askForWorkspaceTrust shows the dialog and records the folder when the
 * answer is yes.
 */
#include "editor/widgets/project/workspace_trust.h"

#include <any>

#include "agents/coding_agent/folder_trust_answers.h"
#include "base/files/file_system.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/dialog.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// A folder that cannot be listed counts as not empty, so an unreadable or missing one leads to the
// question and not to a silent grant.
bool folderIsEmpty(const std::string& path) {
  try {
    return base::listDirectory(path).empty();
  } catch (...) {
    return false;
  }
}

using TrustTexts = std::shared_ptr<const editor_ui::EditorLocalizations>;

// Both buttons pop through the dialog's own context, with false or true as the result that
// askForWorkspaceTrust reads.
quillon::ViewRef trustDialog(quillon::BuildContext& context, const std::string& path,
                             const TrustTexts& texts) {
  const quillon::Element* at = &context;
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::TextStyle mono;
  mono.fontFamily = "monospace";
  mono.fontSize = 12;
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  column.spacing = 12;
  auto dialog = std::make_shared<quillon::AlertDialog>(quillon::makeValueKey(std::string("workspaceTrust")));
  dialog->style.backgroundColor = quillon::Color(colors.backgroundElevated);
  dialog->title = quillon::makeView<quillon::Text>(texts->trustTitle());
  dialog->content = quillon::makeView<quillon::Column>(
      quillon::ViewList{std::make_shared<quillon::SelectableText>(path, mono),
                        quillon::makeView<quillon::Text>(texts->trustWarning())},
      column);
  auto notNow =
      std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts->trustNotNow()),
                                            quillon::makeValueKey(std::string("workspaceTrust.notNow")));
  notNow->onPressed = [at] { quillon::Navigator::pop(*at, false); };
  auto allow =
      std::make_shared<quillon::FilledButton>(quillon::makeView<quillon::Text>(texts->trustAllow()),
                                              quillon::makeValueKey(std::string("workspaceTrust.allow")));
  allow->onPressed = [at] { quillon::Navigator::pop(*at, true); };
  dialog->actions = {notNow, allow};
  return dialog;
}

}  // namespace

// An answer already kept wins over everything else. Otherwise an empty folder is granted without a
// question, and one with content is asked about.
WorkspaceTrustAction trustActionForOpenProject(const std::string& path) {
  const bool trusted = agents::folderTrustAnswered(path);
  const bool empty = folderIsEmpty(path);
  if (trusted) return WorkspaceTrustAction::nothing;
  return empty ? WorkspaceTrustAction::grant : WorkspaceTrustAction::ask;
}

base::Future<bool> askForWorkspaceTrust(const quillon::Element& context, const std::string& path) {
  const TrustTexts texts = editor_ui::editorLocalizationsOrEnglish(const_cast<quillon::Element&>(context));
  quillon::DialogOptions options;
  // A click beside the dialog must not count as an answer, so one of the buttons has to be chosen.
  options.barrierDismissible = quillon::BarrierDismissible::no;
  // Over the page of the panel that asks, so that pictures of the window and its key list hold it.
  options.useRootNavigator = false;
  return quillon::showDialog(
             context,
             [path, texts](quillon::BuildContext& dialogContext) {
               return trustDialog(dialogContext, path, texts);
             },
             options)
      .then([path](const std::any& result) {
        // A result without a bool is taken as a no. Only an explicit yes is stored, and before the
        // caller hears of it; a no leaves nothing behind here, so the question can come again.
        const bool* answer = std::any_cast<bool>(&result);
        if (!answer || !*answer) return false;
        agents::keepFolderTrust(path);
        return true;
      });
}

}  // namespace tovik::editor
