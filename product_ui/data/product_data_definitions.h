#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "product_ui/brandkit/brand_kit_summary.h"
#include "product_ui/data/product_data_element.h"

namespace tovik::editor {
class ImageGenerationController;
class KeymapController;
}  // namespace tovik::editor
namespace tovik::editor {
class HomeSessionStore;
struct HomeSessionEntry;
}  // namespace tovik::editor
namespace tovik::platform {
class AuthCubit;
class BillingController;
class ReferralController;
class PublicationsController;
class SavedFiles;
class StorageAccess;
class Transfers;
class WorkspaceController;
struct ProjectListItem;
struct ProjectCatalog;
struct PublicationApp;
}  // namespace tovik::platform
namespace tovik::project {
struct ProjectTemplate;
}

namespace tovik::product_ui {

class AiShellController;
class AuthStateNotifier;
class BrandKitDraft;
class HomeConversationController;
class NotificationsController;

// The project catalogue: local folders merged with the cloud projects of the workspaces.
using ProjectCatalogLoader = std::function<base::Future<std::vector<platform::ProjectListItem>>()>;
// The same with whether the cloud failed to answer, for the Projects screen.
using ProjectCatalogReportLoader = std::function<base::Future<platform::ProjectCatalog>()>;
using BrandKitCatalogLoader = std::function<base::Future<std::vector<BrandKitSummary>>()>;
using TemplateLoader = std::function<base::Future<std::vector<project::ProjectTemplate>>()>;

// "NavData": the shown destinations as rows of route, icon, label, active, badge and action.
ProductDataDefinition navDataDefinition(AiShellController& controller);
// "HostPlatformData": the system's name and its modifier labels.
ProductDataDefinition hostPlatformDataDefinition();
// "KeymapData": the key map's bindings with their capture and reset actions.
ProductDataDefinition keymapDataDefinition(std::function<std::shared_ptr<editor::KeymapController>()> keymap);
// "TopbarData": the account, the other accounts, the model, notifications and theme.
ProductDataDefinition topbarDataDefinition(AiShellController& controller, platform::AuthCubit& auth,
                                           AuthStateNotifier& states, NotificationsController& notifications);
// "SidebarData": the workspaces and what the workspace area offers.
ProductDataDefinition sidebarDataDefinition(platform::WorkspaceController& workspaces,
                                            platform::AuthCubit& auth, AuthStateNotifier& states);
// "BillingData": the subscription, plans, packs, credits, payments and a plan change under way.
ProductDataDefinition billingDataDefinition(platform::BillingController& billing);
// "ReferralData": the referral standing, the partner's balances and lists, the requisites.
ProductDataDefinition referralDataDefinition(platform::ReferralController& referrals);
// What "PublicationsData" reads.
struct PublicationsSources {
  platform::PublicationsController& controller;
  platform::AuthCubit& auth;
  quillon::Listenable& states;
  platform::Transfers& transfers;
  platform::SavedFiles& savedFiles;
};
// "PublicationsData": the publications passing the "filter" and "kind" texts with their apps,
// each app joined with its running download and saved file; counts beside them.
ProductDataDefinition publicationsDataDefinition(PublicationsSources sources);
std::vector<language::TovikValue> publicationsValues(const PublicationsSources& sources,
                                                     const std::string& filter, const std::string& kind);
// The download of a published app in `Transfers`, and where its saved file is recorded.
std::string publicationTransferId(const platform::PublicationApp& app);
std::string publicationSavedKey(const platform::PublicationApp& app);

// What "HomeData" reads.
struct HomeSources {
  AiShellController& shell;
  HomeConversationController& conversation;
  std::function<std::vector<editor::HomeSessionEntry>()> sessions;
  quillon::Listenable& sessionStore;
  platform::StorageAccess& storageAccess;
  ProjectCatalogLoader catalog;
  std::function<std::string()> userName;
  std::function<std::chrono::system_clock::time_point()> clock;
  // Whether the agent in use can resume home sessions.
  std::function<bool()> resumable;
  // The account, for the agent's state; none counts as nobody signed in.
  platform::AuthCubit* auth = nullptr;
};
// "HomeData": greeting, first name, recent projects with their workspaces, home sessions, the
// open conversation (its "no agent is set up" only while the agent's state says so), folder
// access and the text the prompt box held when the screen was last left.
ProductDataDefinition homeDataDefinition(HomeSources sources);
// Whole calendar days from `then` (as held) to today's local date; none when unknown or at or
// before the epoch, 0 for a time to come.
std::optional<std::int64_t> homeDaysAgo(std::optional<std::chrono::system_clock::time_point> then,
                                        std::chrono::system_clock::time_point now);
// "morning" before 12, "afternoon" before 18, else "evening".
const char* homeGreeting(int hour);

// What "ProjectCatalogData" reads.
struct ProjectCatalogSources {
  ProjectCatalogReportLoader loader;
  platform::WorkspaceController& workspaces;
  // Each notification reloads the catalogue.
  std::vector<quillon::Listenable*> reloads;
  platform::Transfers& transfers;
};
// "ProjectCatalogData": the catalogue's rows (narrowed by "query", in the "sort" order when given)
// with their download progress (a failed download's text on its row), how many projects the whole
// catalogue holds, and whether the cloud failed to answer; the last load wins.
ProductDataDefinition projectCatalogDataDefinition(ProjectCatalogSources sources);

// "TemplatesData": the studio's templates whose first tag is the "category" text (all of them
// when it is empty), their sorted first tags, and how many templates there are in all.
ProductDataDefinition templatesDataDefinition(TemplateLoader loader);
// "ProjectVersionsData" and "StyleRecipesData": no versions or recipes are kept, so empty.
ProductDataDefinition emptyListDataDefinition(const char* name);

// "BrandKitsData": the library's kits, loaded again at each notification of `revision`.
ProductDataDefinition brandKitsDataDefinition(BrandKitCatalogLoader loader, quillon::Listenable* revision);

// "BrandKitDraftData": the draft the provider gives (none while no kit is being edited), with
// the "bk." action of every row.
ProductDataDefinition brandKitDraftDataDefinition(std::function<std::shared_ptr<BrandKitDraft>()> provider);

// "ChromeData": a JSON asset of the interface project by key, none when it is missing.
using ChromeTextLoader = std::function<base::Future<std::optional<std::string>>(const std::string& key)>;
ProductDataDefinition chromeDataDefinition(ChromeTextLoader loader);

// Which agent back ends exist, in routing order, and the active one.
struct AgentBackendChoice {
  std::vector<std::string> ids;
  std::string active;
  // Whether the open document goes to the back end's model for its review.
  bool modelReview = false;
};
using AgentBackendsSource = std::function<AgentBackendChoice()>;
// "AgentBackendsData": the back ends with their switch actions, and the model review's state
// with the action that turns it over, republished at each notification of `revision`.
ProductDataDefinition agentBackendsDataDefinition(AgentBackendsSource source, quillon::Listenable* revision);

// What "EditorSettingsData" reads.
struct EditorSettingsSources {
  platform::AuthCubit& auth;
  // Tells of each new account state.
  quillon::Listenable& states;
  // Whether the stored sign-in is being restored.
  std::function<bool()> restoring;
  // The development interface folder; none when no development content source is installed.
  std::function<std::optional<std::string>()> shellDirectory;
};
// "EditorSettingsData": the account's state and the development interface folder.
ProductDataDefinition editorSettingsDataDefinition(EditorSettingsSources sources);

// "ImageGenerationData": the open image generation dialog's state with its ready-made actions;
// empty values while no dialog is open.
ProductDataDefinition imageGenerationDataDefinition(
    std::function<std::shared_ptr<editor::ImageGenerationController>()> current);

// "ImageGalleryData": no gallery is kept, so always empty.
ProductDataDefinition imageGalleryDataDefinition();

// The operating system's name in lower case ("linux").
std::string hostPlatformName();

}  // namespace tovik::product_ui
