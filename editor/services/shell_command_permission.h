#pragma once

// Whether run_shell may run a command: at once when the person allowed it for good in this
// project, else once they answer the card that names it and its folder.

#include <string>

#include "base/async/future.h"
#include "editor/services/editor_agent_tool_invoker.h"

namespace tovik::editor {

class AllowedShellCommands;
class ProjectConsentGate;

base::Future<ShellPermission> askToRunShell(ProjectConsentGate& gate, std::string folder, std::string command);
base::Future<ShellPermission> askToRunShell(ProjectConsentGate& gate, const AllowedShellCommands& allowed,
                                            std::string folder, std::string command);

}  // namespace tovik::editor
