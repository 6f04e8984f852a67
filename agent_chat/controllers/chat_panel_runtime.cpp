/*
 * Carries a message from the composer to the agent and reports the panel's state as JSON. A send
 * goes through submit, which may hold it for setup, ask about the workspace folder, run it as a
 * slash command, queue it, or pass it to dispatch_, which gathers context and calls the agent.
 * Controller changes come back through onControllerChanged_, which releases a held message or
 * sends the next queued one. The gathered context, the dismissals and the staged files are shared
 * state that publishComposerRows_ turns into chips.
 */
#include "agent_chat/controllers/chat_panel_runtime.h"

#include <cstdio>
#include <exception>
#include <set>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/attachments/chat_file_lists.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/message_rows.h"
#include "agents/interface/reply_text.h"
#include "agents/coding_agent/claude_terminal_session.h"
#include "agents/interface/agent_log_entry.h"
#include "base/async/exception_text.h"
#include "base/async/with_timeout.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/widgets/terminal/terminal_emulator.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::agent_chat {
namespace {

using Texts = editor_ui::EditorLocalizations;
// Names here must match the branches of runLocalSlash_: submit takes a listed name away from the
// agent, so one without a branch would only be logged. The texts are member pointers, so a
// description is looked up in whichever localization is in use.
constexpr LocalSlashCommand kLocalSlash[] = {{"clear", &Texts::chatSlashClear},
                                             {"compact", &Texts::chatSlashCompact},
                                             {"context", &Texts::chatSlashContext},
                                             {"cost", &Texts::chatSlashCost}};

std::string preview(const std::string& text) {
  if (base::utf16Length(text) <= 60) return text;
  return base::utf16Substring(text, 0, 60) + "…";
}

std::string runtimeLastSegment(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Accepts plain digits only, so a sign or a space gives no index. Eighteen digits stay below the
// 64-bit limit of about 9.2e18, so stoll cannot overflow; nineteen might.
std::optional<std::int64_t> attachmentIndex(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(text);
}

// A cost of 0.5 over 3 turns reads "Session: $0.5000 across 3 turns".
std::string costLine(const agents::AgentLimitsSnapshot& limits) {
  char cost[32];
  std::snprintf(cost, sizeof cost, "%.4f", limits.costUsd);
  return std::string("Session: $") + cost + " across " + std::to_string(limits.turns) + " turns";
}

base::Json sessionRows(const ChatPanelController& chat) {
  base::Json rows = base::Json::array();
  // With no active session the optional is empty and equals no id, so every row gets active false.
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

std::span<const LocalSlashCommand> localSlashCommands() { return kLocalSlash; }

// Matches the word between the slash and the first space, case-sensitively. For "/clear now" the
// space is at 6, so five characters from position 1 give "clear"; "/clearly" matches nothing and
// goes to the agent.
std::optional<std::string> localSlashCommand(const std::string& text) {
  if (text.empty() || text[0] != '/') return std::nullopt;
  const std::string name =
      text.substr(1, text.find(' ') == std::string::npos ? std::string::npos : text.find(' ') - 1);
  for (const LocalSlashCommand& local : kLocalSlash)
    if (name == local.name) return name;
  return std::nullopt;
}

ChatPanelRuntime::ChatPanelRuntime(std::shared_ptr<ChatPanelController> controller,
                                   ChatPanelServices services)
    : controller_(std::move(controller)), services_(std::move(services)) {}

// Clears the handler only if start installed one, so a handler set by another owner stays in
// place.
ChatPanelRuntime::~ChatPanelRuntime() {
  if (controller_ && ownsSendHandler_) controller_->setSendHandler(nullptr);
}

// Needs a shared_ptr owner already: without one weak_from_this is empty, and the installed handler
// would return a ready future and send nothing.
void ChatPanelRuntime::start(bool ownSendHandler) {
  std::weak_ptr<ChatPanelRuntime> self = weak_from_this();
  ownsSendHandler_ = ownSendHandler;
  if (ownSendHandler)
    controller_->setSendHandler([self](const std::string& text) -> base::Future<void> {
      if (std::shared_ptr<ChatPanelRuntime> living = self.lock()) return living->submit(text);
      return base::makeReadyFuture();
    });
  // Taken before listening, so a reply already running when the panel opens counts as busy and its
  // end flushes the queue.
  wasBusy_ = controller_->phase().has_value();
  listening_ = controller_->addListener([this] { onControllerChanged_(); });
  if (services_.attachments)
    attachmentsListening_ = services_.attachments->addListener([this] { publishComposerRows_(); });
  (void)ensureAgentRunning_();
  publishComposerRows_();
  (void)refreshContext();
  wireSessionTerminal_();
}

// Reports a failure as a diagnostic line because start discards the future and has no one to catch
// it. After the wait it touches locals only, so the runtime may be gone by then; the agent copy
// keeps the agent alive.
base::Future<void> ChatPanelRuntime::ensureAgentRunning_() {
  std::shared_ptr<agents::AgentInterface> agent = controller_->agent();
  if (!agent) co_return;
  std::exception_ptr failure;
  try {
    co_await agent->ensureRunning();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) editor::printDiagnosticLine("Lazy LLM spawn failed: " + base::exceptionText(failure));
}

// Does nothing once a terminal exists or while the agent has no session, so it can be called on
// each controller change and picks up a session that appears late.
void ChatPanelRuntime::wireSessionTerminal_() {
  const std::shared_ptr<agents::AgentInterface>& agent = controller_->agent();
  if (!agent || terminal_) return;
  std::shared_ptr<agents::ClaudeTerminalSession> session = agent->terminalSession();
  if (!session) return;
  terminal_ = std::make_shared<editor::TerminalEmulator>(kInitialTerminalRows, kInitialTerminalColumns,
                                                         kTerminalScrollbackLines);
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

// Emulator and session must agree on the size, so both change together. Zero or negative sizes are
// ignored, and so is an unchanged size, which spares the session a needless resize.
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

// Tells the end of a reply from other changes by comparing the phase with the last one seen: busy
// then idle counts, idle then idle does not.
void ChatPanelRuntime::onControllerChanged_() {
  wireSessionTerminal_();
  const bool busy = controller_->phase().has_value();
  const bool ended = wasBusy_ && !busy;
  wasBusy_ = busy;
  const agents::AgentModelStatus status = controller_->modelStatus();
  // The notice says the message is still in the box: once the box is empty (sent or cleared on
  // another road), it has nothing to keep and goes.
  if (heldForSetup_ && controller_->draft().empty()) {
    heldForSetup_ = false;
    heldSendDue_ = false;
  }
  // The hold is released as soon as both causes are gone, but the send is only marked due: going
  // from error to loading sets heldSendDue_, and the later change to ready sends.
  if (heldForSetup_ && status != agents::AgentModelStatus::error &&
      controller_->billingIssue() != agents::AgentBillingIssue::signedOut) {
    heldForSetup_ = false;
    heldSendDue_ = true;
  }
  notifyListeners();
  if (ended) maybeFlushQueue_();
  maybeSendHeld_(status);
}

void ChatPanelRuntime::maybeSendHeld_(agents::AgentModelStatus status) {
  if (!heldSendDue_ || status == agents::AgentModelStatus::loading ||
      status == agents::AgentModelStatus::notLoaded)
    return;
  // Lowered before the send so that changes made by send itself cannot start it again.
  heldSendDue_ = false;
  // An agent that failed again keeps the message held by the next Send.
  if (status != agents::AgentModelStatus::ready || controller_->billingIssue()) return;
  log_("Held message sent: the agent is set up");
  (void)controller_->send();
}

void ChatPanelRuntime::scheduleContextRefresh() {
  std::weak_ptr<ChatPanelRuntime> self = weak_from_this();
  contextDebouncer_.run([self] {
    if (auto living = self.lock()) (void)living->refreshContext();
  });
}

base::Future<void> ChatPanelRuntime::refreshContext() {
  if (refreshing_) co_return;
  std::shared_ptr<ChatPanelRuntime> self = shared_from_this();
  refreshing_ = true;
  std::exception_ptr failure;
  try {
    // Each message gathers its own problems and diagnostics: those of a large document are
    // neither read after each edit nor kept between messages.
    std::optional<agents::AgentMessageContext> gathered =
        co_await gatherChatContext(services_.context, ContextUse::chips);
    lastContext_ = std::move(gathered);
  } catch (...) {
    failure = std::current_exception();
  }
  // Lowered on failure too, before the rethrow: otherwise one failed gather would block each later
  // refresh. lastContext_ then keeps its earlier value.
  refreshing_ = false;
  if (failure) std::rethrow_exception(failure);
  publishComposerRows_();
  notifyListeners();
}

// Rebuilds both chip lists from current state. Attachment actions carry the position at this
// moment, so the second of three files gets "chat:attach:remove:1"; the attachment listener calls
// this again on a change so that positions stay in step.
void ChatPanelRuntime::publishComposerRows_() {
  controller_->setContextChips(contextChipRows(lastContext_, dismissed_, chipWords_));
  std::vector<editor::ChatAttachmentChip> rows;
  if (services_.attachments) {
    const std::vector<agents::AttachmentRef> pending = services_.attachments->attachments();
    for (std::size_t i = 0; i < pending.size(); ++i)
      rows.push_back({runtimeLastSegment(pending[i].path), "chat:attach:remove:" + std::to_string(i)});
  }
  controller_->setCanAttach(services_.attachments != nullptr);
  controller_->setAttachments(std::move(rows));
}

void ChatPanelRuntime::setChipWords(ContextChipWords words) {
  if (words == chipWords_) return;
  chipWords_ = std::move(words);
  controller_->setContextChips(contextChipRows(lastContext_, dismissed_, chipWords_));
}

void ChatPanelRuntime::setProjectRoot(const std::optional<std::string>& root) {
  controller_->setProjectFiles(root ? mentionableFiles(*root) : std::vector<std::string>{});
}

std::vector<std::string> ChatPanelRuntime::queue() const {
  std::vector<std::string> texts;
  for (const Queued& entry : queue_) texts.push_back(entry.text);
  return texts;
}

// Sends at most one entry per call. The rest wait for the next end of a reply, so three queued
// texts go out over three replies, in order.
void ChatPanelRuntime::maybeFlushQueue_() {
  if (controller_->phase() || queue_.empty() || !controller_->agent()) return;
  Queued entry = std::move(queue_.front());
  // Removed before dispatch, so the listeners and the send see a queue without it and it cannot go
  // out twice.
  queue_.erase(queue_.begin());
  notifyListeners();
  (void)dispatch_(std::move(entry.text), std::move(entry.attachments), true);
}

// The checks run in a fixed order: setup problems hold the text before the folder question is
// asked, and slash commands branch off before attachments are taken, so staged files stay for the
// next message.
base::Future<void> ChatPanelRuntime::submit(std::string text) {
  text = std::string(base::trim(text));
  std::shared_ptr<agents::AgentInterface> agent = controller_->agent();
  const bool attached = services_.attachments && !services_.attachments->attachments().empty();
  if ((text.empty() && !attached) || !agent) co_return;
  // Signed out, the HTTP agent cannot answer: the text stays and the chat says how to go on.
  if (controller_->billingIssue() == agents::AgentBillingIssue::signedOut) {
    holdForSetup_(text);
    co_return;
  }
  if (controller_->billingIssue()) co_return;
  // Nothing asks about the folder, or takes the text, while no agent could work in it.
  if (agent->modelStatus() == agents::AgentModelStatus::error) {
    holdForSetup_(text);
    co_return;
  }
  // Keeps the runtime alive through the awaits below, as the person may close the panel while a
  // question is open.
  std::shared_ptr<ChatPanelRuntime> self = shared_from_this();
  const bool trusted = co_await ensureWorkspaceTrusted_();
  if (!trusted) co_return;
  if (!text.empty() && text[0] == '/') {
    if (const std::optional<std::string> local = localSlashCommand(text)) {
      runLocalSlash_(*local);
    } else {
      co_await agent->sendSlashCommand(text);
    }
    co_return;
  }
  std::vector<agents::AttachmentRef> attachments;
  if (services_.attachments) {
    std::shared_ptr<AttachmentController> staging = services_.attachments;
    // Taking the files is a wait, so the phase is read after it: the agent may have become busy or
    // idle meanwhile, and the files already belong to this message whether it is queued or sent.
    attachments = co_await staging->takeAll();
  }
  if (controller_->phase()) {
    log_("Queued (agent busy, len=" + std::to_string(base::utf16Length(text)) +
         ", files=" + std::to_string(attachments.size()) + ")");
    Queued entry;
    entry.text = text;
    entry.attachments = std::move(attachments);
    queue_.push_back(std::move(entry));
    notifyListeners();
    co_return;
  }
  co_await dispatch_(text, std::move(attachments), false);
}

// Allows the send when there is no project path, no trust check, or the check's answer is other
// than ask. If it must ask and no asker is set, the send is refused.
base::Future<bool> ChatPanelRuntime::ensureWorkspaceTrusted_() {
  const std::optional<std::string> path = services_.projectPath ? services_.projectPath() : std::nullopt;
  if (!path || path->empty()) co_return true;
  if (!services_.trustAction || services_.trustAction(*path) != editor::WorkspaceTrustAction::ask)
    co_return true;
  if (!trustAsker_) co_return false;
  std::shared_ptr<ChatPanelRuntime> self = shared_from_this();
  // Copied because trustAsker_ may be reset during the wait; the call then still runs on a live
  // function.
  TrustAsker asker = trustAsker_;
  const bool allowed = co_await asker(*path);
  if (allowed) co_return true;
  // A panel closed meanwhile shows nothing.
  if (!trustAsker_) co_return false;
  log_("Workspace not trusted — send held");
  trustRefused_ = true;
  notifyListeners();
  std::weak_ptr<ChatPanelRuntime> weak = weak_from_this();
  trustNotice_.run([weak] {
    if (auto living = weak.lock()) {
      living->trustRefused_ = false;
      living->notifyListeners();
    }
  });
  co_return false;
}

// The text returns to the box only if that is empty, so newer typing survives. The draft is set
// before the flag because onControllerChanged_ drops a hold whose draft is empty.
void ChatPanelRuntime::holdForSetup_(const std::string& text) {
  log_("Send held: the agent is not set up");
  if (controller_->draft().empty()) controller_->setDraft(text);
  heldForSetup_ = true;
  notifyListeners();
}

// clear starts a session directly, compact and context are passed on as slash commands, and cost
// is answered here from the limits without asking the agent; with no limits it shows no notice.
void ChatPanelRuntime::runLocalSlash_(const std::string& name) {
  log_("Slash: /" + name);
  const std::shared_ptr<agents::AgentInterface>& agent = controller_->agent();
  if (name == "clear") {
    (void)agent->newSession();
  } else if (name == "compact" || name == "context") {
    (void)agent->sendSlashCommand("/" + name);
  } else if (name == "cost" && controller_->limits()) {
    notice_ = costLine(*controller_->limits());
    std::weak_ptr<ChatPanelRuntime> weak = weak_from_this();
    noticeShown_.run([weak] {
      if (auto living = weak.lock()) {
        living->notice_.reset();
        living->notifyListeners();
      }
    });
  }
  notifyListeners();
}

// Sends one message and deals with its outcome; the callers have checked that an agent exists and
// is idle. fromQueue decides only what happens to the text on failure.
base::Future<void> ChatPanelRuntime::dispatch_(std::string text,
                                               std::vector<agents::AttachmentRef> attachments,
                                               bool fromQueue) {
  std::shared_ptr<ChatPanelRuntime> self = shared_from_this();
  std::shared_ptr<agents::AgentInterface> agent = controller_->agent();
  log_("Send (len=" + std::to_string(base::utf16Length(text)) +
       ", files=" + std::to_string(attachments.size()) + "): " + preview(text));
  sendError_.reset();
  notifyListeners();
  // A context that takes too long, or fails, leaves the message without one.
  std::optional<agents::AgentMessageContext> context;
  try {
    context = co_await base::withTimeout(gatherChatContext(services_.context),
                                         std::chrono::milliseconds(kGatherLimitMs));
  } catch (...) {
    context.reset();
  }
  if (context) context = applyDismissed(*context, dismissed_);
  // Files need a context to travel in, so an empty one is made when the gather failed or timed
  // out.
  if (!attachments.empty())
    context = context.value_or(agents::AgentMessageContext{}).copyWith(std::move(attachments));
  // Kept aside so the steps after the send run on success and failure alike; sentCount_ thus
  // counts failed sends too.
  std::exception_ptr failure;
  try {
    co_await agent->sendMessage(text, context);
  } catch (...) {
    failure = std::current_exception();
  }
  // A dismissal holds until the next message has gone.
  dismissed_.clear();
  ++sentCount_;
  notifyListeners();
  (void)refreshContext();
  if (!failure) co_return;
  sendError_ = base::exceptionText(failure);
  // A queued text has left the composer long ago: give it back rather than lose it.
  if (fromQueue) {
    const std::string draft = controller_->draft();
    // Appended after a blank line, so a half-written "b" and a failed "a" become "b", an empty
    // line, then "a".
    controller_->setDraft(draft.empty() ? text : draft + "\n\n" + text);
    editor::printDiagnosticLine("[chat] не удалось отправить сообщение из очереди: " + *sendError_);
  }
  notifyListeners();
}

// Returns true for each action it recognizes, even when there is nothing to act on, such as a bad
// index; the rest goes to the controller, whose answer is returned.
bool ChatPanelRuntime::handleComposerAction(const std::string& action) {
  if (action == "chat:attach") {
    if (services_.attachments) (void)services_.attachments->pick();
    return true;
  }
  if (action.rfind("chat:context:dismiss:", 0) == 0) {
    const std::optional<ContextChipKind> kind = contextChipKindNamed(action.substr(21));
    if (kind && lastContext_) {
      // Stores the signature of the context as it is now, not just the kind; without a signature
      // nothing is dismissed.
      if (std::optional<std::string> signature = contextSignature(*lastContext_, *kind))
        dismissed_[*kind] = *signature;
      publishComposerRows_();
      notifyListeners();
    }
    return true;
  }
  if (action.rfind("chat:attach:remove:", 0) == 0) {
    const std::optional<std::int64_t> index = attachmentIndex(action.substr(19));
    if (services_.attachments && index) services_.attachments->removeAt(*index);
    return true;
  }
  if (action.rfind("agent-backend:", 0) == 0) {
    const std::string id = action.substr(14);
    if (services_.selectAgentBackend && services_.selectAgentBackend(id)) {
      // The old screen must go first, or wireSessionTerminal_ would keep it and never attach to
      // the new back end's session.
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
  if (!services_.attachments) return;
  services_.attachments->clear();
  // Files of messages still waiting in the queue stay staged.
  std::set<std::string> keep;
  for (const Queued& entry : queue_)
    for (const agents::AttachmentRef& attachment : entry.attachments) keep.insert(attachment.path);
  (void)services_.attachments->purgeStaging(std::move(keep));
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

// A missing or blank title leaves the name unchanged; the test and the stored title both use the
// trimmed text.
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

// Builds a snapshot from the controller and the runtime's own fields without changing either;
// absent values are written as null so the keys stay the same each time.
base::Json ChatPanelRuntime::stateReport(editor::ChatStateTexts texts) const {
  const ChatPanelController& chat = *controller_;
  base::Json rows = base::Json::array();
  rows.get_ref<base::Json::array_t&>().reserve(chat.messages()->size());
  for (const agents::AgentChatMessagePtr& message : *chat.messages())
    if (message) rows.push_back(chatMessageRow(*message, chat.expandedBlocks(), chat.backendId(), texts));
  // Null messages were skipped above, so the last row belongs to the last non-null message; the
  // backward walk finds that one to add its text tail.
  if (texts == editor::ChatStateTexts::sizes && !rows.empty())
    for (auto last = chat.messages()->rbegin(); last != chat.messages()->rend(); ++last)
      if (*last) {
        rows.back()["tail"] = agents::replyTextTail((*last)->text);
        break;
      }
  base::Json queued = base::Json::array();
  for (const Queued& entry : queue_) queued.push_back(entry.text);
  base::Json report = base::Json::object();
  // An object's fields cannot move when it grows (their names are const): room for all of them up
  // front keeps the rows from being copied whole.
  report.get_ref<base::Json::object_t&>().reserve(32);
  report["backend"] = chat.backendId();
  report["backendIds"] = services_.backendIds ? base::Json(services_.backendIds()) : base::Json::array();
  report["modelStatus"] = agents::modelStatusName(chat.modelStatus());
  report["rows"] = std::move(rows);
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
  // Empty rows are left out, so an index in this list is not a screen row.
  base::Json lines = base::Json::array();
  if (terminal_)
    for (int row = 0; row < terminal_->rows(); ++row)
      if (std::string line = terminal_->lineText(row); !line.empty()) lines.push_back(std::move(line));
  report["terminalLines"] = lines;
  report["draft"] = chat.draft();
  report["attachments"] = chatAttachmentChipsJson(chat.attachments());
  report["contextChips"] = chatContextChipsJson(chat.contextChips());
  report["canAttach"] = chat.canAttach();
  report["projectFiles"] = chat.projectFiles().size();
  report["notice"] = notice_ ? base::Json(*notice_) : base::Json(nullptr);
  report["trustRefused"] = trustRefused_;
  report["heldForSetup"] = heldForSetup_;
  const std::optional<agents::AgentBillingIssue> issue = chat.billingIssue();
  report["billingIssue"] = issue ? base::Json(editor::billingIssueName(*issue)) : base::Json(nullptr);
  return report;
}

}  // namespace tovik::agent_chat
