/*
 * Draws the list of workspaces with the members of the current one, and runs the dialogs and
 * operations behind their buttons. The panel's state listens to the workspace controller; each
 * notification rebuilds the panel and, if the current workspace has changed, starts loading its
 * members. Button callbacks start coroutines that ask the user, await the controller and then
 * either show its error or refresh. Since the panel can vanish during a wait, each coroutine
 * carries a lifetime token and tests it before touching the state again. A running number keeps
 * late member lists from replacing newer ones.
 */
#include "product_ui/workspaces/workspaces_panel.h"

#include <any>

#include "base/async/lifetime.h"
#include "base/text/whitespace.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/workspaces/create_workspace_dialog.h"
#include "product_ui/workspaces/workspace_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::product_ui {
namespace {

using platform::WorkspaceMember;
using platform::WorkspaceRole;
namespace style = editor::studio_style;

// Sets the order of the role buttons in both the invite dialog and the member rows.
constexpr WorkspaceRole kRoles[] = {WorkspaceRole::owner, WorkspaceRole::admin, WorkspaceRole::developer,
                                    WorkspaceRole::viewer};

std::string roleLabel(std::shared_ptr<const editor_ui::EditorLocalizations> texts, WorkspaceRole role) {
  switch (role) {
    case WorkspaceRole::owner:
      return texts->workspacesOwner();
    case WorkspaceRole::admin:
      return texts->workspacesAdmin();
    case WorkspaceRole::developer:
      return texts->modeDeveloper();
    // Viewer shares the return after the switch, so a value that matches no case is also labelled
    // as viewer.
    case WorkspaceRole::viewer:
      break;
  }
  return texts->workspacesViewer();
}

// The first character of the name in upper case; "?" for an empty name.
std::string tileLetter(const std::string& name) {
  // Returned early because the code below reads the first byte.
  if (name.empty()) return "?";
  std::size_t length = 1;
  const auto lead = static_cast<unsigned char>(name[0]);
  // The lead byte of a UTF-8 character tells its length, so the cut never splits a well-formed
  // character: 0xD0 starts two bytes, 0xE2 three and 0xF0 four. The tests must go from high to
  // low, as each one also holds for the larger lead bytes.
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  std::string first = name.substr(0, length);
  if (length == 1) return std::string(1, static_cast<char>(std::toupper(lead)));
  // Cyrillic lower case letters move up by 0x20 code points.
  if (length == 2) {
    // Joins the five payload bits of the lead byte with the six of the second. The bytes D0 B1
    // give 0x431, which lies in the range below and becomes 0x411, written back as D0 91. Two-byte
    // letters outside the range, such as an accented Latin one, are returned unchanged.
    const char32_t point = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(name[1]) & 0x3F);
    if (point >= 0x430 && point <= 0x44F) {
      const char32_t upper = point - 0x20;
      // Both bytes are encoded anew because the lead byte can change too: D1 80 is 0x440, and its
      // upper case 0x420 is D0 A0.
      first = {static_cast<char>(0xC0 | (upper >> 6)), static_cast<char>(0x80 | (upper & 0x3F))};
    }
  }
  return first;
}

quillon::FlexConfig rowOf(double spacing,
                          quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// Minimum height with stretched children lets the column be as tall as its rows while each row
// fills the width.
quillon::FlexConfig columnOf(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return config;
}

quillon::ViewRef dialogCard(quillon::BuildContext& context, quillon::ViewList rows) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  auto box = style::box(quillon::makeView<quillon::Column>(std::move(rows), columnOf(12)),
                        {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
  box->padding = quillon::EdgeInsets::all(18);
  box->width = 420;
  return quillon::makeView<quillon::Center>(box);
}

// An empty key string means no key. The keyed buttons built from lists include an id or a role
// name, which keeps them distinct from their neighbours.
std::shared_ptr<editor_ui::TovikButton> button(std::string label, std::function<void()> pressed,
                                               editor_ui::TovikButtonVariant variant, std::string key = "") {
  return std::make_shared<editor_ui::TovikButton>(std::move(label), std::move(pressed), variant,
                                                  key.empty() ? nullptr : quillon::makeValueKey(key));
}

// True when the second button closed the dialog.
base::Future<bool> confirmDelete(quillon::BuildContext& context,
                                 std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                                 std::string name) {
  // Texts and name are captured by value, since the builder may run again while the dialog is
  // open.
  quillon::DialogRoute::Builder builder = [texts, name](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    quillon::Element* at = &inner;
    const std::string text = texts->workspaceDeleteDetail(name);
    quillon::FlexConfig end = rowOf(8);
    end.mainAxisAlignment = quillon::MainAxisAlignment::end;
    return dialogCard(
        inner, {style::label(texts->workspacesDeleteWorkspaceTitle(), 14, colors.textPrimary, true),
                style::paragraph(text, 12, colors.textMuted),
                quillon::makeView<quillon::Row>(
                    quillon::ViewList{button(
                                          texts->cancel(), [at] { quillon::Navigator::pop(*at); },
                                          editor_ui::TovikButtonVariant::ghost, "workspaceDeleteCancel"),
                                      button(
                                          texts->workspacesDeleteWorkspaceAction(),
                                          [at] { quillon::Navigator::pop(*at, true); },
                                          editor_ui::TovikButtonVariant::primary, "workspaceDeleteConfirm")},
                    end)});
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder));
  const std::any result = co_await shown;
  // Cancel pops without a value, so the cast gives null and the answer is false; the same holds
  // for any result that is not a bool. Only the value true from the delete button confirms. The
  // cast needs the exact type, so that button must keep passing a bool.
  const bool* confirmed = std::any_cast<bool>(&result);
  co_return confirmed&&* confirmed;
}

// Travels from the dialog to askInvitation() inside a std::any, which requires the type to stay
// copyable.
struct Invitation {
  std::string email;
  WorkspaceRole role = WorkspaceRole::developer;
};

// The invite dialog holds the role chosen while it is open.
class InviteDialog : public quillon::StatefulView {
 public:
  InviteDialog(std::shared_ptr<const editor_ui::EditorLocalizations> texts,
               std::shared_ptr<quillon::TextEditingController> email)
      : texts(std::move(texts)), email(std::move(email)) {}
  std::shared_ptr<const editor_ui::EditorLocalizations> texts;
  // Made by askInvitation() and shared, so the typed e-mail is kept when choosing a role rebuilds
  // the dialog.
  std::shared_ptr<quillon::TextEditingController> email;
  std::unique_ptr<quillon::State> createState() const override;
};

class InviteDialogState : public quillon::StateOf<InviteDialog> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = view().texts;
    quillon::Element* at = &context;
    auto field = std::make_shared<quillon::TextField>();
    field->controller = view().email;
    field->autofocus = true;
    quillon::InputDecoration decoration;
    decoration.hintText = "name@example.com";
    field->decoration = decoration;
    quillon::ViewList roles{style::label(texts->workspacesRole(), 12, colors.textMuted)};
    // A press stores the role and rebuilds, which moves the primary style to the chosen button.
    // Exactly one button has that style, because role_ holds one of these values.
    for (WorkspaceRole each : kRoles)
      roles.push_back(button(
          roleLabel(texts, each), [this, each] { setState([&] { role_ = each; }); },
          each == role_ ? editor_ui::TovikButtonVariant::primary : editor_ui::TovikButtonVariant::ghost,
          std::string("inviteRole-") + platform::workspaceRoleName(each)));
    quillon::FlexConfig end = rowOf(8);
    end.mainAxisAlignment = quillon::MainAxisAlignment::end;
    auto email = view().email;
    return dialogCard(
        context, {style::label(texts->workspacesInvite(), 14, colors.textPrimary, true), field,
                  quillon::makeView<quillon::Row>(std::move(roles), rowOf(6)),
                  quillon::makeView<quillon::Row>(
                      quillon::ViewList{button(
                                            texts->cancel(), [at] { quillon::Navigator::pop(*at); },
                                            editor_ui::TovikButtonVariant::ghost, "inviteCancel"),
                                        button(
                                            texts->workspacesInvite(),
                                            [this, at, email] {
                                              // The text is passed on as typed; askInvitation()
                                              // trims it. The role is read at the time of the
                                              // press, so it is the latest choice.
                                              quillon::Navigator::pop(*at, Invitation{email->text(), role_});
                                            },
                                            editor_ui::TovikButtonVariant::primary, "inviteSend")},
                      end)});
  }

 private:
  // The role sent when the user picks none.
  WorkspaceRole role_ = WorkspaceRole::developer;
};

std::unique_ptr<quillon::State> InviteDialog::createState() const {
  return std::make_unique<InviteDialogState>();
}

// The e-mail (trimmed) and role chosen, or none when cancelled or dismissed.
base::Future<std::optional<Invitation>> askInvitation(
    quillon::BuildContext& context, std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  auto email = std::make_shared<quillon::TextEditingController>();
  quillon::DialogRoute::Builder builder = [texts, email](quillon::BuildContext&) -> quillon::ViewRef {
    return quillon::makeView<InviteDialog>(texts, email);
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder));
  const std::any result = co_await shown;
  // Null when the dialog closed without an Invitation, which is how cancelling differs from
  // sending a blank e-mail. The blank one is returned and left to the caller to reject.
  const auto* chosen = std::any_cast<Invitation>(&result);
  if (!chosen) co_return std::nullopt;
  co_return Invitation{std::string(base::trim(chosen->email)), chosen->role};
}

class WorkspacesPanelState : public quillon::StateOf<WorkspacesPanel> {
 public:
  void initState() override { listen(); }

  void didUpdateView(const quillon::View& oldView) override {
    // An ordinary rebuild of the parent brings a new view with the same controller, and then the
    // subscription and the loaded members are kept.
    if (static_cast<const WorkspacesPanel&>(oldView).controller == view().controller) return;
    listen();
  }

  void dispose() override { listening_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    // Stored in a member so that callbacks and coroutines, which run outside build(), use the
    // language of the latest build.
    texts_ = editor_ui::editorLocalizationsOrEnglish(context);
    platform::WorkspaceController& c = controller();
    const auto& list = c.workspaces();
    quillon::ViewList rows;
    rows.push_back(quillon::makeView<quillon::Row>(
        quillon::ViewList{quillon::makeView<quillon::Expanded>(
                              style::label(texts_->workspacesCount(static_cast<std::int64_t>(list.size())),
                                           14, colors.textPrimary, true)),
                          button(
                              texts_->workspacesCreateWorkspace(),
                              [this] { (void)promptCreateWorkspace(this->context(), controller(), texts_); },
                              editor_ui::TovikButtonVariant::primary, "workspacesCreate")},
        rowOf(8)));
    // Without workspaces there is a spinner while the list loads and a hint once it has loaded.
    // The early return also leaves out the member section.
    if (list.empty()) {
      rows.push_back(
          c.loading()
              ? quillon::makeView<quillon::Center>(std::make_shared<quillon::CircularProgressIndicator>(
                    quillon::Color(colors.primary), 3, quillon::makeValueKey("workspacesLoading")))
              : style::label(texts_->workspacesNoWorkspacesYetCreate(), 12, colors.textMuted));
      return column(std::move(rows));
    }
    const std::optional<platform::Workspace> current = c.current();
    for (const platform::Workspace& workspace : list)
      rows.push_back(workspaceRow(context, workspace, current));
    // Members and the invite button belong to the current workspace, so both are absent when none
    // is selected.
    if (current) {
      rows.push_back(quillon::makeView<quillon::Row>(
          quillon::ViewList{quillon::makeView<quillon::Expanded>(
                                style::label(texts_->workspacesMembersRoles(), 14, colors.textPrimary, true)),
                            button(
                                texts_->workspacesInvite(), [this] { (void)invite(alive_.token()); },
                                editor_ui::TovikButtonVariant::secondary, "workspacesInvite")},
          rowOf(8)));
      rows.push_back(membersList(context));
    }
    return column(std::move(rows));
  }

 private:
  // Decides what membersList() shows. memberList_ alone cannot tell a list still loading or failed
  // from one that is really empty.
  enum class Members { none, waiting, failed, ready };

  platform::WorkspaceController& controller() { return *view().controller; }

  quillon::ViewRef column(quillon::ViewList rows) {
    return quillon::makeView<quillon::Column>(std::move(rows), columnOf(10));
  }

  void listen() {
    // Assigning the new handle releases the former one, so after a change of controller the old
    // one no longer calls into this state.
    listening_ = controller().addListener([this] {
      if (!mounted()) return;
      // Comes before the rebuild, so that the same rebuild already shows the spinner for a newly
      // selected workspace.
      requestMembersIfNeeded();
      setState([] {});
    });
    // Forgetting the id forces a load even if the new controller has the same workspace selected,
    // since the list came from the old one.
    membersFor_.reset();
    requestMembersIfNeeded();
  }

  void requestMembersIfNeeded() {
    const std::optional<std::string> id = controller().currentId();
    if (!id) {
      membersFor_.reset();
      members_ = Members::none;
      return;
    }
    // The listener runs for each controller notification, and without this test each would start
    // another load. The id is recorded before the answer arrives, so notifications during the wait
    // are covered too. A failed load also keeps its id and is not repeated by later notifications.
    if (membersFor_ == id) return;
    membersFor_ = id;
    (void)loadMembers(*id, ++request_, alive_.token());
  }

  // Skips the test for an unchanged id, because after a change of members the workspace is the
  // same but its list is out of date.
  void reloadMembers() {
    if (const std::optional<std::string> id = controller().currentId()) {
      membersFor_ = id;
      (void)loadMembers(*id, ++request_, alive_.token());
    }
  }

  // Takes the id by value, as the caller's optional is gone while this waits. It marks the list as
  // waiting without a rebuild of its own, so a caller outside the build cycle has to follow with
  // setState().
  base::Future<void> loadMembers(std::string id, int request, base::LifetimeToken alive) {
    members_ = Members::waiting;
    std::vector<WorkspaceMember> loaded;
    bool failed = false;
    try {
      loaded = co_await controller().members(id);
    } catch (...) {
      failed = true;
    }
    // Drops an answer that was overtaken. If load 1 for workspace A is still waiting when the user
    // switches to B, load 2 starts and request_ becomes 2; when load 1 finishes, 1 differs from 2
    // and A's members are not shown under B.
    if (alive.ended() || !mounted() || request != request_) co_return;
    setState([&] {
      members_ = failed ? Members::failed : Members::ready;
      // After a failure loaded is empty, so the members of the previous workspace do not linger.
      memberList_ = std::move(loaded);
    });
  }

  // Does nothing when the last operation left no error, so callers can use it after success and
  // failure alike.
  void toastError() {
    if (const auto& error = controller().error())
      render::TovikToast::show(context(), workspaceErrorText(*texts_, *error));
  }

  quillon::ViewRef workspaceRow(quillon::BuildContext& context, const platform::Workspace& workspace,
                                const std::optional<platform::Workspace>& current) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    // Compared by id, as two workspaces may share a name. The selected row gets the badge and the
    // stronger outline and has no switch button.
    const bool selected = current && current->id == workspace.id;
    auto tile = style::box(quillon::makeView<quillon::Center>(
                               style::label(tileLetter(workspace.name), 14, colors.primary, true)),
                           {.fill = colors.primarySoft, .radius = 6});
    tile->width = tile->height = 32;
    quillon::ViewList title{
        quillon::makeView<quillon::Flexible>(style::label(workspace.name, 13, colors.textPrimary, true))};
    if (selected) {
      auto badge = style::box(style::label(texts_->workspacesCurrent(), 10, colors.primary, true),
                              {.fill = colors.primarySoft, .radius = 4});
      badge->padding = quillon::EdgeInsets::symmetric(2, 6);
      title.push_back(badge);
    }
    quillon::ViewList names{quillon::makeView<quillon::Row>(std::move(title), rowOf(6))};
    if (!workspace.slug.empty()) names.push_back(style::label(workspace.slug, 11, colors.textMuted));
    quillon::ViewList cells{tile, quillon::makeView<quillon::Expanded>(
                                      quillon::makeView<quillon::Column>(std::move(names), columnOf(2)))};
    // Copied for the callbacks, which run long after the loop's reference to the workspace has
    // ended.
    const std::string id = workspace.id, name = workspace.name;
    if (!selected)
      cells.push_back(button(
          texts_->workspacesSwitch(), [this, id] { controller().select(id); },
          editor_ui::TovikButtonVariant::ghost, "workspaceSwitch-" + id));
    cells.push_back(button(
        texts_->workspacesRenameWorkspace(), [this, id, name] { (void)rename(id, name, alive_.token()); },
        editor_ui::TovikButtonVariant::ghost, "workspaceRename-" + id));
    cells.push_back(button(
        texts_->workspacesDeleteWorkspaceAction(), [this, id, name] { (void)remove(id, name, alive_.token()); },
        editor_ui::TovikButtonVariant::ghost, "workspaceDelete-" + id));
    auto row = style::box(quillon::makeView<quillon::Row>(std::move(cells), rowOf(10)),
                          {.outline = selected ? colors.primary : colors.borderSoft, .radius = 8});
    row->padding = quillon::EdgeInsets::all(10);
    return row;
  }

  quillon::ViewRef membersList(quillon::BuildContext& context) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    // The order matters: the list may still hold the members of the former workspace while a load
    // is waiting, so the state is tested before the list is read.
    if (members_ == Members::waiting)
      return quillon::makeView<quillon::Center>(std::make_shared<quillon::CircularProgressIndicator>(
          quillon::Color(colors.primary), 3, quillon::makeValueKey("membersLoading")));
    if (members_ == Members::failed)
      return style::label(texts_->workspacesCouldntLoadMembers(), 12, colors.textMuted);
    if (memberList_.empty()) return style::label(texts_->workspacesNoMembersYet(), 12, colors.textMuted);
    quillon::ViewList rows;
    for (const WorkspaceMember& member : memberList_) {
      quillon::ViewList cells{
          quillon::makeView<quillon::Expanded>(style::label(member.email, 12, colors.textPrimary))};
      for (WorkspaceRole role : kRoles) {
        const std::string userId = member.userId;
        // The role at build time is kept for the callback, so pressing the button of the role a
        // member already has sends no request.
        const WorkspaceRole had = member.role;
        cells.push_back(button(
            roleLabel(texts_, role),
            [this, userId, role, had] {
              if (role != had) (void)changeRole(userId, role, alive_.token());
            },
            role == member.role ? editor_ui::TovikButtonVariant::primary
                                : editor_ui::TovikButtonVariant::ghost,
            "memberRole-" + member.userId + "-" + platform::workspaceRoleName(role)));
      }
      const std::string userId = member.userId;
      cells.push_back(button(
          texts_->workspacesRemove(), [this, userId] { (void)removeMember(userId, alive_.token()); },
          editor_ui::TovikButtonVariant::ghost, "memberRemove-" + member.userId));
      rows.push_back(quillon::makeView<quillon::Row>(std::move(cells), rowOf(6)));
    }
    return quillon::makeView<quillon::Column>(std::move(rows), columnOf(4));
  }

  // Id and name are parameters by value and so live in the coroutine, whatever happens to the row
  // that started it.
  base::Future<void> rename(std::string id, std::string name, base::LifetimeToken alive) {
    const std::string title = texts_->workspacesRenameWorkspace();
    const std::optional<std::string> chosen = co_await promptWorkspaceName(context(), texts_, name, title);
    // None means cancelled and empty means accepted without text; neither reaches the controller.
    // The token is tested before controller(), which reads this object.
    if (alive.ended() || !chosen || chosen->empty()) co_return;
    co_await controller().rename(id, *chosen);
    if (alive.alive() && mounted()) toastError();
  }

  // The id was fixed when the button was pressed, so the deletion concerns the workspace named in
  // the dialog even if another one becomes current meanwhile.
  base::Future<void> remove(std::string id, std::string name, base::LifetimeToken alive) {
    const bool confirmed = co_await confirmDelete(context(), texts_, name);
    if (alive.ended() || !confirmed) co_return;
    co_await controller().remove(id);
    if (alive.alive() && mounted()) toastError();
  }

  base::Future<void> changeRole(std::string userId, WorkspaceRole role, base::LifetimeToken alive) {
    // Copied before the wait, so the request carries the workspace that was current at the press.
    // If none is selected any more, nothing is sent.
    const std::optional<std::string> id = controller().currentId();
    if (!id) co_return;
    co_await controller().changeRole(*id, userId, role);
    afterMemberChange(alive);
  }

  base::Future<void> removeMember(std::string userId, base::LifetimeToken alive) {
    const std::optional<std::string> id = controller().currentId();
    if (!id) co_return;
    co_await controller().removeMember(*id, userId);
    afterMemberChange(alive);
  }

  // The common end of a role change and a removal. A refusal shows a toast and keeps the list as
  // it is; a success loads the list again, and the setState() that follows makes the waiting state
  // visible.
  void afterMemberChange(const base::LifetimeToken& alive) {
    if (alive.ended() || !mounted()) return;
    if (controller().error()) return toastError();
    reloadMembers();
    setState([] {});
  }

  base::Future<void> invite(base::LifetimeToken alive) {
    // Read before the dialog opens: if A is current at the press and B is selected before sending,
    // the invitation still goes to A.
    const std::optional<std::string> id = controller().currentId();
    if (!id) co_return;
    const std::optional<Invitation> chosen = co_await askInvitation(context(), texts_);
    // A blank e-mail ends the invitation without a message, just as cancelling does.
    if (alive.ended() || !chosen || chosen->email.empty()) co_return;
    co_await controller().invite(*id, chosen->email, chosen->role);
    if (alive.ended() || !mounted()) co_return;
    // An error must end the method here, or the confirmation below would be shown for a refused
    // invitation.
    if (controller().error()) co_return toastError();
    render::TovikToast::show(context(), texts_->workspacesInvitationSent());
    reloadMembers();
    setState([] {});
  }

  quillon::ListenerHandle listening_;
  // The workspace whose members were last requested, not necessarily loaded. Empty when none is
  // selected or a new load is to be forced.
  std::optional<std::string> membersFor_;
  Members members_ = Members::none;
  std::vector<WorkspaceMember> memberList_;
  // Raised for each load; only the load that carries the latest number may store its result.
  int request_ = 0;
  // English until the first build() replaces it, so the pointer can be used without a null test.
  std::shared_ptr<const editor_ui::EditorLocalizations> texts_ =
      editor_ui::lookupEditorLocalizationsByName("en");
  // Being the last member, it is destroyed first, ahead of the data the waiting coroutines would
  // otherwise use.
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> WorkspacesPanel::createState() const {
  return std::make_unique<WorkspacesPanelState>();
}

}  // namespace tovik::product_ui
