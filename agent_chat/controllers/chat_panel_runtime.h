#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "agent_chat/chat_panel_widget.h"
#include "agents/interface/agent_log_entry.h"
#include "agents/interface/attachment_ref.h"
#include "app/debounce/debouncer.h"
#include "base/async/future.h"
#include "base/async/stream_subscription.h"
#include "base/json/json_fwd.h"
#include "editor/core/chat/chat_state_texts.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {
class TerminalEmulator;
}
namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::agent_chat {

class ChatPanelController;

// The chat panel's send path and toggles, apart from its view: it runs the local slash commands,
// queues messages while a turn runs (one leaves per ended turn), hands the rest to the agent, and
// turns the composer's and session bar's actions into agent calls.
// How long "/cost" shows its line.
inline constexpr int kNoticeSeconds = 5;

class ChatPanelRuntime : public quillon::ChangeNotifier,
                         public std::enable_shared_from_this<ChatPanelRuntime> {
 public:
  // Call `start` once it is shared: it installs itself as the controller's send handler, unless
  // the controller's owner keeps its own and calls `submit` through a bridge (a bound panel).
  ChatPanelRuntime(std::shared_ptr<ChatPanelController> controller, ChatPanelServices services);
  ~ChatPanelRuntime() override;
  void start(bool ownSendHandler = true);

  const std::shared_ptr<ChatPanelController>& controller() const { return controller_; }
  const ChatPanelServices& services() const { return services_; }
  base::Future<void> submit(std::string text);
  // The composer's own actions, then the controller's.
  bool handleComposerAction(const std::string& action);

  void newChat();
  void toggleHistory();
  void selectSession(const std::string& id);
  void archiveSession(const std::string& id, bool archived);
  // A rename to a blank title, or none, changes nothing.
  void renameSession(const std::string& id, const std::optional<std::string>& title);
  void deleteSession(const std::string& id);
  // Gathers the context again 200 ms after the last call (editor and preview changes).
  void scheduleContextRefresh();
  // One refresh at a time; a call during one is dropped.
  base::Future<void> refreshContext();
  // What the context chips show of the last gathering: the preview's problems are left out.
  const std::optional<agents::AgentMessageContext>& lastContext() const { return lastContext_; }
  // The words of the context chips in the interface language; a change shows the chips again.
  void setChipWords(ContextChipWords words);
  // The project whose files the composer offers for "@" mentions; none offers nothing.
  void setProjectRoot(const std::optional<std::string>& root);

  // The coding agent's terminal, fed from its session once the agent has one; none otherwise.
  const std::shared_ptr<editor::TerminalEmulator>& terminal() const { return terminal_; }
  // The terminal view's size in cells reaches the emulator and the agent's session.
  void resizeTerminal(int rows, int columns);

  bool historyOpen() const { return historyOpen_; }
  // The texts waiting for the running turn to end, oldest first.
  std::vector<std::string> queue() const;
  const std::optional<std::string>& sendError() const { return sendError_; }
  // A short line the panel shows over the composer ("/cost", a refused send).
  const std::optional<std::string>& notice() const { return notice_; }
  // How many messages went to the agent; the view scrolls to the newest after each.
  int sentCount() const { return sentCount_; }
  // Asks the user whether the agent may work in a folder; the panel installs it while shown.
  using TrustAsker = std::function<base::Future<bool>(const std::string& path)>;
  // A view built later may install its asker before the earlier one is gone: only the owner of
  // the asker in place takes it away.
  void setTrustAsker(const void* owner, TrustAsker asker) {
    trustAskerOwner_ = owner;
    trustAsker_ = std::move(asker);
  }
  void clearTrustAsker(const void* owner) {
    if (owner != trustAskerOwner_) return;
    trustAskerOwner_ = nullptr;
    trustAsker_ = nullptr;
  }
  // For 6 s after the user refused the agent the folder: the send was held.
  bool trustRefused() const { return trustRefused_; }
  // A message was held because the back end is not set up; it went back into the composer. Holds
  // until the back end is ready or another one is chosen.
  bool heldForSetup() const { return heldForSetup_; }

  // The "chat" member of "studio.state": rows, phase, send state, queue, sessions and toggles;
  // the rows' texts whole, or only their sizes and the last row's tail.
  base::Json stateReport(editor::ChatStateTexts texts = editor::ChatStateTexts::whole) const;

 private:
  struct Queued {
    std::string text;
    std::vector<agents::AttachmentRef> attachments;
  };
  void onControllerChanged_();
  void maybeSendHeld_(agents::AgentModelStatus status);
  void maybeFlushQueue_();
  // The composer's attachment rows and the mentionable files, into the controller.
  void publishComposerRows_();
  base::Future<void> dispatch_(std::string text, std::vector<agents::AttachmentRef> attachments,
                               bool fromQueue);
  void runLocalSlash_(const std::string& name);
  base::Future<bool> ensureWorkspaceTrusted_();
  // The back end cannot take a message: the text goes back into the composer.
  void holdForSetup_(const std::string& text);
  void log_(const std::string& line);
  void wireSessionTerminal_();
  void dropTerminal_();
  // Starts the back end on the panel's first showing; a failure only reaches the debug log.
  base::Future<void> ensureAgentRunning_();

  std::shared_ptr<ChatPanelController> controller_;
  ChatPanelServices services_;
  std::vector<Queued> queue_;
  bool wasBusy_ = false;
  bool ownsSendHandler_ = false;
  bool historyOpen_ = false;
  std::optional<std::string> sendError_;
  std::optional<std::string> notice_;
  app::Debouncer noticeShown_{std::chrono::seconds(kNoticeSeconds)};
  int sentCount_ = 0;
  std::optional<agents::AgentMessageContext> lastContext_;
  DismissedChips dismissed_;
  ContextChipWords chipWords_;
  bool refreshing_ = false;
  app::Debouncer contextDebouncer_{std::chrono::milliseconds(200)};
  std::shared_ptr<editor::TerminalEmulator> terminal_;
  base::StreamSubscription terminalOutput_;
  quillon::ListenerHandle listening_;
  quillon::ListenerHandle attachmentsListening_;
  TrustAsker trustAsker_;
  const void* trustAskerOwner_ = nullptr;
  bool trustRefused_ = false;
  bool heldForSetup_ = false;
  // The set-up that released a held message is done: it goes once the agent is ready.
  bool heldSendDue_ = false;
  app::Debouncer trustNotice_{std::chrono::seconds(6)};
};

// The session starts this wide and high, until the view lays the terminal out; what scrolls off
// its top stays this many lines.
inline constexpr int kTerminalScrollbackLines = 4000;
inline constexpr int kInitialTerminalRows = 50;
inline constexpr int kInitialTerminalColumns = 400;

// A slash command the panel runs itself, with the text that describes it.
struct LocalSlashCommand {
  const char* name;
  std::string (editor_ui::EditorLocalizations::*description)() const;
};
std::span<const LocalSlashCommand> localSlashCommands();

// The local slash command named by a text ("/clear more" → "clear"), or none.
std::optional<std::string> localSlashCommand(const std::string& text);

}  // namespace tovik::agent_chat
