/*
 * Shows either a call-to-action button or the current workspace with a popup menu, chosen anew on
 * each build by whether the controller has workspaces. Menu entries carry a string value, which is
 * a workspace id or kCreateWorkspaceEntry, and the button's selection handler tells them apart.
 * The controller, the account and the build context are borrowed by the callbacks, so they must
 * still exist when a button is pressed or an entry chosen.
 */
#include "product_ui/shell/workspace_switcher.h"

#include <any>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/workspace_controller.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/shell/borrowed_listenable.h"
#include "product_ui/widgets/letter_avatar.h"
#include "product_ui/workspaces/create_workspace_dialog.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/popup_menu.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

// The button's text and its press action both follow from `signedIn`, so they agree as of this
// build. A null account counts as signed out: the button then offers sign-in, and pressing it does
// nothing.
quillon::ViewRef callToAction(quillon::BuildContext& context, platform::WorkspaceController& workspaces,
                              platform::PlatformAuthCubit* auth) {
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  const bool signedIn = auth && auth->state().status == platform::AccountStatus::signedIn;
  // Kept as a pointer because the press needs the context later, to open the dialog over it.
  quillon::BuildContext* at = &context;
  std::function<void()> press;
  if (signedIn)
    press = [at, &workspaces, texts] { (void)promptCreateWorkspace(*at, workspaces, texts); };
  else
    press = [auth] {
      if (auth) (void)auth->signIn(false);
    };
  const std::string text = signedIn ? texts->workspacesCreateWorkspace() : texts->settingsSignIn();
  return std::make_shared<editor_ui::TovikButton>(text, press, editor_ui::TovikButtonVariant::secondary,
                                                  quillon::makeValueKey(std::string("sidebar-native-cta")));
}

quillon::ViewRef menuEntry(const project::TovikColors& colors, const platform::Workspace& workspace, bool current) {
  quillon::FlexConfig row;
  row.spacing = 8;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // Expanded gives the name the width left over, which pushes the current workspace's check mark
  // to the end of the row.
  quillon::ViewList parts = {letterAvatar(workspace.letter, colors.primary, 22),
                             quillon::makeView<quillon::Expanded>(style::label(workspace.name, 13, colors.textPrimary))};
  if (current) parts.push_back(style::label("✓", 13, colors.primary));
  return quillon::makeView<quillon::Row>(parts, row);
}

// Builds the heading, then one entry per workspace in the controller's order, then the create
// entry. Two workspaces therefore give four items.
std::vector<quillon::PopupMenuItem> menuItems(const project::TovikColors& colors,
                                              platform::WorkspaceController& workspaces,
                                              std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                              const std::string& currentId) {
  std::vector<quillon::PopupMenuItem> items;
  // The heading has an empty value and its last field is false, unlike the entries below, which
  // leave that field at its default.
  items.push_back(
      {std::any(), style::label(texts->workspacesMenuHeading(), 11, colors.textMuted, true), 32, false});
  for (const platform::Workspace& workspace : workspaces.workspaces())
    items.push_back({std::any(workspace.id), menuEntry(colors, workspace, workspace.id == currentId), 40});
  // Wrapped in std::string on purpose: std::any keeps the exact type, and a plain const char*
  // would fail the cast to std::string in onSelected, so choosing the entry would do nothing.
  items.push_back({std::any(std::string(kCreateWorkspaceEntry)),
                   style::label(texts->workspacesCreateWorkspace(), 13, colors.primary), 40});
  return items;
}

// Needs at least one workspace; workspaceSwitcher checks for that before calling.
quillon::ViewRef currentButton(quillon::BuildContext& context, platform::WorkspaceController& workspaces) {
  const project::TovikColors colors = project::TovikEditorTheme::of(context).colors;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  // With no current workspace the first one stands in. The argument of value_or is evaluated in
  // either case, so front() runs even when a current one exists, and an empty list would be
  // undefined behaviour.
  const platform::Workspace current = workspaces.current().value_or(workspaces.workspaces().front());
  quillon::FlexConfig row;
  row.spacing = 8;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  auto face = quillon::makeView<quillon::Row>(
      quillon::ViewList{letterAvatar(current.letter, colors.primary, 24),
                        quillon::makeView<quillon::Expanded>(style::label(current.name, 13, colors.textPrimary, true)),
                        style::label("▾", 12, colors.textMuted)},
      row);
  const std::string currentId = current.id;
  // The list of workspaces is read when this callback runs, but the colours, texts and checked id
  // are those captured at build time.
  auto button = std::make_shared<quillon::PopupMenuButton>(
      [colors, &workspaces, texts, currentId] { return menuItems(colors, workspaces, texts, currentId); },
      quillon::makeValueKey(std::string("sidebar-native-workspace")));
  button->child = face;
  button->position = quillon::PopupMenuPosition::under;
  quillon::BuildContext* at = &context;
  button->onSelected = [at, &workspaces, texts](const std::any& value) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so such a selection is ignored.
    const auto* id = std::any_cast<std::string>(&value);
    if (!id) return;
    // Tested before select, so the reserved value is never passed on as a workspace id.
    if (*id == kCreateWorkspaceEntry) {
      (void)promptCreateWorkspace(*at, workspaces, texts);
      return;
    }
    workspaces.select(*id);
  };
  return button;
}

}  // namespace

quillon::ViewRef workspaceSwitcher(platform::WorkspaceController& workspaces, platform::PlatformAuthCubit* auth,
                                   quillon::Listenable* authStates) {
  // Two nested builders, because each listens to a single source: the outer one to the workspaces,
  // the inner one to the account.
  auto inner = [&workspaces, auth, authStates](quillon::BuildContext&, const quillon::ViewRef&) -> quillon::ViewRef {
    return quillon::makeView<quillon::AnimatedBuilder>(
        authStates ? borrowedListenable(authStates) : borrowedListenable(&workspaces),
        [&workspaces, auth](quillon::BuildContext& context, const quillon::ViewRef&) -> quillon::ViewRef {
          // Checked inside the innermost builder, so a change from either source decides again
          // between the button and the menu, and currentButton is never reached with an empty
          // list.
          if (workspaces.workspaces().empty()) return callToAction(context, workspaces, auth);
          return currentButton(context, workspaces);
        });
  };
  return quillon::makeView<quillon::AnimatedBuilder>(borrowedListenable(&workspaces), inner);
}

}  // namespace tovik::product_ui
