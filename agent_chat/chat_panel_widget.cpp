#include "agent_chat/chat_panel_widget.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/attachments/chat_file_lists.h"
#include "agent_chat/blocks/chat_message_tile.h"
#include "agent_chat/blocks/message_tile.h"
#include "agent_chat/blocks/whole_pixel_height.h"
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
#include "editor/core/chat/chat_panel_model.h"
#include "editor/core/chrome/chrome_fragment_source.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/services/image_generation/image_generation_handler.h"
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
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/paint_views.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "render/components/navigator/tovik_input_controller.h"

namespace tovik::agent_chat {
namespace {

constexpr double kEmbeddedMaxWidth = 760;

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
  callbacks.onDecideConsent = [chat](const std::string& id, bool approved) {
    if (chat->decideConsent) chat->decideConsent(id, approved);
  };
  return callbacks;
}

class ChatPanelWidgetState : public quillon::StateOf<ChatPanelWidget> {
 public:
  void initState() override {
    listen_();
    readMessageDocument_();
  }
  void didUpdateView(const quillon::View& old) override {
    const auto& previous = static_cast<const ChatPanelWidget&>(old);
    if (previous.runtime == view().runtime) return;
    if (previous.runtime) previous.runtime->clearTrustAsker(this);
    listen_();
  }
  void dispose() override {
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
    if (!chat.agent())
      return quillon::makeView<quillon::Center>(
          views::style::label("ML Agent plugin not available", 14, colors.textMuted));
    quillon::ViewList column;
    if (!view().embedded) {
      column.push_back(sessionBar_(runtime));
      if (runtime.historyOpen()) column.push_back(sessionList_(runtime, colors));
    }
    if (chat.modelStatus() == agents::AgentModelStatus::error)
      column.push_back(std::make_shared<ChatAgentSetupBanner>(
          agentSetupAddress(chat.backendId(), chat.agent()->setupDocsUrl())));
    const bool terminal = chat.terminalOpen() && runtime.terminal();
    column.push_back(
        quillon::makeView<quillon::Expanded>(terminal ? terminal_(runtime, colors) : messageList_(runtime)));
    if (!terminal)
      column.push_back(std::make_shared<LiveActivityZone>(chat.phase(), chat.subagents(),
                                                          agentStatusBrand(chat.backendId())));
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
    if (runtime.trustRefused())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4),
          quillon::makeView<quillon::KeyedSubtree>(
              views::style::paragraph(
                  russian_()
                      ? "Агент не допущен в эту папку, поэтому сообщение не отправлено. Отправьте ещё раз, "
                        "чтобы вопрос повторился."
                      : "The agent has not been allowed into this folder, so the message was not sent. Send "
                        "it again to be asked once more.",
                  12, colors.warning),
              views::key("chat.trust.held"))));
    if (const std::optional<agents::AgentBillingIssue> issue = chat.billingIssue())
      column.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(12, 8, 12, 0),
                                                           creditsNotice_(runtime, *issue)));
    // Keyed, so that a notice coming or going above it never takes over its element (and the
    // message field's focus with it).
    column.push_back(quillon::makeView<quillon::KeyedSubtree>(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(12), composer_(runtime)),
        views::key("chat.composerArea")));
    quillon::FlexConfig config;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // Ctrl+V where the message field does not hold the focus (a button does) may still attach a file.
    quillon::CallbackShortcuts::Bindings paste;
    for (const bool meta : {false, true}) {
      quillon::SingleActivator keys{quillon::keys::letter('v')};
      (meta ? keys.meta : keys.control) = true;
      paste.emplace_back(keys, [this] { paste_(false); });
    }
    // Files dragged from the desktop onto the panel wait for the next message; folders do not.
    std::shared_ptr<AttachmentController> attachments = view().runtime->services().attachments;
    auto dropped = [attachments](const std::vector<std::string>& paths) {
      std::vector<std::string> files = droppedFilePaths(paths);
      if (attachments && !files.empty()) (void)attachments->addPaths(std::move(files));
    };
    quillon::ViewRef panel = quillon::makeView<quillon::Column>(column, config);
    if (view().embedded)
      panel = quillon::makeView<quillon::Center>(quillon::makeView<quillon::ConstrainedBox>(
          quillon::BoxConstraints{0, kEmbeddedMaxWidth, 0, quillon::kInfinity}, panel));
    return std::make_shared<editor::ChatPanelScope>(
        runtime.controller(),
        std::make_shared<quillon::CallbackShortcuts>(
            std::move(paste), std::make_shared<ChatDropTarget>(panel, std::move(dropped))));
  }

 private:
  void listen_() {
    std::shared_ptr<ChatPanelRuntime> runtime = view().runtime;
    // The question about the project folder opens over this panel while it is shown.
    runtime->setTrustAsker(
        this, [this](const std::string& path) { return editor::askForWorkspaceTrust(context(), path); });
    listening_ = runtime->addListener([this] {
      if (mounted()) setState([] {});
    });
    if (auto* progress = runtime->services().pictureProgress)
      pictureListening_ = progress->addListener([this] {
        if (mounted()) setState([] {});
      });
  }

  // The message document's text, read again whenever the interface documents change.
  void readMessageDocument_() {
    ChatMarkupLoader markup = view().runtime->services().markup;
    messageDocument_ = std::make_shared<editor::ChromeFragmentSource>([markup] {
      return markup ? markup("chrome/chat_message") : base::makeReadyFuture(std::optional<std::string>());
    });
    documentListening_ = messageDocument_->addListener([this] {
      if (mounted()) setState([] {});
    });
    (void)messageDocument_->start();
  }

  // A clipboard file becomes an attachment; otherwise text goes into the message field when it
  // had the focus.
  void paste_(bool intoComposer) {
    ChatPaste paste;
    paste.pasteboard = view().runtime->services().pasteboard;
    std::shared_ptr<AttachmentController> attachments = view().runtime->services().attachments;
    paste.onFile = [attachments](const std::string& path) {
      return attachments ? attachments->addPaths({path}) : base::makeReadyFuture();
    };
    if (intoComposer)
      paste.insert = [](const std::string& text) {
        render::TovikInputController::insert(kComposerFieldId, text);
      };
    std::weak_ptr<bool> alive = alive_;
    paste.shown = [alive] { return !alive.expired(); };
    (void)pasteIntoChat(std::move(paste));
  }

  // The composer document's actions: the panel's own (paste, top-up), then the runtime's.
  bool composerAction_(const std::string& action) {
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

  void openTopUp_() {
    const ChatPanelServices& services = view().runtime->services();
    if (services.billing) (void)showCreditsTopUpDialog(*services.billing, context(), services.markup);
  }

  quillon::ViewRef creditsNotice_(ChatPanelRuntime& runtime, agents::AgentBillingIssue issue) {
    std::function<void()> topUp, signIn;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    if (issue == agents::AgentBillingIssue::outOfCredits && runtime.services().billing)
      topUp = [this, shared] {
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
    list->onArchive = [shared](const std::string& id) { shared->archiveSession(id, true); };
    list->onUnarchive = [shared](const std::string& id) { shared->archiveSession(id, false); };
    list->onRename = [this, shared](const std::string& id) {
      std::string title;
      for (const agents::AgentChatSession& session : shared->controller()->sessions())
        if (session.id == id) title = session.title;
      std::weak_ptr<ChatPanelRuntime> alive = shared;
      (void)askSessionTitle(context(), title, russian_())
          .then([alive, id](const std::optional<std::string>& title) {
            if (auto living = alive.lock()) living->renameSession(id, title);
          });
    };
    list->onDelete = [this, shared](const std::string& id) {
      std::weak_ptr<ChatPanelRuntime> alive = shared;
      (void)confirmSessionDelete(context(), russian_()).then([alive, id](bool yes) {
        if (auto living = alive.lock(); living && yes) living->deleteSession(id);
      });
    };
    return views::style::box(
        quillon::makeView<quillon::ConstrainedBox>(quillon::BoxConstraints{0, quillon::kInfinity, 0, 320},
                                                   std::make_shared<quillon::SingleChildScrollView>(list)),
        {.bottomLine = colors.border});
  }

  // The agent's terminal at the size of the pane: each new size in cells goes to the emulator and
  // the agent's session after the frame.
  quillon::ViewRef terminal_(ChatPanelRuntime& runtime, const project::TovikColors& colors) {
    auto screen =
        std::make_shared<editor::TovikTerminalView>(runtime.terminal(), views::key("chat.terminal"));
    screen->colors = colors;
    std::weak_ptr<ChatPanelRuntime> alive = view().runtime;
    return quillon::makeView<quillon::LayoutBuilder>(
        [screen, alive](quillon::BuildContext&,
                        const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          const double pad = 2 * editor::TovikTerminalView::kPadding;
          const int columns =
              static_cast<int>((constraints.maxWidth - pad) / editor::TovikTerminalView::kCellWidth);
          const int rows =
              static_cast<int>((constraints.maxHeight - pad) / editor::TovikTerminalView::kCellHeight);
          auto resize = [alive, rows, columns] {
            if (auto living = alive.lock()) living->resizeTerminal(rows, columns);
          };
          if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
            binding->scheduler().addPostFrameCallback([resize](quillon::FrameDuration) { resize(); });
          } else {
            resize();
          }
          return screen;
        });
  }

  bool russian_() {
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context());
    return texts && texts->isRussian();
  }

  // Where each tile's message is now, so that a new message moves the built tiles, state and all.
  static quillon::ChildIndexFinder tileIndexFinder(
      const std::vector<agents::AgentChatMessagePtr>& newestFirst) {
    auto indices = std::make_shared<std::unordered_map<std::string, int>>();
    for (size_t i = 0; i < newestFirst.size(); ++i) indices->emplace("tile-" + newestFirst[i]->id, int(i));
    return [indices](const quillon::Key& key) -> std::optional<int> {
      const auto* named = dynamic_cast<const quillon::ValueKey<std::string>*>(&key);
      if (!named) return std::nullopt;
      auto it = indices->find(named->value());
      return it == indices->end() ? std::nullopt : std::optional<int>(it->second);
    };
  }

  // Built lazily from the newest message at the bottom, so a frame costs only the tiles in sight.
  quillon::ViewRef messageList_(ChatPanelRuntime& runtime) {
    const ChatPanelController& chat = *runtime.controller();
    auto newestFirst = std::make_shared<std::vector<agents::AgentChatMessagePtr>>();
    for (const agents::AgentChatMessagePtr& message : *chat.messages())
      if (message) newestFirst->push_back(message);
    std::reverse(newestFirst->begin(), newestFirst->end());
    auto tile = [newestFirst, callbacks = messageCallbacks(view().runtime),
                 brand = agentBrandOf(chat.backendId()), expanded = chat.expandedBlocks(),
                 backendId = chat.backendId(), phase = chat.phase(), markup = messageDocument_->text(),
                 imports = runtime.services().markup](quillon::BuildContext&, int index) -> quillon::ViewRef {
      const agents::AgentChatMessagePtr& message = (*newestFirst)[size_t(index)];
      auto view = std::make_shared<ChatMessageTile>(message, callbacks, brand, markup, expanded,
                                                    views::key("chat-" + message->id));
      if (index == 0) view->phase = phase;
      view->agentId = backendId;
      view->imports = imports;
      // Each tile keeps its picture, so a streaming frame paints only the tile that changed.
      return quillon::makeView<quillon::RepaintBoundary>(std::make_shared<WholePixelHeight>(view),
                                                         views::key("tile-" + message->id));
    };
    auto list =
        quillon::ListView::builder(std::move(tile), int(newestFirst->size()), tileIndexFinder(*newestFirst));
    list->padding = quillon::EdgeInsets::symmetric(0, 8);
    list->reverse = true;
    return list;
  }

  // The composer document, and the back-end picker under it when the router has a choice.
  quillon::ViewRef composer_(ChatPanelRuntime& runtime) {
    const ChatPanelController& chat = *runtime.controller();
    auto surface = std::make_shared<ChatComposerSurface>(
        runtime.services().markup, [this](const std::string& action) { return composerAction_(action); });
    const std::vector<std::string> ids =
        runtime.services().backendIds ? runtime.services().backendIds() : std::vector<std::string>{};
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
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<quillon::State> ChatPanelWidget::createState() const {
  return std::make_unique<ChatPanelWidgetState>();
}

}  // namespace tovik::agent_chat
