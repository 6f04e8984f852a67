/*
 * Puts the "AiStudio" element on screen and connects its panes to the editor's services. The
 * builder checks the storage, reads the optional order and makes a host view, whose state owns the
 * shell controller and the objects the panes share. initState hands the content provider, reports
 * and debug hooks to the services, build describes the shell as a set of pane closures, and
 * dispose withdraws what was handed out. The panes meet through the code link, the preview link,
 * the inspector bus and a shared slot holding the shell's current model, which is null before the
 * model is ready and after it is gone.
 */
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"

#include "editor/services/editor_locale.h"

#include <optional>
#include <stdexcept>

#include "agents/interface/agent_interface.h"
#include "app/host/tovik_app_host.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/async/lifetime.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "editor/core/chat/studio_chat_slot.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/debug/preview_debug_hooks.h"
#include "editor/core/debug/studio_view_finder_hook.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/fs/portal_file_chooser.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/git_window/git_window.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/git/git_service.h"
#include "editor/services/git/git_state_report.h"
#include "editor/services/project_consent_gate.h"
#include "editor/shell/ai_studio/design_system_action.h"
#include "editor/shell/ai_studio/studio_caret_report.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/shell/ai_studio/studio_guest_pages.h"
#include "editor/shell/ai_studio/studio_platform_section.h"
#include "editor/shell/ai_studio/studio_shell_services.h"
#include "editor/shell/ai_studio/studio_state_report.h"
#include "editor/shell/ai_studio/studio_terminal_session.h"
#include "editor/shell/ai_studio/studio_tool_panes.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/shell/editor_shell/studio_shell_widget.h"
#include "editor/version_history/version_history_dialog.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/file_tree/file_tree_state_reports.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "editor_ui/design_system/design_system_panel.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "git/session/git_session.h"
#include "quillon/foundation/locale.h"
#include "quillon/views/binding.h"
#include "quillon/views/value_listenable_builder.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_storage_interface.h"
#include "render/runtime/scopes/route_path_scope.h"

namespace tovik::editor {
namespace {

// The files pane follows the open project; a file opened from it goes to the code pane, and a
// file deleted or replaced there leaves the code editor without being written back.
quillon::ViewRef studioFileTreePane(EditorProjectState& state, StudioShellModel& model,
                                    std::shared_ptr<StudioCodeEditorLink> link) {
  using ProjectPath = std::optional<std::string>;
  // The project state lives as long as the plug-in; the listenable only borrows it.
  std::shared_ptr<quillon::ValueListenable<ProjectPath>> path(std::shared_ptr<void>(), &state.projectPath);
  // The builder lambda outlives this call, so it holds the model by pointer; the model must live
  // as long as the pane.
  StudioShellModel* shellModel = &model;
  return quillon::makeView<quillon::ValueListenableBuilder<ProjectPath>>(
      path, [&state, shellModel, link](quillon::BuildContext& context, const ProjectPath& root) -> quillon::ViewRef {
        // Each change of the project path builds a new tree widget; a missing or empty path gives
        // it no root.
        auto tree = std::make_shared<FileTreeWidget>(root && !root->empty() ? root : std::nullopt,
                                                     LocalEditorFileSystem::shared(), state);
        reportFileTreeToEditorState(*tree, EditorStateProvider::of(context));
        tree->onOpenFile = [shellModel](const std::string& file) { shellModel->openFileInCode(file); };
        tree->releaseOpenDocument = [link](const std::string& file) { link->releaseOpenDocument(file); };
        return tree;
      });
}

// The design-system page: the open project's theme tokens (the studio's where the project has
// none) and the kit menu over the library.
// The page is the document "chrome/design_system" over this native panel, which stays whenever
// the document cannot be shown.
quillon::ViewRef studioDesignSystemPage(StudioBrandKits& brandKits, ThemeLocaleSources& themeSources,
                                        const StudioMarkupLoader& load, GuestInspectorBus* bus) {
  // The callbacks below run long after this function has returned, so they hold pointers to both
  // services, which must outlive the page.
  StudioBrandKits* kits = &brandKits;
  ThemeLocaleSources* theme = &themeSources;
  // Made once and captured by the fallback below, so the surface gets the same panel view each
  // time it asks.
  quillon::ViewRef native = std::make_shared<editor_ui::DesignSystemPanel>(
      [kits] { return kits->options(); }, [theme] { return theme->loadThemeView(); },
      [kits](const std::string& uid) { return kits->apply(uid); }, [kits] { return kits->detach(); },
      [kits] { return kits->isStale(); }, [kits] { return kits->refresh(); });
  auto surface = std::make_shared<ChromeSurface>([load] { return load("chrome/design_system"); },
                                                 [native](quillon::BuildContext&) { return native; },
                                                 "chrome/design_system.tovik");
  surface->importLoader = load;
  // The document's actions go to the same kit object as the native panel's buttons, so both forms
  // of the page change one state.
  DesignSystemKitOperations operations;
  operations.apply = [kits](const std::string& id) { return kits->apply(id); };
  operations.detach = [kits] { return kits->detach(); };
  operations.refresh = [kits] { return kits->refresh(); };
  // The design system is fetched when an action arrives, not when the page is built, so an action
  // works on the current one.
  surface->onAction = [theme, bus, operations](const std::string& action) -> std::optional<bool> {
    return handleDesignSystemAction(action, theme->designSystem(), bus, operations);
  };
  return surface;
}

// Owns the shell controller for as long as the element's view lives.
class AiStudioHost : public quillon::StatefulView {
 public:
  AiStudioHost(std::shared_ptr<const StudioShellServices> services,
               std::shared_ptr<render::TovikStorageInterface> storage, std::optional<std::string> order)
      : services(std::move(services)), storage(std::move(storage)), order(std::move(order)) {}
  std::shared_ptr<const StudioShellServices> services;
  std::shared_ptr<render::TovikStorageInterface> storage;
  // Empty when the element gave no text for it; passed on to the shell widget as it is.
  std::optional<std::string> order;
  std::unique_ptr<quillon::State> createState() const override;
};

class AiStudioHostState : public quillon::StateOf<AiStudioHost> {
 public:
  // Creates what must survive rebuilds and registers it with the services. dispose() undoes the
  // registrations that would otherwise still lead to this state.
  void initState() override {
    const StudioShellServices& services = *view().services;
    EditorProjectState* projectState = services.projectState;
    shell_ = std::make_shared<EditorShellController>(*view().storage, *projectState);
    // The provider gets two getters instead of values, so it looks up the editor on screen and the
    // project path at each request, also after either has changed.
    contentProvider_ = std::make_shared<CodeEditorContentProvider>(
        [link = codeLink_] { return link->view; },
        [projectState] { return projectState->projectPath.value(); });
    services.diagnostics->setContentProvider(contentProvider_);
    // The agent tools read what the code editor holds, unsaved text included.
    services.studioParts()->openTexts().setValue(contentProvider_);
    // There may be no agent; the open texts set above do not depend on one.
    if (std::shared_ptr<agents::AgentInterface> agent = services.agent())
      agent->setContentProvider(contentProvider_);
    // Without a factory chat_ stays null and build() leaves the chat pane unset. The pane receives
    // the inspector bus by reference, so the bus must outlive it.
    if (services.chatPaneFactory) chat_ = services.chatPaneFactory(services.studioParts(), *inspectorBus_);
    StudioShellLink shellLink;
    shellLink.inspectorBus = inspectorBus_.get();
    // Reads the live members when a report is asked for. It captures this, which is why dispose()
    // has to detach the shell; the services are held by shared ownership.
    shellLink.stateReport = [this, shared = view().services](ChatStateTexts texts) {
      base::Json report =
          studioStateReport(*model_, *codeLink_, previewLink_.get(), shared->lastAnalysis->value());
      addGitState(report, shared->gitService().session());
      addStudioChatState(report, chat_.get(), texts);
      // An unmounted state has no context to search for surfaces, so a null pointer is passed in
      // its place.
      addChromeSurfaces(report, mounted() ? &context() : nullptr);
      return report;
    };
    shellLink.appendProblems = [shared = view().services](std::string& out) {
      appendStudioProblems(out, shared->diagnostics->hub());
    };
    // The link is moved away here, so all its callbacks must be set before this line.
    services.attachShell(std::move(shellLink));
    if (DebugControlServer* server = services.debugServer()) {
      registerPreviewDebugHooks(*server, services.studioParts()->previews());
      // The hook below stays with the server and may be called after this state is gone; the token
      // tells it so.
      const base::LifetimeToken alive = alive_.token();
      registerViewFinderHook(*server, [this, alive]() -> quillon::Element* {
        // The token is tested first: once it has ended, the short circuit keeps mounted() from
        // touching a destroyed state.
        return alive.ended() || !mounted() ? nullptr : &context();
      });
      // Shares ownership of the code link and does not use this, so it needs no lifetime token.
      server->registerHook("editor.caret", [link = codeLink_](const DebugControlServer::Parameters&) {
        return base::makeReadyFuture(std::optional<std::string>(studioCaretReport(*link)));
      });
    }
  }
  void dispose() override {
    const StudioShellServices& services = *view().services;
    // The bus pointer is the one given in attachShell, and it tells the services which shell is
    // leaving.
    services.detachShell(inspectorBus_.get());
    EditorDiagnosticsServices& diagnostics = *services.diagnostics;
    // Cleared just if the provider is still this state's own. If another studio host was set up
    // before this one is disposed, its provider stays in place; the open texts below follow the
    // same rule.
    if (diagnostics.contentProvider() == contentProvider_) diagnostics.setContentProvider(nullptr);
    StudioParts& parts = *services.studioParts();
    if (parts.openTextsNow() == contentProvider_) parts.openTexts().setValue(nullptr);
    if (std::shared_ptr<agents::AgentInterface> agent = services.agent()) agent->setContentProvider(nullptr);
    // Ended before the controller is released, so a dialog fallback or view finder call that comes
    // later finds the token ended and leaves this state alone.
    alive_.end();
    shell_.reset();
  }
  // Runs again on every rebuild and makes a new shell widget, while the controller, links, chat
  // and terminal come from members and keep their state.
  quillon::ViewRef build(quillon::BuildContext& context) override {
    std::shared_ptr<const StudioShellServices> services = view().services;
    EditorProjectState* projectState = services->projectState;
    auto widget = std::make_shared<StudioShellWidget>(shell_, *projectState, services->projectService,
                                                      services->lastAnalysis, view().order);
    StudioMarkupLoader load = services->loadMarkup;
    widget->loadMarkup = load;
    std::shared_ptr<StudioCodeEditorLink> link = codeLink_;
    if (chat_) widget->panes.chat = [chat = chat_](quillon::BuildContext&) { return chat->build(); };
    widget->panes.fileTree = [projectState, link](quillon::BuildContext&, StudioShellModel& model) {
      return studioFileTreePane(*projectState, model, link);
    };
    std::shared_ptr<EditorShellController> shellController = shell_;
    EditorDiagnosticsServices& diagnostics = *services->diagnostics;
    DiagnosticsHub* hub = &diagnostics.hub();
    // The closures share the slot, not the pointer in it. The model does not exist yet on the
    // first build, so a copied pointer would stay null; through the slot they see it once
    // onModelReady has run.
    std::shared_ptr<StudioShellModel*> model = model_;
    StudioCodePaneHooks codeHooks;
    // These hooks can fire while no shell model exists, so each one tests the slot before using
    // it.
    codeHooks.onFindInFiles = [model] {
      if (*model) (*model)->showBottomPane(StudioBottomPane::findInFiles);
    };
    codeHooks.onProblemsTap = [model] {
      if (*model) (*model)->toggleBottomPane(StudioBottomPane::problems);
    };
    codeHooks.onSaveFailed = [model](const std::string& message) {
      if (*model) (*model)->showNotice(message);
    };
    widget->panes.rightPanel.codeEditor = [code = services->code, shellController, hub, link,
                                           codeHooks](quillon::BuildContext&) {
      return studioCodeEditorPane(code, shellController, hub, link, codeHooks);
    };
    // The slot is read when the pane is built, so the pane gets the model of that moment, or null.
    widget->panes.rightPanel.findInFiles = [projectState, link, model](quillon::BuildContext& c,
                                                                       std::function<void()> close) {
      return studioFindInFilesPane(c, *projectState, std::move(close), link, *model);
    };
    // The session is a member, so closing and reopening the pane shows the same shell. The close
    // callback is left unnamed because this pane does not use it.
    widget->panes.rightPanel.terminal = [projectState, terminal = terminal_](quillon::BuildContext& c,
                                                                             std::function<void()>) {
      return studioTerminalPane(c, *projectState, terminal);
    };
    widget->panes.rightPanel.outline = [link, hub](quillon::BuildContext&, std::function<void()>) {
      return studioOutlinePane(link, *hub);
    };
    SaveDialog screenshotDialog = screenshotSaveDialog();
    // A plain pointer to the bus this state owns; the pane closures that capture it must not run
    // after the state is destroyed.
    GuestInspectorBus* bus = inspectorBus_.get();
    std::shared_ptr<StudioPreviewLink> previewLink = previewLink_;
    widget->panes.preview = [preview = services->preview, shellController, hub, screenshotDialog, bus,
                             previewLink, link](quillon::BuildContext&, StudioShellModel& model) {
      return studioPreviewPane(preview, shellController, hub, model, screenshotDialog, bus, previewLink,
                               link);
    };
    // Layer actions go through the slot and are dropped while there is no model.
    widget->panes.rightPanel.layers = [bus, model, load](quillon::BuildContext&) {
      return studioLayersPage(*bus, load, [model](const std::string& action) {
        if (*model) (*model)->onLayersAction(action);
      });
    };
    // The registry getter is called at each request, so the page works with the registry in effect
    // then.
    widget->panes.rightPanel.properties = [bus, load, registry = services->registry](quillon::BuildContext&) {
      return studioInspectorPage(*bus, load, [registry] { return registry().get(); });
    };
    // Fills the shared slot. From here on the hooks and panes above reach the model, until
    // onModelGone empties it again.
    widget->onModelReady = [model](StudioShellModel& ready) { *model = &ready; };
    StudioProblemsActions actions = studioProblemsActions(
        diagnostics,
        [model] {
          if (*model) (*model)->selectTab(RightTab::designSystem);
        },
        [bus] { (void)bus->refreshData(); });
    widget->panes.rightPanel.problems = [shellController, hub, actions, link](quillon::BuildContext&,
                                                                               std::function<void()> close) {
      return studioProblemsPane(shellController, *hub, std::move(close), actions, link);
    };
    // Captures the shared services, so the kit and theme pointers are read from a live struct when
    // the page opens.
    widget->panes.rightPanel.designSystem = [services, bus](quillon::BuildContext&) {
      return studioDesignSystemPage(*services->brandKits, *services->themeSources, services->loadMarkup, bus);
    };
    widget->pickDirectory = [this] { return pickFolder(); };
    widget->routeQuery = render::RoutePathScope::queryOf(context);
    widget->launchPrompt = services->launchPrompt;
    widget->gitSession = &services->gitService().session();
    // The window outlasts this build, so its callback reads the project path and the model slot
    // when a file is chosen.
    widget->openGit = [services, model, load, link](quillon::BuildContext& c) {
      EditorProjectState* projectState = services->projectState;
      showGitWindow(
          c, services->gitService(), load,
          [projectState, model, link](const std::string& relative, std::optional<int> line) {
            // The window names files from the project's root; the editor opens them by full path.
            const std::optional<std::string> root = projectState->projectPath.value();
            // With root /work/app, "lib/a.txt" becomes /work/app/lib/a.txt. A name that starts
            // with a slash, or any name while no project is open, is used unchanged.
            const std::string path =
                root && !root->empty() && !relative.starts_with("/") ? base::joinPath(*root, relative) : relative;
            if (*model) (*model)->openFileInCode(path);
            auto* binding = quillon::WidgetsQuillonBinding::instance();
            // Opening the file is enough when no line was given; without a binding there is no
            // next frame to wait for.
            if (!line || !binding) return;
            // The code page is shown by the next frame; then the file opens at the line.
            binding->scheduler().addPostFrameCallback([link, path, line = *line](quillon::FrameDuration) {
              if (link && link->view) (void)link->view->editor().openFileAtLine(path, line);
            });
            // Asks for a frame explicitly, so the callback does not wait for some other change to
            // cause one.
            binding->scheduler().scheduleFrame();
          });
    };
    widget->openVersionHistory = [services, load](quillon::BuildContext& c) {
      (void)showVersionHistoryDialog(c, *services->platform.versionHistorySync, load,
                                     *services->platform.versionHistory);
    };
    widget->platformSection = [services](bool full) {
      return studioPlatformSection(services->platform, full);
    };
    widget->brandLogo = services->productWindow().brandLogo;
    widget->productAction = services->productWindow().shellAction;
    widget->keymap = services->keymap();
    // The top bar's back button: the product's home screen, whose rail leads back here.
    widget->onBack = [] {
      // Without an active router there is nowhere to navigate, and the button does nothing.
      if (std::shared_ptr<quillon::UrlRouter> router = app::tovikAppHost().shell.activeRouter)
        app::TovikNavigateFunction::navigateTo(*router, "/home");
    };
    // The closures may outlive the model, so the slot is emptied and their null tests turn late
    // calls into no-ops.
    widget->onModelGone = [model] { *model = nullptr; };
    quillon::ViewRef shell = widget;
    // Outside the studio window's own texts (a bare document host) the shell speaks English.
    if (context.getInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>()) return shell;
    return quillon::makeView<editor_ui::EditorLocalizationsScope>(
        editor_ui::lookupEditorLocalizations(quillon::Locale{"en", ""}), shell);
  }

 private:
  // The desktop's folder chooser, else the studio's own dialog over this view.
  base::Future<std::optional<std::string>> pickFolder() {
    // The dialog starts in the open project's folder; with no project the start folder stays
    // empty.
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::folder;
    request.title = editorLocaleTexts()->fileChooserOpenFolder();
    request.startFolder = view().services->projectState->projectPath.value();
    const base::LifetimeToken alive = alive_.token();
    // The fallback runs later, when this view may be gone. It then answers with an empty result,
    // as there is no context left to show a dialog over.
    return chooseFileWithPortal(std::move(request), [this, alive](const FileChooserRequest& r) {
      if (alive.ended()) return base::makeReadyFuture(std::optional<std::string>{});
      return showFilePathDialog(context(), r);
    });
  }

  // Where the preview's screenshot goes: the desktop's save dialog, else the studio's own.
  SaveDialog screenshotSaveDialog() {
    // The same guard as in pickFolder: the returned dialog is kept by the preview pane and can be
    // used after this state has ended.
    const base::LifetimeToken alive = alive_.token();
    return portalSaveDialog(editorLocaleTexts()->fileChooserSaveScreenshot(), [this, alive](const FileChooserRequest& r) {
      if (alive.ended()) return base::makeReadyFuture(std::optional<std::string>{});
      return showFilePathDialog(context(), r);
    });
  }

  // Shared with the pane closures, so releasing it in dispose() drops this state's hold while a
  // closure may still keep the controller alive.
  std::shared_ptr<EditorShellController> shell_;
  // What the preview shows of the running app, for the layers and inspector pages.
  std::unique_ptr<GuestInspectorBus> inspectorBus_ = std::make_unique<GuestInspectorBus>();
  // Made together with the state, before initState, because the content provider, the debug hook
  // and the panes all take a copy of this one link.
  std::shared_ptr<StudioCodeEditorLink> codeLink_ = std::make_shared<StudioCodeEditorLink>();
  std::shared_ptr<StudioPreviewLink> previewLink_ = std::make_shared<StudioPreviewLink>();
  // The chat pane the composition root's factory made, if it gave one.
  std::shared_ptr<StudioChatPane> chat_;
  // The terminal pane's shell, kept while this studio shows.
  std::shared_ptr<StudioTerminalSession> terminal_ = std::make_shared<StudioTerminalSession>();
  // The code editor's documents for the issue fixes while this shell shows.
  std::shared_ptr<CodeEditorContentProvider> contentProvider_;
  // The shell's model once its state exists (for a reveal from the problems list).
  std::shared_ptr<StudioShellModel*> model_ = std::make_shared<StudioShellModel*>(nullptr);
  // Issues the tokens for callbacks that capture this and may run late; dispose() ends it.
  base::Lifetime alive_;
};

// Defined here because the state class derives from StateOf<AiStudioHost> and so comes after the
// view.
std::unique_ptr<quillon::State> AiStudioHost::createState() const {
  return std::make_unique<AiStudioHostState>();
}

}  // namespace

quillon::ViewRef TovikAiStudioBuilder::build(const render::TovikParamsPtr& params,
                                             const quillon::ViewRef&) const {
  // Checked first, since initState dereferences the storage without a test of its own.
  if (!render::tovikRenderHost().services.defaultStorage) throw std::logic_error(kMissingStorage);
  std::optional<std::string> order;
  if (params) {
    const language::TovikValue value = (*params)["order"];
    // A value of another type is ignored, not converted: "order" given as a number leaves the
    // default order.
    if (value.isText()) order = value.asText();
  }
  return quillon::makeView<AiStudioHost>(services_, render::tovikRenderHost().services.defaultStorage, order);
}

}  // namespace tovik::editor
