#include "agent_chat/controllers/chat_panel_runtime.h"

#include <cstdio>
#include <exception>

#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/message_rows.h"
#include "agents/interface/agent_log_entry.h"
#include "agents/coding_agent/claude_terminal_session.h"
#include "base/async/exception_text.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/widgets/terminal/terminal_emulator.h"

namespace tovik::agent_chat {
namespace {

constexpr const char* kLocalSlash[] = {"clear", "compact", "context", "cost"};

std::string preview(const std::string& text) {
  if (base::utf16Length(text) <= 60) return text;
  return base::utf16Substring(text, 0, 60) + "…";
}

std::string costLine(const agents::AgentLimitsSnapshot& limits) {
  char cost[32];
  std::snprintf(cost, sizeof cost, "%.4f", limits.costUsd);
  return std::string("Session: $") + cost + " across " + std::to_string(limits.turns) + " turns";
}

base::Json sessionRows(const ChatPanelController& chat) {
  base::Json rows = base::Json::array();
  const std::optional<std::string> active = chat.activeSessionId();
  for (const agents::AgentChatSession& session : chat.sessions())
    rows.push_back({{"id", session.id},
                    {"title", session.title},
                    {"archived", session.archived},
                    {"expired", !session.hasTranscript},
                    {"active", active == session.id}});
  return rows;
}

}  // namespace

std::optional<std::string> localSlashCommand(const std::string& text) {
  if (text.empty() || text[0] != '/') return std::nullopt;
  const std::string name =
      text.substr(1, text.find(' ') == std::string::npos ? std::string::npos : text.find(' ') - 1);
  for (const char* local : kLocalSlash)
    if (name == local) return name;
  return std::nullopt;
}

ChatPanelRuntime::ChatPanelRuntime(std::shared_ptr<ChatPanelController> controller,
                                   ChatPanelServices services)
    : controller_(std::move(controller)), services_(std::move(services)) {}

ChatPanelRuntime::~ChatPanelRuntime() {
  if (controller_) controller_->setSendHandler(nullptr);
}

void ChatPanelRuntime::start() {
  std::weak_ptr<ChatPanelRuntime> self = weak_from_this();
  controller_->setSendHandler([self](const std::string& text) -> base::Future<void> {
    if (std::shared_ptr<ChatPanelRuntime> living = self.lock()) return living->submit(text);
    return base::makeReadyFuture();
  });
  wasBusy_ = controller_->phase().has_value();
  listening_ = controller_->addListener([this] { onControllerChanged_(); });
  wireSessionTerminal_();
}

void ChatPanelRuntime::wireSessionTerminal_() {
  const std::shared_ptr<agents::AgentInterface>& agent = controller_->agent();
  if (!agent || terminal_) return;
  std::shared_ptr<agents::ClaudeTerminalSession> session = agent->terminalSession();
  if (!session) return;
  terminal_ = std::make_shared<editor::TerminalEmulator>(kInitialTerminalRows, kInitialTerminalColumns);
  // Each keystroke looks the session up again: the back end may have changed it.
  std::weak_ptr<agents::AgentInterface> weakAgent = agent;
  terminal_->onOutput = [weakAgent](const std::string& bytes) {
    if (auto living = weakAgent.lock())
      if (auto current = living->terminalSession()) current->write(bytes);
  };
  session->resize(kInitialTerminalRows, kInitialTerminalColumns);
  std::weak_ptr<editor::TerminalEmulator> screen = terminal_;
  terminalOutput_ = session->output().listen([screen](const std::string& chunk) {
    if (auto living = screen.lock()) living->write(chunk);
  });
}

void ChatPanelRuntime::dropTerminal_() {
  terminalOutput_.cancel();
  terminal_.reset();
}

void ChatPanelRuntime::resizeTerminal(int rows, int columns) {
  if (!terminal_ || rows <= 0 || columns <= 0) return;
  if (terminal_->rows() == rows && terminal_->columns() == columns) return;
  terminal_->resize(rows, columns);
  if (const auto& agent = controller_->agent())
    if (auto session = agent->terminalSession()) session->resize(rows, columns);
}

void ChatPanelRuntime::log_(const std::string& line) {
  if (const auto& agent = controller_->agent()) agent->logUiAction("ui", line);
}

void ChatPanelRuntime::onControllerChanged_() {
  wireSessionTerminal_();
  const bool busy = controller_->phase().has_value();
  const bool ended = wasBusy_ && !busy;
  wasBusy_ = busy;
  notifyListeners();
  if (ended) maybeFlushQueue_();
}

void ChatPanelRuntime::maybeFlushQueue_() {
  if (controller_->phase() || queue_.empty() || !controller_->agent()) return;
  std::string text = queue_.front();
  queue_.erase(queue_.begin());
  notifyListeners();
  (void)dispatch_(std::move(text), true);
}

base::Future<void> ChatPanelRuntime::submit(std::string text) {
  text = std::string(base::trim(text));
  std::shared_ptr<agents::AgentInterface> agent = controller_->agent();
  if (text.empty() || !agent || controller_->billingIssue()) co_return;
  std::shared_ptr<ChatPanelRuntime> self = shared_from_this();
  if (text[0] == '/') {
    if (const std::optional<std::string> local = localSlashCommand(text)) {
      runLocalSlash_(*local);
    } else {
      co_await agent->sendSlashCommand(text);
    }
    co_return;
  }
  if (controller_->phase()) {
    queue_.push_back(text);
    log_("Queued (agent busy, len=" + std::to_string(base::utf16Length(text)) + ", files=0)");
    notifyListeners();
    co_return;
  }
  co_await dispatch_(text, false);
}

void ChatPanelRuntime::runLocalSlash_(const std::string& name) {
  log_("Slash: /" + name);
  const std::shared_ptr<agents::AgentInterface>& agent = controller_->agent();
  if (name == "clear") {
    (void)agent->newSession();
  } else if (name == "compact" || name == "context") {
    (void)agent->sendSlashCommand("/" + name);
  } else if (name == "cost" && controller_->limits()) {
    notice_ = costLine(*controller_->limits());
  }
  notifyListeners();
}

base::Future<void> ChatPanelRuntime::dispatch_(std::string text, bool fromQueue) {
  std::shared_ptr<ChatPanelRuntime> self = shared_from_this();
  std::shared_ptr<agents::AgentInterface> agent = controller_->agent();
  log_("Send (len=" + std::to_string(base::utf16Length(text)) + ", files=0): " + preview(text));
  sendError_.reset();
  notifyListeners();
  std::exception_ptr failure;
  try {
    co_await agent->sendMessage(text, std::nullopt);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  sendError_ = base::exceptionText(failure);
  // A queued text has left the composer long ago: give it back rather than lose it.
  if (fromQueue) {
    const std::string draft = controller_->draft();
    controller_->setDraft(draft.empty() ? text : draft + "\n\n" + text);
    editor::printDiagnosticLine("[chat] не удалось отправить сообщение из очереди: " + *sendError_);
  }
  notifyListeners();
}

bool ChatPanelRuntime::handleComposerAction(const std::string& action) {
  if (action.rfind("agent-backend:", 0) == 0) {
    const std::string id = action.substr(14);
    if (services_.selectAgentBackend && services_.selectAgentBackend(id)) {
      dropTerminal_();
      if (controller_->terminalOpen()) controller_->handleAction("chat:terminal:toggle");
      wireSessionTerminal_();
      notifyListeners();
    }
    return true;
  }
  if (action == "chat:terminal:toggle") {
    wireSessionTerminal_();
    controller_->handleAction(action);
    notifyListeners();
    return true;
  }
  return controller_->handleAction(action);
}

void ChatPanelRuntime::newChat() {
  log_("New session");
  if (services_.abandonPendingConsent) services_.abandonPendingConsent();
  if (const auto& agent = controller_->agent()) (void)agent->newSession();
}

void ChatPanelRuntime::toggleHistory() {
  historyOpen_ = !historyOpen_;
  notifyListeners();
}

void ChatPanelRuntime::selectSession(const std::string& id) {
  if (const auto& agent = controller_->agent()) (void)agent->switchSession(id);
  historyOpen_ = false;
  notifyListeners();
}

void ChatPanelRuntime::archiveSession(const std::string& id, bool archived) {
  const auto& agent = controller_->agent();
  log_((archived ? "Archive session " : "Unarchive session ") + id);
  if (!agent) return;
  (void)(archived ? agent->archiveSession(id) : agent->unarchiveSession(id));
}

void ChatPanelRuntime::renameSession(const std::string& id, const std::optional<std::string>& title) {
  if (!title || base::trim(*title).empty()) return;
  const std::string trimmed(base::trim(*title));
  log_("Rename session " + id + " → \"" + trimmed + "\"");
  if (const auto& agent = controller_->agent()) (void)agent->renameSession(id, trimmed);
}

void ChatPanelRuntime::deleteSession(const std::string& id) {
  log_("Delete session " + id);
  if (const auto& agent = controller_->agent()) (void)agent->deleteSession(id);
}

base::Json ChatPanelRuntime::stateReport() const {
  const ChatPanelController& chat = *controller_;
  base::Json rows = base::Json::array();
  for (const agents::AgentChatMessagePtr& message : *chat.messages())
    if (message) rows.push_back(chatMessageRow(*message, chat.expandedBlocks(), chat.backendId()));
  base::Json queued = base::Json::array();
  for (const std::string& text : queue_) queued.push_back(text);
  base::Json report = base::Json::object();
  report["backend"] = chat.backendId();
  report["backendIds"] = services_.backendIds ? base::Json(services_.backendIds()) : base::Json::array();
  report["modelStatus"] = agents::modelStatusName(chat.modelStatus());
  report["rows"] = rows;
  report["phase"] = chat.phase() ? base::Json(*chat.phase()) : base::Json(nullptr);
  report["sendState"] = chat.sendState();
  report["sendError"] = sendError_ ? base::Json(*sendError_) : base::Json(nullptr);
  report["queued"] = queued;
  report["sessions"] = sessionRows(chat);
  report["activeSessionId"] =
      chat.activeSessionId() ? base::Json(*chat.activeSessionId()) : base::Json(nullptr);
  report["historyOpen"] = historyOpen_;
  report["terminalOpen"] = chat.terminalOpen();
  report["hasTerminal"] = chat.hasTerminal();
  base::Json lines = base::Json::array();
  if (terminal_)
    for (int row = 0; row < terminal_->rows(); ++row)
      if (std::string line = terminal_->lineText(row); !line.empty()) lines.push_back(std::move(line));
  report["terminalLines"] = lines;
  report["notice"] = notice_ ? base::Json(*notice_) : base::Json(nullptr);
  return report;
}

}  // namespace tovik::agent_chat
