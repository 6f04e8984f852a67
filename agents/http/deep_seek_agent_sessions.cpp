// The HTTP agent's session logs: listing, switching, saving each turn, following the editor's
// project and carrying a home conversation into a project the agent created.

#include <algorithm>

#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/deep_seek_system_prompt.h"
#include "agents/http/session_ids.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/text/utf8.h"
#include "quillon/services/app_lifecycle.h"

namespace tovik::agents {
namespace {

// A session the model never titled, named in the studio's language.
std::string untitledSessionTitle() {
  return quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru" ? "Сессия DeepSeek"
                                                                             : "DeepSeek session";
}

}  // namespace

namespace {

constexpr std::size_t kTitleUnits = 60;

std::string sessionsDirOf(const std::string& folder) {
  return base::joinPath(base::joinPath(base::joinPath(folder, ".tovik"), "deepseek"), "sessions");
}

std::optional<std::string> readActiveId(const std::string& file) {
  try {
    if (!base::isFile(file)) return std::nullopt;
    std::string text = base::readFile(file, 4096);
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return std::nullopt;
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void removeQuietly(const std::string& path) {
  try {
    (void)base::removePath(path);
  } catch (const std::exception&) {
    // Nothing to tell: the file is gone or stays, and neither blocks the conversation.
  }
}

std::string titleOf(const std::string& text) {
  if (base::utf16Length(text) <= kTitleUnits) return text;
  return base::utf16Substring(text, 0, kTitleUnits) + "…";
}

}  // namespace

std::string DeepSeekAgentPlugin::sessionsDir_() const {
  return sessionsDirOf(workingDir_ && !workingDir_->empty() ? *workingDir_ : configStore_.home());
}

std::optional<std::string> DeepSeekAgentPlugin::sessionFile_(const std::string& id) const {
  if (!isSafeSessionId(id)) return std::nullopt;
  return base::joinPath(sessionsDir_(), id + ".jsonl");
}

std::string DeepSeekAgentPlugin::activeFile_() const { return base::joinPath(sessionsDir_(), "active"); }

bool DeepSeekAgentPlugin::isHomeMode_() const {
  if (!homeMode_) return false;
  return !workingDir_ || workingDir_->empty() || !base::isFile(base::joinPath(*workingDir_, "project.json"));
}

SharedList<AgentChatSession> DeepSeekAgentPlugin::sessions() const {
  const std::string folder = sessionsDir_();
  std::vector<AgentChatSession> list;
  if (!base::isDirectory(folder)) return shareList(std::move(list));
  std::vector<base::DirectoryEntry> entries;
  try {
    entries = base::listDirectory(folder);
  } catch (const std::exception&) {
    return shareList(std::move(list));
  }
  for (const base::DirectoryEntry& entry : entries) {
    if (entry.type != base::FileType::file || entry.path.size() < 6 ||
        entry.path.compare(entry.path.size() - 6, 6, ".jsonl") != 0)
      continue;
    const std::string file = base::joinPath(folder, entry.path);
    std::optional<SessionPeek> peeked;
    try {
      peeked = SessionLog::peek(file);
    } catch (const std::exception&) {
      continue;
    }
    if (!peeked) continue;
    AgentChatSession session;
    session.id = peeked->meta.id;
    session.title =
        peeked->meta.title && !peeked->meta.title->empty() ? *peeked->meta.title : untitledSessionTitle();
    if (std::optional<base::FileStatus> status = base::statPath(file)) session.updatedAt = status->modified;
    session.lastPreview = peeked->preview;
    session.hasTranscript = true;
    list.push_back(std::move(session));
  }
  std::stable_sort(list.begin(), list.end(), [](const AgentChatSession& a, const AgentChatSession& b) {
    return a.updatedAt > b.updatedAt;
  });
  return shareList(std::move(list));
}

void DeepSeekAgentPlugin::refreshSessions_() {
  if (!disposed_) sessionsController_.add(sessions());
}

void DeepSeekAgentPlugin::dropSession_() {
  sessionLog_.reset();
  activeSessionId_.reset();
  persistedCount_ = 0;
}

void DeepSeekAgentPlugin::clearConversation_() {
  history_->clear();
  servedSkills_.clear();
  messages_.clear();
  resetUsageAndLimits_();
}

void DeepSeekAgentPlugin::writeActiveId_(const std::string& folder, const std::string& id) {
  try {
    base::makeDirectories(folder);
    base::writeFileAtomically(base::joinPath(folder, "active"), id);
  } catch (const std::exception& error) {
    log_("session", std::string("could not write the active session: ") + error.what(), AgentLogLevel::warning);
  }
}

base::Future<void> DeepSeekAgentPlugin::newSession() {
  removeQuietly(activeFile_());
  dropSession_();
  clearConversation_();
  emit_();
  refreshSessions_();
  return base::makeReadyFuture();
}

bool DeepSeekAgentPlugin::switchTo_(const std::string& id) {
  const std::optional<std::string> file = sessionFile_(id);
  if (!file) return false;
  std::optional<SessionLog> log;
  try {
    log = SessionLog::load(*file);
  } catch (const std::exception& error) {
    log_("session", "could not load session " + id + ": " + error.what(), AgentLogLevel::warning);
    return false;
  }
  if (!log) return false;
  sessionLog_ = std::move(log);
  activeSessionId_ = id;
  writeActiveId_(sessionsDir_(), id);
  skills_ = defaultSkillsLoader(workingDir_);
  servedSkills_.clear();
  history_->clear();
  history_->push_back(SystemMessage{systemPrompt_()});
  for (const ChatMessage& message : sessionLog_->history()) history_->push_back(message);
  persistedCount_ = sessionLog_->history().size();
  messages_ = sessionLog_->messages();
  msgCounter_ = static_cast<int>(messages_.size()) + 1;
  resetUsageAndLimits_();
  turns_ = std::count_if(messages_.begin(), messages_.end(),
                         [](const AgentChatMessagePtr& message) { return message->role == AgentMessageRole::agent; });
  emit_();
  return true;
}

base::Future<void> DeepSeekAgentPlugin::switchSession(const std::string& id) {
  (void)switchTo_(id);
  return base::makeReadyFuture();
}

base::Future<void> DeepSeekAgentPlugin::renameSession(const std::string& id, const std::string& title) {
  try {
    if (sessionLog_ && activeSessionId_ == id) {
      sessionLog_->setTitle(title);
    } else if (const std::optional<std::string> file = sessionFile_(id)) {
      if (std::optional<SessionLog> log = SessionLog::load(*file)) log->setTitle(title);
    }
  } catch (const std::exception& error) {
    log_("session", "could not rename session " + id + ": " + error.what(), AgentLogLevel::warning);
  }
  refreshSessions_();
  return base::makeReadyFuture();
}

base::Future<void> DeepSeekAgentPlugin::deleteSession(const std::string& id) {
  if (const std::optional<std::string> file = sessionFile_(id)) removeQuietly(*file);
  if (activeSessionId_ == id) co_await newSession();
  refreshSessions_();
}

base::Future<void> DeepSeekAgentPlugin::restoreProjectSession_() {
  dropSession_();
  std::optional<std::string> id = readActiveId(activeFile_());
  if (id && !isSafeSessionId(*id)) {
    log_("session", "ignored an active session id that is no file name", AgentLogLevel::warning);
    id.reset();
  }
  if (!id) {
    const SharedList<AgentChatSession> stored = sessions();
    if (!stored->empty()) id = stored->front().id;
  }
  const std::optional<std::string> file = id ? sessionFile_(*id) : std::nullopt;
  if (file && base::isFile(*file) && switchTo_(*id)) {
    refreshSessions_();
    co_return;
  }
  clearConversation_();
  emit_();
  refreshSessions_();
}

base::Future<void> DeepSeekAgentPlugin::resumeHomeSession(std::string folder) {
  workingDir_ = folder;
  homeMode_ = true;
  co_await restoreProjectSession_();
}

void DeepSeekAgentPlugin::setDiscoveryWorkingDir(std::optional<std::string> folder) {
  workingDir_ = std::move(folder);
  homeMode_ = true;
  dropSession_();
  clearConversation_();
  emit_();
  refreshSessions_();
}

void DeepSeekAgentPlugin::setProjectPathStream(base::Stream<std::optional<std::string>> paths) {
  projectPathSubscription_.cancel();
  projectPathSubscription_ = paths.listen([this](const std::optional<std::string>& folder) {
    if (!folder || folder->empty()) {
      closeProject_();
      return;
    }
    if (folder == workingDir_) return;
    const bool handoff = handoffTarget_ && *handoffTarget_ == *folder;
    if (!cancel_) {
      (void)applyProjectSwitch_(*folder, handoff);
    } else {
      pendingSwitch_ = std::make_pair(*folder, handoff);
    }
  });
}

// The closed project's folder is written no more: under a running turn the exchange so far is
// saved at once and the session log goes, so the turn's end saves nothing more and lets the
// conversation go.
void DeepSeekAgentPlugin::closeProject_() {
  if (homeMode_ || !workingDir_ || workingDir_->empty()) return;
  if (cancel_) {
    persistTurnSoFar_();
    sessionLog_.reset();
    pendingSwitch_ = std::make_pair(std::string(), false);
    return;
  }
  leaveProject_();
}

void DeepSeekAgentPlugin::leaveProject_() {
  workingDir_.reset();
  homeMode_ = false;
  abandonPendingQuestion_();
  dropSession_();
  clearConversation_();
  emit_();
  refreshSessions_();
}

base::Future<void> DeepSeekAgentPlugin::applyProjectSwitch_(std::string folder, bool handoff) {
  if (folder.empty()) {
    leaveProject_();
    co_return;
  }
  const std::optional<std::string> previous = workingDir_;
  workingDir_ = folder;
  homeMode_ = false;
  abandonPendingQuestion_();
  if (handoff && previous && !previous->empty()) {
    co_await carrySession_(*previous);
  } else {
    co_await restoreProjectSession_();
  }
}

base::Future<bool> DeepSeekAgentPlugin::beginProjectHandoff(const std::string& target) {
  const bool home = workingDir_ && !workingDir_->empty() && *workingDir_ != target && activeSessionId_ &&
                    !messages_.empty() && !base::isFile(base::joinPath(*workingDir_, "project.json"));
  if (!home) return base::makeReadyFuture(false);
  handoffTarget_ = target;
  if (handoffCompleter_) handoffCompleter_->setValue(false);
  handoffCompleter_ = std::make_unique<base::Promise<bool>>();
  return handoffCompleter_->future();
}

base::Future<void> DeepSeekAgentPlugin::carrySession_(std::string previousFolder) {
  const std::optional<std::string> id = activeSessionId_;
  handoffTarget_.reset();
  servedSkills_.clear();
  if (id && isSafeSessionId(*id)) {
    try {
      const std::string source = base::joinPath(sessionsDirOf(previousFolder), *id + ".jsonl");
      const std::string destination = *sessionFile_(*id);
      base::makeDirectories(base::parentPath(destination));
      if (base::pathExists(source)) {
        try {
          base::renamePath(source, destination);
        } catch (const std::exception&) {
          // Across file systems a rename fails: copy, then remove the original.
          base::writeFileAtomically(destination, base::readFile(source, std::uint64_t{1} << 30));
          (void)base::removePath(source);
        }
      }
      sessionLog_ = SessionLog::load(destination);
      writeActiveId_(sessionsDir_(), *id);
      removeQuietly(base::joinPath(sessionsDirOf(previousFolder), "active"));
    } catch (const std::exception& error) {
      log_("handoff", std::string("session carry failed: ") + error.what(), AgentLogLevel::warning);
    }
  }
  refreshSessions_();
  emit_();
  if (handoffCompleter_) {
    handoffCompleter_->setValue(true);
    handoffCompleter_.reset();
  }
  co_return;
}

void DeepSeekAgentPlugin::ensureSession_() {
  if (sessionLog_) return;
  std::string id = activeSessionId_ && isSafeSessionId(*activeSessionId_) ? *activeSessionId_ : newDeepSeekSessionId();
  activeSessionId_ = id;
  try {
    sessionLog_ = SessionLog::create(*sessionFile_(id), isoTimeNowUtc(), id,
                                     config_ ? config_->chat_model : std::string("deepseek"));
  } catch (const std::exception& error) {
    log_("session", std::string("could not create the session log: ") + error.what(), AgentLogLevel::warning);
    return;
  }
  writeActiveId_(sessionsDir_(), id);
}

void DeepSeekAgentPlugin::persistNewMessages_() {
  if (!sessionLog_) return;
  std::vector<const ChatMessage*> kept;
  for (const ChatMessage& message : *history_) {
    if (!std::holds_alternative<SystemMessage>(message)) kept.push_back(&message);
  }
  for (std::size_t i = persistedCount_; i < kept.size(); ++i) {
    if (std::holds_alternative<UserMessage>(*kept[i]) && !pendingAttachments_.empty()) {
      sessionLog_->appendMessage(*kept[i], pendingAttachments_);
      pendingAttachments_.clear();
    } else {
      sessionLog_->appendMessage(*kept[i]);
    }
    persistedCount_ = i + 1;
  }
  persistedCount_ = kept.size();
  const std::optional<std::string>& title = sessionLog_->meta().title;
  if (title && !title->empty()) return;
  for (const ChatMessage* message : kept) {
    if (const auto* user = std::get_if<UserMessage>(message)) {
      sessionLog_->setTitle(titleOf(user->content));
      return;
    }
  }
}

void DeepSeekAgentPlugin::persistTurnSoFar_() {
  try {
    persistNewMessages_();
    // The round now streaming joins the history only when it ends; its text so far is the reply's
    // tail after the last tool call.
    const bool streaming = !history_->empty() && !std::holds_alternative<AssistantMessage>(history_->back());
    const std::string streamed = textSinceTool_.str();
    if (sessionLog_ && streaming && streamed.find_first_not_of(" \t\r\n") != std::string::npos)
      sessionLog_->appendMessage(AssistantMessage{streamed, std::nullopt, {}});
  } catch (const std::exception& error) {
    log_("session", std::string("session save failed: ") + error.what(), AgentLogLevel::warning);
  }
}

}  // namespace tovik::agents
