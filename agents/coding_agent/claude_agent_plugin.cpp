#include "agents/coding_agent/claude_agent_plugin.h"

#include <chrono>

#include "agents/cards/ask_card_controller.h"
#include "agents/coding_agent/claude_binary_resolver.h"
#include "agents/coding_agent/claude_project_memory.h"
#include "agents/coding_agent/claude_pty_session.h"
#include "agents/coding_agent/claude_screen_watcher.h"
#include "agents/coding_agent/claude_sidechannel_tailer.h"
#include "agents/coding_agent/claude_terminal_session.h"
#include "agents/coding_agent/loop_delay.h"
#include "agents/coding_agent/transcript_replay.h"
#include "app/plugins/plugin_manager.h"
#include "base/files/file_system.h"
#include "base/async/exception_text.h"
#include "base/process/pty_process.h"

namespace tovik::agents {

using namespace std::chrono_literals;

ClaudeAgentPlugin::ClaudeAgentPlugin() {
  terminalSession_ = std::make_shared<ClaudeTerminalSession>(
      [this](const std::string& bytes) {
        if (state_.ptySession && !state_.ptySession->hasExited()) state_.ptySession->writeBytes(bytes);
      },
      [this](int rows, int columns) {
        if (state_.ptySession && !state_.ptySession->hasExited()) state_.ptySession->pty().resize(rows, columns);
        if (state_.screen) state_.screen->resize(rows, columns);
      });
}

ClaudeAgentPlugin::~ClaudeAgentPlugin() { *alive_ = false; }

void ClaudeAgentPlugin::registerWith() {
  app::PluginManager::instance().registerPlugin(std::make_shared<ClaudeAgentPlugin>());
}

SharedList<std::string> ClaudeAgentPlugin::availableModels() const {
  static const SharedList<std::string> models = shareList<std::string>({"default", "sonnet", "opus", "haiku"});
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
  return std::make_shared<const AgentLimitsSnapshot>(state_.limitsSnapshot);
}

void ClaudeAgentPlugin::writeLog_(AgentLogLevel level, const std::string& category, const std::string& message) {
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
}

void ClaudeAgentPlugin::setPhase_(std::optional<std::string> phase) {
  state_.currentPhase = std::move(phase);
  if (!phaseEvents_.isClosed()) phaseEvents_.add(state_.currentPhase);
}

void ClaudeAgentPlugin::publishMessages_() {
  if (!messageEvents_.isClosed()) messageEvents_.add(shareList(state_.messages));
}

std::string ClaudeAgentPlugin::newId_() { return "claude_" + std::to_string(++messageCounter_); }

void ClaudeAgentPlugin::addSystemMessage_(const std::string& text) {
  state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::system, text));
  publishMessages_();
}

AskCardController& ClaudeAgentPlugin::cardController_() {
  if (!cards_) cards_ = std::make_unique<AskCardController>(state_.messages, [this] { publishMessages_(); });
  return *cards_;
}

base::Future<void> ClaudeAgentPlugin::initialize() {
  if (modelStatus_ == AgentModelStatus::ready || modelStatus_ == AgentModelStatus::loading) co_return;
  setStatus_(AgentModelStatus::loading);
  std::optional<std::string> path = co_await ClaudeBinaryResolver::instance().resolve();
  claudePath_ = path;
  if (!path) {
    writeLog_(AgentLogLevel::error, "initialize",
              "Claude Code CLI not found. Install it via: npm install -g @anthropic-ai/claude-code or set CLAUDE_BIN "
              "to the full path.");
    setStatus_(AgentModelStatus::error);
    co_return;
  }
  try {
    installUserMemoryForThisBuild();
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "initialize", std::string("user rule not written: ") + error.what());
  }
  capabilities_ = co_await capabilityProbe_.probe(*path);
  writeLog_(AgentLogLevel::info, "initialize",
            "Claude Code resolved: " + *path + " (version: " + capabilities_.version.value_or("unknown") +
                ", addDir: " + (capabilities_.supportsAddDir ? "true" : "false") +
                ", allowedTools: " + (capabilities_.supportsAllowedTools ? "true" : "false") + ")");
  setStatus_(AgentModelStatus::ready);
}

base::Future<void> ClaudeAgentPlugin::emitSessions_() {
  if (!state_.projectPath) {
    sessions_ = emptyList<AgentChatSession>();
  } else {
    std::vector<AgentChatSession> list;
    std::vector<claude_code::SessionMeta> ordered = state_.registry.active();
    for (const claude_code::SessionMeta& meta : state_.registry.archived()) ordered.push_back(meta);
    for (const claude_code::SessionMeta& meta : ordered) {
      list.push_back({meta.id, meta.title, meta.updatedAt, meta.archived, meta.lastPreview,
                      registryStore_.transcriptExists(*state_.projectPath, meta.id)});
    }
    sessions_ = shareList(std::move(list));
  }
  if (!sessionEvents_.isClosed()) sessionEvents_.add(sessions_);
  co_return;
}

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
  std::unique_ptr<ClaudePtySession> session = std::move(state_.ptySession);
  state_.tailerSubscription.cancel();
  state_.ptyOutputSubscription.cancel();
  if (state_.tailer) state_.tailer->dispose();
  if (state_.screen) state_.screen->endTurn();
  if (session) co_await session->killGracefully();
  state_.tailer.reset();
  state_.screen.reset();
  state_.turnInProgress = false;
  state_.turnEndedOnIdle = false;
  if (startupQuestion_) {
    // A start-up dialog of the ended process no longer waits for anyone.
    cardController_().close("—");
  }
  setPhase_(std::nullopt);
}

base::Future<void> ClaudeAgentPlugin::switchSession(const std::string& id) {
  if (switchingSession_) co_return;
  switchingSession_ = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{switchingSession_};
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
  if (state_.ptySession) co_await killSession_();
  state_.sessionId = id;
  state_.resumeOnSpawn = true;
  const AgentMessageList replayed = replayTranscript(path);
  state_.messages.assign(replayed->begin(), replayed->end());
  publishMessages_();
  state_.registry = state_.registry.withActive(id);
  registryStore_.saveNow(*state_.projectPath, state_.registry);
  co_await emitSessions_();
  writeLog_(AgentLogLevel::info, "session",
            "Switched to session " + id + " (" + std::to_string(state_.messages.size()) + " messages)");
}

base::Future<void> ClaudeAgentPlugin::renameSession(const std::string& id, const std::string& title) {
  if (!state_.projectPath) co_return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(id);
  if (!meta) co_return;
  meta->title = title;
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

base::Future<void> ClaudeAgentPlugin::archiveSession(const std::string& id) {
  if (!state_.projectPath) co_return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(id);
  if (!meta) co_return;
  meta->archived = true;
  state_.registry = state_.registry.upsert(*meta);
  try {
    saveRegistry_("archiveSession(" + id + ") failed: ");
  } catch (...) {
    co_return;
  }
  if (state_.registry.activeSessionId == id || state_.sessionId == id) {
    const std::vector<claude_code::SessionMeta> remaining = state_.registry.active();
    if (remaining.empty()) {
      co_await newSession();
    } else {
      co_await switchSession(remaining.front().id);
    }
  }
  co_await emitSessions_();
}

base::Future<void> ClaudeAgentPlugin::deleteSession(const std::string& id) {
  if (!state_.projectPath) co_return;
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
      stream.listen([this](const std::optional<std::string>& path) { (void)onProjectPathChanged(path); });
}

base::Future<void> ClaudeAgentPlugin::onProjectPathChanged(std::optional<std::string> path) {
  // Project changes run one after another, each after the one before has finished.
  base::Future<void> previous = projectChangeChain_;
  base::Promise<void> settled;
  projectChangeChain_ = settled.future();
  std::shared_ptr<bool> alive = alive_;
  try {
    co_await previous;
  } catch (...) {
  }
  if (!*alive) co_return;
  try {
    co_await applyProjectPath_(std::move(path));
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "project", std::string("Project change failed: ") + error.what());
  }
  settled.setValue();
}

base::Future<void> ClaudeAgentPlugin::applyProjectPath_(std::optional<std::string> path) {
  if (path == state_.projectPath) co_return;
  writeLog_(AgentLogLevel::info, "project", "Project path: " + path.value_or("(none)"));
  co_await resetToDraft_();
  state_.projectPath = path;
  state_.registry = path ? registryStore_.load(*path) : claude_code::SessionRegistry{};
  state_.lastContextKey.reset();
  state_.availableSlashCommands.clear();
  state_.respondingModel.reset();
  if (path && state_.registry.activeSessionId &&
      registryStore_.transcriptExists(*path, *state_.registry.activeSessionId)) {
    const std::string id = *state_.registry.activeSessionId;
    try {
      const AgentMessageList replayed = replayTranscript(registryStore_.transcriptPath(*path, id));
      state_.messages.assign(replayed->begin(), replayed->end());
      state_.sessionId = id;
      state_.resumeOnSpawn = true;
      writeLog_(AgentLogLevel::info, "session",
                "Restored session " + id + " (" + std::to_string(state_.messages.size()) + " messages)");
    } catch (const std::exception& error) {
      writeLog_(AgentLogLevel::warning, "session", "Restoring session " + id + " failed: " + error.what());
    }
    publishMessages_();
  }
  co_await emitSessions_();
}

base::Future<void> ClaudeAgentPlugin::dispose() {
  if (state_.ptySession) {
    co_await cancelMessage();
    co_await killSession_();
  }
  projectPathSubscription_.cancel();
  if (!modelStatusEvents_.isClosed()) modelStatusEvents_.close();
  if (!messageEvents_.isClosed()) messageEvents_.close();
  if (!sessionEvents_.isClosed()) sessionEvents_.close();
  if (!phaseEvents_.isClosed()) phaseEvents_.close();
  if (!logEvents_.isClosed()) logEvents_.close();
  terminalSession_->close();
  if (!slashEvents_.isClosed()) slashEvents_.close();
  if (!limitsEvents_.isClosed()) limitsEvents_.close();
}

std::string ClaudeAgentPlugin::workingFolder_() const {
  if (state_.projectPath) return *state_.projectPath;
  return base::currentDirectory();
}

}  // namespace tovik::agents
