/*
 * Keeps the workspace list, the selection, the invitations and the transfers in step with the
 * platform service. A change goes out through the API client and is awaited by `attempt_` or
 * `guard_`, which turn a `PlatformApiException` into `error_` and `errorCode_`. After success,
 * most changes fetch the affected lists again through `load` or `loadInvitations` instead of
 * editing them in place; `create` appends its result directly. Several methods read `error_` after
 * an awaited step to learn whether it was refused, so the point at which `error_` is reset matters
 * throughout.
 */
#include "platform/client/controllers/platform_workspace_controller.h"

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "platform/client/api/late_bound_storage.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_apis.h"
#include "project/slugs/slug.h"

namespace tovik::platform {
namespace {

// The letter is the first whole code point of the name in upper case, so a multi-byte first
// character is not cut in half: "élan" gives "É". An empty name keeps "?".
Workspace workspaceFrom(const OrganizationView& view) {
  std::string letter = "?";
  if (!view.name.empty()) {
    std::size_t offset = 0;
    std::string first;
    base::appendCodePoint(first, base::decodeCodePoint(view.name, offset));
    letter = base::toUpperCase(first);
  }
  return {view.orgId, view.name, letter, view.slug, view.ownerUserId};
}

}  // namespace

PlatformWorkspaceController::PlatformWorkspaceController(std::shared_ptr<TovikPlatformClient> client,
                                                         std::shared_ptr<LateBoundStorage> storage,
                                                         AccountKey accountKey)
    : client_(std::move(client)), storage_(std::move(storage)), accountKey_(std::move(accountKey)) {}

// The status is tested first and the code refines it, so the same code means different things
// under different statuses. A 409 with "slug_conflict" is `nameTaken`, a 409 with no code is
// `unknown`, and a 400 with any code but "self_transfer" is `nameInvalid`.
WorkspaceError PlatformWorkspaceController::toError(const PlatformApiException& problem) {
  const std::string code = problem.code.value_or("");
  if (problem.status == 409) {
    if (code == "slug_conflict") return WorkspaceError::nameTaken;
    if (code == "billing_owner_protected") return WorkspaceError::billingOwnerProtected;
    if (code == "transfer_not_pending") return WorkspaceError::transferAnswered;
    if (code == "transfer_stale") return WorkspaceError::transferStale;
    if (code == "active_transfer_exists") return WorkspaceError::transferAlreadyOffered;
    return WorkspaceError::unknown;
  }
  if (problem.status == 400)
    return code == "self_transfer" ? WorkspaceError::transferToSelf : WorkspaceError::nameInvalid;
  if (problem.status == 401) return WorkspaceError::signedOut;
  if (problem.status == 403) return WorkspaceError::forbidden;
  if (problem.status == 429) return WorkspaceError::rateLimited;
  return WorkspaceError::unknown;
}

void PlatformWorkspaceController::record_(const PlatformApiException& problem) {
  error_ = toError(problem);
  errorCode_ = problem.code;
}

// Null when there is no account callback, no email or an empty one. Remembering and restoring then
// both do nothing, so a selection made without an account is not stored under a shared key.
std::optional<std::string> PlatformWorkspaceController::selectionKey_() const {
  const std::optional<std::string> email = accountKey_ ? accountKey_() : std::nullopt;
  if (!email || email->empty()) return std::nullopt;
  return "selectedWorkspace:" + *email;
}

base::Future<std::optional<std::string>> PlatformWorkspaceController::remembered_() {
  const std::optional<std::string> key = selectionKey_();
  if (!key) co_return std::nullopt;
  base::Future<language::TovikValue> read = storage_->getValue(*key);
  const language::TovikValue value = co_await read;
  // A stored value of another type, or an empty text, counts as nothing remembered.
  if (!value.isText() || value.asText().empty()) co_return std::nullopt;
  co_return value.asText();
}

void PlatformWorkspaceController::remember_(const std::string& id) {
  const std::optional<std::string> key = selectionKey_();
  // The write is started and not awaited, so selecting a workspace does not wait for storage.
  if (key) (void)storage_->setValue(*key, id);
}

// Listeners are told twice: once when loading starts and once when the list, selection and
// `loading_` have settled. An exception other than a platform refusal is held in `failure` and
// rethrown at the end, so that `loading_` is reset and listeners hear of it first.
base::Future<void> PlatformWorkspaceController::load() {
  loading_ = true;
  error_.reset();
  notifyListeners();
  std::exception_ptr failure;
  try {
    base::Future<std::vector<OrganizationView>> listed = client_->organizations().list();
    const std::vector<OrganizationView> views = co_await listed;
    workspaces_.clear();
    for (const OrganizationView& view : views) workspaces_.push_back(workspaceFrom(view));
    // A selection already in memory wins over the stored one; storage is read when nothing is
    // selected.
    if (!selectedId_) {
      base::Future<std::optional<std::string>> remembered = remembered_();
      selectedId_ = co_await remembered;
    }
    const bool listed_ = std::any_of(workspaces_.begin(), workspaces_.end(),
                                     [this](const Workspace& each) { return each.id == selectedId_; });
    // A selection that is not in the fresh list gives way to the first workspace. With "b"
    // remembered and "a" and "c" listed, "a" is selected; this fallback is not written to storage.
    if (!listed_)
      selectedId_ = workspaces_.empty() ? std::nullopt : std::optional<std::string>(workspaces_[0].id);
  } catch (const PlatformApiException& problem) {
    workspaces_.clear();
    selectedId_.reset();
    record_(problem);
  } catch (...) {
    failure = std::current_exception();
  }
  loading_ = false;
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
}

// Dropping the selection matters for the next account: `load` reads the remembered id when none is
// set. What storage holds is left alone, so the same account can get its selection back.
void PlatformWorkspaceController::clear() {
  workspaces_.clear();
  selectedId_.reset();
  error_.reset();
  notifyListeners();
}

// Falls back to the first workspace when the selected id matches none, so the result is empty just
// when the list is empty. `currentId` follows the same rule and can therefore differ from
// `selectedId`.
std::optional<Workspace> PlatformWorkspaceController::current() const {
  for (const Workspace& each : workspaces_) {
    if (each.id == selectedId_) return each;
  }
  if (!workspaces_.empty()) return workspaces_.front();
  return std::nullopt;
}

std::optional<std::string> PlatformWorkspaceController::currentId() const {
  const std::optional<Workspace> found = current();
  return found ? std::optional<std::string>(found->id) : std::nullopt;
}

// An id that is already selected or is not in the list changes nothing, stores nothing and tells
// no listener.
void PlatformWorkspaceController::select(const std::string& id) {
  if (selectedId_ == id) return;
  if (std::none_of(workspaces_.begin(), workspaces_.end(),
                   [&](const Workspace& each) { return each.id == id; }))
    return;
  selectedId_ = id;
  remember_(id);
  notifyListeners();
}

// The new workspace is appended and selected without a reload. The success path returns inside the
// `try`, so the notification and empty result at the bottom belong to a refusal.
base::Future<std::optional<Workspace>> PlatformWorkspaceController::create(std::string name,
                                                                           std::string slug) {
  try {
    base::Future<OrganizationView> created =
        client_->organizations().create(std::move(name), std::move(slug));
    const Workspace workspace = workspaceFrom(co_await created);
    workspaces_.push_back(workspace);
    selectedId_ = workspace.id;
    remember_(workspace.id);
    error_.reset();
    notifyListeners();
    co_return workspace;
  } catch (const PlatformApiException& problem) {
    record_(problem);
  }
  notifyListeners();
  co_return std::nullopt;
}

// Success leaves `error_` as it was and tells no listener; callers follow with a reload that does
// the telling. Exceptions of other types pass through to the caller.
base::Future<bool> PlatformWorkspaceController::attempt_(base::Future<void> call) {
  bool refused = false;
  try {
    co_await call;
  } catch (const PlatformApiException& problem) {
    record_(problem);
    refused = true;
  }
  if (refused) notifyListeners();
  co_return !refused;
}

base::Future<void> PlatformWorkspaceController::rename(std::string id, std::string name) {
  base::Future<OrganizationView> updated = client_->organizations().update(std::move(id), std::move(name));
  // The continuation drops the returned organization, since `attempt_` takes a future without a
  // value. The reload then brings in the new name and the letter derived from it.
  base::Future<bool> went = attempt_(updated.then([](const OrganizationView&) {}));
  if (!co_await went) co_return;
  base::Future<void> loaded = load();
  co_await loaded;
}

base::Future<void> PlatformWorkspaceController::remove(std::string id) {
  // The id is passed without a move because it is compared with the selection afterwards. If the
  // removed workspace was selected, `load` may read that same id back from storage, find it
  // missing from the list and select the first one.
  base::Future<bool> went = attempt_(client_->organizations().remove(id));
  if (!co_await went) co_return;
  if (selectedId_ == id) selectedId_.reset();
  base::Future<void> loaded = load();
  co_await loaded;
}

std::string PlatformWorkspaceController::slugFor(const std::string& name) const {
  return project::slugifyWorkspace(name);
}

std::optional<WorkspaceSlugIssue> PlatformWorkspaceController::slugIssueFor(const std::string& slug) const {
  const std::optional<project::SlugIssue> issue = project::validateWorkspaceSlug(slug);
  if (!issue) return std::nullopt;
  switch (*issue) {
    case project::SlugIssue::empty:
      return WorkspaceSlugIssue::empty;
    case project::SlugIssue::tooShort:
      return WorkspaceSlugIssue::tooShort;
    case project::SlugIssue::tooLong:
      return WorkspaceSlugIssue::tooLong;
    case project::SlugIssue::badEdges:
      return WorkspaceSlugIssue::badEdges;
    // Reserved slugs are reported as bad characters, as the result type used here is given no
    // separate value for them. The return after the switch answers for a value that no case names.
    case project::SlugIssue::badCharacters:
    case project::SlugIssue::reserved:
      return WorkspaceSlugIssue::badCharacters;
  }
  return WorkspaceSlugIssue::badCharacters;
}

void PlatformWorkspaceController::clearError() {
  if (!error_) return;
  error_.reset();
  notifyListeners();
}

// Unlike `attempt_`, success resets `error_`, so after awaiting this a caller can take a set
// `error_` to mean that this very call was refused. Success is not announced here; the callers do
// that after their own follow-up.
base::Future<void> PlatformWorkspaceController::guard_(base::Future<void> call) {
  try {
    co_await call;
    error_.reset();
    co_return;
  } catch (const PlatformApiException& problem) {
    record_(problem);
  }
  notifyListeners();
}

base::Future<void> PlatformWorkspaceController::mutateMembers_(base::Future<void> call) {
  base::Future<void> guarded = guard_(std::move(call));
  co_await guarded;
  if (error_) co_return;
  // The member list is not stored in the controller, so the raised counter is what shows a
  // listener that a list it fetched earlier is out of date.
  ++membersRevision_;
  notifyListeners();
}

// The call comes as a function so that both error fields are reset before the request is made. The
// reset is needed because `attempt_` keeps an old error on success, and `acceptOwnershipTransfer`
// would then take that old error for a refusal and skip its reload.
base::Future<void> PlatformWorkspaceController::mutateTransfers_(std::function<base::Future<void>()> call) {
  error_.reset();
  errorCode_.reset();
  base::Future<bool> went = attempt_(call());
  if (!co_await went) co_return;
  base::Future<void> reloaded = loadInvitations();
  co_await reloaded;
}

// A refusal here is not recorded in `error_`; the exception reaches whoever awaits the list.
base::Future<std::vector<WorkspaceMember>> PlatformWorkspaceController::members(std::string orgId) {
  base::Future<std::vector<MemberView>> listed = client_->members().list(std::move(orgId));
  const std::vector<MemberView> views = co_await listed;
  std::vector<WorkspaceMember> members;
  for (const MemberView& view : views)
    members.push_back({view.userId, view.email, workspaceRoleFromName(view.role)});
  co_return members;
}

base::Future<void> PlatformWorkspaceController::invite(std::string orgId, std::string email,
                                                       WorkspaceRole role) {
  base::Future<void> invited = client_->members()
                                   .invite(std::move(orgId), std::move(email), workspaceRoleName(role))
                                   .then([](const InvitationView&) {});
  base::Future<void> guarded = guard_(std::move(invited));
  co_await guarded;
  if (error_) co_return;
  base::Future<void> reloaded = loadInvitations();
  co_await reloaded;
}

base::Future<void> PlatformWorkspaceController::changeRole(std::string orgId, std::string userId,
                                                           WorkspaceRole role) {
  return mutateMembers_(client_->members()
                            .changeRole(std::move(orgId), std::move(userId), workspaceRoleName(role))
                            .then([](const MemberView&) {}));
}

base::Future<void> PlatformWorkspaceController::removeMember(std::string orgId, std::string userId) {
  return mutateMembers_(client_->members().remove(std::move(orgId), std::move(userId)));
}

base::Future<void> PlatformWorkspaceController::loadInvitations() {
  // The selection is copied before the first wait, as it may change while the requests run. The
  // sent invitations then belong to the workspace that was selected at the start.
  const std::optional<std::string> org = selectedId_;
  try {
    base::Future<std::vector<MyInvitationView>> received = client_->members().myInvitations();
    const std::vector<MyInvitationView> mine = co_await received;
    base::Future<std::vector<TransferView>> offered = client_->ownershipTransfers().mine();
    const std::vector<TransferView> transfers = co_await offered;
    std::vector<InvitationView> sent;
    if (org) {
      base::Future<std::vector<InvitationView>> listed = client_->members().listInvitations(*org);
      sent = co_await listed;
    }
    // The fields are replaced after all requests have answered, with no wait in between, so
    // listeners do not see new invitations beside old transfers.
    invitations_.clear();
    for (const auto& view : sent)
      invitations_.push_back({view.invitationId, view.email, workspaceRoleFromName(view.role)});
    myInvitations_.clear();
    for (const auto& view : mine) {
      myInvitations_.push_back(
          {view.invitationId, view.orgName, view.orgSlug, workspaceRoleFromName(view.role)});
    }
    myTransfers_.clear();
    for (const auto& view : transfers) {
      myTransfers_.push_back({view.transferId, view.orgName.value_or(""), view.orgSlug.value_or("")});
    }
    invitationsFailed_ = false;
  } catch (const PlatformApiException&) {
    // One refused request empties all three lists and raises the flag. `error_` is left alone, so
    // the error of the change that led to this reload stays visible.
    invitations_.clear();
    myInvitations_.clear();
    myTransfers_.clear();
    invitationsFailed_ = true;
  }
  notifyListeners();
}

base::Future<void> PlatformWorkspaceController::acceptInvitation(std::string id) {
  base::Future<void> guarded = guard_(client_->members().acceptInvitation(std::move(id)));
  co_await guarded;
  if (error_) co_return;
  // Workspaces are loaded before invitations because `loadInvitations` asks for the sent ones of
  // the selected workspace. For a user who had none, `load` is what selects the workspace just
  // joined.
  base::Future<void> loaded = load();
  co_await loaded;
  base::Future<void> reloaded = loadInvitations();
  co_await reloaded;
}

base::Future<void> PlatformWorkspaceController::declineInvitation(std::string id) {
  base::Future<void> guarded = guard_(client_->members().declineInvitation(std::move(id)));
  co_await guarded;
  // The lists are fetched again even after a refusal, which brings them back in line with the
  // service; the recorded error survives this.
  base::Future<void> reloaded = loadInvitations();
  co_await reloaded;
}

base::Future<void> PlatformWorkspaceController::revokeInvitation(std::string id) {
  // The service is asked by workspace and invitation, so without a selection there is nothing to
  // address and the call ends silently.
  if (!selectedId_) co_return;
  base::Future<void> guarded = guard_(client_->members().revokeInvitation(*selectedId_, std::move(id)));
  co_await guarded;
  base::Future<void> reloaded = loadInvitations();
  co_await reloaded;
}

base::Future<std::vector<WorkspaceTransfer>> PlatformWorkspaceController::outgoingTransfers(
    std::string orgId) {
  base::Future<std::vector<TransferView>> listed =
      client_->ownershipTransfers().forOrganization(std::move(orgId));
  const std::vector<TransferView> views = co_await listed;
  std::vector<WorkspaceTransfer> transfers;
  for (const TransferView& view : views) transfers.push_back({view.transferId, view.toUserId});
  co_return transfers;
}

base::Future<void> PlatformWorkspaceController::startOwnershipTransfer(std::string orgId,
                                                                       std::string userId) {
  // The ids are captured by value because this function returns the future without awaiting it,
  // and its own parameters may be gone before the lambda runs.
  return mutateTransfers_([this, orgId, userId] {
    return client_->ownershipTransfers().start(orgId, userId).then([](const TransferView&) {});
  });
}

base::Future<void> PlatformWorkspaceController::acceptOwnershipTransfer(std::string transferId) {
  base::Future<void> accepted = mutateTransfers_([this, transferId] {
    return client_->ownershipTransfers().accept(transferId).then([](const OrganizationView&) {});
  });
  co_await accepted;
  // By now the transfers have been reloaded, which does not touch `error_`, so this still tells
  // whether the acceptance was refused. The workspaces are loaded because accepting changes who
  // owns one.
  if (error_) co_return;
  base::Future<void> loaded = load();
  co_await loaded;
}

base::Future<void> PlatformWorkspaceController::declineOwnershipTransfer(std::string transferId) {
  return mutateTransfers_([this, transferId] { return client_->ownershipTransfers().decline(transferId); });
}

base::Future<void> PlatformWorkspaceController::revokeOwnershipTransfer(std::string orgId,
                                                                        std::string transferId) {
  return mutateTransfers_(
      [this, orgId, transferId] { return client_->ownershipTransfers().revoke(orgId, transferId); });
}

}  // namespace tovik::platform
