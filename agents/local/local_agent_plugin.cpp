/*
 * Keeps the local agent's conversations and publishes their messages, phase line, status and log
 * on streams. Two ids steer it: sessionId_ names the conversation the next turn belongs to and
 * displayedId_ the one on screen, and the two may differ for a while after a project opens. Turn
 * code changes the fields of a SessionChat, renderActiveMessage rebuilds the message from them,
 * and emitMessages sends out the list. While a turn runs, turnChat_ steers those writes to its own
 * chat, whichever one is displayed.
 */
#include <cmath>
#include <cstdio>

#include "agents/interface/agent_message_block.h"
#include "agents/local/http_narve_transport.h"
#include "agents/local/narve_context.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "app/plugins/plugin_manager.h"
#include "base/json/json_fwd.h"
#include "base/loop/event_loop.h"
#include "base/process/process.h"
#include "base/text/utf8.h"

namespace tovik::agents {

// The limit counts UTF-16 units, not bytes, and the ellipsis comes on top of it: a cut at 120
// gives 120 units plus "…".
std::string clipLocalText(const std::string& text, std::size_t limit) {
  if (base::utf16Length(text) <= limit) return text;
  return base::utf16Substring(text, 0, limit) + "…";
}

// Counts below 1000 are written out in full, larger ones in thousands with one decimal: 999 gives
// "999" and 1500 gives "1.5k".
std::string formatLocalTokens(long tokens) {
  if (tokens < 1000) return std::to_string(tokens);
  char text[32];
  std::snprintf(text, sizeof text, "%.1fk", static_cast<double>(tokens) / 1000.0);
  return text;
}

TovikLocalAgentPlugin::TovikLocalAgentPlugin(EnvironmentSource environment)
    : environment_(std::move(environment)) {}

// The child process is left to run: a later run of the studio finds it on its port.
TovikLocalAgentPlugin::~TovikLocalAgentPlugin() = default;

void TovikLocalAgentPlugin::registerWith() {
  app::PluginManager::instance().registerPlugin(std::make_shared<TovikLocalAgentPlugin>());
}

// Reads the displayed conversation, which need not be the one a running turn writes to. An id with
// no chat yet gives an empty list and creates nothing.
AgentMessageList TovikLocalAgentPlugin::messages() const {
  const auto found = chats_.find(displayedId_);
  if (found == chats_.end()) return emptyList<AgentChatMessagePtr>();
  return shareList(found->second->messages);
}

base::Future<void> TovikLocalAgentPlugin::dispose() {
  phaseTimer_.cancel();
  projectPaths_.cancel();
  // Set before the streams close: the methods that publish test this flag, so a turn still
  // finishing can change state without adding to a closed stream.
  disposed_ = true;
  messagesStream_.close();
  phaseStream_.close();
  statusStream_.close();
  logStream_.close();
  return base::makeReadyFuture();
}

void TovikLocalAgentPlugin::writeLog(AgentLogLevel level, const std::string& category,
                                     const std::string& message, std::shared_ptr<const base::Json> data) {
  // One shared entry goes to both the kept log and the stream. Old entries are dropped before the
  // new one is added, so the log holds at most kKeptLogEntries.
  auto entry = std::make_shared<const AgentLogEntry>(level, message, category, std::move(data));
  while (log_.size() >= kKeptLogEntries) log_.pop_front();
  log_.push_back(entry);
  if (!disposed_) logStream_.add(entry);
}

void TovikLocalAgentPlugin::setStatus(AgentModelStatus status) {
  status_ = status;
  if (!disposed_) statusStream_.add(status);
}

// Conversations.

TovikLocalAgentPlugin::SessionChat& TovikLocalAgentPlugin::chatFor(const std::string& session) {
  // The lookup makes an empty slot for an unknown session, which is filled here, so callers get a
  // usable chat for any id.
  ChatPtr& chat = chats_[session];
  if (!chat) chat = std::make_shared<SessionChat>();
  return *chat;
}

TovikLocalAgentPlugin::SessionChat& TovikLocalAgentPlugin::current() { return chatFor(displayedId_); }

// The turn's own chat wins while a turn runs, so its output does not land in another conversation
// the person has switched to. Outside a turn this is the displayed chat.
TovikLocalAgentPlugin::SessionChat& TovikLocalAgentPlugin::chat() {
  return turnChat_ ? *turnChat_ : current();
}

// One counter serves all prefixes, so numbers are not reused between kinds: "u0" may be followed
// by "a1" and "tool2".
std::string TovikLocalAgentPlugin::nextId(const std::string& prefix) {
  return prefix + std::to_string(idCounter_++);
}

void TovikLocalAgentPlugin::emitMessages() {
  // A deferred switch of display takes place here, once the waiting conversation has its first
  // message. Until then the earlier conversation stays on screen instead of an empty one.
  if (pendingDisplayId_) {
    const auto found = chats_.find(*pendingDisplayId_);
    if (found != chats_.end() && !found->second->messages.empty()) {
      displayedId_ = *pendingDisplayId_;
      pendingDisplayId_.reset();
    }
  }
  if (!disposed_) messagesStream_.add(messages());
}

// An explicit switch moves both ids together and drops a deferred one, which would otherwise
// change the display again at a later emit.
void TovikLocalAgentPlugin::switchSessionTo(const std::string& id) {
  sessionId_ = id;
  displayedId_ = id;
  pendingDisplayId_.reset();
  (void)chatFor(id);
  emitMessages();
}

base::Future<void> TovikLocalAgentPlugin::switchSession(const std::string& id) {
  switchSessionTo(id);
  return base::makeReadyFuture();
}

base::Future<void> TovikLocalAgentPlugin::newSession() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The time in milliseconds is appended to the project's id, which sets the new conversation
  // apart from the project's default one.
  switchSessionTo(narveSessionIdForProject(workingFolder_) + "-" + std::to_string(now.count()));
  return base::makeReadyFuture();
}

void TovikLocalAgentPlugin::setDiscoveryWorkingDir(std::optional<std::string> folder) {
  if (!folder) return;
  workingFolder_ = folder;
  // Remembered for openProjectSession, which treats the next project change differently when the
  // folder was set here.
  explicitFolder_ = true;
  const std::string id = narveSessionIdForProject(folder);
  if (id != sessionId_) switchSessionTo(id);
}

void TovikLocalAgentPlugin::setProjectPathStream(base::Stream<std::optional<std::string>> paths) {
  projectPaths_.cancel();
  // The subscription is held by the plugin itself, so the callback takes a weak pointer; a shared
  // one would form a cycle and keep the plugin alive.
  std::weak_ptr<TovikLocalAgentPlugin> weak = weak_from_this();
  projectPaths_ = paths.listen([weak](const std::optional<std::string>& path) {
    std::shared_ptr<TovikLocalAgentPlugin> self = weak.lock();
    if (!self) return;
    self->workingFolder_ = path;
    const std::string id = narveSessionIdForProject(path);
    // A path that maps to the current session changes the folder but leaves the conversation and
    // display alone.
    if (id != self->sessionId_) self->openProjectSession(id);
  });
}

// New turns go to the opened session at once, but the display may lag. If the folder had been set
// explicitly and the opened chat is empty, the old conversation stays visible until emitMessages
// finds a message in the new one. The explicit mark is used up by this call, so it affects one
// project change.
void TovikLocalAgentPlugin::openProjectSession(const std::string& id) {
  const bool wasExplicit = explicitFolder_;
  explicitFolder_ = false;
  sessionId_ = id;
  const SessionChat& opened = chatFor(id);
  if (!wasExplicit || !opened.messages.empty()) {
    displayedId_ = id;
    pendingDisplayId_.reset();
    emitMessages();
  } else {
    pendingDisplayId_ = id;
  }
}

// The agent message of the turn.

std::string TovikLocalAgentPlugin::newAgentMessage() {
  SessionChat& target = chat();
  const std::string id = nextId("a");
  // The thinking, tools and answer fields belong to the active message, so they are cleared with
  // the change of id; otherwise the new message would be rendered with the previous one's content.
  target.activeMessageId = id;
  target.thinking = {};
  target.tools.clear();
  target.answer = {};
  target.role.reset();
  target.model.reset();
  target.messages.push_back(std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, ""));
  emitMessages();
  return id;
}

std::string TovikLocalAgentPlugin::ensureActiveMessage() {
  if (const std::optional<std::string>& active = chat().activeMessageId) return *active;
  return newAgentMessage();
}

// Messages are shared as const, so a change swaps the pointer in the list and keeps the position.
// An unknown id changes nothing.
void TovikLocalAgentPlugin::replaceMessage(const std::string& id, AgentChatMessagePtr message) {
  for (AgentChatMessagePtr& each : chat().messages) {
    if (each->id == id) {
      each = std::move(message);
      return;
    }
  }
}

// Builds the whole message anew from the chat's fields, in the order thinking, tools, answer.
// Block ids derive from the message id and so stay the same from one render to the next. Without
// an active message, or if it has left the list, nothing is emitted.
void TovikLocalAgentPlugin::renderActiveMessage() {
  SessionChat& target = chat();
  if (!target.activeMessageId) return;
  const std::string id = *target.activeMessageId;
  const bool present = std::any_of(target.messages.begin(), target.messages.end(),
                                   [&](const AgentChatMessagePtr& each) { return each->id == id; });
  if (!present) return;
  std::vector<AgentMessageBlockPtr> blocks;
  if (!target.thinking.empty())
    blocks.push_back(std::make_shared<const AgentThinkingBlock>("think_" + id, target.thinking, false));
  for (const auto& tool : target.tools) blocks.push_back(tool);
  if (!target.answer.empty())
    blocks.push_back(std::make_shared<const AgentTextBlock>("text_" + id, target.answer, false));
  AgentChatMessage::Options options;
  if (!target.thinking.empty()) options.thinkingText = target.thinking;
  options.blocks = shareList(std::move(blocks));
  options.agentRole = target.role;
  options.agentModel = target.model;
  options.retryable = target.retryable;
  replaceMessage(
      id, std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, target.answer, options));
  emitMessages();
}

// The phase line.

void TovikLocalAgentPlugin::startTurnPhase() {
  // The start time and zeroed counters must be in place before setWorkingPhase, which renders the
  // line at once; the timer then refreshes the elapsed seconds.
  turnStart_ = base::EventLoop::current().now();
  turnOutTokens_ = 0;
  turnMs_ = 0;
  setWorkingPhase("Thinking");
  std::weak_ptr<TovikLocalAgentPlugin> weak = weak_from_this();
  phaseTimer_ = base::Timer::periodic(std::chrono::seconds(1), [weak] {
    if (std::shared_ptr<TovikLocalAgentPlugin> self = weak.lock()) self->renderPhase();
  });
}

void TovikLocalAgentPlugin::setWorkingPhase(const std::string& label) {
  phaseLabel_ = label;
  working_ = true;
  renderPhase();
}

void TovikLocalAgentPlugin::setPlainPhase(const std::string& label) {
  phaseLabel_ = label;
  working_ = false;
  renderPhase();
}

// The working form adds time, tokens and speed. With the label "Thinking", 42 seconds elapsed,
// 1500 tokens and 30000 ms reported, it reads "Thinking (42s · ↓ 1.5k · 50 tok/s)". Speed divides
// by the milliseconds the steps reported, not by elapsed time, and is left out while either count
// is below 1.
void TovikLocalAgentPlugin::renderPhase() {
  if (working_ && turnStart_) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(base::EventLoop::current().now() - *turnStart_)
            .count();
    std::string line = phaseLabel_ + " (" + std::to_string(seconds) + "s";
    if (turnOutTokens_ >= 1) line += " · ↓ " + formatLocalTokens(turnOutTokens_);
    if (turnOutTokens_ >= 1 && turnMs_ >= 1) {
      line += " · " +
              std::to_string(
                  std::lround(static_cast<double>(turnOutTokens_) * 1000.0 / static_cast<double>(turnMs_))) +
              " tok/s";
    }
    publishPhase(line + ")");
    return;
  }
  publishPhase(phaseLabel_.empty() ? std::nullopt : std::optional<std::string>(phaseLabel_));
}

void TovikLocalAgentPlugin::publishPhase(const std::optional<std::string>& line) {
  // The timer and the events both render, so an unchanged line is dropped here instead of being
  // sent again.
  if (line == phase_) return;
  phase_ = line;
  if (!disposed_) phaseStream_.add(line);
}

void TovikLocalAgentPlugin::endTurnPhase() {
  phaseTimer_.cancel();
  turnStart_.reset();
  phaseLabel_.clear();
  working_ = false;
  publishPhase(std::nullopt);
}

// Consent cards.

bool TovikLocalAgentPlugin::showProjectConsent(const AgentProjectConsent& consent) {
  AgentChatMessage::Options options;
  options.projectConsent = std::make_shared<const AgentProjectConsent>(consent);
  chat().messages.push_back(
      std::make_shared<const AgentChatMessage>(nextId("consent"), AgentMessageRole::agent, "", options));
  emitMessages();
  return true;
}

void TovikLocalAgentPlugin::lockProjectConsent(const std::string& id, bool approved) {
  std::vector<AgentChatMessagePtr>& list = chat().messages;
  // Searches from the newest message back and locks the first card with this id; older cards with
  // the same id stay as they are.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!(*it)->projectConsent || (*it)->projectConsent->id != id) continue;
    AgentChatMessage::Changes changes;
    changes.projectConsent = std::make_shared<const AgentProjectConsent>(
        (*it)->projectConsent->copyWith(approved ? "approved" : "declined"));
    *it = (*it)->copyWith(std::move(changes));
    emitMessages();
    return;
  }
}

}  // namespace tovik::agents
