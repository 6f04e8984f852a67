#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/coding_agent/claude_agent_events.h"
#include "agents/coding_agent/claude_capability_probe.h"
#include "agents/coding_agent/claude_activity_cubit.h"
#include "agents/coding_agent/claude_pty_runner.h"
#include "agents/coding_agent/claude_tui_events.h"
#include "agents/coding_agent/prompt_submitter.h"
#include "agents/coding_agent/screen_dialogs.h"
#include "agents/coding_agent/screen_pickers.h"
#include "agents/coding_agent/session_registry.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/interface/agent_interface.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/async/stream_controller.h"

namespace tovik::agents {

class AskCardController;
class ClaudePtySession;
class ClaudeSidechannelTailer;
class ClaudeActivityCubit;
class ClaudeTuiTextStreamer;
class ClaudeSubagentWatcher;

// The open project's conversation with the coding agent; reset, never replaced, when the
// project changes.
struct ProjectAgentState {
  std::optional<std::string> sessionId;
  std::optional<std::string> projectPath;
  std::optional<std::string> respondingModel;
  std::string sessionModel = "default";
  std::unique_ptr<ClaudePtySession> ptySession;
  bool resumeOnSpawn = false;
  std::unique_ptr<ClaudeSidechannelTailer> tailer;
  base::StreamSubscription tailerSubscription;
  base::StreamSubscription ptyOutputSubscription;
  std::unique_ptr<ClaudeTuiTextStreamer> screen;
  base::StreamSubscription screenSubscription;
  std::unique_ptr<ClaudeActivityCubit> activity;
  base::StreamSubscription activitySubscription;
  bool turnInProgress = false;
  bool turnEndedOnIdle = false;
  std::optional<std::string> lastContextKey;
  std::optional<std::string> mcpUrlAtSpawn;
  // Started in a folder the agent did not trust yet, so without the project's tool servers.
  bool spawnedWithoutMcp = false;
  std::vector<std::string> trustedTools{"mcp__tovik-editor__*", "mcp__tovik-knowledge__*"};
  std::vector<std::string> trustedToolsAtSpawn;
  std::vector<std::string> availableSlashCommands;
  AgentLimitsSnapshot limitsSnapshot;
  claude_code::SessionRegistry registry;
  std::optional<std::string> currentPhase;
  std::vector<AgentChatMessagePtr> messages;
  std::set<std::string> loggedMcpServers;
};

// The back end "claude": the command-line coding agent in a pseudo-terminal, read through its
// screen and its transcript.
class ClaudeAgentPlugin : public AgentInterface {
 public:
  ClaudeAgentPlugin();
  ~ClaudeAgentPlugin() override;
  // Its member coroutines go on after a wait only while it lives (the owner-bound promise below).
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }

  // Creates the plug-in and hands it to the process-wide plug-in manager.
  static void registerWith();

  std::string toString() const override { return "ClaudeAgentPlugin"; }
  base::Future<void> initialize() override;
  std::string backendId() const override { return "claude"; }
  AgentModelStatus modelStatus() const override { return modelStatus_; }
  base::Stream<AgentModelStatus> modelStatusStream() const override { return modelStatusEvents_.stream(); }
  std::optional<std::string> currentPhase() const override { return state_.currentPhase; }
  base::Stream<std::optional<std::string>> currentPhaseStream() const override {
    return phaseEvents_.stream();
  }
  SharedList<std::string> availableModels() const override;
  std::string selectedModel() const override { return selectedModel_; }
  void setSelectedModel(const std::string& model) override;
  std::optional<std::string> respondingModel() const override { return state_.respondingModel; }
  std::string permissionMode() const override { return permissionMode_; }
  void setPermissionMode(const std::string& mode) override;
  SharedList<std::string> availablePermissionModes() const override;
  base::Stream<std::string> permissionModeStream() const override { return permissionModeEvents_.stream(); }
  std::optional<std::string> setupDocsUrl() const override;
  std::shared_ptr<ClaudeTerminalSession> terminalSession() const override;
  bool usesInlineDiscovery() const override { return false; }
  bool canResumeHomeSession() const override { return true; }

  AgentMessageList messages() const override { return shareList(state_.messages); }
  base::Stream<AgentMessageList> messagesStream() const override { return messageEvents_.stream(); }
  base::Stream<AgentLogEntryPtr> logStream() const override { return logEvents_.stream(); }
  SharedList<AgentChatSession> sessions() const override { return sessions_; }
  base::Stream<SharedList<AgentChatSession>> sessionsStream() const override {
    return sessionEvents_.stream();
  }
  std::optional<std::string> activeSessionId() const override { return state_.registry.activeSessionId; }
  AgentLimitsPtr limitsSnapshot() const override;
  base::Stream<AgentLimitsPtr> limitsStream() const override { return limitsEvents_.stream(); }
  SharedList<std::string> availableSlashCommands() const override {
    return shareList(state_.availableSlashCommands);
  }
  base::Stream<SharedList<std::string>> availableSlashCommandsStream() const override {
    return slashEvents_.stream();
  }
  SharedList<AgentSubagentStatus> subagents() const override;
  base::Stream<SharedList<AgentSubagentStatus>> subagentsStream() const override {
    return subagentEvents_.stream();
  }

  base::Future<void> dispose() override;
  base::Future<void> sendMessage(const std::string& text,
                                 const std::optional<AgentMessageContext>& context = std::nullopt) override;
  base::Future<void> sendSystemTurn(const std::string& text, const std::optional<std::string>& note) override;
  base::Future<void> cancelMessage() override;
  base::Future<void> sendSlashCommand(const std::string& command) override;
  void logUiAction(const std::string& category, const std::string& message) override;

  base::Future<void> newSession() override;
  base::Future<void> switchSession(const std::string& id) override;
  base::Future<void> renameSession(const std::string& id, const std::string& title) override;
  base::Future<void> archiveSession(const std::string& id) override;
  base::Future<void> unarchiveSession(const std::string& id) override;
  base::Future<void> deleteSession(const std::string& id) override;

  base::Future<void> answerQuestion(int step, const std::string& answer) override;
  base::Future<void> answerPickerOption(const std::string& option) override;
  base::Future<void> answerPickerText(const std::string& text) override;
  base::Future<void> answerPickerMultiSelect(const std::vector<std::string>& chosen) override;
  // The editor's question tool: a card of its own, answered as the agent's next message.
  bool showQuestion(const std::vector<AskQuestion>& questions) override;
  base::Future<void> answerQuestions(const std::vector<std::string>& given) override;
  base::Future<void> toggleQuestionTick(int step, const std::string& option) override;
  base::Future<void> approvePlan() override;
  base::Future<void> refinePlan(const std::string& feedback) override;
  bool showProjectConsent(const AgentProjectConsent& consent) override;
  void lockProjectConsent(const std::string& id, bool approved) override;

  void approveToolForSession(const std::string& pattern) override;
  base::Future<void> approveToolAlways(const std::string& pattern) override;
  base::Future<void> prepareWorkspace(const std::string& folder) override;
  base::Future<bool> adoptWorkingDir(const std::string& folder) override;
  base::Future<bool> beginProjectHandoff(const std::string& target) override;
  base::Future<void> resumeHomeSession(std::string folder) override;

  void setMcpConfigProvider(McpConfigProvider provider) override { mcpConfigProvider_ = std::move(provider); }
  void setProjectPathStream(base::Stream<std::optional<std::string>> stream) override;

  // The retained log, oldest first.
  const std::deque<AgentLogEntryPtr>& log() const { return log_; }
  const ProjectAgentState& state() const { return state_; }
  // Resolves once the project changes asked for so far have been applied.
  base::Future<void> projectChangesSettled() const { return projectChangeChain_; }
  base::Future<void> onProjectPathChanged(std::optional<std::string> path);

 private:
  // The work of the session calls above, which wait: each owns its argument.
  base::Future<void> switchSession_(std::string id);
  base::Future<void> archiveSession_(std::string id);
  base::Future<void> deleteSession_(std::string id);
  base::Future<bool> adoptWorkingDir_(std::string folder);
  // A dialog on the agent's screen put to the person as a card.
  struct DialogCard {
    std::string cardId;
    BoxedDialog dialog;
  };
  // The tools of the project's trusted_mcp.json, waiting for the person to confirm them.
  struct TrustedToolsCard {
    std::string cardId;
    std::string folder;
    std::string fileHash;
    std::vector<std::string> tools;
  };

  void writeLog_(AgentLogLevel level, const std::string& category, const std::string& message);
  void setStatus_(AgentModelStatus status);
  void setPhase_(std::optional<std::string> phase);
  void publishMessages_();
  void addSystemMessage_(const std::string& text);
  std::string newId_();
  AskCardController& cardController_();
  base::Future<void> emitSessions_();
  base::Future<void> resetToDraft_();
  base::Future<void> killSession_();
  void saveRegistry_(const std::string& failurePrefix);
  base::Future<void> applyProjectPath_(std::optional<std::string> path);
  std::string workingFolder_() const;
  // Appends the project's persisted patterns once the person has confirmed this file for this
  // project; otherwise asks through a card that lists them.
  void trustPersistedTools_(const std::string& folder);
  void trustTools_(const std::vector<std::string>& tools);
  base::Future<void> answerTrustedTools_(const std::string& option);
  base::Future<void> completeHandoff_(std::string target);
  void applyModelChoice_();
  // Points the sub-agent watcher at the current session's folder.
  void reaimSubagentWatcher_();
  void onPicker_(const ScreenPicker& picker);
  void onPickerGone_();
  void onDialog_(const BoxedDialog& dialog);
  void onDialogGone_();
  // The dialog held back while another card waited, asked once that card is answered.
  void askWaitingDialog_();
  // Keys worked out from the dialog as the screen shows it now; nothing when it has gone.
  base::Future<void> answerDialog_(std::string option);
  // The review screen of the agent's question form: handed in only when the studio answered the
  // form's questions in this turn.
  bool submitReview_();
  // What the agent's screen asked of the person: dropped with the process that asked it.
  void forgetScreenQuestions_();
  // The agent state of one project that must not reach the next.
  void forgetProjectState_();
  // Types the answer kept while a menu was up, once it has gone.
  base::Future<void> typeQueuedAnswer_();
  void decidePlan_(const std::string& decision);
  // Picks the plan menu's row by its label; false, having pressed nothing, when no plan menu
  // or no such row is on screen.
  std::optional<ScreenPicker> planMenuShown_() const;
  base::Future<std::optional<ScreenPicker>> awaitPlanMenu_();
  base::Future<bool> answerPlanMenu_(std::string label);
  // The pending menu as the screen shows it now, with no dialog over it; nullopt when it has gone.
  std::optional<ScreenPicker> pickerOnScreen_(const ScreenPicker& expected) const;
  base::Future<void> pickOption_(std::string option);
  base::Future<void> navigatePicker_(int from, int to);
  base::Future<void> typeIntoFreeTextField_(std::string text);
  // The menu answered is still on screen and has not left since its keys went.
  bool pickerStillUp_(const std::string& key, int goneBefore) const;
  // 700 ms after the answer's keys: commits the answer when the menu has gone, else leaves its
  // card open and the menu pending.
  base::Future<void> commitWhenAnswered_(std::string answer, ScreenPicker answered, int goneBefore);
  // During a turn a new reply follows the card once its answer's keys went; it goes again,
  // still empty, when the answer did not land.
  bool openReplyBelowCard_();
  void dropEmptyReply_(int previousReply);
  // Closes the menu's card with the answer.
  void commitPickerAnswer_(const std::string& answer);
  // The answer of a question-tool card: sent now, or kept until the turn ends.
  base::Future<void> deliverAnswer_(std::string text);
  void flushDeliveredAnswer_();
  base::Future<void> switchLiveModel_(std::string model);
  base::Future<void> awaitTurnEnd_();
  void wakeTurnWaiter_();

  // The turn.
  base::Future<void> send_(std::string text, std::optional<AgentMessageContext> context,
                           std::optional<std::string> note, bool showUser);
  base::Future<void> spawnSession_(std::optional<EditorMcpServer> server);
  base::Future<bool> startProcess_(std::optional<EditorMcpServer> server);
  base::Future<TuiSubmitOutcome> submitPrompt_(std::string prompt);
  void onTranscriptEvent_(const ClaudeAgentEvent& event);
  void onScreenChanged_();
  void onIdleConfirmed_();
  void onScreenEvent_(const ClaudeTuiEvent& event);
  void onPermissionMode_(const std::string& mode);
  void onActivity_(const ClaudeActivityState& state);
  // A turn opens or reopens: the screen forgets the last one and the activity starts again.
  void beginScreenTurn_();
  void endScreenTurn_();
  void endTurn_(const ClaudeUsageEvent& usage);
  base::Future<void> afterTurnEnd_(ClaudeUsageEvent usage);
  void onSessionExited_(const ClaudePtySession* session, int code);
  // Waits for the process's exit code and hands it to onSessionExited_ on the next loop turn.
  base::Future<void> watchExit_(ClaudePtySession* session);

  // Transcript events into the reply's blocks.
  void handleParserEvent_(const ClaudeAgentEvent& event);
  // True for a record of the stopped turn, which is dropped (its error logged, its sub-agent let go).
  bool droppedAfterStop_(const ClaudeAgentEvent& event);
  int ensureReply_();
  void replaceReply_(int index, std::vector<AgentMessageBlockPtr> blocks,
                     AgentChatMessageChanges changes = {});
  void finalizeStreamingBlocks_();
  void addTextBlock_(const std::string& text, bool streaming);
  void appendThinking_(const std::string& thinking);
  void pushToolUse_(const ClaudeToolUseEvent& event);
  void attachToolResult_(const ClaudeToolResultEvent& event);
  void setToolBlockStatus_(const std::string& toolUseId, AgentToolStatus status);
  void finishSubagent_(const ClaudeSubagentFinishedEvent& event);
  void updateTitle_(const std::string& title);
  void applyAgentStatus_(const ClaudeStatusEvent& event);
  // The plan waits for its card until the result of its tool call decides it.
  void showPlanCard_(const ClaudePlanExitedEvent& event);
  void resolvePlanCard_(bool approved);

  ClaudePtyRunner runner_;
  ClaudeCapabilityProbe capabilityProbe_;
  SessionRegistryStore registryStore_;
  McpConfigProvider mcpConfigProvider_;
  std::string selectedModel_ = "default";
  std::string permissionMode_ = "auto";
  std::optional<std::string> claudePath_;
  ClaudeCapabilities capabilities_ = ClaudeCapabilities::fallback();
  ProjectAgentState state_;
  SharedList<AgentChatSession> sessions_ = emptyList<AgentChatSession>();
  bool switchingSession_ = false;
  AgentModelStatus modelStatus_ = AgentModelStatus::notLoaded;
  std::deque<AgentLogEntryPtr> log_;
  base::Future<void> projectChangeChain_ = base::makeReadyFuture();
  int currentReplyIndex_ = -1;
  // Where the running turn's messages begin: at Stop its calls still in progress show stopped.
  std::size_t turnMessagesFrom_ = 0;
  void stopToolCallsInProgress_();
  // The reply passed its size bound: the turn was interrupted and later deltas are dropped;
  // whether its note is written in Russian (the person's language when the turn was sent).
  bool replyBounded_ = false;
  bool replyRussian_ = false;
  // Stop was pressed: what the transcript says until the next turn begins belongs to the stopped
  // reply, which takes no more of it, however long the agent goes on writing.
  bool replyStopped_ = false;
  // True (and the turn interrupted, with a note) once the reply at `index` passes its bound.
  bool replyPastBound_(int index);
  void appendReplyText_(int index, const std::string& text, bool streaming);
  std::set<std::string> hiddenToolUseIds_;
  // Calls the agent made after Stop: their results, whenever they come, show nothing; nor does a
  // result without its call once what a stopped turn wrote was passed over unread.
  std::set<std::string> stoppedToolUseIds_;
  bool stoppedTurnSkipped_ = false;
  std::optional<std::string> pendingPlanToolUseId_;
  std::unique_ptr<AskCardController> cards_;
  std::optional<DialogCard> dialogCard_;
  // The key of a dialog on screen held back while another card waits; empty when none is.
  std::string dialogWaitingKey_;
  // A dialog answer's keys went; whether they took the dialog away is checked.
  bool dialogAnswerInFlight_ = false;
  std::optional<TrustedToolsCard> trustedToolsCard_;
  // A menu card of the agent's question form was answered in this turn.
  bool formAnsweredInTurn_ = false;
  long long messageCounter_ = 0;
  std::shared_ptr<ClaudeTerminalSession> terminalSession_;
  base::StreamSubscription projectPathSubscription_;
  std::optional<std::string> handoffTarget_;
  std::optional<std::string> handoffSource_;
  std::shared_ptr<base::Promise<bool>> handoffCompleter_;
  bool handoffInProgress_ = false;
  bool modelSwitchInFlight_ = false;
  // The menu on the agent's screen that waits for the person, with its card, and an answer
  // written while it was up, typed only once the menu has gone.
  std::optional<ScreenPicker> pendingPicker_;
  std::string pickerCardId_;
  // The menu the card was made for, so its redraws and moves make no second card.
  std::string lastPickerKey_;
  std::optional<std::string> queuedAnswer_;
  // A question-tool card is open; its composed answer waits here while a turn runs.
  bool toolCardOpen_ = false;
  bool freeTextInFlight_ = false;
  // An answer's keys went and whether they took the menu away is not known yet; the menu's
  // departures are counted so a later menu with the same question is not taken for it.
  bool pickerAnswerInFlight_ = false;
  int pickerGoneCount_ = 0;
  std::optional<std::string> deliveredAnswer_;
  std::shared_ptr<base::Promise<void>> turnWaiter_;

  base::StreamController<AgentModelStatus> modelStatusEvents_;
  base::StreamController<AgentMessageList> messageEvents_;
  base::StreamController<std::optional<std::string>> phaseEvents_;
  base::StreamController<AgentLogEntryPtr> logEvents_;
  base::StreamController<SharedList<AgentChatSession>> sessionEvents_;
  base::StreamController<AgentLimitsPtr> limitsEvents_;
  base::StreamController<SharedList<std::string>> slashEvents_;
  base::StreamController<std::string> permissionModeEvents_;
  base::StreamController<SharedList<AgentSubagentStatus>> subagentEvents_;
  std::unique_ptr<ClaudeSubagentWatcher> subagentWatcher_;
  // The activity last logged for the running process.
  ClaudeActivity lastActivity_ = ClaudeActivity::idle;
  std::string subagentDir_;
  base::StreamSubscription subagentSubscription_;
  base::Lifetime alive_;
};

}  // namespace tovik::agents

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::agents::ClaudeAgentPlugin&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::agents::ClaudeAgentPlugin>;
};
