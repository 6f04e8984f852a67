/*
 * Wires the editor's account side together and keeps it in step with the sign-in state. create
 * builds the shared client, token store and storage, hangs the controllers on them, then
 * subscribes onState_ and restores the session. Account states then pass through onState_, which
 * loads the controllers when signed in, clears them otherwise, and tells the followers last.
 * Builds join later, through attachProject. The report and run methods let text commands read and
 * drive the same controllers, and close ends the flow by cancelling the subscription first.
 */
#include "editor/services/platform/editor_platform.h"

#include <cstdio>
#include <cstdlib>

#include "app/build_settings/table_data.h"
#include "base/async/exception_text.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "editor/core/debug/debug_overrides.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/editor_referral_code_store.h"
#include "editor/services/editor_referral_code_store.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/late_bound_storage.h"
#include "platform/client/api/multi_account_token_store.h"
#include "platform/client/api/pending_referral.h"
#include "platform/client/api/pending_referral.h"
#include "platform/client/api/token_protection.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/billing_actions.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "platform/client/controllers/platform_builds_controller.h"
#include "platform/client/controllers/platform_publications_controller.h"
#include "platform/client/controllers/platform_referral_controller.h"
#include "platform/client/controllers/platform_workspace_controller.h"
#include "platform/client/controllers/referral_actions.h"
#include "render/components/navigator/tovik_link_launcher.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {

// Null until attachProject has run, so callers have to check it.
platform::BuildsController* EditorPlatform::builds() const { return builds_.get(); }
namespace {

// Builds a separate client on each call: create takes two and attachProject one.
std::shared_ptr<base::CurlHttpClient> platformHttpClient() {
  base::CurlHttpClient::Options options;
  options.caFile = platformCaFile();
  return std::make_shared<base::CurlHttpClient>(std::move(options));
}

}  // namespace

std::string EditorPlatform::resolvePlatformApiUrl(app::TableData& table) {
  if (const std::optional<std::string> overridden = debugOverride("TOVIK_PLATFORM_API_URL")) return *overridden;
  try {
    // An absent value, an empty one and a lookup that throws end the same way: control falls
    // through to the default address, so a bad table entry cannot stop the group from being made.
    const std::optional<std::string> value = table.getValue<std::string>(app::TableKeys::platformApiUrl);
    if (value && !value->empty()) return *value;
  } catch (...) {
  }
  return kDefaultPlatformApiUrl;
}

std::unique_ptr<EditorPlatform> EditorPlatform::create(std::string apiUrl) {
  std::unique_ptr<EditorPlatform> group(new EditorPlatform());
  // The callbacks below capture this raw pointer because the local unique_ptr is moved out on
  // return, while the object keeps its address. They read members such as authCubit_ when called,
  // so the client can be given its reauth callback before the cubit exists, as long as nothing
  // calls it until then.
  EditorPlatform* self = group.get();
  // This one storage serves the token store, the workspaces and the referral code store. The
  // lambda defers the lookup of the render host's services until it is run.
  auto storage = std::make_shared<platform::LateBoundStorage>(
      [] { return render::tovikRenderHost().services.defaultStorage; });
  auto protection = std::make_shared<platform::TokenProtection>(
      [] { return render::tovikRenderHost().services.defaultCredentialStore; });
  group->tokenStore_ = std::make_shared<platform::MultiAccountTokenStore>(storage, protection);
  group->client_ = std::make_shared<platform::TovikPlatformClient>(
      platform::PlatformConfig{std::move(apiUrl)}, [self] { self->authCubit_->markNeedsReauth(); },
      group->tokenStore_, platformHttpClient());
  group->authCubit_ = std::make_unique<platform::PlatformAuthCubit>(group->client_, group->tokenStore_);
  group->workspaces_ = std::make_unique<platform::PlatformWorkspaceController>(
      group->client_, storage, [self] { return self->authCubit_->state().email; });
  group->referrals_ = std::make_unique<platform::PlatformReferralController>(group->client_);
  // Packages download with a client of their own: it carries no token.
  group->publications_ =
      std::make_unique<platform::PlatformPublicationsController>(group->client_, platformHttpClient());
  group->transfers_ = std::make_unique<platform::Transfers>();
  group->savedFiles_ = std::make_unique<platform::SavedFiles>();
  group->storageAccess_ = std::make_unique<platform::StorageAccess>();
  group->pendingReferral_ = std::make_unique<platform::PendingReferral>(
      group->client_->referrals(), std::make_shared<EditorReferralCodeStore>(storage));
  // Until the referral data has loaded, billing is told of a balance of 0 kopecks and no discount.
  // The lambdas ask the referral controller on each call, so a later load or clear shows through
  // without rebuilding billing.
  group->billing_ = std::make_unique<platform::PlatformBillingController>(
      group->client_,
      [self](std::string url) {
        if (openPaymentPage(url)) ++self->pagesOpened_;
      },
      [self] {
        const auto& cabinet = self->referrals_->cabinet();
        return cabinet ? cabinet->availableKopecks : std::int64_t{0};
      },
      [self] {
        const auto& standing = self->referrals_->standing();
        return standing && standing->discountAvailable;
      });
  // The catalogue shows while signed out, so it loads before the session restores.
  (void)group->billing_->loadPlans();
  // Listening comes before restoring, so that the state the restore produces reaches onState_ and
  // loads the controllers.
  group->states_ = group->authCubit_->states().listen(
      [self](const platform::AccountState& state) { self->onState_(state); });
  (void)group->authCubit_->restoreSession().then([self] { ++self->restoresFinished_; });
  return group;
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions. Members go in reverse order of declaration, so
// builds_ goes before sync_.
EditorPlatform::~EditorPlatform() = default;

void EditorPlatform::close() {
  if (closed_) return;
  closed_ = true;
  // Cancelled first, so that a state change during the shutdown no longer reaches onState_ and
  // starts loads on disposed controllers.
  states_.cancel();
  billing_->dispose();
  publications_->dispose();
  if (builds_) builds_->dispose();
  authCubit_->close();
}

// requireSecureUrl refuses by throwing, which becomes false here, so the billing callback counts
// only pages that the launcher reports as opened.
bool EditorPlatform::openPaymentPage(const std::string& url) {
  try {
    platform::requireSecureUrl(url);
  } catch (const std::exception&) {
    std::fprintf(stderr, "tovik: a payment page that is not https was not opened\n");
    return false;
  }
  return render::TovikLinkLauncher::open(url);
}

bool EditorPlatform::runBillingAction(const std::string& action) {
  return platform::handleBillingAction(*billing_, action);
}

bool EditorPlatform::runReferralAction(const std::string& action) {
  return platform::handleReferralAction(*referrals_, action);
}

// A null standing or cabinet means "not loaded", which keeps it apart from real zeros. payouts is
// a count, not the list, and billingDiscount is asked of billing rather than copied from standing.
std::string EditorPlatform::referralReport() const {
  base::Json report = base::Json::object();
  const auto& standing = referrals_->standing();
  report["standing"] = standing ? base::Json{{"code", standing->code},
                                             {"isPartner", standing->isPartner},
                                             {"discountAvailable", standing->discountAvailable},
                                             {"invitedCount", standing->invitedCount}}
                                : base::Json(nullptr);
  const auto& cabinet = referrals_->cabinet();
  report["cabinet"] = cabinet ? base::Json{{"availableKopecks", cabinet->availableKopecks},
                                           {"pendingKopecks", cabinet->pendingKopecks},
                                           {"payouts", cabinet->payouts.size()}}
                              : base::Json(nullptr);
  report["requisitesState"] = platform::referralRequisitesStateName(referrals_->requisitesState());
  report["loading"] = referrals_->loading();
  const auto optionalText = [](const std::optional<std::string>& text) {
    return text ? base::Json(*text) : base::Json(nullptr);
  };
  report["error"] = optionalText(referrals_->error());
  report["actionError"] = optionalText(referrals_->actionError());
  report["shortfallKopecks"] =
      referrals_->shortfallKopecks() ? base::Json(*referrals_->shortfallKopecks()) : base::Json(nullptr);
  report["attributionsFinished"] = attributionsFinished_;
  report["billingDiscount"] = billing_->referralDiscountAvailable();
  return base::writeCompactJson(report);
}

// Only the first call has an effect; a later one returns at once and drops its arguments. sync_ is
// made first because builds_ takes it.
void EditorPlatform::attachProject(std::function<std::optional<std::string>()> projectRoot,
                                   quillon::Listenable& rootChanges) {
  if (builds_) return;
  sync_ = std::make_shared<EditorPlatformSyncService>(std::move(projectRoot), LocalEditorFileSystem::shared(),
                                                      client_, &rootChanges);
  builds_ = std::make_unique<platform::PlatformBuildsController>(client_, sync_, rootChanges,
                                                                 platformHttpClient());
  // A sign-in that came before this call found builds_ null in onState_ and loaded no builds, so
  // the load is made up for here. If signed out, the next sign-in does it.
  if (signedIn_) (void)builds_->load();
}

std::string EditorPlatform::buildsReport() const {
  base::Json report = base::Json::object();
  if (!builds_) return "{}";
  base::Json listed = base::Json::array();
  for (const platform::ProjectBuild& each : builds_->builds())
    listed.push_back({{"taskId", each.taskId},
                      {"status", platform::projectBuildStatusName(each.status)},
                      {"configurationName", each.configurationName},
                      {"target", each.target},
                      {"revisionId", each.revisionId ? base::Json(*each.revisionId) : base::Json(nullptr)}});
  report["builds"] = listed;
  report["loading"] = builds_->loading();
  report["busy"] = builds_->busy();
  report["historyUnavailable"] = builds_->historyUnavailable();
  report["access"] = platform::buildsAccessName(builds_->access());
  const std::optional<std::string> error = builds_->errorText();
  report["error"] = error ? base::Json(*error) : base::Json(nullptr);
  report["watching"] = builds_->watching();
  report["canPublishContent"] = builds_->canPublishContent();
  return base::writeCompactJson(report);
}

// True means the action was recognised and handed to the controller, not that it succeeded: the
// future is dropped, and the outcome has to be read from buildsReport.
bool EditorPlatform::runBuildsAction(const std::string& action) {
  if (!builds_) return false;
  if (action == "publish-content") {
    (void)builds_->publishContent();
    return true;
  }
  const std::string head = "start:";
  // rfind with position 0 matches only at the start of the text. "start:release" starts "release",
  // while a bare "start:" is as long as the prefix and is refused, so no empty configuration name
  // is passed on.
  if (action.rfind(head, 0) != 0 || action.size() == head.size()) return false;
  (void)builds_->start(action.substr(head.size()));
  return true;
}

std::string EditorPlatform::publicationsReport() const {
  base::Json listed = base::Json::array();
  for (const platform::Publication& each : publications_->publications()) {
    base::Json apps = base::Json::array();
    for (const platform::PublicationApp& app : each.apps)
      apps.push_back(publications_->artifactFileNameFor(app));
    listed.push_back({{"projectId", each.projectId},
                      {"state", platform::publicationStateName(each.state)},
                      {"url", each.url ? base::Json(*each.url) : base::Json(nullptr)},
                      {"hasWebsite", each.hasWebsite},
                      {"apps", apps}});
  }
  base::Json report = base::Json::object();
  report["publications"] = listed;
  report["loading"] = publications_->loading();
  const std::optional<std::string> error = publications_->errorText();
  report["error"] = error ? base::Json(*error) : base::Json(nullptr);
  report["takedownWatched"] = publications_->takedownScheduled();
  return base::writeCompactJson(report);
}

bool EditorPlatform::runPublicationsAction(const std::string& action) {
  const std::string head = "unpublish:";
  if (action.rfind(head, 0) != 0) return false;
  const std::string projectId = action.substr(head.size());
  // unpublish takes the whole publication, so the id is looked up in the loaded list. Returning
  // straight after the call keeps the loop from going on over a list that the call may have
  // changed.
  for (const platform::Publication& each : publications_->publications()) {
    if (each.projectId != projectId) continue;
    (void)publications_->unpublish(each);
    return true;
  }
  return false;
}

base::Future<std::string> EditorPlatform::saveArtifact(std::string projectId, std::string path) {
  // A copy, not a pointer into the list: a reload or sign-out may replace the publications while
  // the download is awaited, and the app is needed again for the final file name.
  std::optional<platform::PublicationApp> app;
  for (const platform::Publication& each : publications_->publications())
    if (each.projectId == projectId && !each.apps.empty()) app = each.apps.front();
  if (!app) co_return "no package of " + projectId;
  // For project "p1", target "web" and revision 7, the transfer key is "publication:p1:web" and
  // the saved key "p1:web:rev7". Saved files are thus told apart by revision, while two revisions
  // of one package share a progress entry. Without a revision the saved key ends in "rev?".
  const std::string id = app->projectId + ":" + app->target;
  const std::string transfer = "publication:" + id;
  const std::string savedKey =
      id + ":rev" + (app->revision ? std::to_string(*app->revision) : std::string("?"));
  transfers_->start(transfer);
  base::Future<bool> saved = publications_->saveArtifactTo(
      *app, path, [this, transfer](std::int64_t written, std::optional<std::int64_t> total) {
        transfers_->update(transfer, written, total);
      });
  bool done = false;
  try {
    done = co_await saved;
  } catch (...) {
    // A download that ends in an error shows as failed rather than running for ever.
    transfers_->failed(transfer);
    throw;
  }
  // A plain false counts as failed too. The path is recorded only after success, so this method
  // adds no saved-file entry for an unfinished download.
  if (!done) {
    transfers_->failed(transfer);
    co_return "not saved";
  }
  transfers_->done(transfer);
  savedFiles_->record(savedKey, path);
  co_return "saved " + publications_->artifactFileNameFor(*app);
}

std::string EditorPlatform::billingReport() const {
  base::Json report = platform::billingStateJson(*billing_);
  report["pagesOpened"] = pagesOpened_;
  return base::writeCompactJson(report);
}

// The follower hears later states only, not the current one, and cannot be removed, so what it
// captures has to outlive the state stream. It must not add another follower while being called,
// since that may reallocate the vector onState_ is looping over.
void EditorPlatform::addAccountFollower(std::function<void(const platform::AccountState&)> follower) {
  followers_.push_back(std::move(follower));
}

bool EditorPlatform::takeReferralLink(const std::string& link) {
  if (!platform::referralCodeFrom(link)) return false;
  (void)rememberReferralLink_(link);
  return true;
}

base::Future<void> EditorPlatform::rememberReferralLink_(std::string link) {
  // Storing is awaited first, so that attributeIfPending has the code to work with. signedIn_ and
  // closed_ are read after that wait because either may have changed during it.
  base::Future<void> remembered = pendingReferral_->remember(std::move(link), platform::ReferralSource::link);
  co_await remembered;
  // A link that comes while signed in would otherwise wait for the next sign-in.
  if (!signedIn_ || closed_) co_return;
  base::Future<void> attributed = pendingReferral_->attributeIfPending();
  co_await attributed;
  ++attributionsFinished_;
}

// A repeated signedIn state loads everything again, and any other status, not just a sign-out,
// clears the account data. signedIn_ is kept as a member because attachProject and
// rememberReferralLink_ need it between states.
void EditorPlatform::onState_(const platform::AccountState& state) {
  // Loads are not awaited: each controller drops or overwrites what a later state supersedes.
  signedIn_ = state.status == platform::AccountStatus::signedIn;
  if (builds_) {
    if (signedIn_)
      (void)builds_->load();
    else
      builds_->clear();
  }
  if (state.status == platform::AccountStatus::signedIn) {
    (void)pendingReferral_->attributeIfPending().then([this] { ++attributionsFinished_; });
    (void)workspaces_->load();
    (void)billing_->load();
    (void)referrals_->load();
    (void)publications_->load();
  } else {
    workspaces_->clear();
    billing_->clear();
    referrals_->clear();
    publications_->clear();
    savedFiles_->clear();
  }
  // Followers come last, so they find the controllers cleared or their loads begun, though loaded
  // data may not be there yet.
  for (const auto& follower : followers_) follower(state);
}

// Missing values are written as null, so the keys stay the same in each state. restoresFinished is
// 0 until the one restore begun in create completes, then 1, which tells "signed out" from "not
// restored yet".
std::string EditorPlatform::accountReport() const {
  const platform::AccountState& state = authCubit_->state();
  base::Json report = base::Json::object();
  report["status"] = platform::accountStatusName(state.status);
  report["email"] = state.email ? base::Json(*state.email) : base::Json(nullptr);
  report["userId"] = state.userId ? base::Json(*state.userId) : base::Json(nullptr);
  report["platformStatus"] = state.platformStatus ? base::Json(*state.platformStatus) : base::Json(nullptr);
  report["offline"] = state.offline;
  report["error"] = state.error ? base::Json(platform::accountErrorName(*state.error)) : base::Json(nullptr);
  report["accounts"] = authCubit_->accounts();
  report["restoring"] = authCubit_->restoring();
  report["restoresFinished"] = restoresFinished_;
  report["remembered"] = authCubit_->remembersSignIn();
  report["apiUrl"] = client_->authedHttp().config().apiBaseUrl;
  base::Json workspaces = base::Json::array();
  for (const platform::Workspace& each : workspaces_->workspaces()) workspaces.push_back(each.name);
  report["workspaces"] = workspaces;
  const auto current = workspaces_->current();
  report["currentWorkspace"] = current ? base::Json(current->name) : base::Json(nullptr);
  return base::writeCompactJson(report);
}

}  // namespace tovik::editor
