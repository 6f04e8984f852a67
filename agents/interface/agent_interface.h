#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_chat_message.h"
#include "agents/interface/agent_log_entry.h"
#include "agents/interface/agent_message_context.h"
#include "agents/interface/agent_state_records.h"
#include "agents/interface/ask_question.h"
#include "agents/interface/shared_list.h"
#include "app/plugins/plugin_manager_interface.h"
#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// The editor's content provider (project files, a file's content, writes through the editor,
// the workspace root, open tabs, the active file); the editor implements it.
class EditorContentProvider;
// The pseudo-terminal session of the coding agent, which the chat panel's terminal view shows.
class ClaudeTerminalSession;

using AgentToolInvoker = std::function<base::Future<AgentToolInvocationResult>(const std::string& toolName,
                                                                               const base::Json& arguments)>;
// The function-calling definitions of the editor's tools, as a JSON list of maps.
using AgentToolDefinitionsProvider = std::function<base::Json()>;
// The signed-in platform account's access token, none when signed out. Given the token a server
// just refused, it refreshes the session first and gives the new one.
using PlatformTokenProvider =
    std::function<base::Future<std::optional<std::string>>(const std::optional<std::string>& staleToken)>;
using McpConfigProvider = std::function<std::optional<EditorMcpServer>()>;

using AgentLimitsPtr = std::shared_ptr<const AgentLimitsSnapshot>;
using AgentBillingPtr = std::shared_ptr<const AgentBillingSnapshot>;
using AgentPermissionRequestPtr = std::shared_ptr<const AgentPermissionRequest>;

// The one contract between the studio and an agent back end. Every back end is a plug-in; the
// studio takes the first registered AgentInterface. Members with a body are the defaults a back
// end keeps unless it overrides them. Streams are broadcast streams; a published list is never
// changed afterwards.
class AgentInterface : public app::PluginManagerInterface {
 public:
  app::PluginKind kind() const override { return app::PluginKind::agentBackend; }
  base::Future<void> initialize() override { return base::makeReadyFuture(); }

  // Identity, model and status.
  virtual std::string backendId() const = 0;
  // A hidden back end leaves the plug-in registry at start-up and is never used.
  virtual bool isHidden() const { return false; }
  virtual AgentModelStatus modelStatus() const = 0;
  virtual base::Stream<AgentModelStatus> modelStatusStream() const = 0;
  virtual std::optional<std::string> currentPhase() const = 0;
  virtual base::Stream<std::optional<std::string>> currentPhaseStream() const = 0;
  virtual SharedList<std::string> availableModels() const;
  virtual std::string selectedModel() const { return "default"; }
  virtual void setSelectedModel(const std::string&) {}
  virtual std::optional<std::string> respondingModel() const { return std::nullopt; }
  virtual std::string permissionMode() const { return "bypassPermissions"; }
  virtual void setPermissionMode(const std::string&) {}
  virtual SharedList<std::string> availablePermissionModes() const { return emptyList<std::string>(); }
  virtual base::Stream<std::string> permissionModeStream() const { return {}; }
  virtual bool spendsPlatformCredits() const { return false; }
  virtual std::optional<std::string> setupDocsUrl() const { return std::nullopt; }
  virtual std::shared_ptr<ClaudeTerminalSession> terminalSession() const { return nullptr; }
  virtual bool usesInlineDiscovery() const = 0;
  virtual bool canResumeHomeSession() const = 0;

  // Conversation state and streams.
  virtual AgentMessageList messages() const = 0;
  virtual base::Stream<AgentMessageList> messagesStream() const = 0;
  virtual base::Stream<AgentLogEntryPtr> logStream() const = 0;
  virtual SharedList<AgentChatSession> sessions() const { return emptyList<AgentChatSession>(); }
  virtual base::Stream<SharedList<AgentChatSession>> sessionsStream() const { return {}; }
  virtual std::optional<std::string> activeSessionId() const = 0;
  virtual AgentLimitsPtr limitsSnapshot() const { return nullptr; }
  virtual base::Stream<AgentLimitsPtr> limitsStream() const { return {}; }
  virtual AgentBillingPtr billingSnapshot() const { return nullptr; }
  virtual base::Stream<AgentBillingPtr> billingStream() const { return {}; }
  virtual SharedList<std::string> availableSlashCommands() const { return emptyList<std::string>(); }
  virtual base::Stream<SharedList<std::string>> availableSlashCommandsStream() const { return {}; }
  virtual base::Stream<AgentPermissionRequestPtr> permissionRequestStream() const { return {}; }
  virtual SharedList<AgentSubagentStatus> subagents() const { return emptyList<AgentSubagentStatus>(); }
  virtual base::Stream<SharedList<AgentSubagentStatus>> subagentsStream() const { return {}; }

  // Lifecycle and sending; futures complete when the back end has taken the request.
  virtual base::Future<void> ensureRunning() { return base::makeReadyFuture(); }
  virtual base::Future<void> dispose() = 0;
  virtual base::Future<void> sendMessage(
      const std::string& text, const std::optional<AgentMessageContext>& context = std::nullopt) = 0;
  // A turn the studio asks for; by default the text is sent as a message and the note dropped.
  virtual base::Future<void> sendSystemTurn(const std::string& text, const std::optional<std::string>& note);
  virtual base::Future<void> cancelMessage() = 0;
  virtual base::Future<void> sendSlashCommand(const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<AgentAnalysisResult> analyzeCurrentFile();
  virtual void logUiAction(const std::string&, const std::string&) {}

  // Sessions.
  virtual base::Future<void> newSession() = 0;
  virtual base::Future<void> switchSession(const std::string& id) = 0;
  virtual base::Future<void> renameSession(const std::string&, const std::string&) {
    return base::makeReadyFuture();
  }
  virtual base::Future<void> archiveSession(const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<void> unarchiveSession(const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<void> deleteSession(const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<void> resumeHomeSession(std::string) { return base::makeReadyFuture(); }

  // Questions and pickers.
  // True when a multi-step question card was placed.
  virtual bool showQuestion(const std::vector<AskQuestion>&) { return false; }
  virtual base::Future<void> answerQuestion(int, const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<void> answerQuestions(const std::vector<std::string>&) {
    return base::makeReadyFuture();
  }
  virtual base::Future<void> toggleQuestionTick(int, const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<void> answerPickerOption(const std::string& option) { return sendMessage(option); }
  virtual base::Future<void> answerPickerText(const std::string& text) { return sendMessage(text); }
  // Sends the options joined by ", ".
  virtual base::Future<void> answerPickerMultiSelect(const std::vector<std::string>& options);

  // Plans and consent.
  virtual base::Future<void> approvePlan() = 0;
  virtual base::Future<void> refinePlan(const std::string& feedback) = 0;
  virtual bool showProjectConsent(const AgentProjectConsent& consent) = 0;
  virtual void lockProjectConsent(const std::string& id, bool approved) = 0;

  // Permissions and tool approval.
  virtual void respondToPermission(const std::string&, const std::string&) {}
  virtual void approveToolForSession(const std::string&) {}
  virtual base::Future<void> approveToolAlways(const std::string&) { return base::makeReadyFuture(); }

  // Workspace and project hand-off.
  virtual base::Future<void> prepareWorkspace(const std::string&) { return base::makeReadyFuture(); }
  virtual base::Future<bool> adoptWorkingDir(const std::string&) { return base::makeReadyFuture(true); }
  virtual base::Future<bool> beginProjectHandoff(const std::string&) { return base::makeReadyFuture(false); }

  // Services the editor hands in; by default a setter ignores the value.
  virtual void setContentProvider(std::shared_ptr<EditorContentProvider>) {}
  virtual void setToolInvoker(AgentToolInvoker) {}
  virtual void setToolDefinitionsProvider(AgentToolDefinitionsProvider) {}
  virtual void setPlatformTokenProvider(PlatformTokenProvider) {}
  virtual void setMcpConfigProvider(McpConfigProvider) {}
  virtual void setProjectPathStream(base::Stream<std::optional<std::string>>) {}
  virtual void setDiscoveryWorkingDir(std::optional<std::string>) {}
};

}  // namespace tovik::agents
