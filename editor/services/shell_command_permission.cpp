/*
 * Decides whether a shell command may run in a folder, first from the stored permissions and then
 * by asking through the gate. The shorter overload supplies a default store; the longer one maps
 * the person's answer to a ShellPermission and records a lasting one.
 */
#include "editor/services/shell_command_permission.h"

#include <exception>

#include "editor/core/project/diagnostic_print.h"
#include "editor/services/allowed_shell_commands.h"
#include "editor/services/project_consent_gate.h"

namespace tovik::editor {

base::Future<ShellPermission> askToRunShell(ProjectConsentGate& gate, std::string folder, std::string command) {
  return askToRunShell(gate, AllowedShellCommands(), std::move(folder), std::move(command));
}

base::Future<ShellPermission> askToRunShell(ProjectConsentGate& gate, const AllowedShellCommands& allowed,
                                            std::string folder, std::string command) {
  if (allowed.isAllowed(folder, command)) return base::makeReadyFuture(ShellPermission::allowed);
  // The continuation can run after this call has returned, so it owns copies of the store, folder
  // and command.
  return gate.askToRunShell(folder, command)
      .then([store = allowed, folder, command](ShellConsent answer) {
        switch (answer) {
          case ShellConsent::always:
            // A failed save loses only the memory of the answer: the command is still allowed this
            // time.
            try {
              store.allow(folder, command);
            } catch (const std::exception& error) {
              printDiagnosticLine(std::string("[agent] the allowed command could not be kept: ") + error.what());
            }
            return ShellPermission::allowed;
          case ShellConsent::once:
            return ShellPermission::allowed;
          case ShellConsent::declined:
            return ShellPermission::declined;
          case ShellConsent::unasked:
            break;
        }
        return ShellPermission::unasked;
      });
}

}  // namespace tovik::editor
