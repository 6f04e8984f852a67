/*
 * Builds the agent chat panel, with its session bar, message list or terminal, notices and
 * composer, from one ChatPanelRuntime and its controller. The state listens to the runtime, the
 * picture progress and the message document, and their changes cause a rebuild that reads the
 * values afresh. User actions run the other way through callbacks into the runtime, after paste,
 * top-up and picture actions have been picked out here. When an owner supplies onBridge, the
 * composer and credits notice are left out and the owner reaches the panel through the bridge. A
 * change of runtime repeats registering, listening and binding.
 */
#include "agent_chat/chat_panel_widget.h"

#include "editor/services/editor_locale.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/attachments/chat_file_lists.h"
#include "agent_chat/blocks/block_renderer_registry.h"
#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/chat_message_list.h"
#include "agent_chat/blocks/chat_message_tile.h"
#include "agent_chat/blocks/message_tile.h"
#include "agent_chat/chat_drop_target.h"
#include "agent_chat/chat_paste.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/sections/agent_status_line.h"
#include "agent_chat/sections/chat_backend_picker.h"
#include "agent_chat/sections/chat_composer_surface.h"
#include "agent_chat/sections/chat_session_bar.h"
#include "agent_chat/sections/credits_notices.h"
#include "agent_chat/sections/image_generation_notice.h"
#include "agent_chat/sections/session_dialogs.h"
#include "agents/interface/agent_log_entry.h"
#include "base/async/lifetime.h"
#include "editor/core/chat/chat_panel_model.h"
#include "editor/core/chrome/chrome_fragment_source.h"
#include "editor/host/chat_image_store.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "editor/widgets/image_gallery/image_gallery.h"
#include "editor/widgets/project/workspace_trust.h"
#include "editor/widgets/terminal/tovik_terminal_view.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/key.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_notification.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "render/components/navigator/tovik_input_controller.h"

namespace tovik::agent_chat {
namespace {

// Caps only an embedded panel that has no bridge: a pane 1000 wide leaves 120 free on each side,
// while one narrower than the cap is filled.
constexpr double kEmbeddedMaxWidth = 760;

// Connects message tiles to the agent for pickers, questions and plans, and to the controller for
// consent. The agent is captured as it is at this moment, so a set must not be kept across a
// change of agent; messageList_ asks for a new one in each build. Without an agent, the picker,
// question and plan callbacks stay empty.
MessageCallbacks messageCallbacks(const std::shared_ptr<ChatPanelRuntime>& runtime) {
  MessageCallbacks callbacks;
  std::shared_ptr<ChatPanelController> chat = runtime->controller();
  std::shared_ptr<agents::AgentInterface> agent = chat->agent();
  callbacks.onAction = [runtime](const std::string& action) { return runtime->handleComposerAction(action); };
  if (agent) {
    callbacks.onPickOption = [agent](const std::string& option) { (void)agent->answerPickerOption(option); };
    callbacks.onText = [agent](const std::string& text) { (void)agent->answerPickerText(text); };
    callbacks.onMulti = [agent](const std::vector<std::string>& picks) {
      (void)agent->answerPickerMultiSelect(picks);
    };
    callbacks.onQuestions = [agent](const std::vector<std::string>& answers) {
      (void)agent->answerQuestions(answers);
    };
    callbacks.onApprovePlan = [agent] { (void)agent->approvePlan(); };
    callbacks.onRefinePlan = [agent](const std::string& text) { (void)agent->refinePlan(text); };
  }
  // The controller's handler is tested when the user decides, not when the tile is wired, so one
  // set later is still found and a missing one is simply passed over.
  callbacks.onDecideConsent = [chat](const std::string& id, bool approved) {
    if (chat->decideConsent) chat->decideConsent(id, approved);
  };
  callbacks.onAllowAlways = [chat](const std::string& id) {
    if (chat->allowConsentAlways) chat->allowConsentAlways(id);
  };
  return callbacks;
}

class ChatPanelWidgetState : public quillon::StateOf<ChatPanelWidget> {
 public:
  // The message document has to exist before the first build, because messageList_ dereferences
  // it. Binding comes last, so the owner gets the bridge from a panel that is already registered
  // and listening.
  void initState() override {
    registerPanel_();
    listen_();
    readMessageDocument_();
    bind_();
  }
  void didChangeDependencies() override { nameChipsInTheInterfaceLanguage_(); }
  // Only a change of runtime needs work here. The unregistering must come before registerPanel_,
  // which overwrites registered_, the only record of the old controller.
  void didUpdateView(const quillon::View& old) override {
    const auto& previous = static_cast<const ChatPanelWidget&>(old);
    if (previous.runtime == view().runtime) return;
    nameChipsInTheInterfaceLanguage_();
    // Goes through the previous view because view() already returns the new one. The asker
    // captures this state, so the old runtime must not keep it.
    if (previous.runtime) previous.runtime->clearTrustAsker(this);
    unregisterPanel_();
    registerPanel_();
    listen_();
    bind_();
  }
  void dispose() override {
    // An empty optional tells the owner to let go of the bridge before the panel is taken apart.
    if (view().onBridge) view().onBridge(std::nullopt);
    unregisterPanel_();
    view().runtime->clearTrustAsker(this);
    listening_.reset();
    pictureListening_.reset();
    documentListening_.reset();
    if (messageDocument_) messageDocument_->dispose();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    ChatPanelRuntime& runtime = *view().runtime;
    const ChatPanelController& chat = *runtime.controller();
    // Without an agent this label is the whole panel: the composer, the paste shortcuts and the
    // drop target are not built either.
    if (!chat.agent())
      return quillon::makeView<quillon::Center>(
          views::style::label("ML Agent plugin not available", 14, colors.textMuted));
    quillon::ViewList column;
    // The session list hangs under the session bar, so an embedded panel shows neither, even when
    // the runtime's history is open.
    if (!view().embedded) {
      column.push_back(sessionBar_(runtime));
      if (runtime.historyOpen()) column.push_back(sessionList_(runtime, colors));
    }
    if (chat.modelStatus() == agents::AgentModelStatus::error)
      column.push_back(std::make_shared<ChatAgentSetupBanner>([this] { openSetup_(); }));
    // Both are needed: the controller may say the terminal is open while the runtime has none to
    // show, and then the message list stays. The live activity zone goes with the list, not with
    // the terminal.
    const bool terminal = chat.terminalOpen() && runtime.terminal();
    column.push_back(
        quillon::makeView<quillon::Expanded>(terminal ? terminal_(runtime, colors) : messageList_(runtime)));
    if (!terminal)
      column.push_back(std::make_shared<LiveActivityZone>(chat.phase(), chat.subagents(),
                                                          agentStatusBrand(chat.backendId())));
    // Two separate tests: the progress source is an optional service, and its value is empty while
    // there is no picture to report on.
    if (const auto* progress = runtime.services().pictureProgress)
      if (const auto& picture = progress->value())
        column.push_back(std::make_shared<ImageGenerationNotice>(*picture));
    if (runtime.sendError())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4),
          views::style::paragraph(*runtime.sendError(), 12, colors.error)));
    if (runtime.notice())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4),
          views::style::label(*runtime.notice(), 12, colors.textSecondary)));
    if (runtime.heldForSetup()) column.push_back(heldForSetup_(chat, colors));
    if (runtime.trustRefused())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4),
          quillon::makeView<quillon::KeyedSubtree>(
              views::style::paragraph(texts_()->chatFolderNotAllowed(), 12, colors.warning),
              views::key("chat.trust.held"))));
    // A bound panel's owner shows the notice and the composer itself.
    const bool bound = static_cast<bool>(view().onBridge);
    // The issue is copied into a local, so the value tested is the same one handed to the notice.
    if (const std::optional<agents::AgentBillingIssue> issue = chat.billingIssue(); issue && !bound)
      column.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(12, 8, 12, 0),
                                                           creditsNotice_(runtime, *issue)));
    // Keyed, so that a notice coming or going above it never takes over its element (and the
    // message field's focus with it).
    if (!bound)
      column.push_back(quillon::makeView<quillon::KeyedSubtree>(
          quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(12), composer_(runtime)),
          views::key("chat.composerArea")));
    quillon::FlexConfig config;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // Ctrl+V where the message field does not hold the focus (a button does) may still attach a file.
    quillon::CallbackShortcuts::Bindings paste;
    // One pass binds Control+V and the other Meta+V, the paste key on macOS. These pastes set no
    // insert function, so they do not write into the message field.
    for (const bool meta : {false, true}) {
      quillon::SingleActivator keys{quillon::keys::letter('v')};
      (meta ? keys.meta : keys.control) = true;
      paste.emplace_back(keys, [this] { paste_(false); });
    }
    // Files dragged from the desktop onto the panel wait for the next message; folders do not.
    std::shared_ptr<AttachmentController> attachments = view().runtime->services().attachments;
    // Holds the attachment controller itself rather than this state, so a drop needs no check that
    // the panel still exists. A drop that contains only folders leaves an empty list and adds
    // nothing.
    auto dropped = [attachments](const std::vector<std::string>& paths) {
      std::vector<std::string> files = droppedFilePaths(paths);
      if (attachments && !files.empty()) (void)attachments->addPaths(std::move(files));
    };
    quillon::ViewRef panel = quillon::makeView<quillon::Column>(column, config);
    if (view().embedded && !bound)
      panel = quillon::makeView<quillon::Center>(quillon::makeView<quillon::ConstrainedBox>(
          quillon::BoxConstraints{0, kEmbeddedMaxWidth, 0, quillon::kInfinity}, panel));
    return std::make_shared<editor::ChatPanelScope>(
        runtime.controller(),
        std::make_shared<quillon::CallbackShortcuts>(
            std::move(paste), std::make_shared<ChatDropTarget>(panel, std::move(dropped))));
  }

 private:
  // The owner's composer sends and acts through this panel while it is shown.
  void bind_() {
    // The bridge may outlive the panel in the owner's hands, so neither of its functions keeps
    // anything alive. Sending needs only the runtime, held weakly, and finishes at once with
    // nothing sent if that is gone.
    if (!view().onBridge) return;
    std::weak_ptr<ChatPanelRuntime> runtime = view().runtime;
    const base::LifetimeToken alive = alive_.token();
    ChatPanelBridge bridge;
    bridge.send = [runtime](const std::string& text) -> base::Future<void> {
      if (std::shared_ptr<ChatPanelRuntime> living = runtime.lock()) return living->submit(text);
      return base::makeReadyFuture();
    };
    // An action needs this state, for pasting or the top-up dialog, so the token is tested first;
    // the short circuit keeps composerAction_ from running on a destroyed object and reports the
    // action as not handled.
    bridge.handleAction = [this, alive](const std::string& action) {
      return alive.alive() && composerAction_(action);
    };
    view().onBridge(std::move(bridge));
  }

  // The picture store searches the messages of the panels on screen.
  void registerPanel_() {
    const ChatPanelServices& services = view().runtime->services();
    if (!services.registerPanel) return;
    // Remembers exactly which controller was registered, so that the same one is named later even
    // if the view has moved to another runtime. It stays null when the service is missing, which
    // turns unregisterPanel_ into a no-op.
    registered_ = view().runtime->controller();
    services.registerPanel(registered_);
  }
  void unregisterPanel_() {
    if (!registered_) return;
    // The raw pointer is passed while registered_ still owns the controller; the reset follows, so
    // a second call finds nothing to do.
    if (const auto& unregister = view().runtime->services().unregisterPanel) unregister(registered_.get());
    registered_.reset();
  }

  // Connects this state to the current runtime; it runs at the start and again after each change
  // of runtime.
  void listen_() {
    std::shared_ptr<ChatPanelRuntime> runtime = view().runtime;
    // The baseline for scrolling: messages sent before the panel began to listen do not move the
    // list.
    sentSeen_ = runtime->sentCount();
    // The question about the project folder opens over this panel while it is shown.
    runtime->setTrustAsker(
        this, [this](const std::string& path) { return editor::askForWorkspaceTrust(context(), path); });
    listening_ = runtime->addListener([this] {
      if (!mounted()) return;
      // The state lives in the runtime, so there is nothing to change here; the empty setState
      // only asks for a rebuild that reads it again.
      setState([] {});
      // Each message that went scrolls the list back to the newest.
      if (view().runtime->sentCount() != sentSeen_) {
        sentSeen_ = view().runtime->sentCount();
        scrollToBottom_();
      }
    });
    if (auto* progress = runtime->services().pictureProgress)
      pictureListening_ = progress->addListener([this] {
        // The notice reads the progress value in build, so a rebuild is enough to show, update or
        // remove it.
        if (mounted()) setState([] {});
      });
  }

  // The message document's text, read again whenever the interface documents change.
  void readMessageDocument_() {
    // Copied out so that the loader closure does not depend on this state. With no markup service
    // it answers an empty optional instead of calling an empty function.
    ChatMarkupLoader markup = view().runtime->services().markup;
    messageDocument_ = std::make_shared<editor::ChromeFragmentSource>([markup] {
      return markup ? markup("chrome/chat_message") : base::makeReadyFuture(std::optional<std::string>());
    });
    // Attached before start(), so the first text to arrive also causes a rebuild; frames built
    // earlier use whatever text() holds by then.
    documentListening_ = messageDocument_->addListener([this] {
      if (mounted()) setState([] {});
    });
    (void)messageDocument_->start();
  }

  // A clipboard file becomes an attachment; otherwise text goes into the message field when it
  // had the focus.
  void paste_(bool intoComposer) {
    // The paste is started and not awaited. What it gets therefore holds the services themselves,
    // or a token, and never a bare pointer to this state.
    ChatPaste paste;
    paste.pasteboard = view().runtime->services().pasteboard;
    std::shared_ptr<AttachmentController> attachments = view().runtime->services().attachments;
    paste.onFile = [attachments](const std::string& path) {
      return attachments ? attachments->addPaths({path}) : base::makeReadyFuture();
    };
    if (intoComposer)
      paste.insert = [](const std::string& text) {
        // Finds the message field by its id when the text is ready, so no reference to the field
        // is kept meanwhile.
        render::TovikInputController::insert(kComposerFieldId, text);
      };
    const base::LifetimeToken alive = alive_.token();
    // Lets the paste ask whether the panel still exists, since reading the clipboard may end after
    // it has closed.
    paste.shown = [alive] { return alive.alive(); };
    (void)pasteIntoChat(std::move(paste));
  }

  // The composer document's actions: the panel's own (paste, top-up), then the runtime's.
  bool composerAction_(const std::string& action) {
    // Actions from the panel's own composer and from the bridge both arrive here. True means
    // handled, and the two panel actions return it at once, without waiting for the paste or the
    // dialog.
    if (action == "chat:paste") {
      paste_(true);
      return true;
    }
    if (action == "chat:credits:topup") {
      openTopUp_();
      return true;
    }
    return view().runtime->handleComposerAction(action);
  }

  void openSetup_() {
    ChatPanelRuntime& runtime = *view().runtime;
    const ChatPanelController& chat = *runtime.controller();
    AgentSetupOffer offer;
    if (runtime.services().setupOffer) {
      // An offer from the service is taken whole; the guide address of the current back end is
      // worked out only when there is no such service.
      offer = runtime.services().setupOffer();
    } else {
      offer.guideAddress = agentSetupAddress(chat.backendId(), chat.agent()->setupDocsUrl());
    }
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    // Set after both branches, so it replaces whatever the service put there. It uses the same
    // "agent-backend:" action as the back-end picker, and owns the runtime so that the dialog can
    // still switch after the panel has gone.
    offer.useHttpAgent = [shared] { (void)shared->handleComposerAction("agent-backend:deepseek"); };
    if (const auto& agent = chat.agent()) agent->logUiAction("ui", "Agent set-up opened");
    (void)showAgentSetup(context(), std::move(offer), texts_());
  }

  // The message that could not go, in the user's words, and the way to a back end that can take it.
  quillon::ViewRef heldForSetup_(const ChatPanelController& chat, const project::TovikColors& colors) {
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = texts_();
    const bool coding = chat.backendId() == "claude";
    const bool signedOut = chat.billingIssue() == agents::AgentBillingIssue::signedOut;
    // The order decides when two reasons hold: with the coding back end chosen and the user signed
    // out, the text is about the missing coding agent. The last text covers the remaining cases.
    const std::string why = coding      ? texts->chatCodingAgentMissing()
                            : signedOut ? texts->chatSignInToSend()
                                        : texts->chatAgentNotSetUp();
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(12, 4),
        quillon::makeView<quillon::KeyedSubtree>(
            views::column({views::style::paragraph(why, 12, colors.warning),
                           views::button(
                               texts->chatSetUpAgent(), [this] { openSetup_(); },
                               editor_ui::TovikButtonVariant::secondary, "chat.setup.held")},
                          6, quillon::CrossAxisAlignment::start),
            views::key("chat.setup.notice")));
  }

  void openTopUp_() {
    const ChatPanelServices& services = view().runtime->services();
    // Without a billing service no dialog opens, though composerAction_ still reports the top-up
    // action as handled.
    if (services.billing) (void)showCreditsTopUpDialog(*services.billing, context(), services.markup);
  }

  // At most one of the two functions is set, because each needs its own issue as well as its
  // service. The other goes to the notice empty.
  quillon::ViewRef creditsNotice_(ChatPanelRuntime& runtime, agents::AgentBillingIssue issue) {
    std::function<void()> topUp, signIn;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    if (issue == agents::AgentBillingIssue::outOfCredits && runtime.services().billing)
      topUp = [this, shared] {
        // The agent is looked up at the click, so the log entry goes to the one in use then, not
        // to the one present when the notice was built.
        if (const auto& agent = shared->controller()->agent())
          agent->logUiAction("ui", "Top-up opened from the chat notice");
        openTopUp_();
      };
    if (issue == agents::AgentBillingIssue::signedOut && runtime.services().signIn)
      signIn = runtime.services().signIn;
    return std::make_shared<AgentCreditsNotice>(issue, runtime.services().markup, std::move(topUp),
                                                std::move(signIn));
  }
  quillon::ViewRef sessionBar_(ChatPanelRuntime& runtime) {
    const ChatPanelController& chat = *runtime.controller();
    // Stays empty when no session matches the active id or the match has an empty title, so the
    // bar can tell "no title" from a real one.
    std::optional<std::string> title;
    for (const agents::AgentChatSession& session : chat.sessions())
      if (session.id == chat.activeSessionId() && !session.title.empty()) title = session.title;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    return quillon::makeView<quillon::KeyedSubtree>(
        std::make_shared<ChatSessionBar>(
            title, [shared] { shared->newChat(); }, [shared] { shared->toggleHistory(); },
            runtime.historyOpen()),
        views::key("chat.sessionBar"));
  }

  quillon::ViewRef sessionList_(ChatPanelRuntime& runtime, const project::TovikColors& colors) {
    const ChatPanelController& chat = *runtime.controller();
    auto list = std::make_shared<ChatSessionList>();
    list->sessions = chat.sessions();
    list->currentSessionId = chat.activeSessionId();
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    list->onSelect = [shared](const std::string& id) { shared->selectSession(id); };
    // One runtime call serves both directions: true archives the session and false brings it back.
    list->onArchive = [shared](const std::string& id) { shared->archiveSession(id, true); };
    list->onUnarchive = [shared](const std::string& id) { shared->archiveSession(id, false); };
    // The current title is looked up when the dialog opens, not when the list was built. While it
    // is open the runtime is held only weakly, so an answer that comes after the runtime has gone
    // is dropped. The answer is passed on as it is, an empty optional included.
    list->onRename = [this, shared](const std::string& id) {
      std::string title;
      for (const agents::AgentChatSession& session : shared->controller()->sessions())
        if (session.id == id) title = session.title;
      std::weak_ptr<ChatPanelRuntime> alive = shared;
      (void)askSessionTitle(context(), title, texts_())
          .then([alive, id](const std::optional<std::string>& title) {
            if (auto living = alive.lock()) living->renameSession(id, title);
          });
    };
    // Deletes only after a yes and only if the runtime is still there; the id is copied, because
    // the list's argument is gone by the time the answer comes.
    list->onDelete = [this, shared](const std::string& id) {
      std::weak_ptr<ChatPanelRuntime> alive = shared;
      (void)confirmSessionDelete(context(), texts_()).then([alive, id](bool yes) {
        if (auto living = alive.lock(); living && yes) living->deleteSession(id);
      });
    };
    // The list takes its own height up to 320 and scrolls beyond that, so a long history cannot
    // push the messages out of the panel.
    return views::style::box(
        quillon::makeView<quillon::ConstrainedBox>(quillon::BoxConstraints{0, quillon::kInfinity, 0, 320},
                                                   std::make_shared<quillon::SingleChildScrollView>(list)),
        {.bottomLine = colors.border});
  }

  // The agent's terminal at the size of the pane: each new size in cells goes to the emulator and
  // the agent's session after the frame.
  quillon::ViewRef terminal_(ChatPanelRuntime& runtime, const project::TovikColors& colors) {
    // Created once per build and captured, so a mere change of the pane's size returns the same
    // view under the same key.
    auto screen =
        std::make_shared<editor::TovikTerminalView>(runtime.terminal(), views::key("chat.terminal"));
    screen->colors = colors;
    std::weak_ptr<ChatPanelRuntime> alive = view().runtime;
    return quillon::makeView<quillon::LayoutBuilder>(
        [screen, alive](quillon::BuildContext&,
                        const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          // The padding of both sides comes off before the division, and the cast drops a partial
          // cell: room for 80.9 cells gives 80 columns. The rows are worked out the same way.
          const double pad = 2 * editor::TovikTerminalView::kPadding;
          const int columns =
              static_cast<int>((constraints.maxWidth - pad) / editor::TovikTerminalView::kCellWidth);
          const int rows =
              static_cast<int>((constraints.maxHeight - pad) / editor::TovikTerminalView::kCellHeight);
          auto resize = [alive, rows, columns] {
            if (auto living = alive.lock()) living->resizeTerminal(rows, columns);
          };
          // This builder runs during layout, where a resize that makes the runtime notify would
          // ask for a rebuild in the middle of the frame, so the call waits until the frame is
          // done. With no binding there is no frame to wait for. Each run queues a resize, even at
          // an unchanged size.
          if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
            binding->scheduler().addPostFrameCallback([resize](quillon::FrameDuration) { resize(); });
          } else {
            resize();
          }
          return screen;
        });
  }

  void nameChipsInTheInterfaceLanguage_() {
    // Runs when the inherited language may have changed, and for a new runtime, which has not had
    // the words from this panel. With no localizations above the panel, the runtime keeps the
    // words it has.
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context());
    if (!texts) return;
    view().runtime->setChipWords(
        ContextChipWords{texts->previewActiveTab(), texts->previewResponsive(), texts->previewCustomSize(),
                         texts->previewInLandscape()});
  }

  bool russian_() {
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context());
    return texts && texts->isRussian();
  }

  std::shared_ptr<const editor_ui::EditorLocalizations> texts_() {
    return editor_ui::editorLocalizationsOrEnglish(context());
  }

  // Built lazily from the newest message at the bottom, so a frame costs only the tiles in sight.
  quillon::ViewRef messageList_(ChatPanelRuntime& runtime) {
    // Gathers everything the list needs from the controller and the runtime anew in each build,
    // then lays the jump button over it.
    const ChatPanelController& chat = *runtime.controller();
    auto list = std::make_shared<ChatMessageList>(chat.messages());
    list->scrollController = scroll_;
    list->blockRegistry = blockRegistry_();
    MessageCallbacks callbacks = messageCallbacks(view().runtime);
    // Replaces the handler that messageCallbacks set, so that picture actions are caught first;
    // the rest still ends at the runtime.
    callbacks.onAction = [this](const std::string& action) { return feedAction_(action); };
    list->callbacks = std::move(callbacks);
    list->phase = chat.phase();
    list->brand = agentBrandOf(chat.backendId());
    list->markup = messageDocument_->text();
    list->imports = runtime.services().markup;
    list->expanded = chat.expandedBlocks();
    list->agentId = chat.backendId();
    // The list reports its offset from the newest message: past 80 px the jump button shows.
    auto heard = std::make_shared<quillon::ScrollNotificationListener>(
        list, [this](const quillon::ScrollNotification& notification) {
          // Only the list's own scrolling counts, not a code block's sideways scroll inside it.
          if (notification.depth != 0) return false;
          // The offset is 0 at the newest message, so 80 keeps the button hidden and 81 shows it.
          // The state is set only when the answer flips, so ordinary scrolling does not rebuild
          // the panel at each step.
          const bool away = notification.metrics.pixels > kJumpToLatestOffset;
          if (away != showJumpToLatest_ && mounted()) setState([this, away] { showJumpToLatest_ = away; });
          return false;
        });
    // The list keeps its place in the tree whether the button shows or not, so it keeps its offset.
    quillon::ViewList layers{quillon::Positioned::fill(heard)};
    if (!showJumpToLatest_) return std::make_shared<quillon::Stack>(std::move(layers));
    auto jump = std::make_shared<quillon::Container>(
        quillon::makeView<quillon::Center>(icons::glyph(icons::kArrowDown, 20, colors_().textPrimary)));
    quillon::BoxDecoration round;
    round.color = quillon::Color(colors_().backgroundElevated);
    round.shape = quillon::BoxShape::circle;
    round.border = quillon::Border::all({quillon::Color(colors_().border), 1});
    jump->decoration = quillon::BoxDecorationPainter::of(round);
    jump->width = 36;
    jump->height = 36;
    // Only the right and bottom are fixed, which pins the 36 by 36 circle to the corner without
    // stretching it.
    quillon::StackParentData corner;
    corner.right = 12.0;
    corner.bottom = 12.0;
    layers.push_back(std::make_shared<quillon::Positioned>(
        corner, views::tappable(jump, [this] { scrollToBottom_(); }, "chat.jumpToLatest")));
    return std::make_shared<quillon::Stack>(std::move(layers));
  }

  // After the next frame, the list glides back to the newest message in 200 ms.
  void scrollToBottom_() {
    // Waiting for a frame lets a message just added be laid out before the list moves. The
    // controller is held weakly, so a panel closed in between is not kept alive by the callback.
    std::weak_ptr<quillon::ScrollController> scroll = scroll_;
    auto glide = [scroll] {
      std::shared_ptr<quillon::ScrollController> living = scroll.lock();
      // The glide needs exactly one attached list. While the terminal is shown the list is not
      // built, so there may be none.
      if (!living || living->positions().size() != 1) return;
      living->animateTo(0, std::chrono::milliseconds(200), quillon::curveFor(quillon::CurveKind::easeOut));
    };
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      binding->scheduler().addPostFrameCallback([glide](quillon::FrameDuration) { glide(); });
      // A post-frame callback does not ask for a frame by itself; without this line a tap on the
      // jump button in an idle panel could wait until something else caused one.
      binding->scheduler().scheduleFrame();
    } else {
      glide();
    }
  }

  // The message list's actions: a picture key opens the viewer, everything else is the runtime's.
  bool feedAction_(const std::string& action) {
    // Both forms of key end up alike: "a1" becomes "chat-image/a1", and "chat-image/a1" stays as
    // it is. The viewer is opened without waiting, and the action counts as handled even if the
    // picture turns out to be missing.
    if (std::optional<std::string> key = editor::chatImagePathFromAction(action)) {
      // The message document names a picture by what follows "chat-image/".
      if (key->rfind(editor::ChatImageStore::kPrefix, 0) != 0) key = editor::ChatImageStore::kPrefix + *key;
      (void)openChatImage_(*key);
      return true;
    }
    return view().runtime->handleComposerAction(action);
  }

  // Takes the key by value because the coroutine uses it again after the co_await, when the
  // caller's string is gone.
  base::Future<void> openChatImage_(std::string key) {
    if (!view().runtime->services().chatImages) co_return;
    editor::ChatImageStore& store = *view().runtime->services().chatImages;
    // Taken before the co_await, because afterwards this state, and alive_ with it, may no longer
    // exist.
    const base::LifetimeToken alive = alive_.token();
    const std::optional<std::vector<std::uint8_t>> bytes = co_await store.bytesFor(key);
    // The token must be tested first: mounted() reads this state, which is allowed only while it
    // exists. A missing or empty picture opens no viewer.
    if (alive.ended() || !mounted() || !bytes || bytes->empty()) co_return;
    editor::GalleryImage picture;
    picture.bytes = *bytes;
    // The store's own name is preferred; this one only fills in when it has none for the key.
    picture.saveName = store.nameFor(key).value_or("tovik-screenshot.png");
    (void)editor::showImageGallery(context(), {std::move(picture)}, 0,
                                   editor::portalSaveDialog(editor::editorLocaleTexts()->fileChooserSaveScreenshot(), nullptr));
  }

  // Made when the first message list is built and shared by the later ones, so rebuilding the
  // panel does not build the registry again.
  const std::shared_ptr<const BlockRendererRegistry>& blockRegistry_() {
    if (!blockRegistry__) blockRegistry__ = std::make_shared<const BlockRendererRegistry>();
    return blockRegistry__;
  }

  const project::TovikColors& colors_() { return project::TovikEditorTheme::of(context()).colors; }

  // The composer document, and the back-end picker under it when the router has a choice.
  quillon::ViewRef composer_(ChatPanelRuntime& runtime) {
    const ChatPanelController& chat = *runtime.controller();
    auto surface = std::make_shared<ChatComposerSurface>(
        runtime.services().markup, [this](const std::string& action) { return composerAction_(action); });
    const std::vector<std::string> ids =
        runtime.services().backendIds ? runtime.services().backendIds() : std::vector<std::string>{};
    // With no service or a single back end there is nothing to choose, so the composer stands
    // alone; two ids are enough for the picker.
    if (ids.size() < 2) return surface;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    auto picker = std::make_shared<ChatBackendPicker>(chat.backendId(), ids, [shared](const std::string& id) {
      (void)shared->handleComposerAction("agent-backend:" + id);
    });
    return views::column(
        {surface, quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), picker)}, 6);
  }

  quillon::ListenerHandle listening_;
  quillon::ListenerHandle pictureListening_;
  std::shared_ptr<editor::ChromeFragmentSource> messageDocument_;
  quillon::ListenerHandle documentListening_;
  // Source of the tokens that the bridge, the paste and the picture loading test before they touch
  // this state.
  base::Lifetime alive_;
  // Lives as long as the state, not the list, and is shared so that a pending glide can hold it
  // weakly.
  std::shared_ptr<quillon::ScrollController> scroll_ = std::make_shared<quillon::ScrollController>();
  // Changed only by the scroll listener, so the button goes away when the glide comes back within
  // the offset, not at the tap.
  bool showJumpToLatest_ = false;
  // The runtime's sent count at the last look; only its difference from the present count matters.
  int sentSeen_ = 0;
  std::shared_ptr<const BlockRendererRegistry> blockRegistry__;
  // The controller last given to registerPanel, kept alive until it has been unregistered; null
  // when there is none.
  std::shared_ptr<const editor::ChatPanelModel> registered_;
};

}  // namespace

std::unique_ptr<quillon::State> ChatPanelWidget::createState() const {
  return std::make_unique<ChatPanelWidgetState>();
}

}  // namespace tovik::agent_chat
