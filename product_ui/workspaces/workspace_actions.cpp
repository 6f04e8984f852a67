/*
 * Turns action strings into calls on the workspace controller. A table of prefixes picks a
 * handler, which splits the rest of the string into its arguments and starts the operation; the
 * create actions are matched after the table. Operations are not awaited by the caller:
 * afterStep() waits for them and reads the controller's error to choose a toast. A malformed
 * argument is dropped silently, yet the action still counts as handled.
 */
#include "product_ui/workspaces/workspace_actions.h"

#include <functional>
#include <optional>
#include <vector>

#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/workspaces/create_workspace_dialog.h"
#include "product_ui/workspaces/workspace_texts.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::product_ui {
namespace {

using platform::WorkspaceController;

using Confirmation = std::string (editor_ui::EditorLocalizations::*)() const;

std::string trimmedArgument(const std::string& text) { return std::string(base::trim(text)); }

// The argument split at its first colon, only when that colon exists and is not first.
std::optional<std::pair<std::string, std::string>> splitFirst(const std::string& argument) {
  // For "w1:Team: North" this gives "w1" and "Team: North", as later colons stay in the second
  // part. "w1:" gives an empty second part, which the handlers reject after trimming, and ":x"
  // gives none.
  const auto colon = argument.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  return std::make_pair(argument.substr(0, colon), argument.substr(colon + 1));
}

// Awaits the operation, then tells of a refusal or confirms, while the site is shown.
base::Future<void> afterStep(WorkspaceActionSite site, WorkspaceController& controller,
                             base::Future<void> operation, std::optional<Confirmation> confirmation) {
  // The site was taken by value, so its token and texts last through this wait even though the
  // caller has returned. The controller is only a reference and has to outlive the operation.
  co_await operation;
  // The token comes first because the context pointer is valid only while it lasts; calling
  // mounted() before that test could touch a destroyed element.
  if (site.alive.ended() || !site.context || !site.context->mounted()) co_return;
  // An error takes precedence over the confirmation. A success without a confirmation text shows
  // nothing.
  if (const auto& error = controller.error())
    render::TovikToast::show(*site.context, workspaceErrorText(*site.texts, *error));
  else if (confirmation)
    render::TovikToast::show(*site.context, ((*site.texts).*(*confirmation))());
}

// Keeps the order of the array and turns other values into their JSON text, so ["A", 5] gives "A"
// and "5". Anything but an array gives an empty list.
std::vector<std::string> jsonTexts(const base::Json& value) {
  std::vector<std::string> texts;
  if (!value.is_array()) return texts;
  for (const base::Json& item : value)
    texts.push_back(item.is_string() ? item.get<std::string>() : base::writeCompactJson(item));
  return texts;
}

base::Future<void> createFromForm(WorkspaceController& controller, std::string name, std::string slug) {
  // survives-wait(controller): the studio's workspace controller, kept for the studio's whole run
  co_await controller.create(name, slug);
  // The form is closed only after a success, so a refused request leaves it in place.
  if (!controller.error()) render::TovikNavigatorController::close();
}

// Expects a JSON array with the name first and the address second, such as ["My Team", "my-team"].
// Missing items become empty strings and further ones are ignored. It returns true on each path,
// since the action is recognised even when nothing is started.
bool createForm(WorkspaceController& controller, const std::string& argument) {
  const std::optional<base::Json> decoded = base::tryParseJson(argument);
  if (!decoded) return true;
  const std::vector<std::string> texts = jsonTexts(*decoded);
  const std::string name = texts.size() > 0 ? trimmedArgument(texts[0]) : "";
  const std::string slug = texts.size() > 1 ? trimmedArgument(texts[1]) : "";
  // A blank name or an address the controller objects to ends here without a message.
  if (name.empty() || controller.slugIssueFor(slug)) return true;
  (void)createFromForm(controller, name, slug);
  return true;
}

}  // namespace

bool handleWorkspaceAction(const WorkspaceActionSite& site, WorkspaceController& controller,
                           const std::string& action) {
  // Read once, so each member action goes to the workspace that is current when the action
  // arrives. Without one, those handlers do nothing.
  const std::optional<std::string> currentId = controller.currentId();
  auto run = [&](base::Future<void> operation, std::optional<Confirmation> confirmation = std::nullopt) {
    (void)afterStep(site, controller, std::move(operation), confirmation);
  };
  using Handler = std::function<void(const std::string& argument)>;
  // The handlers capture by reference, which holds because the table is local and the chosen
  // handler is called before this function returns. What goes on afterwards lives in afterStep()
  // with its own copy of the site.
  const std::vector<std::pair<std::string, Handler>> prefixes = {
      {"select-workspace:", [&](const std::string& id) { controller.select(id); }},
      {"rename-workspace:",
       [&](const std::string& argument) {
         const auto parts = splitFirst(argument);
         if (!parts || trimmedArgument(parts->second).empty()) return;
         run(controller.rename(parts->first, trimmedArgument(parts->second)));
       }},
      {"delete-workspace:", [&](const std::string& id) { run(controller.remove(id)); }},
      {"invite-member:",
       [&](const std::string& argument) {
         // The role comes before the colon and the e-mail after it. The role text is passed on as
         // written, while the e-mail is trimmed and must not be blank.
         const auto parts = splitFirst(argument);
         if (!parts || !currentId) return;
         const std::string email = trimmedArgument(parts->second);
         if (email.empty()) return;
         run(controller.invite(*currentId, email, platform::workspaceRoleFromAction(parts->first)),
             &editor_ui::EditorLocalizations::workspacesInvitationSent);
       }},
      {"remove-member:",
       [&](const std::string& userId) {
         if (currentId) run(controller.removeMember(*currentId, userId));
       }},
      {"member-role:",
       [&](const std::string& argument) {
         // Exactly one colon is accepted: "u1:admin" passes, while "u1" and "u1:admin:x" are
         // dropped. Here the user comes first and the role second, the reverse of an invitation.
         const auto colon = argument.find(':');
         if (colon == std::string::npos || argument.find(':', colon + 1) != std::string::npos || !currentId)
           return;
         run(controller.changeRole(*currentId, argument.substr(0, colon),
                                   platform::workspaceRoleFromAction(argument.substr(colon + 1))));
       }},
      {"revoke-invitation:", [&](const std::string& id) { run(controller.revokeInvitation(id)); }},
      {"accept-invitation:",
       [&](const std::string& id) {
         run(controller.acceptInvitation(id), &editor_ui::EditorLocalizations::workspacesJoined);
       }},
      {"decline-invitation:", [&](const std::string& id) { run(controller.declineInvitation(id)); }},
      {"accept-transfer:",
       [&](const std::string& id) {
         run(controller.acceptOwnershipTransfer(id), &editor_ui::EditorLocalizations::workspacesNowOwner);
       }},
      {"start-transfer:",
       [&](const std::string& userId) {
         if (currentId)
           run(controller.startOwnershipTransfer(*currentId, userId),
               &editor_ui::EditorLocalizations::workspacesOwnershipOffered);
       }},
      {"revoke-transfer:",
       [&](const std::string& id) {
         if (currentId) run(controller.revokeOwnershipTransfer(*currentId, id));
       }},
      {"decline-transfer:", [&](const std::string& id) { run(controller.declineOwnershipTransfer(id)); }},
  };
  for (const auto& [prefix, handler] : prefixes)
    if (action.rfind(prefix, 0) == 0) {
      // The prefix includes its colon, so "select-workspace:w1" hands over just "w1".
      handler(action.substr(prefix.size()));
      return true;
    }
  if (action == "create-workspace-open") {
    // An error from an earlier operation is cleared before the form opens.
    controller.clearError();
    (void)render::TovikNavigatorController::show("create-workspace");
    return true;
  }
  // 17 is the length of "create-workspace:" with its colon; the two must change together.
  if (action.rfind("create-workspace:", 0) == 0) return createForm(controller, action.substr(17));
  if (action == "create-workspace") {
    // The dialog needs a live element to open on. Without one nothing is shown, but the action is
    // still reported as handled.
    if (site.context && site.alive.alive())
      (void)promptCreateWorkspace(*site.context, controller, site.texts);
    return true;
  }
  return false;
}

}  // namespace tovik::product_ui
