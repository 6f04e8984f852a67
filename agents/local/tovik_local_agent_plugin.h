#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/agent_interface.h"
#include "agents/local/narve_discovery.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"
#include "base/loop/clock.h"
#include "base/loop/timer.h"

namespace base {
class Process;
}

namespace tovik::agents {

class HttpNarveTransport;
class NarveTaskStream;
struct NarveEvent;
class AgentToolUseBlock;
class CancelToken;

// The agent back end "local": each chat turn is one task of the local model server, whose events
// become the conversation, the phase line and the log. It keeps one conversation per server
// session in memory. Hidden: the router installation takes it out of the studio at start-up.
class TovikLocalAgentPlugin final : public AgentInterface,
                                    public std::enable_shared_from_this<TovikLocalAgentPlugin> {
 public:
  using EnvironmentSource = std::function<NarveEnvironment()>;

  explicit TovikLocalAgentPlugin(EnvironmentSource environment = processEnvironment);
  ~TovikLocalAgentPlugin() override;
  static void registerWith();
  std::string toString() const override { return "TovikLocalAgentPlugin"; }

  std::string backendId() const override { return "local"; }
  bool isHidden() const override { return true; }
  AgentModelStatus modelStatus() const override { return status_; }
  base::Stream<AgentModelStatus> modelStatusStream() const override { return statusStream_.stream(); }
  std::optional<std::string> currentPhase() const override { return phase_; }
  base::Stream<std::optional<std::string>> currentPhaseStream() const override {
    return phaseStream_.stream();
  }
  bool usesInlineDiscovery() const override { return true; }
  bool canResumeHomeSession() const override { return false; }
  AgentMessageList messages() const override;
  base::Stream<AgentMessageList> messagesStream() const override { return messagesStream_.stream(); }
  base::Stream<AgentLogEntryPtr> logStream() const override { return logStream_.stream(); }
  std::optional<std::string> activeSessionId() const override { return sessionId_; }

  base::Future<void> ensureRunning() override;
  base::Future<void> dispose() override;
  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<AgentMessageContext>& context = std::nullopt) override;
  base::Future<void> cancelMessage() override;
  base::Future<void> newSession() override;
  base::Future<void> switchSession(const std::string& id) override;
  base::Future<void> answerPickerText(const std::string& text) override;
  base::Future<void> answerPickerMultiSelect(const std::vector<std::string>& options) override;
  base::Future<void> approvePlan() override;
  base::Future<void> refinePlan(const std::string& feedback) override;
  bool showProjectConsent(const AgentProjectConsent& consent) override;
  void lockProjectConsent(const std::string& id, bool approved) override;

  void setToolInvoker(AgentToolInvoker invoker) override { toolInvoker_ = std::move(invoker); }
  void setContentProvider(std::shared_ptr<EditorContentProvider> provider) override {
    contentProvider_ = std::move(provider);
  }
  void setProjectPathStream(base::Stream<std::optional<std::string>> paths) override;
  void setDiscoveryWorkingDir(std::optional<std::string> folder) override;

  // The latest log entries: the server's output and the answers go in, so a long-lived studio
  // keeps only the last kKeptLogEntries.
  static constexpr std::size_t kKeptLogEntries = 500;
  const std::deque<AgentLogEntryPtr>& log() const { return log_; }
  const std::optional<std::string>& workingFolder() const { return workingFolder_; }

 private:
  struct SessionChat {
    std::vector<AgentChatMessagePtr> messages;
    std::optional<std::string> activeMessageId;
    ReplyText thinking;
    std::vector<std::shared_ptr<const AgentToolUseBlock>> tools;
    ReplyText answer;
    std::optional<std::string> role;
    std::optional<std::string> model;
    // The turn's stream failed in a way that asking again may mend.
    bool retryable = false;
  };
  struct PlanDecision {
    bool approved = false;
    std::string text;
  };
  using ChatPtr = std::shared_ptr<SessionChat>;

  // Launch and discovery.
  void setStatus(AgentModelStatus status);
  base::Future<void> launch();
  base::Future<bool> waitForHealth(std::shared_ptr<HttpNarveTransport> probe);
  void pipeProcessLogs();
  base::Future<void> attachEditor(std::shared_ptr<HttpNarveTransport> transport);

  // The turn.
  base::Future<void> runTurn(std::string text, std::optional<AgentMessageContext> context);
  // The running reply's thinking and answer, which its size bound counts.
  std::size_t replyBytes();
  static base::Future<void> cancelTask(std::shared_ptr<HttpNarveTransport> transport, std::string session);
  base::Future<void> handleEvent(const NarveEvent& event, std::shared_ptr<HttpNarveTransport> transport);
  void handleRound(const std::string& data);
  std::string modeFor(const std::optional<AgentMessageContext>& context) const;
  std::optional<std::string> sessionsDir();
  bool hasOpenProject() const;

  // Tool calls, questions and plans.
  base::Future<void> handleToolCall(std::string payload, std::shared_ptr<HttpNarveTransport> transport);
  base::Future<void> handleAskUser(std::string id, base::Json args,
                                   std::shared_ptr<HttpNarveTransport> transport);
  base::Future<void> handleSubmitPlan(std::string id, base::Json args,
                                      std::shared_ptr<HttpNarveTransport> transport);
  base::Future<void> runTool(std::string id, std::string name, base::Json args,
                             std::shared_ptr<HttpNarveTransport> transport);
  bool resolveClarification(const std::string& text);
  void abandonPendingClarification();
  std::string appendClarificationMessage(const std::string& question, std::vector<std::string> options,
                                         bool multiSelect);
  void lockClarificationMessage(const std::string& id, const std::string& answer);
  void appendUserMessage(const std::string& text);
  std::string appendPlanMessage(const AgentPlanProposal& proposal);
  void updatePlanMessage(const std::string& id, const AgentPlanProposal& proposal);

  // Conversations and publishing.
  SessionChat& chatFor(const std::string& session);
  SessionChat& current();
  SessionChat& chat();
  std::string nextId(const std::string& prefix);
  void emitMessages();
  void switchSessionTo(const std::string& id);
  void openProjectSession(const std::string& id);
  std::string newAgentMessage();
  std::string ensureActiveMessage();
  void renderActiveMessage();
  void replaceMessage(const std::string& id, AgentChatMessagePtr message);

  // The phase line.
  void startTurnPhase();
  void setWorkingPhase(const std::string& label);
  void setPlainPhase(const std::string& label);
  void setIdlePhase() { setPlainPhase(""); }
  void renderPhase();
  void publishPhase(const std::optional<std::string>& line);
  void endTurnPhase();

  void writeLog(AgentLogLevel level, const std::string& category, const std::string& message,
                std::shared_ptr<const base::Json> data = nullptr);

  EnvironmentSource environment_;
  std::shared_ptr<HttpNarveTransport> transport_;
  std::shared_ptr<base::Process> child_;
  std::vector<std::shared_ptr<base::StreamSubscription>> pipes_;
  base::StreamController<AgentMessageList> messagesStream_;
  base::StreamController<std::optional<std::string>> phaseStream_;
  base::StreamController<AgentModelStatus> statusStream_;
  base::StreamController<AgentLogEntryPtr> logStream_;
  std::deque<AgentLogEntryPtr> log_;
  AgentModelStatus status_ = AgentModelStatus::notLoaded;
  std::optional<std::string> phase_;
  AgentToolInvoker toolInvoker_;
  std::shared_ptr<EditorContentProvider> contentProvider_;
  std::shared_ptr<base::Promise<std::string>> pendingQuestion_;
  std::shared_ptr<base::Promise<PlanDecision>> pendingPlan_;
  std::map<std::string, ChatPtr> chats_;
  ChatPtr turnChat_;
  // The running turn's task stream, which Stop drops at once.
  NarveTaskStream* liveStream_ = nullptr;
  // Cancelled by Stop: the turn ends then, even while it awaits a tool, a card or the server's
  // answer to a result, and what those give later is dropped.
  std::shared_ptr<CancelToken> turnStop_;
  // The turn's calls still in progress as it ends show stopped.
  void stopToolCallsInProgress(SessionChat& target, const std::string& locale);
  long idCounter_ = 0;
  std::optional<base::TimePoint> turnStart_;
  base::Timer phaseTimer_;
  std::string phaseLabel_;
  bool working_ = false;
  long turnOutTokens_ = 0;
  long turnMs_ = 0;
  std::string sessionId_ = "editor";
  std::string displayedId_ = "editor";
  std::optional<std::string> pendingDisplayId_;
  bool explicitFolder_ = false;
  base::StreamSubscription projectPaths_;
  std::optional<std::string> workingFolder_;
  std::optional<std::string> lastGitignoreFolder_;
  bool disposed_ = false;
};

// A text longer than `limit` characters cut there, with "…".
std::string clipLocalText(const std::string& text, std::size_t limit);
// Output tokens as the phase line writes them: 999, 1.0k.
std::string formatLocalTokens(long tokens);

}  // namespace tovik::agents
