#pragma once

// What the agent is told, as a turn of its own, after the person refused a consent card or after
// the approved action failed. Written for the agent, in Russian whatever the studio's language.

#include <string>

namespace tovik::editor {

enum class ProjectConsentAct;

[[nodiscard]] std::string projectConsentDeclinedPrompt(ProjectConsentAct act, const std::string& path);
[[nodiscard]] std::string projectConsentFailedPrompt(ProjectConsentAct act, const std::string& path,
                                                     const std::string& failure);

}  // namespace tovik::editor
