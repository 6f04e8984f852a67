// The HTTP agent's session logs: listing, switching, saving each turn, following the editor's
// project and carrying a home conversation into a project the agent created.

#include <algorithm>
#include <functional>

#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/deep_seek_system_prompt.h"
#include "agents/http/session_ids.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/loop/blocking_workers.h"
#include "base/loop/event_loop.h"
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

// Every log in the folder read whole, newest first.
std::vector<AgentChatSession> readSessionsOf(const std::string& folder) {
  std::vector<AgentChatSession> list;
  if (!base::isDirectory(folder)) return list;
  std::vector<base::DirectoryEntry> entries;
  try {
    entries = base::listDirectory(folder);
  } catch (const std::exception&) {
    return list;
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
  return list;
}

// What opening a folder's conversations reads: its list, and the session to take up, loaded.
struct OpenedFolder {
  std::vector<AgentChatSession> sessions;
  std::optional<std::string> id;
  std::optional<SessionLog> log;
  // What to log: an id that is no file name, a session that failed to load.
  std::vector<std::string> warnings;
};

// The active session, else the newest, of the folder's logs; read on a worker.
OpenedFolder readOpenedFolder(const std::string& folder) {
  OpenedFolder opened;
  opened.id = readActiveId(base::joinPath(folder, "active"));
  if (opened.id && !isSafeSessionId(*opened.id)) {
    opened.warnings.emplace_back("ignored an active session id that is no file name");
    opened.id.reset();
  }
  opened.sessions = readSessionsOf(folder);
  if (!opened.id && !opened.sessions.empty()) opened.id = opened.sessions.front().id;
  if (!opened.id || !isSafeSessionId(*opened.id)) return opened;
  const std::string file = base::joinPath(folder, *opened.id + ".jsonl");
  if (!base::isFile(file)) return opened;
  try {
    opened.log = SessionLog::load(file);
  } catch (const std::exception& error) {
    opened.warnings.push_back("could not load session " + *opened.id + ": " + error.what());
  }
  return opened;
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
  // A folder not listed yet is being read on the worker (asked for at start-up and wherever the
  // folder changes): until its list comes on the sessions stream it shows none.
  return sessionsDir_() == listedFolder_ ? shareList(listed_) : emptyList<AgentChatSession>();
}

void DeepSeekAgentPlugin::refreshSessions_() {
  // Another folder's list goes at once; this folder's comes from the worker.
  if (listedFolder_ != sessionsDir_()) {
    listed_.clear();
    publishSessions_();
  }
  refreshSessionsOffLoop_();
}

void DeepSeekAgentPlugin::publishSessions_() {
  if (!disposed_) sessionsController_.add(shareList(listed_));
}

void DeepSeekAgentPlugin::noteTurnInList_() {
  if (listedFolder_ != sessionsDir_()) {
    refreshSessionsOffLoop_();
    return;
  }
  if (activeSessionId_ && sessionLog_) {
    AgentChatSession entry;
    const auto found = std::find_if(listed_.begin(), listed_.end(),
                                    [this](const AgentChatSession& session) { return session.id == *activeSessionId_; });
    if (found != listed_.end()) {
      entry = std::move(*found);
      listed_.erase(found);
    }
    const std::optional<std::string>& title = sessionLog_->meta().title;
    entry.id = *activeSessionId_;
    entry.title = title && !title->empty() ? *title : untitledSessionTitle();
    entry.updatedAt = std::chrono::system_clock::now();
    entry.lastPreview = sessionLog_->preview();
    entry.hasTranscript = true;
    // The session just written is the newest.
    listed_.insert(listed_.begin(), std::move(entry));
  }
  publishSessions_();
}

void DeepSeekAgentPlugin::refreshSessionsOffLoop_() {
  const base::LifetimeToken alive = alive_.token();
  const std::string folder = sessionsDir_();
  // Queued after the writes asked for so far, so the read sees them.
  base::Future<std::vector<AgentChatSession>> read = base::EventLoop::current().blockingWorkers().runInOrder<
      std::vector<AgentChatSession>>([folder] { return readSessionsOf(folder); });
  base::detach(read.then([this, alive, folder](std::vector<AgentChatSession> list) {
    // Applied only to the folder it was read from.
    if (alive.ended() || folder != sessionsDir_()) return;
    listedFolder_ = folder;
    listed_ = std::move(list);
    publishSessions_();
  }));
}

void DeepSeekAgentPlugin::write_(SessionWrite write, std::string failure) {
  base::detach(writeInOrder_(std::move(write), std::move(failure)));
}

base::Future<void> DeepSeekAgentPlugin::writeInOrder_(SessionWrite write, std::string failure) {
  const base::LifetimeToken alive = alive_.token();
  ++writesInFlight_;
  std::string error;
  try {
    base::Future<void> written = base::EventLoop::current().blockingWorkers().runInOrder<void>(std::move(write));
    co_await written;
  } catch (const std::exception& thrown) {
    error = thrown.what();
  }
  if (alive.ended()) co_return;
  --writesInFlight_;
  if (!error.empty()) log_("session", failure + error, AgentLogLevel::warning);
}

base::Future<void> DeepSeekAgentPlugin::sessionWritesLanded() {
  if (writesInFlight_ == 0) return base::makeReadyFuture();
  return base::EventLoop::current().blockingWorkers().runInOrder<void>([] {});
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
  write_(
      [folder, id] {
        base::makeDirectories(folder);
        base::writeFileAtomically(base::joinPath(folder, "active"), id);
      },
      "could not write the active session: ");
}

base::Future<void> DeepSeekAgentPlugin::newSession() {
  write_([file = activeFile_()] { removeQuietly(file); }, "");
  dropSession_();
  clearConversation_();
  emit_();
  if (listedFolder_ == sessionsDir_()) {
    publishSessions_();
  } else {
    refreshSessions_();
  }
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
  adoptSession_(id, std::move(*log));
  return true;
}

void DeepSeekAgentPlugin::adoptSession_(const std::string& id, SessionLog log) {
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
}

base::Future<void> DeepSeekAgentPlugin::switchSession(const std::string& asked) {
  // The caller's string may be gone once the log is read.
  const std::string id = asked;
  const std::optional<std::string> file = sessionFile_(id);
  if (!file) co_return;
  const base::LifetimeToken alive = alive_.token();
  const std::string folder = sessionsDir_();
  const std::optional<std::string> before = activeSessionId_;
  const std::uint64_t ask = ++switchesAsked_;
  // Read whole on the in-order worker, after what was asked to be written into it.
  std::function<std::optional<SessionLog>()> load = [path = *file] { return SessionLog::load(path); };
  base::Future<std::optional<SessionLog>> read =
      base::EventLoop::current().blockingWorkers().runInOrder<std::optional<SessionLog>>(std::move(load));
  std::optional<SessionLog> log;
  std::string failure;
  try {
    log = co_await read;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Applied only to the folder it was read from, for the last switch asked, while the session
  // it was asked from is still the one shown.
  if (alive.ended() || disposed_ || folder != sessionsDir_() || ask != switchesAsked_ || activeSessionId_ != before)
    co_return;
  if (!failure.empty()) log_("session", "could not load session " + id + ": " + failure, AgentLogLevel::warning);
  if (log) adoptSession_(id, std::move(*log));
}

base::Future<void> DeepSeekAgentPlugin::renameSession(const std::string& id, const std::string& title) {
  const std::string failure = "could not rename session " + id + ": ";
  if (sessionLog_ && activeSessionId_ == id) {
    write_(sessionLog_->setTitleLater(title), failure);
  } else if (const std::optional<std::string> file = sessionFile_(id)) {
    write_(
        [file = *file, title] {
          if (std::optional<SessionLog> log = SessionLog::load(file)) log->setTitle(title);
        },
        failure);
  }
  for (AgentChatSession& session : listed_)
    if (session.id == id) session.title = title;
  publishSessions_();
  return base::makeReadyFuture();
}

base::Future<void> DeepSeekAgentPlugin::deleteSession(const std::string& asked) {
  // The caller's string, and the agent, may be gone once the new session has started.
  const std::string id = asked;
  if (const std::optional<std::string> file = sessionFile_(id)) write_([file = *file] { removeQuietly(file); }, "");
  if (activeSessionId_ == id) {
    const base::LifetimeToken alive = alive_.token();
    base::Future<void> started = newSession();
    co_await started;
    if (alive.ended() || disposed_) co_return;
  }
  std::erase_if(listed_, [&id](const AgentChatSession& session) { return session.id == id; });
  publishSessions_();
}

base::Future<void> DeepSeekAgentPlugin::restoreProjectSession_() {
  dropSession_();
  const base::LifetimeToken alive = alive_.token();
  const std::string folder = sessionsDir_();
  // Off the loop, on the worker that writes the sessions: the folder is read as it stands once
  // what was asked to be written into it is there.
  OpenedFolder opened;
  try {
    base::Future<OpenedFolder> read = base::EventLoop::current().blockingWorkers().runInOrder<OpenedFolder>(
        [folder] { return readOpenedFolder(folder); });
    opened = co_await read;
  } catch (const std::exception&) {
    // The loop ended first: nothing is shown any more.
    co_return;
  }
  // Applied only to the folder it was read for: a later switch or a close restores its own.
  if (alive.ended() || disposed_ || folder != sessionsDir_()) co_return;
  for (const std::string& warning : opened.warnings) log_("session", warning, AgentLogLevel::warning);
  listedFolder_ = folder;
  listed_ = std::move(opened.sessions);
  if (opened.log) {
    adoptSession_(*opened.id, std::move(*opened.log));
  } else {
    clearConversation_();
    emit_();
  }
  publishSessions_();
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
      base::detach(switchProjectOutsideTurn_(*folder, handoff));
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

base::Future<void> DeepSeekAgentPlugin::switchProjectOutsideTurn_(std::string folder, bool handoff) {
  const base::LifetimeToken alive = alive_.token();
  base::Future<void> held = acquireTurn_();
  co_await held;
  if (alive.ended()) co_return;
  std::exception_ptr failure;
  try {
    base::Future<void> switched = applyProjectSwitch_(std::move(folder), handoff);
    co_await switched;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) co_return;
  releaseTurn_();
  if (failure) std::rethrow_exception(failure);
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
    const base::LifetimeToken alive = alive_.token();
    const std::string source = base::joinPath(sessionsDirOf(previousFolder), *id + ".jsonl");
    const std::string destination = *sessionFile_(*id);
    const std::string folder = sessionsDir_();
    std::string failure;
    // After the writes asked for before, which may still go to the source. Named, as is the
    // future waited on: gcc 12 destroys a temporary of a co_await's expression twice.
    // The carried log is read there too, not on the loop.
    std::function<std::optional<SessionLog>()> carry = [source, destination, folder, id = *id, previousFolder] {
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
      base::makeDirectories(folder);
      base::writeFileAtomically(base::joinPath(folder, "active"), id);
      removeQuietly(base::joinPath(sessionsDirOf(previousFolder), "active"));
      return SessionLog::load(destination);
    };
    try {
      base::Future<std::optional<SessionLog>> moved =
          base::EventLoop::current().blockingWorkers().runInOrder<std::optional<SessionLog>>(std::move(carry));
      std::optional<SessionLog> carried = co_await moved;
      if (alive.ended()) co_return;
      sessionLog_ = std::move(carried);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (alive.ended()) co_return;
    if (!failure.empty()) log_("handoff", "session carry failed: " + failure, AgentLogLevel::warning);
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
  auto [log, write] =
      SessionLog::start(*sessionFile_(id), isoTimeNowUtc(), id, config_ ? config_->chat_model : std::string("deepseek"));
  sessionLog_ = std::move(log);
  write_(std::move(write), "could not create the session log: ");
  writeActiveId_(sessionsDir_(), id);
}

void DeepSeekAgentPlugin::persistNewMessages_() {
  if (!sessionLog_) return;
  std::vector<SessionWrite> writes;
  std::size_t index = 0;
  for (const ChatMessage& message : *history_) {
    if (std::holds_alternative<SystemMessage>(message) || index++ < persistedCount_) continue;
    if (std::holds_alternative<UserMessage>(message) && !pendingAttachments_.empty()) {
      writes.push_back(sessionLog_->appendLater(message, pendingAttachments_));
      pendingAttachments_.clear();
    } else {
      writes.push_back(sessionLog_->appendLater(message));
    }
  }
  persistedCount_ = index;
  const std::optional<std::string>& title = sessionLog_->meta().title;
  if (!title || title->empty()) {
    for (const ChatMessage& message : *history_) {
      if (const auto* user = std::get_if<UserMessage>(&message)) {
        writes.push_back(sessionLog_->setTitleLater(titleOf(user->content)));
        break;
      }
    }
  }
  writeAll_(std::move(writes));
}

void DeepSeekAgentPlugin::writeAll_(std::vector<SessionWrite> writes) {
  if (writes.empty()) return;
  write_(
      [writes = std::move(writes)] {
        // One that fails keeps none after it from the file.
        std::exception_ptr failure;
        for (const SessionWrite& write : writes) {
          try {
            write();
          } catch (...) {
            if (!failure) failure = std::current_exception();
          }
        }
        if (failure) std::rethrow_exception(failure);
      },
      "session save failed: ");
}

void DeepSeekAgentPlugin::persistTurnSoFar_() {
  persistNewMessages_();
  // The round now streaming joins the history only when it ends; its text so far is the reply's
  // tail after the last tool call.
  const bool streaming = !history_->empty() && !std::holds_alternative<AssistantMessage>(history_->back());
  const std::string streamed = textSinceTool_.str();
  if (sessionLog_ && streaming && streamed.find_first_not_of(" \t\r\n") != std::string::npos)
    writeAll_({sessionLog_->appendLater(AssistantMessage{streamed, std::nullopt, {}})});
}

}  // namespace tovik::agents
