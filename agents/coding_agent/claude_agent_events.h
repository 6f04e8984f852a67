/*
 * Defines one plain struct for each kind of news about the agent and joins them in a variant, so
 * that one value can carry any of them and the receiver picks by type. JSON payloads are shared
 * and read-only, so copying an event does not copy them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// What the transcript and the screen tell the plug-in.
struct ClaudeTextDeltaEvent {
  std::string text;
};
struct ClaudeThinkingStartEvent {};
struct ClaudeThinkingDeltaEvent {
  std::string thinking;
};
struct ClaudeToolUseEvent {
  std::string id;
  std::string name;
  // A shared pointer works with the forward declaration from json_fwd.h; code that reads the value
  // needs the full type.
  std::shared_ptr<const base::Json> input;
};
struct ClaudePlanExitedEvent {
  std::string plan;
  std::string toolUseId;
};
struct ClaudeUsageEvent {
  std::shared_ptr<const base::Json> usage;
  std::string stopReason;
  std::optional<std::string> model;
  // input + cache creation + cache read tokens, when the usage holds any of them.
  std::optional<long long> contextTokens() const;
};
struct ClaudeErrorEvent {
  std::string message;
};
struct ClaudeToolResultEvent {
  // Names the call that this result answers, to be matched with ClaudeToolUseEvent::id.
  std::string toolUseId;
  std::string content;
  bool isError = false;
  std::optional<std::string> imageBase64;
  std::optional<std::string> imageMediaType;
};
struct ClaudeSubagentFinishedEvent {
  std::string taskId;
  bool failed = false;
};
struct ClaudeLocalCommandEvent {
  std::string command;
  std::optional<std::string> args;
  std::optional<std::string> output;
};
struct ClaudeUserMessageEvent {
  std::string text;
};
struct ClaudeTitleEvent {
  std::string title;
};
struct ClaudeMcpServerStatus {
  std::string name;
  std::string status;
};
struct ClaudeStatusEvent {
  std::string text;
  // The optional keeps a list that is absent apart from one that is present but empty.
  std::optional<std::vector<std::string>> skills;
  std::optional<std::vector<ClaudeMcpServerStatus>> mcpServers;
};
struct ClaudeRawEvent {
  std::string line;
};

using ClaudeAgentEvent =
    std::variant<ClaudeTextDeltaEvent, ClaudeThinkingStartEvent, ClaudeThinkingDeltaEvent, ClaudeToolUseEvent,
                 ClaudePlanExitedEvent, ClaudeUsageEvent, ClaudeErrorEvent, ClaudeToolResultEvent,
                 ClaudeSubagentFinishedEvent, ClaudeLocalCommandEvent, ClaudeUserMessageEvent, ClaudeTitleEvent,
                 ClaudeStatusEvent, ClaudeRawEvent>;

}  // namespace tovik::agents
