/*
 * Builds one ProductInterface from the host's inputs, fills a map of named element builders and
 * adds them to the default register. registerAiUiBuilders creates the controllers and notifiers
 * first, then the services and callbacks that capture them, and last the builders that use both.
 * Many callbacks hold raw pointers to the product's notifiers, so the product has to outlive them.
 * It is therefore parked in the render host's caches, where productInterface finds it again.
 */
#include "product_ui/registration/product_interface.h"

#include <map>

#include "editor/core/project/home_session_store.h"
#include "editor/services/platform/editor_platform.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/auth/auth_form_controller.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/data/auth_form_data.h"
#include "product_ui/registration/home_session_removal.h"
#include "product_ui/data/command_palette_data.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/workspaces_data.h"
#include "product_ui/screens/ai_app_shell_builder.h"
#include "product_ui/screens/brand_kit_screen_builders.h"
#include "product_ui/screens/home_screen.h"
#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "product_ui/screens/projects_screen.h"
#include "product_ui/screens/settings_screen.h"
#include "product_ui/screens/templates_screen.h"
#include "product_ui/screens/version_history_screen.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/product_shell_services.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/widgets/field_elements.h"
#include "product_ui/widgets/host_image_decoder.h"
#include "product_ui/widgets/host_image_element.h"
#include "product_ui/widgets/host_slot_element.h"
#include "product_ui/widgets/image_generation_dialog.h"
#include "product_ui/widgets/tovik_brand_logo.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::product_ui {
namespace {

// The report loader when given, else the plain catalogue, whose cloud is never marked unreachable.
ProjectCatalogReportLoader catalogReportLoader(const ProductInterfaceInputs& inputs) {
  // A report loader wins over the plain one. With neither, the returned report loader is itself
  // empty, so the result is an empty function.
  if (inputs.projectCatalogReport || !inputs.projectCatalog) return inputs.projectCatalogReport;
  return [load = inputs.projectCatalog]() -> base::Future<platform::ProjectCatalog> {
    return load().then([](std::vector<platform::ProjectListItem> items) {
      return platform::ProjectCatalog{std::move(items), false};
    });
  };
}

// A null cubit counts as nobody signed in and gives the same empty name as a signed-out state.
std::string signedInUserName(platform::PlatformAuthCubit* auth) {
  return auth ? productUserName(auth->state()) : "";
}

// The platform's host from its address: "https://platform.tovik.example/" gives "platform.tovik.example".
std::string platformHostName() {
  std::string address = editor::EditorPlatform::kDefaultPlatformApiUrl;
  if (const std::size_t scheme = address.find("://"); scheme != std::string::npos)
    address = address.substr(scheme + 3);
  return address.substr(0, address.find('/'));
}

// A home session reopened: none for an unknown one, and for one with a project, which opens instead.
std::function<std::optional<std::string>(const std::string&)> homeSessionResumer(
    editor::HomeSessionStore* store, std::function<void(const std::string&)> openProject) {
  // Without a store the result is an empty function, which a caller can test for. Otherwise the
  // store is captured as a raw pointer and must outlive the callback.
  if (!store) return nullptr;
  return [store, openProject](const std::string& id) -> std::optional<std::string> {
    const std::optional<editor::HomeSessionEntry> entry = store->entry(id);
    if (!entry) return std::nullopt;
    // The empty result tells the caller there is no prompt to resume here, although the project
    // may just have been opened. Such a session is not touched in the store; only one resumed by
    // its prompt is.
    if (entry->projectPath) {
      if (openProject) openProject(*entry->projectPath);
      return std::nullopt;
    }
    store->touch(id);
    return entry->prompt;
  };
}

// Copies callbacks and pointers out of the product, so it has to run after registerAiUiBuilders
// has set the services, openProject and removeProject. A callback still empty at that point would
// stay empty in the screen.
HomeScreenInputs homeScreenInputs(const ProductInterface& product, const ProductInterfaceInputs& inputs) {
  HomeScreenInputs home;
  home.loadMarkup = inputs.loadChromeMarkup;
  // Without a cubit both callbacks keep their defaults, and accountChanges below is null too,
  // since authStates is created only for a cubit.
  if (platform::PlatformAuthCubit* auth = inputs.authCubit) {
    home.account = [auth] { return auth->state(); };
    home.signIn = [auth] { (void)auth->signIn(false); };
  }
  home.accountChanges = product.authStates.get();
  home.conversation = product.homeConversation;
  home.recentProjects = inputs.recentProjects;
  // The product's wrappers are used instead of the raw inputs, so the shell controller's listeners
  // are notified after a project is opened or removed.
  home.openProject = product.openProject;
  home.removeProject = product.removeProject;
  home.loadProjectCatalog = inputs.projectCatalog;
  home.loadBrandKits = inputs.brandKitCatalog;
  home.startHomeGeneration = inputs.startHomeGeneration;
  // The host's own resume function comes first. The one built on the session store is used only
  // when the host gives none, and it is empty when there is no store either.
  home.resumeHomeSession =
      inputs.resumeHomeSession ? inputs.resumeHomeSession : homeSessionResumer(inputs.homeSessions, inputs.onOpenProject);
  home.removeHomeSession = homeSessionRemover(inputs.homeSessions);
  // Through the shell's switch, so the back-end pickers hear of the choice.
  if (product.services) home.selectAgentBackend = product.services->selectBackend;
  home.chooseProjectsFolder = inputs.chooseProjectsFolder;
  home.navigate = navigateProductWindow;
  home.composer = inputs.homeIsland;
  home.openAgentSetup = inputs.openAgentSetup;
  return home;
}

// The screens that work with the studio's services, made with them.
ProductScreenBuilder::ScreenFactory serviceScreen(const std::string& element, const ProductInterface& product,
                                                  const ProductInterfaceInputs& inputs) {
  // Each branch copies what its screen needs into a struct that the returned factory owns. The
  // factory can therefore run later, and repeatedly, after the inputs passed here are gone.
  if (element == "AiSettings") {
    SettingsScreenInputs settings{
        {inputs.billing, inputs.workspaces, inputs.referralCabinet, inputs.authCubit},
        inputs.loadChromeMarkup,
        platformHostName()};
    return [settings] { return settingsScreen(settings); };
  }
  if (element == "AiHome") {
    HomeScreenInputs home = homeScreenInputs(product, inputs);
    return [home] { return homeScreen(home); };
  }
  if (element == "AiTemplates") {
    TemplatesScreenInputs templates{inputs.loadTemplates, inputs.useTemplate, inputs.loadChromeMarkup};
    return [templates] { return templatesScreen(templates); };
  }
  // The catalogue and the markup loader are each passed only when the other exists, so this screen
  // gets both or neither of them.
  if (element == "AiProjects") {
    // The document binds the catalogue, so the catalogue goes with it.
    ProjectsScreenInputs projects{inputs.recentProjects,
                                  product.openProject,
                                  product.removeProject,
                                  inputs.onOpenProjectFromDisk,
                                  inputs.loadChromeMarkup ? inputs.projectCatalog : nullptr,
                                  product.downloadProject,
                                  inputs.workspaces,
                                  inputs.projectCatalog ? inputs.loadChromeMarkup : nullptr};
    return [projects] { return projectsScreen(projects); };
  }
  if (element == "AiVersionHistory" && inputs.projectVersions) {
    VersionHistoryScreenInputs history{inputs.projectVersions, inputs.loadChromeMarkup};
    return [history] { return versionHistoryScreen(history); };
  }
  // All three services are required together. If one is missing, control falls through to the null
  // factory at the end.
  if (element == "AiPublications" && inputs.publications && inputs.transfers && inputs.savedFiles) {
    PublicationsScreenInputs publications{
        inputs.publications, inputs.openUrl,    inputs.chooseSaveLocation, inputs.revealInFileManager,
        inputs.transfers,    inputs.savedFiles, inputs.loadChromeMarkup};
    return [publications] { return publicationsScreen(publications); };
  }
  // A null factory does not drop the screen: addScreens still registers a ProductScreenBuilder for
  // the element, with the document and native values of its entry in productScreens.
  return nullptr;
}

// The brand kit editor's sections while it is shown, the islands of the studio's top bar, the
// home chat and its composer; a later entry replaces an earlier one of the same name.
HostSlotProvider hostSlotProvider(const ProductInterfaceInputs& inputs, BrandLogoBytes logo) {
  auto homeChat = inputs.homeChat;
  auto homeComposer = inputs.homeComposer;
  // The returned function runs per build context and fills its own copy of the sections, so the
  // replacements made here never reach BrandKitEditing::sections.
  return [homeChat, homeComposer, logo](quillon::BuildContext& context) {
    editor::HostSlotViews slots = BrandKitEditing::sections;
    if (const auto* scope = context.dependOnInheritedViewOfExactType<editor::HostSlotScope>())
      for (const auto& [name, view] : scope->slots) slots[name] = view;
    // Set after the scope's entries, so a scope cannot replace the logo. The two home slots below
    // replace a scope's view only when the host supplied one: with an empty homeChat, a
    // "home-chat" from the scope stays.
    slots["auth-logo"] = [logo](quillon::BuildContext&) -> quillon::ViewRef {
      return std::make_shared<TovikBrandLogo>(logo, 16);
    };
    if (homeChat) slots["home-chat"] = homeChat;
    if (homeComposer) slots["home-composer"] = homeComposer;
    return slots;
  };
}

// Every choice announces itself, even of the back end already active, so pickers settle.
std::function<void(const std::string&)> selectBackendOf(ProductInterface& product,
                                                        std::function<bool(const std::string&)> select) {
  // The raw pointer is taken from a notifier the product owns, so the returned callback must not
  // be called after the product is gone.
  quillon::ChangeNotifier* revision = product.agentBackendRevision.get();
  return [revision, select](const std::string& id) {
    // The bool result is dropped on purpose of the rule above: the notification follows whatever
    // select answered, and also when select is empty.
    if (select) (void)select(id);
    revision->notifyListeners();
  };
}

// The open picture dialog's candidate and references first, then the host's own pictures.
HostImageResolver pictureBytes(HostImageResolver host, std::shared_ptr<const ShownImageGeneration> dialog) {
  return [host, dialog](const std::string& key) -> HostImageBytes {
    // A key known to both sources resolves to the dialog's picture. The dialog object itself must
    // not be null, since it is used without a test; the host resolver may be empty, and the answer
    // is then null.
    if (std::optional<std::vector<std::uint8_t>> shown = dialog->preview(key))
      return std::make_shared<const std::vector<std::uint8_t>>(std::move(*shown));
    return host ? host(key) : nullptr;
  };
}

using NamedBuilders = std::map<std::string, render::TovikElementBuilderPtr>;

void addScreens(NamedBuilders& named, ProductInterface& product, ProductInterfaceInputs& inputs) {
  named["AiAppShell"] = std::make_shared<AiAppShellBuilder>(product.services);
  for (const ProductScreen& screen : productScreens()) {
    // The two brand kit screens take the kit host and the shared revision notifier, so they have
    // builders of their own. The continue keeps the generic builder at the end of the loop from
    // overwriting their entries.
    if (screen.element == "AiBrandKits") {
      named[screen.element] = std::make_shared<BrandKitsScreenBuilder>(
          brandKitsScreenInputs(inputs.brandKitHost, inputs.brandKitCatalog, product.brandKitsRevision.get(),
                                inputs.loadChromeMarkup));
      continue;
    }
    if (screen.element == "AiBrandKitDetail") {
      named[screen.element] = std::make_shared<BrandKitEditScreenBuilder>(
          brandKitEditInputs(inputs.brandKitHost, product.brandKitsRevision.get(), inputs.loadChromeMarkup));
      continue;
    }
    named[screen.element] =
        std::make_shared<ProductScreenBuilder>(screen.element, screen.document, inputs.loadChromeMarkup,
                                               screen.native, serviceScreen(screen.element, product, inputs));
  }
}

void addAccountData(NamedBuilders& named, ProductInterface& product, ProductInterfaceInputs& inputs) {
  auto data = [&named](ProductDataDefinition definition) {
    // The name is copied out before the move, because the definition, its name included, is handed
    // over to the builder on the next line.
    const std::string name = definition.name;
    named[name] = std::make_shared<ProductDataBuilder>(std::move(definition));
  };
  if (inputs.billing) data(billingDataDefinition(*inputs.billing));
  if (inputs.referralCabinet) data(referralDataDefinition(*inputs.referralCabinet));
  if (inputs.workspaces)
    named["WorkspacesData"] = std::make_shared<WorkspacesDataBuilder>(*inputs.workspaces);
  // The form is looked up each time the callback runs, so the builder is not tied to the form that
  // is active during registration.
  named["AuthFormData"] = std::make_shared<AuthFormDataBuilder>([] { return activeAuthForm(); });
  // The definitions inside take references, so both pointers are tested before they are
  // dereferenced. The sidebar also needs the workspaces and has its own test; the controller and
  // notifications are created unconditionally before any builder is.
  if (inputs.authCubit && product.authStates) {
    platform::PlatformAuthCubit* auth = inputs.authCubit;
    data(editorSettingsDataDefinition(
        {*auth, *product.authStates, [auth] { return auth->restoring(); }, inputs.shellDirectory}));
    if (inputs.workspaces)
      data(sidebarDataDefinition(*inputs.workspaces, *inputs.authCubit, *product.authStates));
    data(topbarDataDefinition(*product.controller, *inputs.authCubit, *product.authStates,
                              *product.notifications));
  }
}

void addShellData(NamedBuilders& named, ProductInterface& product, ProductInterfaceInputs& inputs) {
  auto data = [&named](ProductDataDefinition definition) {
    const std::string name = definition.name;
    named[name] = std::make_shared<ProductDataBuilder>(std::move(definition));
  };
  data(navDataDefinition(*product.controller));
  data(agentBackendsDataDefinition(inputs.agentBackends, product.agentBackendRevision.get()));
  data(hostPlatformDataDefinition());
  // The weak pointer keeps the keymap element from prolonging the controller's life. Once the
  // controller is gone, the callback answers with a null keymap.
  std::weak_ptr<AiShellController> controller = product.controller;
  data(keymapDataDefinition([controller]() -> std::shared_ptr<editor::KeymapController> {
    const std::shared_ptr<AiShellController> shell = controller.lock();
    return shell ? shell->keymapShared() : nullptr;
  }));
  named["CommandPaletteData"] = std::make_shared<CommandPaletteDataBuilder>();
  data(chromeDataDefinition(inputs.loadChromeAsset));
  data(imageGalleryDataDefinition());
  named["BoolField"] = std::make_shared<BoolFieldBuilder>();
  named["ColorField"] = std::make_shared<ColorFieldBuilder>();
  named["NumberField"] = std::make_shared<NumberFieldBuilder>();
  // ImageGenerationData and HostImage share this one object, so the picture keys are resolved
  // against the same dialog state the data element reads. It comes from the services, which must
  // already be set on the product.
  const std::shared_ptr<const ShownImageGeneration> dialog = product.services->shownImage;
  data(imageGenerationDataDefinition([dialog] { return dialog->view; }));
  named["HostImage"] = std::make_shared<HostImageBuilder>(pictureBytes(inputs.imageBytes, dialog),
                                                          std::make_shared<HostImageDecoder>());
  named["HostSlot"] = std::make_shared<ProductHostSlotBuilder>(product.hostSlots);
}

void addContentData(NamedBuilders& named, ProductInterface& product, ProductInterfaceInputs& inputs) {
  auto data = [&named](ProductDataDefinition definition) {
    const std::string name = definition.name;
    named[name] = std::make_shared<ProductDataBuilder>(std::move(definition));
  };
  data(projectVersionsDataDefinition(inputs.projectVersions));
  data(emptyListDataDefinition("StyleRecipesData"));
  // Both services are dereferenced for the definition, so the element exists only when both do.
  // The notifiers in the list are passed as pointers, and those for recents and sign-in may be
  // null.
  if (inputs.transfers && inputs.workspaces)
    data(projectCatalogDataDefinition(
        {catalogReportLoader(inputs),
         *inputs.workspaces,
         // A sign-in brings the accounts' cloud projects; a sign-out takes them away.
         {inputs.recentsChanged, inputs.recentNamesChanged, product.authStates.get(),
          product.projectListRevision.get()},
         *inputs.transfers}));
  // The account is not part of this condition: the home data is registered without a cubit too,
  // and signedInUserName then gives an empty name.
  if (inputs.storageAccess && inputs.homeSessions) {
    // Captured as a raw pointer, so the callback reads the store's current entries each time it
    // runs, and the store must outlive it.
    editor::HomeSessionStore* store = inputs.homeSessions;
    data(homeDataDefinition({*product.controller, *product.homeConversation,
                             [store] { return store->entries(); }, *store, *inputs.storageAccess,
                             inputs.projectCatalog,
                             [auth = inputs.authCubit] { return signedInUserName(auth); }, nullptr,
                             inputs.canResumeHomeSessions, inputs.authCubit}));
  }
  data(templatesDataDefinition(inputs.loadTemplates));
  // This is the same notifier the two brand kit screens receive, so one notification reaches the
  // data element and the screens alike.
  data(brandKitsDataDefinition(inputs.brandKitCatalog, product.brandKitsRevision.get()));
  data(brandKitDraftDataDefinition([] { return BrandKitEditing::draft; }));
  data(fontCatalogDataDefinition(inputs.fontCatalog));
  data(iconFontCatalogDataDefinition(inputs.fontCatalog));
  data(iconGlyphCatalogDataDefinition(inputs.fontCatalog));
  // Five references go into this definition, so a single missing service leaves the whole element
  // out.
  if (inputs.publications && inputs.authCubit && product.authStates && inputs.transfers && inputs.savedFiles)
    data(publicationsDataDefinition({*inputs.publications, *inputs.authCubit, *product.authStates,
                                     *inputs.transfers, *inputs.savedFiles}));
}

// The builders in the register's order; an element whose services the studio lacks is left out.
std::vector<render::TovikElementBuilderPtr> productBuilders(ProductInterface& product,
                                                            ProductInterfaceInputs& inputs) {
  NamedBuilders named;
  addScreens(named, product, inputs);
  addAccountData(named, product, inputs);
  addShellData(named, product, inputs);
  addContentData(named, product, inputs);
  std::vector<render::TovikElementBuilderPtr> builders;
  // The name list drives the loop, not the map. A builder stored under a name that
  // productElementNames lacks never reaches the register, so a new element has to be added in both
  // places, spelled alike.
  for (const std::string& name : productElementNames()) {
    auto found = named.find(name);
    if (found != named.end()) builders.push_back(found->second);
  }
  return builders;
}

}  // namespace

// The inputs are taken by value, but the pointers in them, such as the cubit, the stores and the
// workspaces, still belong to the host and must outlive the registered builders.
ProductInterface& registerAiUiBuilders(ProductInterfaceInputs inputs) {
  auto product = std::make_unique<ProductInterface>();
  product->controller = std::make_shared<AiShellController>(
      inputs.keymap, inputs.knownProjects, inputs.recentProjects, inputs.storage, inputs.systemIsDark);
  product->notifications = std::make_shared<NotificationsController>();
  product->homeConversation = std::make_shared<HomeConversationController>();
  // Stays null without a cubit; the code that dereferences it later tests for that.
  if (inputs.authCubit) product->authStates = std::make_unique<AuthStateNotifier>(*inputs.authCubit);

  auto services = std::make_shared<ProductShellServices>();
  services->controller = product->controller;
  services->notifications = product->notifications;
  services->homeConversation = product->homeConversation;
  services->auth = inputs.authCubit;
  services->workspaces = inputs.workspaces;
  services->markupLoader = inputs.loadChromeMarkup;
  services->imagePresenter = inputs.imagePresenter;
  services->shownImage = std::make_shared<ShownImageGeneration>();
  services->loadBrandKit = inputs.loadBrandKit;
  // The callbacks below are copied into screens and targets. With a strong pointer, a surviving
  // copy of one would keep the controller alive.
  std::weak_ptr<AiShellController> weak = product->controller;
  // The host's callback returns before the listeners are notified, so a listener that reads the
  // projects again does so after the call. The notification is sent even when the host gave no
  // callback.
  services->openProject = [open = inputs.onOpenProject, weak](const std::string& path) {
    if (open) open(path);
    if (auto controller = weak.lock()) controller->notifyListeners();
  };
  services->openFromDisk = inputs.onOpenProjectFromDisk;
  services->systemAppearance = inputs.systemAppearance;
  services->selectBackend = selectBackendOf(*product, inputs.selectAgentBackend);
  // Shares its notifier with selectBackend, so whatever listens for a change of back end also
  // hears of a change in model review.
  services->setModelReview = [revision = product->agentBackendRevision.get(),
                              set = inputs.setModelReview](bool on) {
    if (set) set(on);
    revision->notifyListeners();
  };
  services->authStates = product->authStates.get();
  services->billing = inputs.billing;
  // Without a byte loader logoBytes stays empty, and that empty function is what the logo slot
  // receives.
  if (inputs.loadChromeBytes)
    services->logoBytes = [load = inputs.loadChromeBytes] { return load("assets/logo_tovik.svg"); };
  services->startHomeGeneration = inputs.startHomeGeneration;
  // The services have to be on the product before productBuilders runs, because the shell builder
  // takes them and addShellData dereferences them.
  product->services = services;
  product->openProject = services->openProject;
  // Besides the shell's listeners, this reaches the project catalogue element, which is given
  // projectListRevision. Counting up makes each value differ from the last, 4 becoming 5, so no
  // removal sets the value already held.
  product->removeProject = [remove = inputs.onRemoveProject, weak,
                            revision = product->projectListRevision.get()](const std::string& path) {
    if (remove) remove(path);
    if (auto controller = weak.lock()) controller->notifyListeners();
    revision->setValue(revision->value() + 1);
  };
  // Without a catalogue there is no item to download, and the callback stays empty.
  if (inputs.projectCatalog)
    product->downloadProject = [download = inputs.downloadCloudProject,
                                weak](const platform::ProjectListItem& item) {
      if (download) download(item);
      if (auto controller = weak.lock()) controller->notifyListeners();
    };
  // Comes after logoBytes is assigned, since the provider copies that function, and before the
  // builders are made, since the HostSlot builder is given the provider.
  product->hostSlots = hostSlotProvider(inputs, services->logoBytes);

  ShellActionTargets targets{
      product->controller.get(), inputs.authCubit,       product->notifications.get(), [] {}, nullptr,
      inputs.loadBrandKit,       services->selectBackend};
  targets.setModelReview = services->setModelReview;
  // The action keeps a copy of the targets with raw pointers to the controller and the
  // notifications. The product owns those objects as well as the action.
  product->shellAction = [targets](quillon::BuildContext&, const std::string& action) {
    return handleShellAction(action, targets);
  };
  // Either notifier may be null and is then skipped. The handles go into the product's keep list,
  // so the subscriptions are not tied to this loop's scope.
  for (quillon::Listenable* recents : {inputs.recentsChanged, inputs.recentNamesChanged}) {
    if (!recents) continue;
    auto listening = std::make_shared<quillon::ListenerHandle>(recents->addListener([weak] {
      if (auto controller = weak.lock()) controller->refreshRecents();
    }));
    product->keep.push_back(listening);
  }
  if (inputs.brandKitHost.kitsChangedElsewhere) {
    // The callback holds a raw pointer to the product's own notifier, so the handle is stored in
    // that same product.
    auto listening =
        std::make_shared<quillon::ListenerHandle>(inputs.brandKitHost.kitsChangedElsewhere->addListener(
            [revision = product->brandKitsRevision.get()] { revision->notifyListeners(); }));
    product->keep.push_back(listening);
  }
  // Runs once the product is completely filled, because the builders copy its callbacks and
  // dereference its members while they are being made.
  render::TovikRegister::defaultRegister().addAllBuilders(productBuilders(*product, inputs));
  // The builders just added hold it, so it lives as long as the register that holds them.
  ProductInterface& made = *product;
  // The reference above is taken before the move empties the unique pointer; the object keeps its
  // address when ownership passes to the shared one. Registering again replaces the kept pointer,
  // so references from an earlier call should not be held across it.
  render::tovikRenderHost().caches.keptForDefaultRegister = std::shared_ptr<ProductInterface>(std::move(product));
  return made;
}

// Null until registerAiUiBuilders has run. The static_cast checks nothing, so this cache slot may
// hold only a ProductInterface.
ProductInterface* productInterface() {
  return static_cast<ProductInterface*>(render::tovikRenderHost().caches.keptForDefaultRegister.get());
}

std::string productUserName(const platform::AccountState& state) {
  if (state.status != platform::AccountStatus::signedIn || !state.email) return "";
  return state.email->substr(0, state.email->find('@'));
}

// The order here is the order in which productBuilders hands the builders to the register. A name
// may stand here without a builder, for instance when a service is missing, and is then skipped.
std::vector<std::string> productElementNames() {
  return {"AiAppShell",
          "AiHome",
          "AiProjects",
          "AiTemplates",
          "AiBrandKits",
          "AiBrandKitDetail",
          "AiSettings",
          "BillingData",
          "ReferralData",
          "NavData",
          "AgentBackendsData",
          "HostPlatformData",
          "KeymapData",
          "CommandPaletteData",
          "BrandKitsData",
          "ChromeData",
          "ProjectVersionsData",
          "StyleRecipesData",
          "EditorSettingsData",
          "ProjectCatalogData",
          "WorkspacesData",
          "BoolField",
          "ColorField",
          "NumberField",
          "BrandKitDraftData",
          "AuthFormData",
          "FontCatalogData",
          "IconFontCatalogData",
          "IconGlyphCatalogData",
          "HostImage",
          "ImageGenerationData",
          "ImageGalleryData",
          "HostSlot",
          "HomeData",
          "SidebarData",
          "TopbarData",
          "TemplatesData",
          "PublicationsData",
          "AiPublications",
          "AiHelp",
          "AiStyleLibrary",
          "AiVersionHistory",
          "AiSpecHandoff",
          "AiOutputTheme"};
}

}  // namespace tovik::product_ui
