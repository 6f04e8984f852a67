#include "editor/shell/editor_shell/studio_shell_widget.h"

#include <algorithm>

#include "base/async/lifetime.h"
#include "base/loop/event_loop.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/chrome/host_slot.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/edit/edit_session_controller.h"
#include "editor/core/edit/edit_session_scope.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/shell/editor_shell/editor_header_action.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/onboarding_tour.h"
#include "editor/shell/editor_shell/studio_hotkeys.h"
#include "editor/shell/editor_shell/studio_modals.h"
#include "editor/shell/editor_shell/studio_mode_switch.h"
#include "editor/shell/editor_shell/studio_quick_open_panel.h"
#include "editor/shell/editor_shell/studio_scope.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/shell/editor_shell/studio_topbar.h"
#include "editor/widgets/search_everywhere/editor_command.h"
#include "editor/widgets/search_everywhere/search_panel_controller.h"
#include "editor/widgets/search_everywhere/search_panel_data_scope.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "git/session/git_session.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/navigator.h"
#include "quillon/panes/multi_pane_view.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/global_key.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

constexpr std::chrono::milliseconds kTourSecondReading{340};
// At most how long the keys typed after Control+P wait for quick open's field to take them.
constexpr std::chrono::milliseconds kQuickOpenKeyHold{2000};
// The height of the product's logo in the top bar.
constexpr double kStudioLogoSize = 20;

// Pane views kept from one build of the shell to the next. A subtree handed the same view again
// is left as it is, so a mode switch builds only what the mode changes.
struct StudioPaneViews {
  struct PreviewInputs {
    bool hasProject = false;
    int generation = 0;
    StudioMode mode = StudioMode::design;
    RightTab tab = RightTab::properties;
    bool operator==(const PreviewInputs&) const = default;
  };
  quillon::ViewRef topbar;
  quillon::ViewRef chat;
  quillon::ViewRef files;
  quillon::ViewRef preview;
  PreviewInputs previewInputs;
  quillon::ViewList rightPages;
  bool rightPagesHaveProject = false;
};

// The stored mode is written once the frame showing the switch is out, at the loop's next turn.
void studioWriteAfterFrame(std::function<void()> write) {
  auto post = [write = std::move(write)]() mutable {
    if (base::EventLoop* loop = base::EventLoop::currentOrNull())
      loop->post(std::move(write));
    else
      write();
  };
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) {
    post();
    return;
  }
  binding->scheduler().addPostFrameCallback(
      [post = std::move(post)](quillon::FrameDuration) mutable { post(); });
  binding->scheduler().scheduleFrame();
}

class StudioShellWidgetState : public quillon::StateOf<StudioShellWidget> {
 public:
  void initState() override {
    const StudioShellWidget& v = view();
    selection_ = std::make_shared<EditSelectionController>();
    session_ = std::make_shared<EditSessionController>();
    model_ = std::make_unique<StudioShellModel>(*v.shellController, v.projectState, v.projectService,
                                                selection_, v.paneOrder);
    auto shell = v.shellController;
    editorState_ = std::make_shared<EditorStateController>(
        v.pickDirectory, v.analysis,
        [shell](const std::string& folder) { return shell->openFolder(folder); });
    modelListener_ = model_->addListener([this] {
      // Closed from elsewhere (a test, the model): the next opening starts a new controller.
      if (!model_->quickOpenShown() && quickOpen_) retiredQuickOpen_ = std::move(quickOpen_);
      holdKeysForQuickOpen();
      setState();
    });
    model_->onTourMeasure = [this](bool modeChanged) { scheduleTourRect(modeChanged); };
    model_->onOpenSkills = [this] { openModal(showStudioSkillsModal); };
    model_->onOpenExport = [this] { openModal(showStudioExportModal); };
    model_->onOpenVersionHistory = [this] {
      if (!mounted()) return;
      if (view().openVersionHistory)
        view().openVersionHistory(context());
      else
        noticeNotBuilt(&editor_ui::EditorLocalizations::versionHistory);
    };
    model_->scheduleStateWrite = studioWriteAfterFrame;
    applyRoute(v.routeQuery);
    if (auto* binding = quillon::WidgetsQuillonBinding::instance())
      hotkeyHandler_ = binding->focusManager().keyboard().addHandler(
          [this](const quillon::KeyEvent& event) { return onKey(event); });
    if (v.onModelReady) v.onModelReady(*model_);
    watchGit();
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const StudioShellWidget&>(oldView);
    // The host gave new pane builders and callbacks: the kept pane views go with the old ones.
    panes_ = {};
    if (old.paneOrder != view().paneOrder) model_->setPaneOrder(view().paneOrder);
    if (old.routeQuery != view().routeQuery) applyRoute(view().routeQuery);
  }

  void applyRoute(const std::map<std::string, std::string>& query) {
    model_->applyRouteParameters(query);
    const auto prompt = query.find("prompt");
    if (promptLaunched_ || prompt == query.end() || !view().launchPrompt) return;
    if (prompt->second.find_first_not_of(" \t\r\n") == std::string::npos) return;
    promptLaunched_ = true;
    view().launchPrompt(prompt->second);
  }

  void dispose() override {
    gitListener_.reset();
    alive_.end();
    if (hotkeyHandler_)
      if (auto* binding = quillon::WidgetsQuillonBinding::instance())
        binding->focusManager().keyboard().removeHandler(*hotkeyHandler_);
    tourTimer_.cancel();
    releaseQuickOpenKeys();
    quickOpen_.reset();
    retiredQuickOpen_.reset();
    modelListener_.reset();
    if (view().onModelGone) view().onModelGone();
    model_.reset();
    editorState_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    StudioShellModel& model = *model_;
    auto mainRow = std::make_shared<quillon::MultiPaneView>(
        model.mainPanes(),
        [this](quillon::BuildContext& c, const std::string& id, double) { return buildPane(c, id); });
    mainRow->dividerColor = studio_style::color(colors.borderSoft);
    mainRow->dividerActiveColor = studio_style::color(colors.primary);
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    quillon::ViewList layers = {quillon::makeView<quillon::Column>(
        quillon::ViewList{topbar(), quillon::makeView<quillon::Expanded>(mainRow)}, column)};
    if (model.quickOpenShown()) layers.push_back(buildQuickOpenOverlay(context));
    if (model.notice()) layers.push_back(buildNotice(context, *model.notice()));
    if (model.tourStep() >= 0) layers.push_back(buildTourOverlay(context));
    quillon::ViewRef body = quillon::makeView<quillon::ColoredBox>(
        studio_style::color(colors.backgroundPage),
        quillon::makeView<quillon::Stack>(layers, quillon::AlignmentDirectional::topStart(),
                                          quillon::StackFit::expand));
    return quillon::makeView<StudioScope>(
        studioModeName(model.mode()),
        quillon::makeView<EditSelectionScope>(
            selection_, quillon::makeView<EditSessionScope>(
                            session_, quillon::makeView<EditorStateProvider>(editorState_, body))));
  }

 private:
  const KeymapController& keymap() {
    if (view().keymap) return *view().keymap;
    if (!defaultKeymap_) defaultKeymap_ = std::make_unique<KeymapController>();
    return *defaultKeymap_;
  }

  bool onKey(const quillon::KeyEvent& event) {
    if (!mounted() || !model_) return false;
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (binding) {
      const quillon::HardwareKeyboard& keyboard = binding->focusManager().keyboard();
      const KeymapController& keys = keymap();
      if (model_->onHotkey([&](const std::string& command) {
            return studioHotkeyPressed(command, keys, event, keyboard);
          }))
        return true;
    }
    if (model_->tourStep() >= 0 && event.kind == quillon::KeyEventKind::down) {
      if (event.logicalKey == quillon::keys::escape) {
        model_->finishTour();
        return true;
      }
      if (event.logicalKey == quillon::keys::enter || event.logicalKey == quillon::keys::numpadEnter) {
        model_->tourNext();
        return true;
      }
    }
    return false;
  }

  quillon::ViewRef buildPane(quillon::BuildContext& context, const std::string& id) {
    if (id == "chat") return buildChatPane(context);
    if (id == "preview") return buildPreview();
    if (id == "right") return buildRightGroup(context);
    return quillon::SizedBox::shrink();
  }

  quillon::ViewRef buildChatPane(quillon::BuildContext& context) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    quillon::ViewRef nativeModeSwitch = quillon::makeView<StudioModeSwitch>(
        model_->mode(), [this](StudioMode mode) { model_->setMode(mode); }, [this] { model_->startTour(); });
    auto modeSwitch = quillon::makeView<quillon::KeyedSubtree>(
        chromeOver("chrome/studio_mode", nativeModeSwitch, 40,
                   [this](const std::string& action) {
                     return handleEditorHeaderAction(
                         action, [this](const std::string& a) { model_->onHeaderAction(a); });
                   }),
        modeBarKey_);
    if (!panes_.chat)
      // The chat keeps its place and size in both modes: its picture is kept across a switch.
      panes_.chat = quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::RepaintBoundary>(
          quillon::makeView<quillon::Builder>([build = view().panes.chat](quillon::BuildContext& c) {
            // A studio composed without the chat keeps the pane in its place and says so.
            return build ? build(c) : studioNotBuiltPane(c, editor_ui::EditorLocalizations::of(c).chat());
          })));
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::ColoredBox>(
        studio_style::color(colors.backgroundPage),
        quillon::makeView<quillon::Column>(quillon::ViewList{modeSwitch, panes_.chat}, column));
  }

  quillon::ViewRef topbar() {
    if (panes_.topbar) return panes_.topbar;
    auto bar = std::make_shared<StudioTopbar>(view().projectState, view().projectService);
    bar->onBack = view().onBack;
    bar->onSkills = [this] { model_->onHeaderAction("studio:skills"); };
    bar->onVersionHistory = [this] { model_->onHeaderAction("studio:history"); };
    bar->onExport = [this] { model_->onHeaderAction("studio:export"); };
    bar->onGit = [this] {
      if (view().openGit && mounted()) {
        view().openGit(context());
      } else {
        noticeNotBuilt(&editor_ui::EditorLocalizations::git);
      }
    };
    // Sharing is not part of this build: its button says so.
    bar->onShare = [this] { noticeNotBuilt(&editor_ui::EditorLocalizations::share); };
    HostSlotViews slots;
    if (const auto& logo = view().brandLogo) {
      bar->logo = logo(kStudioLogoSize);
      slots["editor-logo"] = [logo](quillon::BuildContext&) { return logo(kStudioLogoSize); };
    }
    if (const auto& section = view().platformSection) {
      bar->platformSection = section(true);
      slots["editor-builds"] = [section](quillon::BuildContext&) { return section(false); };
    }
    // Nothing of the top bar changes with the mode: its picture is kept across a switch.
    panes_.topbar = quillon::makeView<quillon::RepaintBoundary>(quillon::makeView<HostSlotScope>(
        std::move(slots), chromeOver("chrome/studio_header", bar, 56,
                                     [this](const std::string& action) { return onTopbarAction(action); })));
    return panes_.topbar;
  }

  bool promptLaunched_ = false;

  void watchGit() {
    GitSession* git = view().gitSession;
    if (!git) return;
    gitListener_ = git->addListener([this, git] { offerGitConnect(*git); });
    // The session may have read the project before the shell was built.
    offerGitConnect(*git);
  }

  // A project that needs its remote opens the git window, once per project.
  void offerGitConnect(GitSession& git) {
    EditorProjectState& state = view().projectState;
    // Once per project: the flag lives in the project's state file.
    if (alive_.token().ended() || git.state() != GitSessionState::needsConnect || !git.root() ||
        git.windowShown() || git.root() != state.projectPath.value() || state.gitOfferShown)
      return;
    state.gitOfferShown = true;
    (void)state.saveNow();
    // Not from inside the session's notification: after the frame.
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
      if (alive.alive() && mounted() && view().openGit) view().openGit(context());
    });
    binding->scheduler().scheduleFrame();
  }

  bool onTopbarAction(const std::string& action) {
    if (action == "git:open") {
      if (view().openGit && mounted())
        view().openGit(context());
      else
        noticeNotBuilt(&editor_ui::EditorLocalizations::git);
      return true;
    }
    if (handleEditorHeaderAction(action, [this](const std::string& a) { model_->onHeaderAction(a); }))
      return true;
    // Sharing is not part of this build: its button says so, as the native one does.
    if (action == "studio:share") {
      noticeNotBuilt(&editor_ui::EditorLocalizations::share);
      return true;
    }
    // Nothing above the studio takes the way home in every host: the shell's own back does.
    if (action == "navigate:/home" && view().onBack) {
      view().onBack();
      return true;
    }
    // Then the product window's dispatcher: the theme, the key map, accounts, notifications.
    if (view().productAction && mounted()) return view().productAction(context(), action);
    return false;
  }

  // The studio document `name` shown over `native`, which stays the view whenever the document
  // cannot be shown; native only when the host reads no documents.
  quillon::ViewRef chromeOver(const std::string& name, quillon::ViewRef native, double height,
                              std::function<bool(const std::string&)> onAction) {
    const auto& load = view().loadMarkup;
    if (!load) return native;
    auto surface =
        std::make_shared<ChromeSurface>([load, name] { return load(name); },
                                        [native](quillon::BuildContext&) { return native; }, name + ".tovik");
    surface->importLoader = load;
    surface->placeholder = quillon::makeView<quillon::SizedBox>(std::nullopt, height);
    surface->onAction = [onAction = std::move(onAction)](const std::string& action) -> std::optional<bool> {
      return onAction(action);
    };
    return surface;
  }

  // The preview pane reads the model when it builds, so it is built again when what it reads changes.
  quillon::ViewRef buildPreview() {
    const StudioPaneViews::PreviewInputs inputs{model_->hasProject(), model_->previewGeneration(),
                                                model_->mode(), model_->rightTab()};
    if (panes_.preview && panes_.previewInputs == inputs) return panes_.preview;
    panes_.previewInputs = inputs;
    if (!inputs.hasProject) {
      panes_.preview = quillon::makeView<quillon::Builder>([](quillon::BuildContext& c) {
        const auto& colors = project::TovikEditorTheme::of(c).colors;
        return quillon::makeView<quillon::ColoredBox>(
            studio_style::color(colors.backgroundPage),
            quillon::makeView<quillon::Center>(studio_style::label(
                editor_ui::EditorLocalizations::of(c).previewEmpty(), 12, colors.textMuted)));
      });
      return panes_.preview;
    }
    auto preview = quillon::makeView<quillon::Builder>([this](quillon::BuildContext& c) {
      return view().panes.preview ? view().panes.preview(c, *model_) : studioNotBuiltPane(c, "Preview");
    });
    panes_.preview =
        quillon::makeView<quillon::KeyedSubtree>(preview, quillon::makeValueKey(inputs.generation));
    return panes_.preview;
  }

  quillon::ViewRef buildRightGroup(quillon::BuildContext&) {
    if (!panes_.files)
      panes_.files = quillon::makeView<quillon::Builder>([this](quillon::BuildContext& c) {
        return view().panes.fileTree ? view().panes.fileTree(c, *model_) : studioNotBuiltPane(c, "Files");
      });
    if (panes_.rightPages.empty() || panes_.rightPagesHaveProject != model_->hasProject()) {
      panes_.rightPagesHaveProject = model_->hasProject();
      panes_.rightPages = studioRightPanelPageViews(view().panes.rightPanel, model_->hasProject(),
                                                    model_->problemsShown(), model_->bottomPane());
    }
    auto group = std::make_shared<quillon::MultiPaneView>(
        model_->rightPanes(), [this](quillon::BuildContext& c, const std::string& id, double) {
          const auto& colors = project::TovikEditorTheme::of(c).colors;
          quillon::ViewRef pane = quillon::SizedBox::shrink();
          if (id == "files")
            pane = panes_.files;
          else if (id == "inspector")
            pane = quillon::makeView<StudioRightPanel>(
                model_->mode(), model_->rightTab(), [this](RightTab tab) { model_->selectTab(tab); },
                panes_.rightPages);
          return quillon::makeView<quillon::ColoredBox>(studio_style::color(colors.backgroundSurface), pane);
        });
    return quillon::makeView<quillon::KeyedSubtree>(group, rightGroupKey_);
  }

  // The dialogs take the shell's texts with them; without a navigator there is nowhere to show them.
  void openModal(void (*show)(quillon::BuildContext&,
                              std::shared_ptr<const editor_ui::EditorLocalizations>)) {
    if (!mounted() || !quillon::Navigator::maybeOf(context(), quillon::Navigator::Which::root)) return;
    const auto* scope = context().getInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
    if (!scope || !scope->texts) return;
    show(context(), scope->texts);
  }

  void noticeNotBuilt(std::string (editor_ui::EditorLocalizations::*label)() const) {
    if (!mounted() || !model_) return;
    const auto& texts = editor_ui::EditorLocalizations::of(context());
    model_->showNotice(texts.notBuiltNotice((texts.*label)()));
  }

  // The snack bar: a small bubble at the bottom centre; taps around it reach the panes.
  quillon::ViewRef buildNotice(quillon::BuildContext& context, const std::string& text) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    auto bubble =
        studio_style::box(studio_style::label(text, 13, colors.textPrimary),
                          {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 8});
    bubble->padding = quillon::EdgeInsets::symmetric(16, 10);
    quillon::StackParentData place;
    place.left = 0;
    place.right = 0;
    place.bottom = 40;
    return quillon::makeView<quillon::Positioned>(
        place, quillon::makeView<quillon::Center>(quillon::makeView<quillon::KeyedSubtree>(
                   bubble, quillon::makeValueKey(std::string("studio-notice")))));
  }

  quillon::ViewRef buildQuickOpenOverlay(quillon::BuildContext&) {
    if (!quickOpen_) quickOpen_ = makeQuickOpenController();
    auto onAction = [this](const std::string& action) { return onQuickOpenAction(action); };
    quillon::ViewRef native =
        quillon::makeView<StudioQuickOpenPanel>(quickOpen_, model_->lastQuery(), onAction);
    auto keepTaps = std::make_shared<quillon::GestureDetector>(quickOpenDocument(native, onAction));
    keepTaps->behavior = quillon::HitTestBehavior::opaque;
    keepTaps->onTap = [] {};
    // A dimmed backdrop sets the panel apart from the studio under it.
    constexpr std::uint32_t kQuickOpenBackdrop = 0x66000000;
    auto backdrop = std::make_shared<quillon::GestureDetector>(quillon::makeView<quillon::ColoredBox>(
        quillon::Color(kQuickOpenBackdrop), quillon::makeView<quillon::Align>(quillon::Alignment{0, -0.55}, keepTaps)),
        quillon::makeValueKey(std::string("quickOpenBackdrop")));
    backdrop->behavior = quillon::HitTestBehavior::opaque;
    backdrop->onTap = [this] { closeQuickOpen(); };
    return quillon::Positioned::fill(backdrop);
  }

  // The quick-open document in its own focus scope, so its field takes the keys from a focused
  // code editor; Escape closes it from anywhere inside.
  quillon::ViewRef quickOpenDocument(quillon::ViewRef native,
                                     std::function<bool(const std::string&)> onAction) {
    const auto& load = view().loadMarkup;
    if (!load) return native;
    const std::string name = "chrome/components/search_panel";
    auto surface =
        std::make_shared<ChromeSurface>([load, name] { return load(name); },
                                        [native](quillon::BuildContext&) { return native; }, name + ".tovik");
    surface->importLoader = load;
    surface->hostValues = ChromeHostValues{{"q0", language::TovikValue(model_->lastQuery())}};
    surface->onAction = [onAction](const std::string& action) -> std::optional<bool> {
      return onAction(action);
    };
    auto scope =
        std::make_shared<quillon::FocusScope>(quillon::makeView<SearchPanelDataScope>(quickOpen_, surface));
    auto escape = std::make_shared<quillon::Focus>(scope);
    escape->canRequestFocus = false;
    escape->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
      if (event.kind != quillon::KeyEventKind::down || event.logicalKey != quillon::keys::escape)
        return quillon::KeyEventResult::ignored;
      closeQuickOpen();
      return quillon::KeyEventResult::handled;
    };
    return escape;
  }

  std::shared_ptr<SearchPanelController> makeQuickOpenController() {
    std::shared_ptr<EditorStateController> editor = editorState_;
    EditorCommandHost host;
    host.executeCommand = [editor](const std::string& name) {
      if (editor->executeCommand) editor->executeCommand(name);
    };
    host.openFolder = [editor] { (void)editor->openFolder(); };
    host.closeCurrentTab = [editor] { editor->closeCurrentTab(); };
    auto openFile = [this, editor](const std::string& path, std::optional<int> line) {
      model_->openFileInCode(path);
      if (!line) return;
      auto* binding = quillon::WidgetsQuillonBinding::instance();
      if (!binding) return;
      const base::LifetimeToken alive = alive_.token();
      binding->scheduler().addPostFrameCallback([alive, editor, path, line = *line](quillon::FrameDuration) {
        if (alive.ended() || !editor->openFileAtLine) return;
        editor->openFileAtLine(path, line);
      });
    };
    auto goToLine = [editor](int line) {
      if (editor->goToLine) editor->goToLine(line);
    };
    const std::optional<std::string>& path = view().projectState.projectPath.value();
    std::optional<std::string> root = path && !path->empty() ? path : std::nullopt;
    return std::make_shared<SearchPanelController>(
        editorCommands(std::move(host)), [this] { closeQuickOpen(); }, std::move(openFile),
        std::move(goToLine), std::move(root), LocalEditorFileSystem::shared().get());
  }

  bool onQuickOpenAction(const std::string& action) {
    if (action == "search:close") {
      closeQuickOpen();
      return true;
    }
    constexpr std::string_view submit = "search:submit:";
    if (action.starts_with(submit)) {
      (void)submitQuickOpen(action.substr(submit.size()));
      return true;
    }
    constexpr std::string_view select = "search:select:";
    if (!action.starts_with(select)) return false;
    const std::string number = action.substr(select.size());
    if (number.empty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return true;
    if (number.size() > 9) return true;
    // The row runs after the close; the controller stays alive until its select returns.
    if (std::shared_ptr<SearchPanelController> controller = quickOpen_) controller->select(std::stoi(number));
    return true;
  }

  // Enter chooses the first row of the query as typed. The rows shown may still be an older
  // query's (the panel runs a query once its frame is drawn, and keys can come first), and their
  // first row is then another command or file.
  base::Future<void> submitQuickOpen(std::string query) {
    std::shared_ptr<SearchPanelController> controller = quickOpen_;
    if (!controller) co_return;
    const base::LifetimeToken alive = alive_.token();
    if (controller->shownQuery() != query) co_await controller->search(query);
    // Closed, or another query typed, while the rows were made: nothing is chosen.
    if (alive.ended() || quickOpen_ != controller || controller->shownQuery() != query) co_return;
    controller->select(0);
  }

  // Quick open's field takes the keyboard only once its document is built, frames after Control+P:
  // the keys typed meanwhile (":12", Enter) wait for it instead of going to the code editor.
  void holdKeysForQuickOpen() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!model_->quickOpenShown() || !binding) {
      // Only quick open's own hold: the hold that gives the focus back after it closed outlives
      // the model changes its chosen row makes (a tab opening) until its frame.
      if (std::exchange(quickOpenKeysHeld_, false)) releaseQuickOpenKeys();
      return;
    }
    if (std::exchange(quickOpenKeysHeld_, true)) return;
    quickOpenHold_ = binding->holdInput();
    quickOpenHoldLimit_ = base::Timer(kQuickOpenKeyHold, [this] { releaseQuickOpenKeys(); });
    watchQuickOpenFocus(binding, binding->focusManager().primaryFocus());
  }

  // After each frame: once the keyboard moved (to the field), the keys held go on to it.
  void watchQuickOpenFocus(quillon::WidgetsQuillonBinding* binding, const quillon::FocusNode* before) {
    binding->scheduler().addPostFrameCallback([this, binding, before, alive = alive_.token()](quillon::FrameDuration) {
      if (alive.ended() || !quickOpenHold_) return;
      if (binding->focusManager().primaryFocus() != before) return releaseQuickOpenKeys();
      watchQuickOpenFocus(binding, before);
    });
  }

  void releaseQuickOpenKeys() {
    quickOpenHoldLimit_.cancel();
    quickOpenHold_.reset();
  }

  void closeQuickOpen() {
    std::optional<std::string> query;
    if (quickOpen_) query = quickOpen_->query();
    // Released only at the next close or with the shell: a row's select may still be running.
    retiredQuickOpen_ = std::move(quickOpen_);
    quickOpen_.reset();
    if (mounted() && model_) model_->closeQuickOpen(std::move(query));
    giveFocusBackAfterQuickOpen();
  }

  // The keys go back to the code editor once the panel has gone, unless the chosen row put the
  // focus somewhere (a search bar, a dialog). The keys typed meanwhile (End after ":12" and
  // Enter) wait for that frame instead of going to the closing field.
  void giveFocusBackAfterQuickOpen() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    quickOpenHold_ = binding->holdInput();
    quickOpenHoldLimit_ = base::Timer(kQuickOpenKeyHold, [this] { releaseQuickOpenKeys(); });
    const base::LifetimeToken alive = alive_.token();
    std::shared_ptr<EditorStateController> editor = editorState_;
    binding->scheduler().addPostFrameCallback([this, alive, editor, binding](quillon::FrameDuration) {
      if (alive.ended()) return;
      quillon::FocusManager& focus = binding->focusManager();
      quillon::FocusNode* primary = focus.primaryFocus();
      if (editor && editor->executeCommand && (primary == nullptr || primary == &focus.rootScope()))
        editor->executeCommand("requestFocus");
      releaseQuickOpenKeys();
    });
    binding->scheduler().scheduleFrame();
  }

  quillon::ViewRef buildTourOverlay(quillon::BuildContext& context) {
    if (!model_->tourRect()) return quillon::SizedBox::shrink();
    const auto& texts = editor_ui::EditorLocalizations::of(context);
    const int step = model_->tourStep();
    const std::string titles[] = {texts.tourModesTitle(), texts.tourLayoutTitle(), texts.tourDeveloperTitle(),
                                  texts.tourCodeTitle()};
    const std::string bodies[] = {texts.tourModesText(), texts.tourLayoutText(), texts.tourDeveloperText(),
                                  texts.tourCodeText()};
    return quillon::Positioned::fill(quillon::makeView<OnboardingTour>(
        *model_->tourRect(), step, StudioShellModel::kTourStepCount, titles[step], bodies[step],
        [this] { model_->tourNext(); }, [this] { model_->finishTour(); }));
  }

  void scheduleTourRect(bool modeChanged) {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
      if (alive.alive()) readTourTarget();
    });
    if (modeChanged) tourTimer_ = base::Timer(kTourSecondReading, [this] { readTourTarget(); });
  }

  void readTourTarget() {
    if (!mounted() || !model_ || model_->tourStep() < 0) return;
    const quillon::KeyRef& key =
        model_->tourStepTarget(model_->tourStep()) == TourTarget::modeBar ? modeBarKey_ : rightGroupKey_;
    quillon::Element* element = context().owner() ? context().owner()->elementForGlobalKey(key) : nullptr;
    auto* box = element ? dynamic_cast<quillon::RenderBox*>(element->renderObject()) : nullptr;
    if (!box || !box->hasSize() || box->size().width <= 0 || box->size().height <= 0) return;
    const quillon::Offset origin = box->localToGlobal({0, 0});
    model_->setTourRect(
        {origin.dx, origin.dy, origin.dx + box->size().width, origin.dy + box->size().height});
  }

  std::shared_ptr<EditSelectionController> selection_;
  std::shared_ptr<EditSessionController> session_;
  std::unique_ptr<StudioShellModel> model_;
  StudioPaneViews panes_;
  std::shared_ptr<EditorStateController> editorState_;
  std::shared_ptr<SearchPanelController> quickOpen_;
  std::shared_ptr<SearchPanelController> retiredQuickOpen_;
  quillon::ListenerHandle modelListener_;
  quillon::ListenerHandle gitListener_;
  // The project whose missing history last opened the git window.
  std::optional<int> hotkeyHandler_;
  // The defaults-only key map of a shell given none.
  std::unique_ptr<KeymapController> defaultKeymap_;
  base::Timer tourTimer_;
  // The window's events held for quick open's field, once for each opening, and for the focus
  // it gives back as it closes.
  std::shared_ptr<void> quickOpenHold_;
  bool quickOpenKeysHeld_ = false;
  base::Timer quickOpenHoldLimit_;
  base::Lifetime alive_;
  quillon::KeyRef modeBarKey_ = std::make_shared<quillon::GlobalKey>("mode bar");
  quillon::KeyRef rightGroupKey_ = std::make_shared<quillon::GlobalKey>("right group");
};

}  // namespace

std::unique_ptr<quillon::State> StudioShellWidget::createState() const {
  return std::make_unique<StudioShellWidgetState>();
}

}  // namespace tovik::editor
