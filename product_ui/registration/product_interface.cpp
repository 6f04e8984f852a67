#include "product_ui/registration/product_interface.h"

#include "editor/core/project/home_session_store.h"
#include "editor/plugin/widgets/editor_shell/product_shell_action_hook.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/data/auth_form_data.h"
#include "product_ui/data/command_palette_data.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/workspaces_data.h"
#include "product_ui/screens/ai_app_shell_builder.h"
#include "product_ui/screens/brand_kit_screen_builders.h"
#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "product_ui/screens/templates_screen.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/product_shell_services.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/src/auth/auth_form_controller.h"
#include "render/register/tovik_register.h"

namespace tovik::product_ui {
namespace {

std::unique_ptr<ProductInterface>& registered() {
  static std::unique_ptr<ProductInterface> made;
  return made;
}

// The part before the at sign of the signed-in account's address.
std::string signedInUserName(platform::PlatformAuthCubit* auth) {
  if (!auth || auth->state().status != platform::AccountStatus::signedIn || !auth->state().email) return "";
  const std::string& email = *auth->state().email;
  return email.substr(0, email.find('@'));
}

template <class Add>
void contentBuilders(ProductInterface& product, ProductInterfaceInputs& inputs, Add& data) {
  data(emptyListDataDefinition("ProjectVersionsData"));
  data(emptyListDataDefinition("StyleRecipesData"));
  if (inputs.transfers && inputs.workspaces)
    data(projectCatalogDataDefinition(
        {inputs.projectCatalog, *inputs.workspaces, {inputs.recentsChanged}, *inputs.transfers}));
  if (inputs.storageAccess && inputs.homeSessions) {
    editor::HomeSessionStore* store = inputs.homeSessions;
    data(homeDataDefinition({*product.controller, *product.homeConversation,
                             [store] { return store->entries(); }, *store, *inputs.storageAccess,
                             inputs.projectCatalog,
                             [auth = inputs.authCubit] { return signedInUserName(auth); }, nullptr,
                             inputs.canResumeHomeSessions}));
  }
  data(templatesDataDefinition(inputs.loadTemplates));
  data(brandKitsDataDefinition(inputs.brandKitCatalog, product.brandKitsRevision.get()));
  data(brandKitDraftDataDefinition([] { return BrandKitEditing::draft; }));
  data(fontCatalogDataDefinition(inputs.fontCatalog));
  data(iconFontCatalogDataDefinition(inputs.fontCatalog));
  data(iconGlyphCatalogDataDefinition(inputs.fontCatalog));
  if (inputs.publications && inputs.authCubit && product.authStates && inputs.transfers && inputs.savedFiles)
    data(publicationsDataDefinition({*inputs.publications, *inputs.authCubit, *product.authStates,
                                     *inputs.transfers, *inputs.savedFiles}));
}

// The screens that work with the studio's services, made with them.
ProductScreenBuilder::ScreenFactory serviceScreen(const std::string& element,
                                                  const ProductInterfaceInputs& inputs) {
  if (element == "AiTemplates") {
    TemplatesScreenInputs templates{inputs.loadTemplates, inputs.useTemplate, inputs.loadChromeMarkup};
    return [templates] { return templatesScreen(templates); };
  }
  if (element == "AiPublications" && inputs.publications && inputs.transfers && inputs.savedFiles) {
    PublicationsScreenInputs publications{
        inputs.publications, inputs.openUrl,    inputs.chooseSaveLocation, inputs.revealInFileManager,
        inputs.transfers,    inputs.savedFiles, inputs.loadChromeMarkup};
    return [publications] { return publicationsScreen(publications); };
  }
  return nullptr;
}

std::vector<render::TovikElementBuilderPtr> productBuilders(ProductInterface& product,
                                                            ProductInterfaceInputs& inputs) {
  std::vector<render::TovikElementBuilderPtr> builders;
  builders.push_back(std::make_shared<AiAppShellBuilder>(product.services));
  const AccountDispatchers account{inputs.billing, inputs.workspaces, inputs.referralCabinet,
                                   inputs.authCubit};
  for (const ProductScreen& screen : productScreens()) {
    if (screen.element == "AiBrandKits") {
      builders.push_back(std::make_shared<BrandKitsScreenBuilder>(
          brandKitsScreenInputs(inputs.brandKitHost, inputs.brandKitCatalog, product.brandKitsRevision.get(),
                                inputs.loadChromeMarkup)));
      continue;
    }
    if (screen.element == "AiBrandKitDetail") {
      builders.push_back(std::make_shared<BrandKitEditScreenBuilder>(
          brandKitEditInputs(inputs.brandKitHost, product.brandKitsRevision.get(), inputs.loadChromeMarkup)));
      continue;
    }
    builders.push_back(std::make_shared<ProductScreenBuilder>(
        screen.element, screen.document, inputs.loadChromeMarkup, screen.native,
        screen.element == "AiSettings" ? std::optional<AccountDispatchers>(account) : std::nullopt,
        serviceScreen(screen.element, inputs)));
  }
  auto data = [&builders](ProductDataDefinition definition) {
    builders.push_back(std::make_shared<ProductDataBuilder>(definition));
  };
  if (inputs.billing) data(billingDataDefinition(*inputs.billing));
  if (inputs.referralCabinet) data(referralDataDefinition(*inputs.referralCabinet));
  data(navDataDefinition(*product.controller));
  data(hostPlatformDataDefinition());
  std::weak_ptr<AiShellController> controller = product.controller;
  data(keymapDataDefinition([controller]() -> std::shared_ptr<editor::KeymapController> {
    const std::shared_ptr<AiShellController> shell = controller.lock();
    return shell ? shell->keymapShared() : nullptr;
  }));
  builders.push_back(std::make_shared<CommandPaletteDataBuilder>());
  if (inputs.workspaces) builders.push_back(std::make_shared<WorkspacesDataBuilder>(*inputs.workspaces));
  builders.push_back(std::make_shared<AuthFormDataBuilder>([] { return activeAuthForm(); }));
  if (inputs.authCubit && product.authStates) {
    if (inputs.workspaces)
      data(sidebarDataDefinition(*inputs.workspaces, *inputs.authCubit, *product.authStates));
    data(topbarDataDefinition(*product.controller, *inputs.authCubit, *product.authStates,
                              *product.notifications));
  }
  data(imageGalleryDataDefinition());
  contentBuilders(product, inputs, data);
  return builders;
}

}  // namespace

ProductInterface& registerAiUiBuilders(ProductInterfaceInputs inputs) {
  auto product = std::make_unique<ProductInterface>();
  product->controller = std::make_shared<AiShellController>(
      inputs.keymap, inputs.knownProjects, inputs.recentProjects, inputs.storage, inputs.systemIsDark);
  product->notifications = std::make_shared<NotificationsController>();
  product->homeConversation = std::make_shared<HomeConversationController>();
  if (inputs.authCubit) product->authStates = std::make_unique<AuthStateNotifier>(*inputs.authCubit);

  auto services = std::make_shared<ProductShellServices>();
  services->controller = product->controller;
  services->notifications = product->notifications;
  services->homeConversation = product->homeConversation;
  services->auth = inputs.authCubit;
  services->workspaces = inputs.workspaces;
  services->markupLoader = inputs.loadChromeMarkup;
  services->loadBrandKit = inputs.loadBrandKit;
  std::weak_ptr<AiShellController> weak = product->controller;
  services->openProject = [open = inputs.onOpenProject, weak](const std::string& path) {
    if (open) open(path);
    if (auto controller = weak.lock()) controller->notifyListeners();
  };
  services->openFromDisk = inputs.onOpenProjectFromDisk;
  services->systemAppearance = inputs.systemAppearance;
  product->services = services;

  // The studio's top bar offers its leftover actions here; the palette is the product window's.
  ShellActionTargets targets{
      product->controller.get(), inputs.authCubit, product->notifications.get(), [] {}, nullptr,
      inputs.loadBrandKit};
  editor::ProductShellActionHook::handle = [targets](quillon::BuildContext&, const std::string& action) {
    return handleShellAction(action, targets);
  };
  if (inputs.recentsChanged) {
    auto listening = std::make_shared<quillon::ListenerHandle>(inputs.recentsChanged->addListener([weak] {
      if (auto controller = weak.lock()) controller->refreshRecents();
    }));
    product->keep.push_back(listening);
  }
  render::TovikRegister::defaultRegister().addAllBuilders(productBuilders(*product, inputs));
  registered() = std::move(product);
  return *registered();
}

ProductInterface* productInterface() { return registered().get(); }

std::vector<std::string> productElementNames() {
  std::vector<std::string> names = {"AiAppShell"};
  for (const ProductScreen& screen : productScreens()) names.push_back(screen.element);
  for (const char* name :
       {"BillingData",          "ReferralData",       "NavData",          "HostPlatformData",
        "KeymapData",           "CommandPaletteData", "WorkspacesData",   "AuthFormData",
        "SidebarData",          "TopbarData",         "ImageGalleryData", "ProjectVersionsData",
        "StyleRecipesData",     "ProjectCatalogData", "HomeData",         "TemplatesData",
        "BrandKitsData",        "BrandKitDraftData",  "FontCatalogData",  "IconFontCatalogData",
        "IconGlyphCatalogData", "PublicationsData"})
    names.push_back(name);
  return names;
}

}  // namespace tovik::product_ui
