#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovik::agents {

// One stored conversation of a back end.
struct AgentChatSession {
  std::string id;
  std::string title;
  std::optional<std::chrono::system_clock::time_point> updatedAt;
  bool archived = false;
  std::optional<std::string> lastPreview;
  bool hasTranscript = false;
};

// Context and usage figures of the current conversation; the default value is the zero
// snapshot of a back end that has no figures yet.
struct AgentLimitsSnapshot {
  double costUsd = 0.0;
  std::int64_t turns = 0;
  std::int64_t inputTokens = 0;
  std::int64_t outputTokens = 0;
  std::optional<double> cacheHitRate;
  std::int64_t contextTokens = 0;
  std::optional<std::int64_t> contextMax;

  // The money figure is not carried over: it stays 0.0.
  AgentLimitsSnapshot copyWith(std::int64_t turns, std::optional<std::int64_t> contextTokens = {}) const;
};

enum class AgentBillingIssue { outOfCredits, signedOut, unavailable };

// Credits state of a back end that spends the platform's credits; the default is empty.
struct AgentBillingSnapshot {
  std::optional<double> balance;
  std::optional<AgentBillingIssue> issue;

  struct Changes {
    std::optional<double> balance;
    // Wins over `issue`.
    bool clearIssue = false;
    std::optional<AgentBillingIssue> issue;
  };
  AgentBillingSnapshot copyWith(Changes changes) const;
  // "AgentBillingSnapshot(balance: …, issue: AgentBillingIssue.…)", "null" for what is absent.
  std::string toString() const;
};

// One sub-agent the coding agent started; equal when all seven fields are.
struct AgentSubagentStatus {
  std::string key;
  std::string agentType = "agent";
  std::optional<std::string> toolUseId;
  std::string description;
  std::optional<std::chrono::system_clock::time_point> startedAt;
  std::optional<std::string> lastTool;
  std::int64_t outputTokens = 0;

  bool operator==(const AgentSubagentStatus&) const = default;
  std::size_t hash() const;
};

// A request to let a tool call run. Nothing publishes one yet; the chat panel answers it by id.
struct AgentPermissionRequest {
  std::string id;
  std::string toolName;
};

// What the editor's tool invoker answers an in-process back end.
struct AgentToolInvocationResult {
  std::string text;
  bool isError = false;
};

// One finding of an agent-backed file analysis, for the editor to turn into its own diagnostic.
struct AgentDiagnostic {
  std::string message;
  std::int64_t line = 0;
  std::int64_t column = 0;
};

struct AgentAnalysisResult {
  std::vector<AgentDiagnostic> diagnostics;
};

// Where the editor's agent tool server can be reached.
struct EditorMcpServer {
  std::string sseUrl;
  // The server's per-run secret: handed to the agent's process, never written to a file.
  std::string token;
};

}  // namespace tovik::agents

template <>
struct std::hash<tovik::agents::AgentSubagentStatus> {
  std::size_t operator()(const tovik::agents::AgentSubagentStatus& status) const { return status.hash(); }
};
