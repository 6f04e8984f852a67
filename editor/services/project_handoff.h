#pragma once

// When the agent creates or opens a project, the conversation moves into it: the back end is
// asked to carry its session along, and the agent is told where it works now. What the home
// conversation produced (attachments, generations, pictures) is copied into the project.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/services/project_open_origin.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

enum class ProjectHandoffKind { created, opened };

using HandoffPrint = std::function<void(const std::string& line)>;

// True when the back end carries the conversation to the project; a person's switch carries
// nothing.
base::Future<bool> armProjectHandoff(std::shared_ptr<agents::AgentInterface> agent, std::string path,
                                     ProjectOpenOrigin origin);

// Tells the agent where it works now (a turn of its own when its session was carried, else a
// fresh-start or implement message); true when the conversation was carried. Messages are sent
// without waiting; their failures are printed.
base::Future<bool> finishProjectHandoff(std::shared_ptr<agents::AgentInterface> agent,
                                        base::Future<bool> carried, ProjectHandoffKind kind,
                                        std::optional<std::string> name, ProjectOpenOrigin origin,
                                        std::string path, HandoffPrint print);

// Arms the hand-off for a project the agent asked for, runs `create` (done when the project
// exists and is open) and finishes it as created.
base::Future<bool> handOffToProject(std::shared_ptr<agents::AgentInterface> agent,
                                    std::optional<std::string> name,
                                    std::function<base::Future<void>()> create, std::string path,
                                    HandoffPrint print);

// Copies the home artifact folders' files from one folder into another, never overwriting a
// file already there; never fails (each failure is printed and skipped).
base::Future<void> carryHomeArtifacts(std::string from, std::string to, HandoffPrint print);

}  // namespace tovik::editor
