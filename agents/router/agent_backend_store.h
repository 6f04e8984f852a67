#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

class AgentInterface;

// The per-user file that remembers the chosen agent back end: ".tovik/agent_backend" under
// HOME, else USERPROFILE, else the current folder.
std::string defaultAgentBackendPath();
// The stored id, trimmed; none when the file is missing, blank or unreadable.
std::optional<std::string> readSavedAgentBackend(const std::string& path);
// Creates the folder and writes the trimmed id; file errors are swallowed.
void writeSavedAgentBackend(const std::string& path, const std::string& id);
// Switches the router to the stored back end; true only when it switched. Anything but a router,
// the active id or an id the router does not hold changes nothing.
bool restoreSavedBackend(AgentInterface& agent, const std::string& path);

// The per-user file that says whether the open document may go to the back end's model for its
// review: ".tovik/model_review" beside the chosen back end's file. Off unless it says "on".
std::string defaultModelReviewPath();
bool readModelReviewOn(const std::string& path);
// File errors are swallowed, like the back end's.
void writeModelReviewOn(const std::string& path, bool on);

}  // namespace tovik::agents
