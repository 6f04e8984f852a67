#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "agents/http/chat_message.h"
#include "agents/http/deep_seek_config.h"
#include "agents/http/deep_seek_config_store.h"
#include "agents/http/deep_seek_event_stream.h"
#include "agents/http/loop_event.h"
#include "agents/http/request_body.h"
#include "agents/http/session_log.h"
#include "agents/http/skills.h"
#include "agents/http/turn_language.h"
#include "agents/http/wire_history.h"
#include "agents/interface/agent_interface.h"
#include "agents/interface/reply_text.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"
#include "base/loop/timer.h"

namespace base {
class OffLoopHttpClient;
}

namespace tovik::project {
class BackgroundImageFitter;
}

namespace tovik::agents {

class AskCardController;
class CancelToken;
class DeepSeekAgentLoop;

// The agent back end "deepseek": the chat-completions tool loop run in the studio process, on
// the DeepSeek API or the maker's AI proxy, with the editor's tools and one session log per
// conversation under the working folder's .tovik/deepseek/sessions. Everything runs on the UI
// event loop; one turn runs at a time.
class DeepSeekAgentPlugin final : public AgentInterface {
 public:
  // Over the user's home folder and the process environment.
  DeepSeekAgentPlugin();
  explicit DeepSeekAgentPlugin(DeepSeekConfigStore store);
  ~DeepSeekAgentPlugin() override;
  // Its member coroutines go on after a wait only while it lives (the owner-bound promise below).
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }

  // Registers one instance with the process-wide plug-in manager.
  static void registerWith();

  std::string toString() const override { return "DeepSeekAgentPlugin"; }
  base::Future<void> initialize() override;

  // Identity, model and status.
  std::string backendId() const override { return "deepseek"; }
  AgentModelStatus modelStatus() const override { return modelStatus_; }
  base::Stream<AgentModelStatus> modelStatusStream() const override { return statusController_.stream(); }
  std::optional<std::string> currentPhase() const override { return currentPhase_; }
  base::Stream<std::optional<std::string>> currentPhaseStream() const override {
    return phaseController_.stream();
  }
  SharedList<std::string> availableModels() const override;
  std::string selectedModel() const override;
  void setSelectedModel(const std::string& model) override;
  bool spendsPlatformCredits() const override;
  std::optional<std::string> setupDocsUrl() const override;
  bool usesInlineDiscovery() const override { return true; }
  bool canResumeHomeSession() const override { return true; }

  // Conversation state and streams.
  AgentMessageList messages() const override { return shareList(messages_); }
  base::Stream<AgentMessageList> messagesStream() const override { return messagesController_.stream(); }
  base::Stream<AgentLogEntryPtr> logStream() const override { return logController_.stream(); }
  SharedList<AgentChatSession> sessions() const override;
  base::Stream<SharedList<AgentChatSession>> sessionsStream() const override {
    return sessionsController_.stream();
  }
  std::optional<std::string> activeSessionId() const override { return activeSessionId_; }
  AgentLimitsPtr limitsSnapshot() const override { return limits_; }
  base::Stream<AgentLimitsPtr> limitsStream() const override { return limitsController_.stream(); }
  AgentBillingPtr billingSnapshot() const override { return billing_; }
  base::Stream<AgentBillingPtr> billingStream() const override { return billingController_.stream(); }
  // The latest entries, oldest first: each round's entry holds the whole request (tens of KB), so
  // a long-lived studio keeps only the last kKeptLogEntries.
  static constexpr std::size_t kKeptLogEntries = 100;
  const std::deque<AgentLogEntryPtr>& logEntries() const { return logEntries_; }

  // Lifecycle and the turn.
  base::Future<void> ensureRunning() override;
  // Direct mode on the user's own API key, written to the configuration file and taken at once.
  void useOwnKey(const std::string& key);
  base::Future<void> dispose() override;
  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<AgentMessageContext>& context = std::nullopt) override;
  base::Future<void> sendSystemTurn(const std::string& text, const std::optional<std::string>& note) override;
  base::Future<void> cancelMessage() override;

  // Sessions.
  base::Future<void> newSession() override;
  base::Future<void> switchSession(const std::string& id) override;
  base::Future<void> renameSession(const std::string& id, const std::string& title) override;
  base::Future<void> deleteSession(const std::string& id) override;
  base::Future<void> resumeHomeSession(std::string folder) override;
  base::Future<bool> beginProjectHandoff(const std::string& target) override;

  // Questions, plans and consent.
  bool showQuestion(const std::vector<AskQuestion>& questions) override;
  base::Future<void> answerQuestion(int step, const std::string& answer) override;
  base::Future<void> answerQuestions(const std::vector<std::string>& answers) override;
  base::Future<void> toggleQuestionTick(int step, const std::string& option) override;
  base::Future<void> answerPickerText(const std::string& text) override;
  base::Future<void> answerPickerMultiSelect(const std::vector<std::string>& options) override;
  base::Future<void> approvePlan() override;
  base::Future<void> refinePlan(const std::string& feedback) override;
  bool showProjectConsent(const AgentProjectConsent& consent) override;
  void lockProjectConsent(const std::string& id, bool approved) override;

  // What the editor hands in.
  void setToolInvoker(AgentToolInvoker invoker) override { toolInvoker_ = std::move(invoker); }
  void setToolDefinitionsProvider(AgentToolDefinitionsProvider provider) override {
    toolDefinitionsProvider_ = std::move(provider);
  }
  void setPlatformTokenProvider(PlatformTokenProvider provider) override {
    platformTokenProvider_ = std::move(provider);
  }
  void setDiscoveryWorkingDir(std::optional<std::string> folder) override;
  void setContentProvider(std::shared_ptr<EditorContentProvider> provider) override {
    contentProvider_ = std::move(provider);
  }
  // The model's review of the document open in the editor; no findings without one, without a
  // configuration, or when the request fails.
  base::Future<AgentAnalysisResult> analyzeCurrentFile() override;
  void setProjectPathStream(base::Stream<std::optional<std::string>> paths) override;
  bool hasToolInvoker() const { return static_cast<bool>(toolInvoker_); }
  const std::optional<std::string>& workingFolder() const { return workingDir_; }

  // Answers once every session write asked for so far has reached its file or failed: the
  // writes run off the loop, one after another in the order they were asked for.
  base::Future<void> sessionWritesLanded();

  // The history the model sees, system prompt first.
  const std::vector<ChatMessage>& history() const { return *history_; }
  // The tool definitions a turn would offer now.
  base::Json toolDefinitions(bool home) const;

 private:
  // Configuration, status and output.
  std::optional<DeepSeekConfig> configured_();
  void setStatus_(AgentModelStatus status);
  void setPhase_(std::optional<std::string> phase);
  void emit_();
  void log_(const std::string& category, const std::string& message, AgentLogLevel level = AgentLogLevel::info,
            std::shared_ptr<const base::Json> data = nullptr);
  void accumulateUsage_(const Usage& usage);
  void emitLimits_();
  void resetUsageAndLimits_();
  void emitBilling_(std::optional<double> balance, bool clearIssue = false,
                    std::optional<AgentBillingIssue> issue = std::nullopt);

  // The turn. A chat message shows its text; a system turn shows only its note.
  enum class TurnOrigin { chat, system };
  base::Future<void> runTurn_(std::string message, std::optional<AgentMessageContext> context,
                              TurnOrigin origin, std::optional<std::string> note);
  base::Future<void> runHeldTurn_(std::string message, std::optional<AgentMessageContext> context,
                                  TurnOrigin origin, std::optional<std::string> note);
  // One turn at a time: taken before the turn's first wait, handed to the next waiting send when
  // the turn ends.
  base::Future<void> acquireTurn_();
  void releaseTurn_();
  base::Future<void> endTurn_();
  TurnLanguage language_() const { return turnLanguageOf(locale_); }
  void noteTurnFailure_(std::exception_ptr error);
  void appendSystem_(const std::string& prefix, const std::string& text);
  void seedHistoryIfEmpty_();
  std::string systemPrompt_() const;
  void repairDanglingToolCalls_();

  // Completions, loop events and tools.
  std::unique_ptr<DeepSeekEventStream> runCompletion_(const DeepSeekConfig& config, const std::string& role,
                                                      base::Json messages, const base::Json& tools,
                                                      bool reasoning);
  std::unique_ptr<DeepSeekEventStream> runHistoryCompletion_(const DeepSeekConfig& config,
                                                             const std::vector<ChatMessage>& history,
                                                             const base::Json& tools, bool reasoning);
  struct RequestSummary {
    std::size_t messages = 0;
    std::size_t tools = 0;
    bool reasoning = false;
  };
  std::unique_ptr<DeepSeekEventStream> sendCompletion_(const DeepSeekConfig& config, const std::string& role,
                                                       RequestSummary summary, std::shared_ptr<const RequestBody> body);
  void applyLoopEvent_(const LoopEvent& event);
  // Logs a round's request or response once its details are built off the loop, after `before`
  // (the same round's request) is logged.
  base::Future<void> logRound_(std::string message, std::function<std::shared_ptr<const base::Json>()> data,
                               base::Future<void> before);
  AgentChatMessagePtr buildAgentMessage_(bool streaming) const;
  std::string nextMsgId_(const std::string& prefix);
  void startAgentMessage_();
  base::Future<ToolOutcome> executeTool_(std::string name, std::string argumentsJson);
  base::Future<ToolOutcome> look_(std::string question, std::string source);
  bool isConversationAttachment_(const std::string& path) const;

  // Sessions.
  std::string sessionsDir_() const;
  std::optional<std::string> sessionFile_(const std::string& id) const;
  std::string activeFile_() const;
  bool isHomeMode_() const;
  void dropSession_();
  void clearConversation_();
  void ensureSession_();
  void persistNewMessages_();
  // What a running turn has so far: the history it grew and the reply streaming now.
  void persistTurnSoFar_();
  // Queues the write after those asked for before; a failure is logged after `failure`.
  void write_(SessionWrite write, std::string failure);
  // The writes as one, in their order.
  void writeAll_(std::vector<SessionWrite> writes);
  base::Future<void> writeInOrder_(SessionWrite write, std::string failure);
  // Reads the session folder whole into the list, and publishes it.
  void refreshSessions_();
  // Publishes the list with the active session's entry as this turn left it, without a read.
  void noteTurnInList_();
  // Reads the folder on a worker after the writes asked for before, for a list not yet read.
  void refreshSessionsOffLoop_();
  void publishSessions_();
  base::Future<void> restoreProjectSession_();
  base::Future<void> applyProjectSwitch_(std::string folder, bool handoff);
  // The same outside a turn: a send waits for it.
  base::Future<void> switchProjectOutsideTurn_(std::string folder, bool handoff);
  void closeProject_();
  void leaveProject_();
  base::Future<void> carrySession_(std::string previousFolder);
  void writeActiveId_(const std::string& folder, const std::string& id);
  // Reads the session's log and takes it up; false when it is not there or cannot be read.
  bool switchTo_(const std::string& id);
  // Takes up a session's log read already.
  void adoptSession_(const std::string& id, SessionLog log);

  // Questions and consent.
  AskCardController& cards_();
  void placeCard_(const std::vector<AskQuestion>& questions);
  bool freezeAgentMessage_();
  void restartAgentMessage_();
  base::Future<std::vector<std::string>> askUserGate_(std::vector<AskQuestion> questions);
  bool resolveQuestion_(const std::string& text);
  void abandonPendingQuestion_();

  DeepSeekConfigStore configStore_;
  std::optional<DeepSeekConfig> config_;
  AgentToolInvoker toolInvoker_;
  AgentToolDefinitionsProvider toolDefinitionsProvider_;
  PlatformTokenProvider platformTokenProvider_;
  std::shared_ptr<EditorContentProvider> contentProvider_;
  std::optional<std::string> workingDir_;

  // Conversation.
  std::vector<AgentChatMessagePtr> messages_;
  std::shared_ptr<std::vector<ChatMessage>> history_;
  // The history's messages as the request writes them, kept between turns.
  WireHistory wireHistory_;
  int msgCounter_ = 0;

  // Session.
  std::optional<SessionLog> sessionLog_;
  std::optional<std::string> activeSessionId_;
  std::size_t persistedCount_ = 0;
  bool homeMode_ = false;
  std::vector<std::string> pendingAttachments_;
  std::optional<std::string> handoffTarget_;
  std::unique_ptr<base::Promise<bool>> handoffCompleter_;
  std::optional<std::pair<std::string, bool>> pendingSwitch_;
  // Session writes queued and not yet answered: a read of the folder waits for them.
  std::size_t writesInFlight_ = 0;
  // Counts the switches asked for: a read that finishes after a later ask is dropped.
  std::uint64_t switchesAsked_ = 0;
  // The session list of the folder it was read from, kept as this studio changes it.
  std::string listedFolder_;
  std::vector<AgentChatSession> listed_;
  base::StreamSubscription projectPathSubscription_;

  // Turn.
  std::shared_ptr<CancelToken> cancel_;
  std::shared_ptr<base::OffLoopHttpClient> completionsHttp_;
  DeepSeekAgentLoop* loop_ = nullptr;
  // Stops the reply once it passes its size bound, with a note in the person's language.
  // Text the reply's message shows after what it holds, a delta or a note.
  void appendReplyText_(std::string_view text);
  void boundReply_();
  // Puts the reply as it stands into its message and publishes the list.
  void publishReply_();
  // Past this a reply's deltas are published once a frame.
  static constexpr std::size_t kCoalescedReplyBytes = 64 * 1024;
  base::Timer publishSoon_;
  std::optional<std::pair<std::optional<std::string>, std::string>> proxyHandle_;
  std::optional<std::string> locale_;
  std::optional<std::string> lastContext_;
  std::optional<std::string> currentAgentId_;
  ReplyText thinkingBuffer_;
  ReplyText textBuffer_;
  // The reply passed its size bound: it was stopped and later deltas are dropped.
  bool replyBounded_ = false;
  // The reply's stream failed in a way that asking again may mend.
  bool replyRetryable_ = false;
  std::vector<std::shared_ptr<const AgentToolUseBlock>> toolBlocks_;
  // Where the running turn's messages begin in messages_: its calls still running at its end
  // (in the reply or in a message a card froze) are shown stopped.
  std::size_t turnMessagesFrom_ = 0;
  void stopRunningToolCalls_();
  // textBuffer_ cut at the tool calls, so that what was written before and after a call stands
  // on either side of it: the text written before each call since the one before, and the text
  // since the last call, which grows.
  std::vector<ReplyText> textBeforeTool_;
  ReplyText textSinceTool_;
  std::optional<std::string> lastLookPicture_;
  std::vector<SkillDoc> skills_;
  std::set<std::string> servedSkills_;
  std::unique_ptr<project::BackgroundImageFitter> fitter_;
  bool turnHeld_ = false;
  std::deque<base::Promise<void>> turnWaiters_;

  // Questions.
  std::unique_ptr<base::Promise<std::string>> pendingQuestion_;
  std::unique_ptr<AskCardController> cards_holder_;

  // Status and output.
  AgentModelStatus modelStatus_ = AgentModelStatus::notLoaded;
  std::optional<std::string> currentPhase_;
  std::deque<AgentLogEntryPtr> logEntries_;
  bool started_ = false;
  bool reasoningDefault_ = false;
  AgentLimitsPtr limits_;
  AgentBillingPtr billing_;
  std::int64_t promptTokens_ = 0;
  std::int64_t cacheHitTokens_ = 0;
  std::int64_t completionTokens_ = 0;
  std::int64_t turns_ = 0;
  std::int64_t contextTokens_ = 0;
  bool disposed_ = false;

  base::StreamController<AgentMessageList> messagesController_{base::StreamDelivery::asynchronous};
  base::StreamController<std::optional<std::string>> phaseController_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentModelStatus> statusController_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentLogEntryPtr> logController_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentLimitsPtr> limitsController_{base::StreamDelivery::asynchronous};
  base::StreamController<AgentBillingPtr> billingController_{base::StreamDelivery::asynchronous};
  base::StreamController<SharedList<AgentChatSession>> sessionsController_{base::StreamDelivery::asynchronous};
  // Asked by a coroutine that resumes after a wait: the plug-in may have gone meanwhile.
  base::Lifetime alive_;
};

}  // namespace tovik::agents

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::agents::DeepSeekAgentPlugin&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::agents::DeepSeekAgentPlugin>;
};
