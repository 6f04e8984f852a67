/*
 * Publishes the workspaces and decides what the sidebar's workspace area offers. The workspace
 * list decides first, and the sign-in status matters only when that list is empty. Everything is
 * read from the controllers at each call, and the callbacks hold them by reference, so they must
 * outlive the definition.
 */
#include "platform/client/account_model/auth_cubit.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/auth_state_notifier.h"

namespace tovik::product_ui {

ProductDataDefinition sidebarDataDefinition(platform::WorkspaceController& workspaces,
                                            platform::AuthCubit& auth, AuthStateNotifier& states) {
  ProductDataDefinition definition;
  definition.name = "SidebarData";
  definition.summary = "Publishes the account's workspaces and what the sidebar's workspace area offers.";
  definition.outputs = {"mode", "ctaAction", "workspace", "workspaces", "count", "quota", "showUpgrade"};
  // `auth` is read in the values below but is not listened to here; `states` is the second object
  // whose notifications lead to a new read.
  definition.sources = [&workspaces, &states] {
    return std::vector<quillon::Listenable*>{&workspaces, &states};
  };
  // The workspace controller's notifications rebuild the element, so the slot follows its loading.
  definition.slot = [&workspaces] {
    return workspaces.loading() ? render::TovikAsyncState::loading : render::TovikAsyncState::ready;
  };
  definition.values = [&workspaces, &auth](const ProductDataInputs&) {
    const std::vector<platform::Workspace>& list = workspaces.workspaces();
    const bool has = !list.empty();
    const bool signedIn = auth.state().status == platform::AccountStatus::signedIn;
    // The current workspace is asked for only when the list has entries. Without one, the id, name
    // and letter are published as empty strings, so the row keeps its keys.
    const std::optional<platform::Workspace> current = has ? workspaces.current() : std::nullopt;
    const std::string currentId = current ? current->id : "";
    auto rows = std::make_shared<language::TovikList>();
    for (const platform::Workspace& workspace : list)
      rows->items.push_back(productRow({{"id", workspace.id},
                                        {"name", workspace.name},
                                        {"letter", workspace.letter},
                                        {"current", workspace.id == currentId},
                                        {"action", "workspace:" + workspace.id}}));
    // The mode and the action follow the same cases: any workspace gives "switcher" and no action,
    // even when signed out; an empty list gives "create" when signed in and "signin" otherwise.
    const char* mode = has ? "switcher" : signedIn ? "create" : "signin";
    const char* cta = has ? "" : signedIn ? "navigate:/settings?section=workspaces&dialog=create" : "sign-in";
    // Matched to the outputs by position. The quota row and the upgrade flag are constants that
    // depend on no account data.
    return std::vector<language::TovikValue>{
        language::TovikValue(mode),
        language::TovikValue(cta),
        productRow({{"id", currentId},
                    {"name", current ? current->name : std::string()},
                    {"letter", current ? current->letter : std::string()}}),
        language::TovikValue(rows),
        language::TovikValue(static_cast<std::int64_t>(list.size())),
        productRow(
            {{"used", std::int64_t{0}}, {"total", std::int64_t{0}}, {"fraction", 0.0}, {"state", "none"}}),
        language::TovikValue(false)};
  };
  return definition;
}

}  // namespace tovik::product_ui
