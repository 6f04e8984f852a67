#include "agent_chat/chat_panel_widget.h"

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/attachments/chat_file_lists.h"
#include "agent_chat/blocks/message_tile.h"
#include "agent_chat/chat_drop_target.h"
#include "agent_chat/chat_paste.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "agent_chat/controllers/chat_panel_runtime.h"
#include "agent_chat/sections/chat_backend_picker.h"
#include "agent_chat/sections/chat_session_bar.h"
#include "agent_chat/sections/session_dialogs.h"
#include "agents/interface/agent_log_entry.h"
#include "editor/widgets/terminal/tovik_terminal_view.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/paint_views.h"
#include "quillon/widgets/focus/shortcuts.h"

namespace tovik::agent_chat {
namespace {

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
    // The field takes Ctrl+V itself, so the panel's paste asks first from the field's own node.
    focus_->onKeyEvent = [this](quillon::FocusNode& node, const quillon::KeyEvent& event) {
      quillon::FocusManager* manager = node.manager();
      if (!manager || !isChatPasteKey(event, manager->keyboard())) return quillon::KeyEventResult::ignored;
      paste_(true);
      return quillon::KeyEventResult::handled;
    };
  }
  void didUpdateView(const quillon::View& old) override {
    if (static_cast<const ChatPanelWidget&>(old).runtime != view().runtime) listen_();
  }
  void dispose() override {
    focus_->onKeyEvent = nullptr;
    listening_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    ChatPanelRuntime& runtime = *view().runtime;
    const ChatPanelController& chat = *runtime.controller();
    if (!chat.agent())
      return quillon::makeView<quillon::Center>(
          views::style::label("ML Agent plugin not available", 14, colors.textMuted));
    quillon::ViewList column{sessionBar_(runtime)};
    if (runtime.historyOpen()) column.push_back(sessionList_(runtime, colors));
    const bool terminal = chat.terminalOpen() && runtime.terminal();
    column.push_back(
        quillon::makeView<quillon::Expanded>(terminal ? terminal_(runtime, colors) : messageList_(runtime)));
    if (!terminal) column.push_back(statusLine_(chat, colors));
    if (runtime.sendError())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4),
          views::style::paragraph(*runtime.sendError(), 12, colors.error)));
    if (runtime.notice())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4),
          views::style::label(*runtime.notice(), 12, colors.textSecondary)));
    column.push_back(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(12), composer_(runtime, colors)));
    quillon::FlexConfig config;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    // Ctrl+V anywhere else in the panel (a button holds the focus) may still attach a file.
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
    return std::make_shared<quillon::CallbackShortcuts>(
        std::move(paste), std::make_shared<ChatDropTarget>(quillon::makeView<quillon::Column>(column, config),
                                                           std::move(dropped)));
  }

 private:
  void listen_() {
    listening_ = view().runtime->addListener([this] {
      if (!mounted()) return;
      // A draft the panel gives back (a queued send that failed) reaches the field.
      const std::string& draft = view().runtime->controller()->draft();
      if (!draft.empty() && draft != text_->text()) text_->setText(draft);
      setState([] {});
    });
  }

  // A clipboard file becomes an attachment; otherwise text goes into the composer when it had the focus.
  void paste_(bool intoComposer) {
    ChatPaste paste;
    paste.pasteboard = view().runtime->services().pasteboard;
    std::shared_ptr<AttachmentController> attachments = view().runtime->services().attachments;
    paste.onFile = [attachments](const std::string& path) {
      return attachments ? attachments->addPaths({path}) : base::makeReadyFuture();
    };
    if (intoComposer) paste.field = text_;
    std::weak_ptr<bool> alive = alive_;
    paste.shown = [alive] { return !alive.expired(); };
    std::weak_ptr<ChatPanelController> chat = view().runtime->controller();
    paste.onText = [chat](const std::string& text) {
      if (auto living = chat.lock()) living->setDraft(text);
    };
    (void)pasteIntoChat(std::move(paste));
  }

  quillon::ViewRef sessionBar_(ChatPanelRuntime& runtime) {
    const ChatPanelController& chat = *runtime.controller();
    std::optional<std::string> title;
    for (const agents::AgentChatSession& session : chat.sessions())
      if (session.id == chat.activeSessionId() && !session.title.empty()) title = session.title;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    return std::make_shared<ChatSessionBar>(
        title, [shared] { shared->newChat(); }, [shared] { shared->toggleHistory(); }, runtime.historyOpen());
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

  quillon::ViewRef messageList_(ChatPanelRuntime& runtime) {
    const ChatPanelController& chat = *runtime.controller();
    const MessageCallbacks callbacks = messageCallbacks(view().runtime);
    const AgentBrand brand = agentBrandOf(chat.backendId());
    quillon::ViewList tiles;
    for (const agents::AgentChatMessagePtr& message : *chat.messages()) {
      if (!message) continue;
      tiles.push_back(std::make_shared<MessageTile>(
          message, chatMessageRow(*message, chat.expandedBlocks(), chat.backendId()), callbacks, brand,
          views::key("message-" + message->id)));
    }
    auto scroll = std::make_shared<quillon::SingleChildScrollView>(views::column(std::move(tiles), 0));
    scroll->padding = quillon::EdgeInsets::all(12);
    scroll->reverse = true;
    return scroll;
  }

  quillon::ViewRef statusLine_(const ChatPanelController& chat, const project::TovikColors& colors) {
    const char* status = agents::modelStatusName(chat.modelStatus());
    std::string line = chat.backendId() + " · " + status;
    if (chat.phase()) line += " · " + *chat.phase();
    return views::style::box(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 6),
                                            views::style::label(line, 12, colors.textSecondary)),
        {.topLine = colors.border});
  }

  quillon::ViewRef composer_(ChatPanelRuntime& runtime, const project::TovikColors& colors) {
    const ChatPanelController& chat = *runtime.controller();
    auto field = std::make_shared<quillon::TextField>(views::key("chat.composer"));
    field->controller = text_;
    field->focusNode = focus_;
    quillon::TextStyle style;
    style.fontSize = 13;
    style.color = views::style::color(colors.textPrimary);
    field->style = style;
    field->cursorColor = views::style::color(colors.primary);
    // Enter sends and the field keeps the keys for the next message.
    field->onEditingComplete = [] {};
    field->onSubmitted = [this](const std::string& text) { submit_(text); };
    field->onChanged = [this](const std::string& text) { view().runtime->controller()->setDraft(text); };
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.border = decoration.enabledBorder = decoration.focusedBorder = quillon::InputBorder::outline(
        quillon::BorderSide{views::style::color(colors.borderFocus)}, quillon::BorderRadius::circular(6));
    field->decoration = decoration;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    // One line above the field: the attach button, the context's chips, the waiting files.
    quillon::ViewList chips;
    if (chat.canAttach())
      chips.push_back(views::button(
          "+ File", [shared] { (void)shared->handleComposerAction("chat:attach"); },
          editor_ui::TovikButtonVariant::ghost, "chat.attach"));
    chips_(chips, chat.contextChips(), "label", "dismissAction", "chat.context.", "kind", colors);
    chips_(chips, chat.attachments(), "name", "removeAction", "chat.attachment.", "", colors);
    quillon::ViewList parts;
    if (!chips.empty()) {
      quillon::WrapConfig line;
      line.spacing = 6;
      line.runSpacing = 4;
      line.crossAxisAlignment = quillon::WrapCrossAlignment::center;
      parts.push_back(quillon::makeView<quillon::Wrap>(std::move(chips), line));
    }
    parts.push_back(field);
    const std::vector<std::string> ids =
        runtime.services().backendIds ? runtime.services().backendIds() : std::vector<std::string>{};
    quillon::ViewList tools;
    if (ids.size() >= 2)
      tools.push_back(std::make_shared<ChatBackendPicker>(
          chat.backendId(), ids,
          [shared](const std::string& id) { (void)shared->handleComposerAction("agent-backend:" + id); }));
    if (chat.hasTerminal())
      tools.push_back(views::button(
          chat.terminalOpen() ? "✕" : ">_",
          [shared] { (void)shared->handleComposerAction("chat:terminal:toggle"); },
          editor_ui::TovikButtonVariant::ghost, "chat.terminal.toggle"));
    // The tools wrap onto a second line before they push the send button out of a narrow pane.
    quillon::WrapConfig wrap;
    wrap.spacing = 8;
    wrap.runSpacing = 4;
    wrap.crossAxisAlignment = quillon::WrapCrossAlignment::center;
    quillon::ViewList bottom{
        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Wrap>(std::move(tools), wrap))};
    const std::string state = chat.sendState();
    bottom.push_back(views::button(
        state == "cancel" ? "Stop" : "Send",
        state == "blocked" ? std::function<void()>()
                           : [this, shared, state] {
                               if (state == "cancel") {
                                 (void)shared->handleComposerAction("chat:cancel");
                               } else {
                                 submit_(text_->text());
                               }
                             },
        editor_ui::TovikButtonVariant::secondary, "chat.send"));
    parts.push_back(views::row(std::move(bottom), 8));
    return views::column(std::move(parts), 8);
  }

  // A long name gives way to the chip's cross.
  static quillon::ViewRef chipLine_(quillon::ViewRef label, quillon::ViewRef cross) {
    quillon::FlexConfig config;
    config.spacing = 6;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{quillon::makeView<quillon::Flexible>(std::move(label)), std::move(cross)}, config);
  }

  // One chip per row (a context part, a waiting file); its cross runs the row's action. A chip's
  // key is the prefix and the row's `idField` (or its index), then ".remove".
  void chips_(quillon::ViewList& chips, const base::Json& rows, const char* labelField,
              const char* actionField, const std::string& keyPrefix, const char* idField,
              const project::TovikColors& colors) {
    if (!rows.is_array()) return;
    std::shared_ptr<ChatPanelRuntime> shared = view().runtime;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string name = rows[i].value(labelField, "");
      const std::string remove = rows[i].value(actionField, "");
      const std::string id = *idField ? rows[i].value(idField, "") : std::to_string(i);
      auto cross = views::tappable(
          views::style::label("✕", 11, colors.textMuted),
          [shared, remove] { (void)shared->handleComposerAction(remove); }, keyPrefix + id + ".remove");
      chips.push_back(
          views::style::box(quillon::makeView<quillon::Padding>(
                                quillon::EdgeInsets::symmetric(8, 3),
                                chipLine_(views::style::label(name, 12, colors.textPrimary), cross)),
                            {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 6}));
    }
  }

  void submit_(const std::string& text) {
    ChatPanelController& chat = *view().runtime->controller();
    chat.setDraft(text);
    (void)chat.send();
    // A blocked send keeps its draft.
    text_->setText(chat.draft());
    focus_->requestFocus();
  }

  std::shared_ptr<quillon::TextEditingController> text_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::FocusNode> focus_ = std::make_shared<quillon::FocusNode>();
  quillon::ListenerHandle listening_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<quillon::State> ChatPanelWidget::createState() const {
  return std::make_unique<ChatPanelWidgetState>();
}

}  // namespace tovik::agent_chat
