/*
 * Maps a finished tool call to the status shown for it. The checks run from the most specific to
 * the plainest, and the first that fits decides.
 */
#include "agents/coding_agent/tool_result_status.h"

#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

AgentToolStatus toolStatusFromResult(const std::string& content, bool isError, const std::string& toolName) {
  // Tested ahead of `isError`, so a launch text counts as running even on a result flagged as an
  // error.
  if ((toolName == "Agent" || toolName == "Task") &&
      content.find("Async agent launched successfully") != std::string::npos) {
    return AgentToolStatus::running;
  }
  if (!isError) return AgentToolStatus::success;
  const std::string trimmed(base::trim(content));
  if (trimmed.rfind("Claude requested permissions to use ", 0) == 0) return AgentToolStatus::needsApproval;
  // Only a short question may be the tool waiting for the person.
  if (base::utf16Length(trimmed) >= 80 || trimmed.empty() || trimmed.back() != '?')
    return AgentToolStatus::error;
  if (toolName == "AskUserQuestion" || toolName == "ExitPlanMode") return AgentToolStatus::awaitingUser;
  // Lowers ASCII letters only, enough for the two prefixes: "Exit plan mode?" matches "exit "
  // whatever the tool.
  std::string lower = trimmed;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower.rfind("answer ", 0) == 0 || lower.rfind("exit ", 0) == 0) return AgentToolStatus::awaitingUser;
  return AgentToolStatus::error;
}

}  // namespace tovik::agents
