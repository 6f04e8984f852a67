/*
 * Runs a command-line coding agent for the open project and reports to the app through streams of
 * messages, sessions, status, phase, limits and logs. What belongs to the current conversation
 * sits in state_. Project changes, session switches and handoffs rewrite it in much the same
 * order: deal with the running turn, kill the process, swap the ids, then publish. Project changes
 * queue one behind another, while a handoff keeps the messages shown and moves the conversation to
 * the new folder. Many methods are coroutines, so state_ may have changed after each wait.
 */
#include "agents/coding_agent/claude_agent_plugin.h"

#include <algorithm>
#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_binary_resolver.h"
#include "agents/coding_agent/claude_chat_notes.h"
#include "agents/coding_agent/claude_project_memory.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_tui_text_streamer.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/claude_sidechannel_tailer.h"
#include "agents/coding_agent/claude_subagent_watcher.h"
#include "agents/coding_agent/claude_terminal_session.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/session_handoff.h"
#include "agents/coding_agent/transcript_replay.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "base/async/with_timeout.h"
#include "base/files/file_system.h"
#include "base/process/pty_process.h"

namespace tovik::agents {

using namespace std::chrono_literals;

ClaudeAgentPlugin::ClaudeAgentPlugin() {
  // The terminal session outlives single processes: its callbacks look up state_.ptySession at
  // each call, so bytes typed while no process runs, or after it has exited, are dropped.
  terminalSession_ = std::make_shared<ClaudeTerminalSession>(
      [this](const std::string& bytes) {
        if (state_.ptySession && !state_.ptySession->hasExited()) state_.ptySession->writeBytes(bytes);
      },
      [this](int rows, int columns) {
        if (state_.ptySession && !state_.ptySession->hasExited())
          state_.ptySession->pty().resize(rows, columns);
        // The screen model has to keep the size of the pseudo-terminal, or the program's cursor
        // moves would land in the wrong cells.
        if (state_.screen) state_.screen->resize(rows, columns);
      });
}

// Coroutines may still be suspended at this point. Those that hold a token see it ended when they
// resume, and return without touching members.
ClaudeAgentPlugin::~ClaudeAgentPlugin() { alive_.end(); }

void ClaudeAgentPlugin::registerWith() {
  app::PluginManager::instance().registerPlugin(std::make_shared<ClaudeAgentPlugin>());
}

SharedList<std::string> ClaudeAgentPlugin::availableModels() const {
  static const SharedList<std::string> models =
      shareList<std::string>({"default", "sonnet", "opus", "haiku"});
  return models;
}

SharedList<std::string> ClaudeAgentPlugin::availablePermissionModes() const {
  static const SharedList<std::string> modes = shareList<std::string>({"auto", "plan"});
  return modes;
}

std::optional<std::string> ClaudeAgentPlugin::setupDocsUrl() const {
  return "https://docs.anthropic.com/en/docs/claude-code/overview";
}

std::shared_ptr<ClaudeTerminalSession> ClaudeAgentPlugin::terminalSession() const { return terminalSession_; }

AgentLimitsPtr ClaudeAgentPlugin::limitsSnapshot() const {
  // A copy, so a snapshot already handed out does not change when state_ does.
  return std::make_shared<const AgentLimitsSnapshot>(state_.limitsSnapshot);
}

// The log keeps the newest 500 entries: when it is full, the oldest goes before the new one is
// added. The history and the listeners share the same entry object.
void ClaudeAgentPlugin::writeLog_(AgentLogLevel level, const std::string& category,
                                  const std::string& message) {
  auto entry = std::make_shared<const AgentLogEntry>(level, message, category);
  while (log_.size() >= 500) log_.pop_front();
  log_.push_back(entry);
  if (!logEvents_.isClosed()) logEvents_.add(entry);
}

void ClaudeAgentPlugin::logUiAction(const std::string& category, const std::string& message) {
  writeLog_(AgentLogLevel::info, category, message);
}

void ClaudeAgentPlugin::setStatus_(AgentModelStatus status) {
  modelStatus_ = status;
  if (!modelStatusEvents_.isClosed()) modelStatusEvents_.add(status);
  // Runs after modelStatus_ is set and the status published, so whatever the flush looks at
  // already says ready.
  if (status == AgentModelStatus::ready) flushDeliveredAnswer_();
}

void ClaudeAgentPlugin::setPhase_(std::optional<std::string> phase) {
  state_.currentPhase = std::move(phase);
  if (!phaseEvents_.isClosed()) phaseEvents_.add(state_.currentPhase);
}

void ClaudeAgentPlugin::publishMessages_() {
  if (!messageEvents_.isClosed()) messageEvents_.add(shareList(state_.messages));
}

// A counter at 4 gives "claude_5".
std::string ClaudeAgentPlugin::newId_() { return "claude_" + std::to_string(++messageCounter_); }

void ClaudeAgentPlugin::addSystemMessage_(const std::string& text) {
  state_.messages.push_back(
      std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::system, text));
  publishMessages_();
}

AskCardController& ClaudeAgentPlugin::cardController_() {
  // The controller keeps a reference to state_.messages, so that vector must stay the same object
  // while cards_ lives. Other methods clear or assign it in place, which keeps the reference
  // valid.
  if (!cards_) cards_ = std::make_unique<AskCardController>(state_.messages, [this] { publishMessages_(); });
  return *cards_;
}

base::Future<void> ClaudeAgentPlugin::initialize() {
  // A call while loading or ready does nothing. After an error the whole search runs again, so a
  // later call can succeed once the tool is installed.
  if (modelStatus_ == AgentModelStatus::ready || modelStatus_ == AgentModelStatus::loading) co_return;
  setStatus_(AgentModelStatus::loading);
  std::optional<std::string> path = co_await ClaudeBinaryResolver::instance().resolve();
  claudePath_ = path;
  if (!path) {
    writeLog_(AgentLogLevel::error, "initialize",
              "Claude Code CLI not found. Install it via: npm install -g @anthropic-ai/claude-code or set "
              "CLAUDE_BIN "
              "to the full path.");
    setStatus_(AgentModelStatus::error);
    co_return;
  }
  try {
    // The agent can work without this rule, so a failure here is logged and start-up goes on.
    installUserMemoryForThisBuild();
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "initialize", std::string("user rule not written: ") + error.what());
  }
  capabilities_ = co_await capabilityProbe_.probe(*path);
  writeLog_(AgentLogLevel::info, "initialize",
            "Claude Code resolved: " + *path + " (version: " + capabilities_.version.value_or("unknown") +
                ", addDir: " + (capabilities_.supportsAddDir ? "true" : "false") +
                ", allowedTools: " + (capabilities_.supportsAllowedTools ? "true" : "false") + ")");
  // Comes last, because capabilities_ must hold the result of the probe before anyone acts on
  // ready.
  setStatus_(AgentModelStatus::ready);
}

base::Future<void> ClaudeAgentPlugin::emitSessions_() {
  if (!state_.projectPath) {
    // The empty list is still published below, so that the conversations of a closed project leave
    // the list.
    sessions_ = emptyList<AgentChatSession>();
  } else {
    std::vector<AgentChatSession> list;
    std::vector<claude_code::SessionMeta> ordered = state_.registry.active();
    for (const claude_code::SessionMeta& meta : state_.registry.archived()) ordered.push_back(meta);
    for (const claude_code::SessionMeta& meta : ordered) {
      // The last value tells whether a transcript exists; switchSession_ refuses a session without
      // one.
      list.push_back({meta.id, meta.title, meta.updatedAt, meta.archived, meta.lastPreview,
                      registryStore_.transcriptExists(*state_.projectPath, meta.id)});
    }
    sessions_ = shareList(std::move(list));
  }
  if (!sessionEvents_.isClosed()) sessionEvents_.add(sessions_);
  co_return;
}

// Logs a failed save and throws it on, so that each caller decides: a rename or a new session
// carries on, while archiving and deleting stop. Without a project there is nowhere to save, and
// it returns quietly.
void ClaudeAgentPlugin::saveRegistry_(const std::string& failurePrefix) {
  if (!state_.projectPath) return;
  try {
    registryStore_.saveNow(*state_.projectPath, state_.registry);
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "registry", failurePrefix + error.what());
    throw;
  }
}

base::Future<void> ClaudeAgentPlugin::newSession() {
  writeLog_(AgentLogLevel::info, "session", "New session requested");
  co_await resetToDraft_();
  if (state_.projectPath && state_.registry.activeSessionId) {
    // Left in place, the old id would make applyProjectPath_ restore that conversation the next
    // time the project opens, instead of a draft.
    state_.registry = state_.registry.withActive(std::nullopt);
    try {
      saveRegistry_("Failed to clear activeSessionId on newSession: ");
    } catch (...) {
    }
  }
  co_await emitSessions_();
}

base::Future<void> ClaudeAgentPlugin::resetToDraft_() {
  if (state_.turnInProgress) {
    co_await cancelMessage();
    // The short wait lets the loop run what the cancel set off before the process is killed.
    co_await loopDelay(50ms);
  }
  if (state_.ptySession) co_await killSession_();
  state_.messages.clear();
  state_.sessionId.reset();
  state_.resumeOnSpawn = false;
  publishMessages_();
  state_.limitsSnapshot = AgentLimitsSnapshot{};
  if (!limitsEvents_.isClosed()) limitsEvents_.add(limitsSnapshot());
}

base::Future<void> ClaudeAgentPlugin::killSession_() {
  // Moved out first, so that state_.ptySession is already null during the wait below and the
  // terminal callbacks send nothing to a dying process.
  std::unique_ptr<ClaudePtySession> session = std::move(state_.ptySession);
  // Subscriptions go before the objects they listen to: endTurnNow below may emit idle, and a
  // listener still attached would take it for an ordinary end of turn.
  state_.tailerSubscription.cancel();
  state_.screenSubscription.cancel();
  state_.activitySubscription.cancel();
  state_.ptyOutputSubscription.cancel();
  if (state_.tailer) state_.tailer->dispose();
  if (state_.screen) state_.screen->dispose();
  if (state_.activity) {
    state_.activity->endTurnNow();
    state_.activity->close();
  }
  if (session) co_await session->killGracefully();
  state_.tailer.reset();
  state_.screen.reset();
  state_.activity.reset();
  state_.turnInProgress = false;
  state_.turnEndedOnIdle = false;
  // The ended process writes no more of a stopped turn.
  replyStopped_ = false;
  stoppedToolUseIds_.clear();
  stoppedTurnSkipped_ = false;
  // A handoff waiting in awaitTurnEnd_ would otherwise sit until its timeout, since a killed
  // process reports no end of turn.
  wakeTurnWaiter_();
  // What the ended process asked no longer waits for anyone, and no answer kept for it goes to
  // the next one.
  forgetScreenQuestions_();
  setPhase_(std::nullopt);
}

base::Future<void> ClaudeAgentPlugin::switchSession(const std::string& id) { return switchSession_(id); }

// Takes the id by value: the coroutine uses it after waits, when a string passed by reference
// might be gone.
base::Future<void> ClaudeAgentPlugin::switchSession_(std::string id) {
  // A second switch during a running one is dropped, not queued.
  if (switchingSession_) co_return;
  switchingSession_ = true;
  // The frame may end after the plug-in (freed with its loop): the flag is cleared only while it is.
  const base::LifetimeToken alive = alive_.token();
  struct Clear {
    bool& flag;
    const base::LifetimeToken& alive;
    ~Clear() {
      if (alive.alive()) flag = false;
    }
  } clear{switchingSession_, alive};
  if (!state_.projectPath) co_return;
  const std::string path = registryStore_.transcriptPath(*state_.projectPath, id);
  if (!registryStore_.transcriptExists(*state_.projectPath, id)) {
    writeLog_(AgentLogLevel::warning, "session",
              "switchSession(" + id + "): transcript not found at " + path + " — aborting.");
    co_return;
  }
  writeLog_(AgentLogLevel::info, "session", "Switching to session " + id);
  if (state_.turnInProgress) {
    co_await cancelMessage();
    co_await loopDelay(50ms);
  }
  if (alive.ended()) co_return;
  if (state_.ptySession) co_await killSession_();
  if (alive.ended()) co_return;
  // Set before reaimSubagentWatcher_, which builds its folder from the project path and this id.
  // No process starts here; resumeOnSpawn is left for the next start.
  state_.sessionId = id;
  state_.resumeOnSpawn = true;
  reaimSubagentWatcher_();
  const AgentMessageList replayed = replayTranscript(path);
  state_.messages.assign(replayed->begin(), replayed->end());
  publishMessages_();
  // Saved as the active session, so that opening the project again restores this conversation.
  state_.registry = state_.registry.withActive(id);
  registryStore_.saveNow(*state_.projectPath, state_.registry);
  co_await emitSessions_();
  if (alive.ended()) co_return;
  writeLog_(AgentLogLevel::info, "session",
            "Switched to session " + id + " (" + std::to_string(state_.messages.size()) + " messages)");
}

base::Future<void> ClaudeAgentPlugin::renameSession(const std::string& id, const std::string& title) {
  if (!state_.projectPath) co_return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(id);
  if (!meta) co_return;
  meta->title = title;
  // Records that the title was given through a rename.
  meta->titleOverridden = true;
  state_.registry = state_.registry.upsert(*meta);
  try {
    saveRegistry_("renameSession(" + id + ") failed: ");
  } catch (...) {
  }
  co_await emitSessions_();
}

base::Future<void> ClaudeAgentPlugin::unarchiveSession(const std::string& id) {
  if (!state_.projectPath) co_return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(id);
  if (!meta) co_return;
  meta->archived = false;
  state_.registry = state_.registry.upsert(*meta);
  try {
    saveRegistry_("unarchiveSession(" + id + ") failed: ");
  } catch (...) {
  }
  co_await emitSessions_();
}

base::Future<void> ClaudeAgentPlugin::archiveSession(const std::string& id) { return archiveSession_(id); }

base::Future<void> ClaudeAgentPlugin::archiveSession_(std::string id) {
  if (!state_.projectPath) co_return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(id);
  if (!meta) co_return;
  meta->archived = true;
  state_.registry = state_.registry.upsert(*meta);
  try {
    saveRegistry_("archiveSession(" + id + ") failed: ");
  } catch (...) {
    // When the save fails, the conversation shown stays as it is and no new list is published.
    co_return;
  }
  // Only the conversation in use needs a replacement; archiving another one just refreshes the
  // list.
  if (state_.registry.activeSessionId == id || state_.sessionId == id) {
    const std::vector<claude_code::SessionMeta> remaining = state_.registry.active();
    if (remaining.empty()) {
      co_await newSession();
    } else {
      // With B and C left after archiving A, this goes to B, the first in the registry's order.
      // With none left, the branch above opens an empty draft.
      co_await switchSession(remaining.front().id);
    }
  }
  co_await emitSessions_();
}

base::Future<void> ClaudeAgentPlugin::deleteSession(const std::string& id) { return deleteSession_(id); }

base::Future<void> ClaudeAgentPlugin::deleteSession_(std::string id) {
  if (!state_.projectPath) co_return;
  // Judged before the removal, against the registry that still holds the session.
  const bool current = state_.registry.activeSessionId == id || state_.sessionId == id;
  state_.registry = state_.registry.removeById(id);
  try {
    saveRegistry_("deleteSession(" + id + ") failed: ");
  } catch (...) {
    co_return;
  }
  if (current) {
    const std::vector<claude_code::SessionMeta> remaining = state_.registry.active();
    if (remaining.empty()) {
      co_await newSession();
    } else {
      co_await switchSession(remaining.front().id);
    }
  }
  co_await emitSessions_();
}

void ClaudeAgentPlugin::setProjectPathStream(base::Stream<std::optional<std::string>> stream) {
  projectPathSubscription_ =
      stream.listen([this](const std::optional<std::string>& path) {
        // Judged as it arrives: a folder delivered twice before the first change ran changes twice.
        if (path != state_.projectPath) (void)onProjectPathChanged(path);
      });
}

base::Future<void> ClaudeAgentPlugin::onProjectPathChanged(std::optional<std::string> path) {
  // Project changes run one after another, each after the one before has finished.
  base::Future<void> previous = projectChangeChain_;
  base::Promise<void> settled;
  // The tail of the queue is replaced before the first wait, so a call that arrives meanwhile
  // lines up behind this one: after A, then B, then C, C waits for B and B for A.
  projectChangeChain_ = settled.future();
  const base::LifetimeToken alive = alive_.token();
  try {
    // How the earlier change ended does not matter here, only that it has ended.
    co_await previous;
  } catch (...) {
  }
  if (alive.ended()) co_return;
  try {
    co_await applyProjectPath_(std::move(path));
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "project", std::string("Project change failed: ") + error.what());
  }
  // Reached after a logged failure too; otherwise the next change in the queue would wait forever.
  settled.setValue();
}

base::Future<void> ClaudeAgentPlugin::applyProjectPath_(std::optional<std::string> path) {
  // Opening the armed target starts the handoff without awaiting it, because it may wait minutes
  // for the turn to end and would hold up the queue. The flag keeps a repeat of the same path from
  // starting it twice.
  if (handoffTarget_ && path == handoffTarget_) {
    if (!handoffInProgress_) {
      handoffInProgress_ = true;
      (void)completeHandoff_(*path);
    }
    co_return;
  }
  if (handoffTarget_) {
    writeLog_(AgentLogLevel::info, "handoff",
              "Cancelled: " + *handoffTarget_ + " was armed, " + path.value_or("(none)") + " opened instead");
    // The caller of beginProjectHandoff may be waiting on this future, so it gets its false before
    // the promise is dropped.
    if (handoffCompleter_) handoffCompleter_->setValue(false);
    handoffTarget_.reset();
    handoffSource_.reset();
    handoffCompleter_.reset();
  }
  if (state_.turnInProgress) addSystemMessage_("Project changing — current turn truncated.");
  if (state_.ptySession) co_await killSession_();
  // The old project's cards, answers and plan went with it.
  forgetProjectState_();
  state_.messages.clear();
  state_.sessionId.reset();
  state_.resumeOnSpawn = false;
  state_.projectPath = path;
  state_.lastContextKey.reset();
  state_.availableSlashCommands.clear();
  state_.respondingModel.reset();
  // Back to the editor's own tools, so that trust given in one project does not carry over to the
  // next. trustPersistedTools_ runs later for the new folder.
  state_.trustedTools = {"mcp__tovik-editor__*"};
  if (!path) {
    state_.registry = {};
    publishMessages_();
    co_await emitSessions_();
    writeLog_(AgentLogLevel::info, "project", "Project changed to (none).");
    co_return;
  }
  state_.registry = registryStore_.load(*path);
  bool resumed = false;
  if (const std::optional<std::string> id = state_.registry.activeSessionId) {
    if (registryStore_.transcriptExists(*path, *id)) {
      try {
        // The transcript is read before the id is taken. If reading throws, resumed stays false
        // and the fresh start below clears what was set.
        const AgentMessageList replayed = replayTranscript(registryStore_.transcriptPath(*path, *id));
        state_.messages.assign(replayed->begin(), replayed->end());
        state_.sessionId = id;
        state_.resumeOnSpawn = true;
        resumed = true;
        publishMessages_();
        reaimSubagentWatcher_();
        writeLog_(AgentLogLevel::info, "session",
                  "Restored session " + *id + " (" + std::to_string(state_.messages.size()) +
                      " messages) for " + *path + ".");
      } catch (const std::exception& error) {
        writeLog_(AgentLogLevel::warning, "session",
                  "Failed to replay transcript for " + *id + ": " + error.what() + " — starting fresh.");
      }
    } else {
      writeLog_(AgentLogLevel::info, "session",
                "Transcript for " + *id + " not found — clearing active session.");
      // An id without a transcript cannot be resumed. It is cleared on disk as well, so that the
      // next opening does not try it again; a failed save costs only a warning.
      state_.registry = state_.registry.withActive(std::nullopt);
      try {
        registryStore_.saveNow(*path, state_.registry);
      } catch (const std::exception& error) {
        writeLog_(AgentLogLevel::warning, "registry",
                  std::string("Failed to clear stale activeSessionId: ") + error.what());
      }
    }
  }
  if (!resumed) {
    state_.sessionId.reset();
    state_.resumeOnSpawn = false;
    state_.messages.clear();
    publishMessages_();
  }
  // Asked once the conversation shown is settled, so its card stays in it.
  trustPersistedTools_(*path);
  co_await emitSessions_();
  writeLog_(AgentLogLevel::info, "project",
            "Project changed to " + *path + ". " + (resumed ? "Session resumed." : "Session reset."));
}

base::Future<void> ClaudeAgentPlugin::prepareWorkspace(const std::string& folder) {
  try {
    // With no provider, or no server from it, the folder is still prepared, just without a server
    // address.
    const std::optional<EditorMcpServer> server = mcpConfigProvider_ ? mcpConfigProvider_() : std::nullopt;
    const ProjectMemory memory =
        installProjectMemory(folder, server ? std::optional<std::string>(server->sseUrl) : std::nullopt);
    if (memory.warning) {
      writeLog_(AgentLogLevel::warning, "memory", "Left the project's MCP config alone: " + *memory.warning);
    }
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "memory", "Could not prepare " + folder + ": " + error.what());
  }
  co_return;
}

base::Future<bool> ClaudeAgentPlugin::adoptWorkingDir(const std::string& folder) { return adoptWorkingDir_(folder); }

base::Future<bool> ClaudeAgentPlugin::adoptWorkingDir_(std::string folder) {
  // Waits up to about five seconds for the project to become this folder. The limit is checked
  // between waits, so one long project change can hold the call beyond it.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (state_.projectPath != folder) {
    if (std::chrono::steady_clock::now() > deadline) co_return false;
    base::Future<void> chain = projectChangeChain_;
    co_await chain;
    if (state_.projectPath == folder) break;
    // The queue can be finished while a handoff is still on its way to this folder, so the path is
    // polled every 20 ms.
    co_await loopDelay(20ms);
  }
  co_return true;
}

base::Future<void> ClaudeAgentPlugin::resumeHomeSession(std::string folder) {
  if (state_.projectPath != folder) co_await onProjectPathChanged(folder);
}

base::Future<bool> ClaudeAgentPlugin::beginProjectHandoff(const std::string& target) {
  // A handoff needs a conversation to carry: a saved session with messages, in a home workspace,
  // and a target other than the current folder. Otherwise the answer is false at once and nothing
  // is armed.
  if (!state_.projectPath || *state_.projectPath == target || !state_.sessionId || state_.messages.empty() ||
      modeForWorkspace(*state_.projectPath) != "home") {
    return base::makeReadyFuture(false);
  }
  // Arming again replaces the earlier handoff, whose caller is told that it did not happen.
  if (handoffCompleter_) handoffCompleter_->setValue(false);
  handoffSource_ = state_.projectPath;
  handoffTarget_ = target;
  handoffCompleter_ = std::make_shared<base::Promise<bool>>();
  writeLog_(AgentLogLevel::info, "handoff",
            "Armed: " + *state_.sessionId + " moves " + *handoffSource_ + " → " + target);
  return handoffCompleter_->future();
}

base::Future<void> ClaudeAgentPlugin::awaitTurnEnd_() {
  if (!state_.turnInProgress) co_return;
  turnWaiter_ = std::make_shared<base::Promise<void>>();
  base::Future<void> ended = turnWaiter_->future();
  try {
    // The limit of 600 seconds keeps a stuck turn from blocking the handoff: on timeout the user
    // gets a note and the move goes ahead, with completeHandoff_ killing the process.
    co_await base::withTimeout(ended, std::chrono::seconds(600));
  } catch (const base::TimeoutError&) {
    writeLog_(AgentLogLevel::warning, "handoff",
              "Turn did not end in 10 min — moving the conversation into the project over it.");
    addSystemMessage_(claude_chat_notes::turnTooLongForHandoff());
  }
  turnWaiter_.reset();
}

void ClaudeAgentPlugin::wakeTurnWaiter_() {
  if (turnWaiter_ && !turnWaiter_->isCompleted()) turnWaiter_->setValue();
}

base::Future<void> ClaudeAgentPlugin::completeHandoff_(std::string target) {
  // Copied before the first wait, since the members may be reset or replaced by the time this
  // resumes.
  const std::optional<std::string> source = handoffSource_;
  std::shared_ptr<base::Promise<bool>> completer = handoffCompleter_;
  const std::optional<std::string> sessionId = state_.sessionId;
  co_await awaitTurnEnd_();
  if (state_.ptySession) co_await killSession_();
  bool carried = false;
  std::optional<std::string> projectsOwn;
  if (source && sessionId) {
    try {
      // Read before carrying, so that it holds the conversation the target had of its own.
      projectsOwn = registryStore_.load(target).activeSessionId;
      const SessionHandoff handoff(registryStore_);
      HandoffOutcome outcome = handoff.carry(*source, *sessionId, target);
      if (outcome == HandoffOutcome::noTranscript) {
        // The transcript may not be on disk yet, so one more try follows after 300 ms; a second
        // miss counts as not carried.
        co_await loopDelay(300ms);
        outcome = handoff.carry(*source, *sessionId, target);
      }
      carried = outcome == HandoffOutcome::carried || outcome == HandoffOutcome::alreadyThere;
      // Indexed by the numeric value of the outcome, so the names must follow the order of the
      // enum.
      static const char* names[] = {"carried", "alreadyThere", "noTranscript", "failed"};
      writeLog_(
          AgentLogLevel::info, "handoff",
          "Session " + *sessionId + " → " + target + ": HandoffOutcome." + names[static_cast<int>(outcome)]);
    } catch (const std::exception& error) {
      writeLog_(AgentLogLevel::warning, "handoff", std::string("Handoff failed: ") + error.what());
      carried = false;
    }
  }
  // Unlike applyProjectPath_, this leaves state_.messages alone, so the person keeps reading the
  // same conversation in the new project.
  state_.projectPath = target;
  forgetProjectState_();
  state_.trustedTools = {"mcp__tovik-editor__*"};
  trustPersistedTools_(target);
  // Loaded after carrying, to include whatever that wrote to the target's registry.
  state_.registry = registryStore_.load(target);
  state_.resumeOnSpawn = carried;
  // Without a carried transcript the old id means nothing in the new folder.
  if (!carried) state_.sessionId.reset();
  reaimSubagentWatcher_();
  // If the target had A and B was carried in, the note appears. If it had no session of its own,
  // or the same one, it does not.
  if (carried && projectsOwn && projectsOwn != sessionId) {
    addSystemMessage_(claude_chat_notes::projectsOwnConversationKept());
  }
  if (!claudeTrustsWorkspace(target)) {
    writeLog_(AgentLogLevel::warning, "handoff",
              "Workspace " + target +
                  " is not trusted — the resumed session will come up without editor tools until the CLI "
                  "question is "
                  "answered.");
    addSystemMessage_(claude_chat_notes::folderNotTrusted());
  }
  co_await emitSessions_();
  // Cleared before the promise is settled, so that code woken by the result can arm another
  // handoff.
  handoffTarget_.reset();
  handoffSource_.reset();
  handoffCompleter_.reset();
  handoffInProgress_ = false;
  // The promise may have been settled during the waits above, and it takes only one value.
  if (completer && !completer->isCompleted()) completer->setValue(carried);
}

base::Future<void> ClaudeAgentPlugin::dispose() {
  if (state_.ptySession) {
    // The process goes while the streams are still open, so listeners hear the final phase and
    // messages. Later publishing finds the streams closed and does nothing.
    co_await cancelMessage();
    co_await killSession_();
  }
  projectPathSubscription_.cancel();
  subagentSubscription_.cancel();
  if (subagentWatcher_) subagentWatcher_->dispose();
  if (!modelStatusEvents_.isClosed()) modelStatusEvents_.close();
  if (!messageEvents_.isClosed()) messageEvents_.close();
  if (!sessionEvents_.isClosed()) sessionEvents_.close();
  if (!phaseEvents_.isClosed()) phaseEvents_.close();
  if (!logEvents_.isClosed()) logEvents_.close();
  terminalSession_->close();
  if (!slashEvents_.isClosed()) slashEvents_.close();
  if (!limitsEvents_.isClosed()) limitsEvents_.close();
}

SharedList<AgentSubagentStatus> ClaudeAgentPlugin::subagents() const {
  return subagentWatcher_ ? subagentWatcher_->current() : emptyList<AgentSubagentStatus>();
}

void ClaudeAgentPlugin::reaimSubagentWatcher_() {
  const std::string folder =
      state_.sessionId ? registryStore_.sessionSidecarDir(workingFolder_(), *state_.sessionId) + "/subagents"
                       : "";
  // The same folder keeps its watcher and rows. Without a session the folder is "", which stops
  // the old watcher and starts no new one.
  if (folder == subagentDir_) return;
  subagentSubscription_.cancel();
  if (subagentWatcher_) subagentWatcher_->dispose();
  subagentWatcher_.reset();
  subagentDir_ = folder;
  // Listeners get an empty list first, so that rows of the previous session do not linger until
  // the new watcher reports.
  if (!subagentEvents_.isClosed()) subagentEvents_.add(emptyList<AgentSubagentStatus>());
  if (folder.empty()) return;
  subagentWatcher_ = std::make_unique<ClaudeSubagentWatcher>(folder);
  // Subscribed before start, so that the first rows found are not missed.
  subagentSubscription_ =
      subagentWatcher_->changes().listen([this](const SharedList<AgentSubagentStatus>& rows) {
        if (!subagentEvents_.isClosed()) subagentEvents_.add(rows);
      });
  subagentWatcher_->start();
}

std::string ClaudeAgentPlugin::workingFolder_() const {
  if (state_.projectPath) return *state_.projectPath;
  return base::currentDirectory();
}

}  // namespace tovik::agents
