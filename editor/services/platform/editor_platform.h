#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream_subscription.h"

namespace tovik::platform {
class MultiAccountTokenStore;
class PlatformAuthCubit;
class PlatformBillingController;
class PlatformReferralController;
class PendingReferral;
class PlatformPublicationsController;
class BuildsController;
class PlatformBuildsController;
class PlatformWorkspaceController;
class SavedFiles;
class StorageAccess;
class TovikPlatformClient;
class Transfers;
struct AccountState;
}  // namespace tovik::platform

namespace tovik::app {
class TableData;
}

namespace quillon {
class Listenable;
}

namespace tovik::editor {

class EditorPlatformSyncService;

// The editor's platform group: one client, the token store of every account and the sign-in
// holder, with the account controllers following the sign-in state.
// survives-wait(this): the studio's services make it once, on first use, and keep it for the
// studio's whole run.
class EditorPlatform {
 public:
  // The address the studio talks to: TOVIK_PLATFORM_API_URL when set under debug control (a
  // loopback stand-in), else the build's `platformApiUrl`, else the default endpoint.
  static std::string resolvePlatformApiUrl(app::TableData& table);
  static constexpr const char* kDefaultPlatformApiUrl = "https://platform.tovik.example";

  // Creates the group and starts restoring the stored session.
  static std::unique_ptr<EditorPlatform> create(std::string apiUrl);
  ~EditorPlatform();

  platform::PlatformAuthCubit& authCubit() const { return *authCubit_; }
  platform::TovikPlatformClient& client() const { return *client_; }
  platform::PlatformWorkspaceController& workspaces() const { return *workspaces_; }
  platform::PlatformBillingController& billing() const { return *billing_; }
  platform::PlatformReferralController& referrals() const { return *referrals_; }
  platform::PlatformPublicationsController& publications() const { return *publications_; }
  // The process's downloads, saved artifacts and projects-folder access; the saved files are
  // forgotten when the account leaves the signed-in state.
  platform::Transfers& transfers() const { return *transfers_; }
  platform::SavedFiles& savedFiles() const { return *savedFiles_; }
  platform::StorageAccess& storageAccess() const { return *storageAccess_; }
  // The cloud builds of the open project: made once the project state is there.
  void attachProject(std::function<std::optional<std::string>()> projectRoot,
                     quillon::Listenable& rootChanges);
  platform::BuildsController* builds() const;
  // The open project's snapshot sync; none before attachProject.
  EditorPlatformSyncService* syncService() const { return sync_.get(); }
  std::string buildsReport() const;
  // "start:" + a configuration name, or "publish-content"; false for anything else.
  bool runBuildsAction(const std::string& action);
  // A referral code given before sign-in (a link, the sign-in screen), attributed after it.
  platform::PendingReferral& pendingReferral() const { return *pendingReferral_; }
  // A deep link carrying a referral code: remembered (and attributed at once while signed in);
  // false when the link has no code, for the next handler to take.
  bool takeReferralLink(const std::string& link);
  // Loads of the account controllers on sign-in, clears on any other state.
  void addAccountFollower(std::function<void(const platform::AccountState&)> follower);

  // The sign-in state as JSON text, for the debug control server; never a token.
  std::string accountReport() const;
  // The billing state as JSON text, for the debug control server; never a payment page's query.
  std::string billingReport() const;
  // The referral state as JSON text; with `action`, first runs that "referral." action.
  std::string referralReport() const;
  bool runReferralAction(const std::string& action);
  // The publications as JSON text.
  std::string publicationsReport() const;
  // "unpublish:" + a project id, as the publications screen does; false when none is listed.
  bool runPublicationsAction(const std::string& action);
  // Saves the first package of a listed project's publication to `path`, as the publications
  // screen does: its progress runs through `transfers()` and the path is recorded in
  // `savedFiles()`; the outcome as text.
  base::Future<std::string> saveArtifact(std::string projectId, std::string path);
  // Runs a "billing:" action as the billing views would; false when it names no billing verb.
  bool runBillingAction(const std::string& action);

  // At exit: the watches stop, the sign-in stream and the HTTP layer close.
  void close();

  // Opens a payment or card page in the system browser: https only (http only to loopback).
  static bool openPaymentPage(const std::string& url);

 private:
  EditorPlatform() = default;
  void onState_(const platform::AccountState& state);
  base::Future<void> rememberReferralLink_(std::string link);

  std::shared_ptr<platform::MultiAccountTokenStore> tokenStore_;
  std::shared_ptr<platform::TovikPlatformClient> client_;
  std::unique_ptr<platform::PlatformAuthCubit> authCubit_;
  std::unique_ptr<platform::PlatformWorkspaceController> workspaces_;
  std::unique_ptr<platform::PlatformBillingController> billing_;
  std::unique_ptr<platform::PlatformReferralController> referrals_;
  std::unique_ptr<platform::PendingReferral> pendingReferral_;
  std::unique_ptr<platform::PlatformPublicationsController> publications_;
  std::unique_ptr<platform::Transfers> transfers_;
  std::unique_ptr<platform::SavedFiles> savedFiles_;
  std::unique_ptr<platform::StorageAccess> storageAccess_;
  std::shared_ptr<EditorPlatformSyncService> sync_;
  std::unique_ptr<platform::PlatformBuildsController> builds_;
  bool signedIn_ = false;
  int attributionsFinished_ = 0;
  int pagesOpened_ = 0;
  bool closed_ = false;
  std::vector<std::function<void(const platform::AccountState&)>> followers_;
  base::StreamSubscription states_;
  int restoresFinished_ = 0;
};

}  // namespace tovik::editor
