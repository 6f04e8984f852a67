#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/plugin/recent_project_info.h"
#include "product_ui/brandkit/brand_kit_summary.h"
#include "product_ui/data/font_catalog_definitions.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/project_versions.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/screens/brand_kit_host_operations.h"
#include "product_ui/screens/publications_screen.h"
#include "product_ui/screens/shown_context.h"
#include "product_ui/widgets/host_slot_element.h"
#include "project/brandkit/brand_kit.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {

class Element;
class Listenable;
}  // namespace quillon
namespace tovik::render {
class TovikStorageInterface;
}
namespace tovik::editor {
class HomeSessionStore;
struct ImageGenerationPresenter;
class KeymapController;
}  // namespace tovik::editor
namespace tovik::platform {
class BillingController;
class PlatformAuthCubit;
class ReferralController;
class PublicationsController;
class SavedFiles;
class StorageAccess;
class Transfers;
class WorkspaceController;
struct AccountState;
struct ProjectListItem;
}  // namespace tovik::platform
namespace tovik::project {
struct ProjectTemplate;
}

namespace tovik::product_ui {

class AiShellController;
class AuthStateNotifier;
class HomeConversationController;
class NotificationsController;
struct ProductShellServices;

// What the studio hands the product interface.
struct ProductInterfaceInputs {
  platform::PlatformAuthCubit* authCubit = nullptr;
  platform::WorkspaceController* workspaces = nullptr;
  platform::BillingController* billing = nullptr;
  platform::ReferralController* referralCabinet = nullptr;
  std::shared_ptr<editor::KeymapController> keymap;
  std::function<std::vector<editor::RecentProjectInfo>()> knownProjects;
  std::function<std::vector<editor::RecentProjectInfo>()> recentProjects;
  // Without one the theme choice lasts as long as the process.
  std::shared_ptr<render::TovikStorageInterface> storage;
  MarkupLoader loadChromeMarkup;
  // The editor's seam for agents' picture requests, which the shell fills while it is mounted.
  std::shared_ptr<editor::ImageGenerationPresenter> imagePresenter;
  std::function<void(const std::string& path)> onOpenProject;
  std::function<void(ShownContext asker)> onOpenProjectFromDisk;
  // The home screen's launches: a new home generation (its session id, none when refused) and the
  // folder new projects go to.
  std::function<std::optional<std::string>(const std::string& prompt)> startHomeGeneration;
  std::function<void()> chooseProjectsFolder;
  // Takes a project off the recent projects.
  std::function<void(const std::string& path)> onRemoveProject;
  // Notifies when the recent projects change.
  quillon::Listenable* recentsChanged = nullptr;
  // Notifies when the projects' names may have changed (the project index read again).
  quillon::Listenable* recentNamesChanged = nullptr;
  // The system's appearance now, and what tells of its changes (light and no changes when absent).
  std::function<bool()> systemIsDark;
  quillon::Listenable* systemAppearance = nullptr;
  platform::PublicationsController* publications = nullptr;
  // The process's registries, made once by the studio.
  platform::Transfers* transfers = nullptr;
  platform::SavedFiles* savedFiles = nullptr;
  platform::StorageAccess* storageAccess = nullptr;
  editor::HomeSessionStore* homeSessions = nullptr;
  // Whether the agent in use can resume a home session.
  std::function<bool()> canResumeHomeSessions;
  // Reopens a home session with the agent; what to show for one without a project (see the plug-in's).
  std::function<std::optional<std::string>(const std::string& id)> resumeHomeSession;
  // Local folders merged with the workspaces' cloud projects; absent without storage.
  std::function<base::Future<std::vector<platform::ProjectListItem>>()> projectCatalog;
  // The same with whether the cloud failed to answer; the Projects screen's data reads it when given.
  std::function<base::Future<platform::ProjectCatalog>()> projectCatalogReport;
  // Brings a cloud-only project of the catalogue to disk in the background, then opens it.
  std::function<void(const platform::ProjectListItem&)> downloadCloudProject;
  // The open project's saved versions (the version history screen's timeline); none without.
  ProjectVersionSource projectVersions;
  std::function<base::Future<std::vector<project::ProjectTemplate>>()> loadTemplates;
  std::function<base::Future<std::vector<BrandKitSummary>>()> brandKitCatalog;
  // Creates a project titled with the name from the template of the id, then opens it in the studio.
  std::function<void(const std::string& id, const std::string& name)> useTemplate;
  // Opens a web address in the system browser.
  std::function<void(const std::string& address)> openUrl;
  ContextSaveLocationChooser chooseSaveLocation;
  // Shows the file selected in the file manager; false when it is gone or nothing started.
  std::function<base::Future<bool>(const std::string& path)> revealInFileManager;
  // The library's kit of a uid, for editing ("open-kit:").
  std::function<base::Future<std::optional<project::BrandKit>>(const std::string& uid)> loadBrandKit;
  // The library's operations behind the brand kits screen and the kit editor.
  BrandKitHostOperations brandKitHost;
  // A file of the interface project by key, as bytes (the logo).
  std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(const std::string& key)>
      loadChromeBytes;
  // A text asset of the interface project by key ("ChromeData").
  std::function<base::Future<std::optional<std::string>>(const std::string& key)> loadChromeAsset;
  // The agent back ends and the active one; switching answers whether the back end changed.
  std::function<AgentBackendChoice()> agentBackends;
  std::function<bool(const std::string& id)> selectAgentBackend;
  // Stores whether the open document goes to the back end's model for its review.
  std::function<void(bool on)> setModelReview;
  // The development interface folder; none when no development content source is installed.
  std::function<std::optional<std::string>()> shellDirectory;
  // Picture bytes the studio holds under a key ("HostImage").
  std::function<std::shared_ptr<const std::vector<std::uint8_t>>(const std::string& key)> imageBytes;
  // The home conversation's chat and composer, shown in the "home-chat" and "home-composer" slots.
  std::function<quillon::ViewRef(quillon::BuildContext&)> homeChat;
  std::function<quillon::ViewRef(quillon::BuildContext&)> homeComposer;
  // The home chat's composer under the home screen; none (or a null view): the screen alone.
  std::function<quillon::ViewRef()> homeIsland;
  // The agent set-up dialog over a view of the window.
  std::function<void(const quillon::Element& context)> openAgentSetup;
  // The font and icon font library behind the kit editor's pickers.
  FontCatalogCallbacks fontCatalog;
};

// What the registration made; it lives as long as the process.
struct ProductInterface {
  std::shared_ptr<AiShellController> controller;
  std::shared_ptr<NotificationsController> notifications;
  std::shared_ptr<HomeConversationController> homeConversation;
  std::shared_ptr<ProductShellServices> services;
  std::unique_ptr<AuthStateNotifier> authStates;
  // Notified after a brand kit is created, saved or deleted: the kit lists load again.
  std::unique_ptr<quillon::ChangeNotifier> brandKitsRevision = std::make_unique<quillon::ChangeNotifier>();
  // Notified after every choice of an agent back end, the same one included.
  std::unique_ptr<quillon::ChangeNotifier> agentBackendRevision = std::make_unique<quillon::ChangeNotifier>();
  // One more after every removal of a recent project: the catalogues load again.
  std::unique_ptr<quillon::ValueNotifier<int>> projectListRevision =
      std::make_unique<quillon::ValueNotifier<int>>(0);
  // The screens' project functions: the studio's, then the shell controller's listeners are told.
  // No download without a catalogue.
  std::function<void(const std::string&path)> openProject, removeProject;
  std::function<void(const platform::ProjectListItem& item)> downloadProject;
  // The host slots the documents' "HostSlot" elements show, made afresh at each call.
  HostSlotProvider hostSlots;
  // Where the studio's top bar offers its leftover actions; the palette is the product window's.
  std::function<bool(quillon::BuildContext& context, const std::string& action)> shellAction;
  std::vector<std::shared_ptr<void>> keep;
};

// The signed-in account's name for the home screen: its e-mail up to the first "@" (all of it
// without one); "" when not signed in or without an e-mail.
std::string productUserName(const platform::AccountState& state);

// Adds the product elements to the default register, after the editor's own, and fills the
// product shell's action hook that the studio's top bar consults. Called once per render host,
// which keeps what it makes.
ProductInterface& registerAiUiBuilders(ProductInterfaceInputs inputs);

// The registration made for the render host in scope, or null before it.
ProductInterface* productInterface();

// The element names in registration order.
std::vector<std::string> productElementNames();

}  // namespace tovik::product_ui
