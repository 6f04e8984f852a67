/*
 * Connects the editor plug-in and the product window in both directions. addProductInterface only
 * puts hooks into the editor's slots; when the registration slot is called outside the guest
 * preview, registerFor fills the inputs with callbacks into the plug-in, registers the product
 * elements and returns a link. Through that link the plug-in opens home conversations, posts
 * notifications and reads the state report. The callbacks hold the plug-in by reference, so it
 * must outlive the product interface. Work started from the interface without waiting, such as a
 * download or a template, catches its own exceptions, because its future is dropped.
 */
#include "product_ui/registration/studio_product_interface.h"

#include <string>

#include "agents/interface/agent_interface.h"
#include "agents/router/agent_backend_router.h"
#include "agents/router/agent_backend_store.h"
#include "app/content/dev_content_source.h"
#include "app/host/tovik_app_host.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/fs/portal_file_chooser.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/host/studio_project_catalog.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/core/project/project_history.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/plugin/home_chat_slot.h"
#include "editor/plugin/portal_save_dialog.h"
#include "editor/plugin/project_opening.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/preview/web/web_preview_browsers.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "editor/services/editor_locale.h"
#include "editor/services/git/git_service.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_commands.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"
#include "editor/services/workspace_services.h"
#include "editor/widgets/project/template_picker.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/studio_notice_texts.h"
#include "git/session/git_session.h"
#include "platform/client/account_model/project_list_item.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "platform/client/controllers/platform_publications_controller.h"
#include "platform/client/controllers/platform_referral_controller.h"
#include "platform/client/controllers/platform_workspace_controller.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/palette/command_palette_controller.h"
#include "product_ui/registration/download_location.h"
#include "product_ui/registration/folder_opening.h"
#include "product_ui/registration/product_interface.h"
#include "product_ui/registration/studio_brand_kit_host.h"
#include "product_ui/screens/sign_in_gate.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/product_shell_services.h"
#include "product_ui/shell/system_appearance.h"
#include "product_ui/widgets/tovik_brand_logo.h"
#include "project/brandkit/brand_kit.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/routing/url_router.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/scaling/app_capture.h"

namespace tovik::product_ui {
namespace {

// One summary per kit folder of the library, in listing order.
base::Future<std::vector<BrandKitSummary>> brandKitCatalog(editor::TovikEditorPlugin& plugin) {
  // The library is listed again at each call; no summary is kept here between calls.
  base::Future<std::vector<editor::LibraryBrandKit>> listing = plugin.brandKits().repository().list();
  const std::vector<editor::LibraryBrandKit> kits = co_await listing;
  std::vector<BrandKitSummary> summaries;
  for (const editor::LibraryBrandKit& each : kits)
    summaries.push_back(brandKitToViewModel(each.kit, each.kit.uid));
  co_return summaries;
}

// The library's kit of this uid, found among the listed kits so the uid never becomes a path.
base::Future<std::optional<project::BrandKit>> libraryKit(editor::TovikEditorPlugin& plugin,
                                                          std::string uid) {
  base::Future<std::vector<editor::LibraryBrandKit>> listing = plugin.brandKits().repository().list();
  const std::vector<editor::LibraryBrandKit> kits = co_await listing;
  for (const editor::LibraryBrandKit& each : kits)
    if (each.kit.uid == uid) co_return each.kit;
  co_return std::nullopt;
}

// The router's back ends in routing order; a single agent is its own back end.
AgentBackendChoice agentBackendChoice(agents::AgentInterface* agent) {
  // Without an agent the choice is default-made, and the review setting is not read.
  if (!agent) return {};
  // Read from its file path at each call, the same path that the setModelReview callback writes,
  // so a later call sees a changed setting.
  const bool review = agents::readModelReviewOn(agents::defaultModelReviewPath());
  if (auto* router = dynamic_cast<agents::AgentBackendRouter*>(agent))
    return {router->backendIds(), router->activeBackendId(), review};
  // An agent with an empty id gives an empty list instead of one nameless entry.
  const std::string id = agent->backendId();
  return {id.empty() ? std::vector<std::string>{} : std::vector<std::string>{id}, id, review};
}

// Screen pictures of the git window ("git-snap:" keys); none for any other key.
std::shared_ptr<const std::vector<std::uint8_t>> gitSnapshotBytes(editor::TovikEditorPlugin& plugin,
                                                                  const std::string& key) {
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test: "git-snap:x" gives 0 and goes on, "a-git-snap:x" gives npos and is refused. The session
  // then gets the whole key, prefix included.
  if (key.rfind("git-snap:", 0) != 0) return nullptr;
  std::optional<std::vector<std::uint8_t>> bytes = plugin.gitService().session().snapshotBytes(key);
  // The bytes are moved into shared storage, so a large picture is not copied again on the way
  // out.
  return bytes ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)) : nullptr;
}

// A folder that holds a project opens at once; any other is offered the built-in templates first.
void openFromDisk(editor::TovikEditorPlugin& plugin, ShownContext asker) {
  // Fills the steps of the opening and hands them to openFolderFromDisk. The callbacks carry the
  // plug-in as a pointer, which the inner continuation copies along.
  editor::TovikEditorPlugin* host = &plugin;
  FolderOpening opening;
  opening.choose = editor::chooseFileWithPortal;
  opening.dialog = [](quillon::Element& at, const editor::FileChooserRequest& asked) {
    return editor::showFilePathDialog(at, asked);
  };
  // A folder counts as a project when it has a file named "project.json"; the content is not
  // looked at here, so a damaged manifest still takes the opening path.
  opening.holdsProject = [](const std::string& folder) { return base::isFile(folder + "/project.json"); };
  opening.openProject = [host](const std::string& folder) { host->projectOpening().openProjectFromProduct(folder); };
  opening.offerTemplates = [host](quillon::Element& at, const std::string& folder) {
    editor::ProjectCommands commands(editor::LocalEditorFileSystem::shared(),
                                     editor::ProjectCommands::rootBundleLoader());
    // The picker's answer comes after this callback has returned, so the continuation owns a copy
    // of the folder path. The folder is opened only when the picker reports that a project was
    // made; otherwise nothing more happens.
    base::detach(editor::showTemplatePicker(at, std::move(commands), folder, host->templateRepository())
        .then([host, folder](bool made) {
          if (made) host->projectOpening().openProjectFromProduct(folder);
        }));
  };
  openFolderFromDisk(std::move(asker), std::move(opening));
}

// A new project from the template in a fresh folder of the projects folder, opened, then the studio.
base::Future<void> useTemplateFromProduct(editor::TovikEditorPlugin& plugin, std::string id,
                                          std::string name) {
  // survives-wait(plugin): the editor plug-in, kept for the studio's whole run
  try {
    // Mind the order: this function takes the id first and the name second, while scaffoldProject
    // takes the name first. Both are strings, so the compiler would not notice a swap.
    base::Future<std::string> made = plugin.projectScaffolding().scaffoldProject(name, id);
    (void)co_await made;
    // Reached only when the scaffolding finished without throwing, so a failed template leaves the
    // person on the screen they came from.
    plugin.projectOpening().showStudio();
  } catch (...) {
    // The caller drops the future, so the exception must end here. The failure goes to the debug
    // output and raises no notice.
    quillon::debugPrint("[generation] use template failed: " + base::exceptionText(std::current_exception()));
  }
}

// A cloud project brought to disk; a failure (its text is on the project's row) raises a notice.
base::Future<void> downloadFromProduct(editor::TovikEditorPlugin& plugin, platform::ProjectListItem item) {
  // The handler stores just the text, and the notice is put together after the try. Only an
  // exception counts as a failure here: the bool answer of the download is ignored.
  std::string failure;
  try {
    base::Future<bool> downloaded =
        editor::downloadStudioCloudProject(&plugin.services(), item, editor::ProjectOpenOrigin::person);
    (void)co_await downloaded;
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  if (failure.empty()) co_return;
  // Looked up after the wait, when the notice is needed; without a product interface there is
  // nowhere to post it.
  ProductInterface* product = productInterface();
  if (!product) co_return;
  const editor_ui::StudioNoticeTexts& texts =
      editor_ui::studioNoticeTexts(*editor_ui::lookupEditorLocalizationsByName(editor::editorLocale()));
  // The notice's id is built from the project's id, or from its name when it has none: an item
  // with id "p7" gives "download-failed:p7", so repeated failures of one project share an id. The
  // localized title comes in two parts that go around the project's name.
  product->notifications->post("download-failed:" + item.id.value_or(item.name),
                               texts.downloadFailedBefore + item.name + texts.downloadFailedAfter, failure);
}

// Narrows the page's optional answer to plain completion: the gate's caller learns that the page
// is done, not how it ended. The setup comes by value, so the coroutine keeps its own for as long
// as the page is open.
base::Future<void> openSignIn(platform::AuthCubit& auth, SignInGateSetup setup, bool registering) {
  base::Future<std::optional<bool>> shown = showPlatformAuthInWindow(auth, setup, registering);
  co_await shown;
}

// Every sign-in of the studio, wherever it starts, opens the sign-in page over the window.
void installSignInGate(editor::TovikEditorPlugin& plugin) {
  // The setup is made once and copied into the gate, and each sign-in gets a further copy.
  SignInGateSetup setup;
  setup.markupLoader = [&plugin](const std::string& name) { return plugin.loadChromeMarkup(name); };
  // Asked through the current product interface at each call, so the page follows the theme chosen
  // by then. Before there is a product interface the answer is dark.
  setup.isDark = [] {
    ProductInterface* product = productInterface();
    return !product || product->controller->isDarkTheme();
  };
  setup.rememberReferral = rememberOnboardingReferral(plugin.platform().pendingReferral());
  plugin.platform().authCubit().setSignInGate([setup](platform::PlatformAuthCubit& auth, bool registering) {
    return openSignIn(auth, setup, registering);
  });
}

// The kit editor's pickers over the plug-in's font libraries, made when first asked.
FontCatalogCallbacks studioFontCatalog(editor::TovikEditorPlugin& plugin) {
  FontCatalogCallbacks callbacks;
  // Each callback fetches the font libraries itself, so filling in this structure does not bring
  // them into being.
  callbacks.loadFontCatalog = [&plugin] { return plugin.fontLibraries().loadFontCatalog(); };
  callbacks.ensureFontPreview = [&plugin](const std::string& slug, const std::string& family) {
    return plugin.fontLibraries().ensureFontPreview(slug, family);
  };
  callbacks.loadIconCatalog = [&plugin] { return plugin.fontLibraries().loadIconCatalog(); };
  callbacks.ensureIconPreview = [&plugin](const std::string& slug, const std::string& family) {
    return plugin.fontLibraries().ensureIconPreview(slug, family);
  };
  callbacks.loadIconNames = [&plugin](const std::string& slug, const std::string& family) {
    return plugin.fontLibraries().iconNames(slug, family);
  };
  return callbacks;
}

// Runs in a fixed order: the inputs are completed, the registration consumes them, and the link is
// then built from the product it returns. Plain pointers and shared objects are read from the
// plug-in once, here, while the callbacks ask it again at each call.
editor::ProductWindowLink registerFor(editor::TovikEditorPlugin& plugin) {
  // Made at the first call with the event loop current at that moment, and kept for later calls.
  // Being static, it outlives the raw pointer put into the inputs and can be used by the
  // systemIsDark lambda without a capture.
  static std::unique_ptr<SystemAppearance> appearance =
      std::make_unique<SystemAppearance>(base::EventLoop::current());
  ProductInterfaceInputs inputs;
  inputs.authCubit = &plugin.platform().authCubit();
  inputs.workspaces = &plugin.platform().workspaces();
  inputs.billing = &plugin.platform().billing();
  inputs.referralCabinet = &plugin.platform().referrals();
  inputs.keymap = plugin.keymap();
  // The two project lists are read when asked for, so the screens see the lists of that moment
  // rather than those of the registration.
  inputs.knownProjects = [&plugin] { return plugin.projectOpening().knownProjects(); };
  inputs.recentProjects = [&plugin] { return plugin.projectOpening().recentProjects(); };
  inputs.storage = render::tovikRenderHost().services.defaultStorage;
  inputs.loadChromeMarkup = [&plugin](const std::string& name) { return plugin.loadChromeMarkup(name); };
  inputs.onOpenProject = [&plugin](const std::string& path) {
    plugin.projectOpening().openProjectFromProduct(path);
  };
  inputs.onOpenProjectFromDisk = [&plugin](ShownContext asker) { openFromDisk(plugin, std::move(asker)); };
  inputs.startHomeGeneration = [&plugin](const std::string& prompt) {
    return plugin.startHomeGeneration(prompt);
  };
  inputs.chooseProjectsFolder = [&plugin] { (void)plugin.projectsDirectory().choose(); };
  inputs.onRemoveProject = [&plugin](const std::string& path) { plugin.projectHistory().forget(path); };
  // The same history object that onRemoveProject edits is the one the interface listens to.
  inputs.recentsChanged = &plugin.projectHistory();
  // Checked once, at registration: with no workspace at this point the pointer keeps its null
  // default.
  if (editor::WorkspaceServices* workspace = plugin.workspace()) inputs.recentNamesChanged = &workspace->projectIndex();
  inputs.systemIsDark = [] { return appearance->isDark(); };
  inputs.systemAppearance = appearance.get();
  inputs.publications = &plugin.platform().publications();
  inputs.transfers = &plugin.platform().transfers();
  inputs.savedFiles = &plugin.platform().savedFiles();
  inputs.storageAccess = &plugin.platform().storageAccess();
  inputs.homeSessions = &plugin.homeSessions();
  // The plug-in also gets a way to open a project by path, the same one that onOpenProject uses.
  inputs.resumeHomeSession = [&plugin](const std::string& id) {
    return plugin.resumeHomeSession(
        id, [&plugin](const std::string& path) { plugin.projectOpening().openProjectFromProduct(path); });
  };
  // The agent is fetched again at each call because another may have been selected; the shared
  // pointer keeps it alive during the question. No agent means no resuming.
  inputs.canResumeHomeSessions = [&plugin] {
    const std::shared_ptr<agents::AgentInterface> agent = plugin.agent();
    return agent && agent->canResumeHomeSession();
  };
  inputs.projectCatalog = [&plugin] { return editor::studioProjectCatalog(&plugin.services()); };
  inputs.projectCatalogReport = [&plugin] { return editor::studioProjectCatalogReport(&plugin.services()); };
  // Starts the download and drops its future, so the interface does not wait. The coroutine takes
  // the item by value, as this reference may be gone before the download ends.
  inputs.downloadCloudProject = [&plugin](const platform::ProjectListItem& item) {
    (void)downloadFromProduct(plugin, item);
  };
  inputs.projectVersions = projectVersionSourceOf(plugin.versionHistory());
  inputs.loadTemplates = [&plugin] { return plugin.templateRepository().list(); };
  inputs.brandKitCatalog = [&plugin] { return brandKitCatalog(plugin); };
  inputs.useTemplate = [&plugin](const std::string& id, const std::string& name) {
    (void)useTemplateFromProduct(plugin, id, name);
  };
  inputs.openUrl = [](const std::string& address) { (void)editor::openInSystemBrowser(address); };
  inputs.chooseSaveLocation = chooseDownloadLocation;
  // The presenter stays empty when the plug-in has no image generation.
  if (editor::ImageGenerationHandler* images = plugin.imageGeneration()) inputs.imagePresenter = images->presenter();
  inputs.revealInFileManager = [](const std::string& path) { return editor::revealInFileManager(path); };
  inputs.loadBrandKit = [&plugin](const std::string& uid) { return libraryKit(plugin, uid); };
  inputs.brandKitHost = studioBrandKitHost(plugin);
  inputs.fontCatalog = studioFontCatalog(plugin);
  inputs.loadChromeAsset = [&plugin](const std::string& key) {
    return plugin.chromeAssets()->loadString(key);
  };
  inputs.loadChromeBytes = [&plugin](const std::string& key) {
    return plugin.chromeAssets()->loadBytes(key);
  };
  // The temporary shared pointer from agent() lives until the end of the full expression, so the
  // raw pointer stays valid throughout agentBackendChoice. It must not be kept beyond that.
  inputs.agentBackends = [&plugin] { return agentBackendChoice(plugin.agent().get()); };
  inputs.selectAgentBackend = [&plugin](const std::string& id) { return plugin.selectAgentBackend(id); };
  inputs.setModelReview = [](bool on) { agents::writeModelReviewOn(agents::defaultModelReviewPath(), on); };
  // Gives the folder only while a development content source is set as target.
  inputs.shellDirectory = []() -> std::optional<std::string> {
    if (!app::DevContentSource::target()) return std::nullopt;
    return app::DevContentSource::directory();
  };
  inputs.imageBytes = [&plugin](const std::string& key) { return gitSnapshotBytes(plugin, key); };
  // The chat slot may be absent, so it is looked up at each build, and a null view stands for
  // "nothing to show". The panel and the agent set-up below check in the same way.
  inputs.homeIsland = [&plugin]() -> quillon::ViewRef {
    editor::HomeChatSlot* chat = plugin.homeChat();
    return chat ? chat->buildIsland() : nullptr;
  };
  inputs.homeChat = [&plugin](quillon::BuildContext&) -> quillon::ViewRef {
    editor::HomeChatSlot* chat = plugin.homeChat();
    return chat ? chat->buildPanel() : nullptr;
  };
  inputs.openAgentSetup = [&plugin](const quillon::Element& context) {
    if (editor::HomeChatSlot* chat = plugin.homeChat()) chat->openAgentSetup(context);
  };
  // The inputs are moved away here, so whatever the interface needs must be set above this line.
  // The render host keeps the returned object, which is why a reference is enough.
  ProductInterface& product = registerAiUiBuilders(std::move(inputs));
  editor::ProductWindowLink link;
  // The closure owns its copy of logoBytes, so the link can build logos without holding on to the
  // product or its services.
  link.brandLogo = [logo = product.services->logoBytes](double size) -> quillon::ViewRef {
    return std::make_shared<TovikBrandLogo>(logo, size);
  };
  installSignInGate(plugin);
  // The home screen's conversation is the one the plug-in's home generations open.
  std::weak_ptr<HomeConversationController> home = product.homeConversation;
  // The link holds the conversation weakly, so it does not prolong its life. Once the controller
  // is gone, open and refuse do nothing, onScreen answers none and homeVisible answers false.
  link.homeConversation.open = [home](const std::string& id, const std::string& prompt) {
    if (auto shown = home.lock()) shown->open(id, prompt);
  };
  link.homeConversation.refuse = [home](const std::string& reason) {
    if (auto shown = home.lock()) shown->refuse(reason);
  };
  link.homeConversation.onScreen = [home]() -> std::optional<std::string> {
    auto shown = home.lock();
    return shown ? shown->id() : std::nullopt;
  };
  link.homeConversation.homeVisible = [home] {
    auto shown = home.lock();
    return shown && shown->homeVisible();
  };
  // Held weakly for the same reason; a notice that arrives after the controller is gone is
  // dropped.
  std::weak_ptr<NotificationsController> notifications = product.notifications;
  link.postNotification = [notifications](const editor::AgentFinishNotice& notice) {
    if (auto shown = notifications.lock()) shown->post(notice.id, notice.title, notice.body, notice.action);
  };
  link.stateReport = productStateReport;
  link.shellAction = product.shellAction;
  return link;
}

// "notifications.post": posts id, title, body and action as the studio would.
base::Future<std::optional<std::string>> postNotification(
    const editor::DebugControlServer::Parameters& parameters) {
  // A missing parameter reads as an empty string, so a request without an id and one with an empty
  // id are refused alike. Title, body and action may be left out.
  auto field = [&parameters](const char* name) {
    auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
  };
  ProductInterface* product = productInterface();
  if (!product || field("id").empty())
    return base::makeReadyFuture(std::optional<std::string>("no product window or no id"));
  // Goes to the same controller as the studio's own notices. The answer is ready at once, as
  // nothing here waits.
  product->notifications->post(field("id"), field("title"), field("body"), field("action"));
  return base::makeReadyFuture(std::optional<std::string>("posted"));
}

}  // namespace

// Registers nothing by itself. Both slots run later, and the preview mode is checked at that time,
// not when the slots are filled.
void addProductInterface(editor::TovikEditorPlugin& plugin, editor::EditorHostSlots& slots) {
  slots.registerProductInterface = [&plugin]() -> std::optional<editor::ProductWindowLink> {
    // The guest preview renders the person's project, which has no product window.
    if (render::tovikRenderHost().previewMode) return std::nullopt;
    return registerFor(plugin);
  };
  // The hook finds the product interface when it is called, so it can be registered before there
  // is one; until then it answers with a text that says so.
  slots.registerProductDebugHooks = [](editor::DebugControlServer& server) {
    server.registerHook("notifications.post", postNotification);
  };
}

// Collects a snapshot of the window's live state. "route", "palette" and "surfaces" are present in
// every report; the other keys appear only when their source exists, so a reader must allow for
// their absence.
base::Json productStateReport() {
  base::Json report = base::Json::object();
  // Set to null first so that the key exists even without an active router.
  report["route"] = nullptr;
  if (const std::shared_ptr<quillon::UrlRouter>& router = app::tovikAppHost().shell.activeRouter)
    report["route"] = router->state().path;
  report["palette"] = openCommandPalettes() > 0;
  // Rows and selection are added only while a palette is shown. The titles are those of the
  // visible rows, in their order.
  if (const CommandPaletteController* palette = shownCommandPalette()) {
    base::Json rows = base::Json::array();
    for (const PaletteRow* row : palette->visible()) rows.push_back(row->title);
    report["paletteRows"] = std::move(rows);
    report["paletteSelection"] = palette->selection();
  }
  // Theme, unread count and the shortcut being captured need the product interface; without it
  // these four keys are left out.
  if (ProductInterface* product = productInterface()) {
    report["themeMode"] = product->controller->themeMode();
    report["isDark"] = product->controller->isDarkTheme();
    report["unread"] = product->notifications->unread();
    report["capturing"] = product->controller->keymap().capturingId();
  }
  base::Json surfaces = base::Json::object();
  // The whole window from the application's content up, dialogs over it included.
  if (auto* binding = quillon::WidgetsQuillonBinding::instance())
    if (quillon::Element* top = binding->buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey())) {
      while (top->parent()) top = top->parent();
      // Entries are keyed by document path, so two surfaces showing the same document share one
      // entry, and the one visited last gives its kind.
      for (const editor::ChromeSurfaceFacts* surface : editor::chromeSurfacesUnder(*top))
        surfaces[surface->shownDocumentPath()] = surface->shownKind();
    }
  report["surfaces"] = std::move(surfaces);
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    quillon::FocusNode* focus = binding->focusManager().primaryFocus();
    // "-" means that a binding exists but nothing has the focus; without a binding the key is
    // missing.
    report["focus"] = focus ? focus->debugLabel : "-";
  }
  return report;
}

}  // namespace tovik::product_ui
