/*
 * Publishes two rows, one for the account and one for the chosen interface folder. It needs no
 * session: both rows are computed from the sources whenever the values are asked for, and the
 * definition lists the states object as the listenable to follow.
 */
#include "platform/client/account_model/auth_cubit.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {
namespace {

// Signed in, busy and needing a new sign-in are cases of one status, so at most one of them is
// true. Offline is reported only together with signed in. The action is to sign out when signed in
// and to sign in for any other status.
language::TovikValue accountRow(const platform::AuthCubit& auth, bool restoring) {
  const platform::AccountState& state = auth.state();
  const bool signedIn = state.status == platform::AccountStatus::signedIn;
  return productRow({{"signedIn", signedIn},
                     {"busy", state.status == platform::AccountStatus::signingIn},
                     {"restoring", restoring},
                     {"needsReauth", state.status == platform::AccountStatus::needsReauth},
                     {"offline", signedIn && state.offline},
                     {"remembered", auth.remembersSignIn()},
                     {"email", state.email.value_or("")},
                     {"userId", state.userId.value_or("")},
                     {"status", state.platformStatus.value_or("")},
                     {"action", signedIn ? "settings-sign-out" : "settings-sign-in"}});
}

// Tells three cases apart: no value means the setting is not available, empty text means it is
// available with nothing chosen, and other text is the chosen folder.
language::TovikValue shellDirectoryRow(const std::optional<std::string>& directory) {
  return productRow({{"available", directory.has_value()},
                     {"chosen", directory.has_value() && !directory->empty()},
                     {"directory", directory.value_or("")},
                     {"pickAction", "shell-dir-pick"},
                     {"clearAction", "shell-dir-clear"}});
}

}  // namespace

ProductDataDefinition editorSettingsDataDefinition(EditorSettingsSources sources) {
  ProductDataDefinition definition;
  definition.name = "EditorSettingsData";
  definition.summary = "Publishes the account's state and the studio's development interface folder.";
  definition.outputs = {"account", "shellDir"};
  quillon::Listenable* states = &sources.states;
  definition.sources = [states] { return std::vector<quillon::Listenable*>{states}; };
  // Both callbacks are optional: without "restoring" the account is not restoring, and without
  // "shellDirectory" the folder row is not available.
  definition.values = [sources](const ProductDataInputs&) {
    return std::vector<language::TovikValue>{
        accountRow(sources.auth, sources.restoring && sources.restoring()),
        shellDirectoryRow(sources.shellDirectory ? sources.shellDirectory() : std::nullopt)};
  };
  return definition;
}

}  // namespace tovik::product_ui
