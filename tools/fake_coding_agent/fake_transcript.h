#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace fake_agent {

// Where the agent keeps the transcript of a session for the current folder.
std::string configDir();
std::string transcriptPath(const std::string& sessionId);
void appendRecord(const std::string& path, const nlohmann::json& record);
// One record line per piece of an answer, then the turn's usage record.
void appendAnswer(const std::string& path, const std::string& text, int pieces, const std::string& model);
void appendUser(const std::string& path, const std::string& text);

}  // namespace fake_agent
