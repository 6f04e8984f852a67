#pragma once

// What a conversation moving into a project says: the turns sent to the agent and the note the
// chat shows beside the carried conversation's turn. Written in Russian whatever the studio's
// language, as the agent's own turns are.

#include <optional>
#include <string>

namespace tovik::editor {

enum class ProjectHandoffKind;

// The carried conversation's turn: the working folder changed and where to go on.
[[nodiscard]] std::string projectHandoffContinuePrompt(const std::string& path);
// The note the chat shows for that turn.
[[nodiscard]] std::string projectHandoffContinueNote(ProjectHandoffKind kind,
                                                     const std::optional<std::string>& name);
// A project the agent opened without carrying the conversation: look around and ask where to start.
[[nodiscard]] std::string projectHandoffOpenedPrompt(const std::string& path);
// A project just created without carrying the conversation: build the agreed plan.
[[nodiscard]] std::string projectHandoffCreatedPrompt();

}  // namespace tovik::editor
