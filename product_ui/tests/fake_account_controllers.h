/*
 * Three in-memory controllers implement the account interfaces: a test fills their public fields,
 * passes them to the code that needs a controller, and reads back what was asked. Getters hand out
 * the fields themselves, so a changed field shows at the next read. Operations append one text
 * line to `calls`, in order of arrival, and mostly leave the data alone; their futures are already
 * completed, except for members answers that are held back. Listeners are told only by `select`, a
 * successful `create` and a `clearError` that had something to clear, so setting a field directly
 * notifies nobody.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/account_model/billing_controller.h"
#include "platform/client/account_model/referral_records.h"
#include "platform/client/account_model/workspace_controller.h"
#include "project/slugs/slug.h"

namespace tovik::product_ui::fakes {

// Controllers that hold whatever a test puts in them and write down the operations asked of them.
class FakeWorkspaces final : public platform::WorkspaceController {
 public:
  // Order matters: the first entry is what `current()` falls back to when `selected` matches
  // nothing.
  std::vector<platform::Workspace> list;
  std::optional<std::string> selected;
  bool isLoading = false;
  std::optional<platform::WorkspaceError> failure;
  // Independent of `failure`: no operation here writes or clears it, so a test that needs an error
  // with a code sets both.
  std::optional<std::string> failureCode;
  // Stays as the test left it; changing a role or removing a member does not raise it.
  int revision = 0;
  std::vector<platform::WorkspaceInvitation> sent;
  std::vector<platform::MyWorkspaceInvitation> received;
  std::vector<platform::MyWorkspaceTransfer> offered;
  bool sentFailed = false;
  // One line per operation, the verb first and then its arguments separated by spaces, for example
  // "rename w-a Acme". Tests compare these strings, so a changed verb or argument order breaks
  // them.
  std::vector<std::string> calls;
  // The refusal an operation leaves, when set.
  std::optional<platform::WorkspaceError> refuseWith;
  // Members and transfers answered per workspace id; a missing id fails.
  std::map<std::string, std::vector<platform::WorkspaceMember>> membersOf;
  std::map<std::string, std::vector<platform::WorkspaceTransfer>> transfersOf;
  // Holds members answers back until released, when set.
  bool holdMembers = false;
  // Unanswered requests in the order they came, with the workspace id each was for. Asking twice
  // for the same id adds two entries, so a test can answer them in either order.
  std::vector<std::pair<std::string, base::Promise<std::vector<platform::WorkspaceMember>>>> heldMembers;

  const std::vector<platform::Workspace>& workspaces() const override { return list; }
  const std::optional<std::string>& selectedId() const override { return selected; }
  bool loading() const override { return isLoading; }
  const std::optional<platform::WorkspaceError>& error() const override { return failure; }
  const std::optional<std::string>& errorCode() const override { return failureCode; }
  int membersRevision() const override { return revision; }
  const std::vector<platform::WorkspaceInvitation>& invitations() const override { return sent; }
  const std::vector<platform::MyWorkspaceInvitation>& myInvitations() const override { return received; }
  const std::vector<platform::MyWorkspaceTransfer>& myTransfers() const override { return offered; }
  bool invitationsFailed() const override { return sentFailed; }

  // Fills nothing in: `list` and `isLoading` keep the test's values, though `failure` is
  // overwritten as in the other operations that go through `done`.
  base::Future<void> load() override { return done("load"); }
  // Recorded only; the workspaces, the selection and the error all remain, so a test that needs an
  // emptied controller must empty the fields itself.
  void clear() override { calls.push_back("clear"); }
  // An unset selection equals no id, and a selection that is not in the list matches none either;
  // both fall back to the first workspace. With `list` holding w-a and `selected` set to "w-b",
  // this returns w-a while `selectedId()` still says "w-b". Only an empty list gives no workspace.
  std::optional<platform::Workspace> current() const override {
    for (const platform::Workspace& each : list)
      if (each.id == selected) return each;
    return list.empty() ? std::nullopt : std::optional(list.front());
  }
  std::optional<std::string> currentId() const override {
    const auto now = current();
    return now ? std::optional(now->id) : std::nullopt;
  }
  // The id is not looked up in `list`, so an unknown one is stored as it is. The selection is
  // written before listeners are told, because they may read it back at once.
  void select(const std::string& id) override {
    calls.push_back("select " + id);
    selected = id;
    notifyListeners();
  }
  base::Future<std::optional<platform::Workspace>> create(std::string name, std::string slug) override {
    calls.push_back("create " + name + " " + slug);
    // Assigning also wipes an error left by an earlier operation when `refuseWith` is unset.
    failure = refuseWith;
    // A refusal is a completed future holding no workspace, not a failed future. The list and
    // selection stay as they were and listeners are not told; the caller finds the reason in
    // `error()`.
    if (failure) return base::makeReadyFuture(std::optional<platform::Workspace>());
    // The id is derived from the address, which lets a test predict it: name "Acme" with slug
    // "acme" gives id "w-acme" and "A" as the third field. Neither the slug nor its uniqueness is
    // checked here.
    platform::Workspace made{"w-" + slug, name, name.substr(0, 1), slug, std::nullopt};
    list.push_back(made);
    selected = made.id;
    notifyListeners();
    return base::makeReadyFuture(std::optional(made));
  }
  base::Future<void> rename(std::string id, std::string name) override {
    return done("rename " + id + " " + name);
  }
  // Logged as "delete", which keeps it apart from `removeMember`, logged as "remove". The
  // workspace stays in `list`.
  base::Future<void> remove(std::string id) override { return done("delete " + id); }
  // The real address rules, as the platform controller applies them.
  std::string slugFor(const std::string& name) const override { return project::slugifyWorkspace(name); }
  // The first matching rule wins, so "-a" is reported as too short and "ab-" as having bad edges.
  // Lengths of 3 and 63 bytes pass, 2 and 64 do not. Characters in the middle are not examined.
  std::optional<platform::WorkspaceSlugIssue> slugIssueFor(const std::string& slug) const override {
    if (slug.empty()) return platform::WorkspaceSlugIssue::empty;
    if (slug.size() < 3) return platform::WorkspaceSlugIssue::tooShort;
    if (slug.size() > 63) return platform::WorkspaceSlugIssue::tooLong;
    // `front()` and `back()` need a non-empty string, which the first check has ensured.
    if (slug.front() == '-' || slug.back() == '-') return platform::WorkspaceSlugIssue::badEdges;
    return std::nullopt;
  }
  void clearError() override {
    calls.push_back("clearError");
    // The call is recorded even with no error present, but listeners hear of it only when an error
    // really goes away.
    if (!failure) return;
    failure.reset();
    notifyListeners();
  }
  base::Future<std::vector<platform::WorkspaceMember>> members(std::string orgId) override {
    calls.push_back("members " + orgId);
    // Holding comes before the lookup, so a held request ignores `membersOf`. The test completes
    // the promise in `heldMembers` with a result of its own choosing.
    if (holdMembers) {
      heldMembers.emplace_back(orgId, base::Promise<std::vector<platform::WorkspaceMember>>());
      return heldMembers.back().second.future();
    }
    // `find` keeps a missing id missing; indexing the map would insert an empty list and turn the
    // failure into an answer.
    const auto found = membersOf.find(orgId);
    if (found == membersOf.end())
      return base::makeFailedFuture<std::vector<platform::WorkspaceMember>>(
          std::make_exception_ptr(std::runtime_error("no members")));
    return base::makeReadyFuture(found->second);
  }
  base::Future<std::vector<platform::WorkspaceTransfer>> outgoingTransfers(std::string orgId) override {
    calls.push_back("transfers " + orgId);
    // Indexing gives an id without an entry an empty list and adds that entry to the map, so this
    // request succeeds where `members` would fail.
    return base::makeReadyFuture(transfersOf[orgId]);
  }
  base::Future<void> invite(std::string orgId, std::string email, platform::WorkspaceRole role) override {
    return done("invite " + orgId + " " + email + " " + platform::workspaceRoleName(role));
  }
  base::Future<void> changeRole(std::string orgId, std::string userId,
                                platform::WorkspaceRole role) override {
    return done("role " + orgId + " " + userId + " " + platform::workspaceRoleName(role));
  }
  base::Future<void> removeMember(std::string orgId, std::string userId) override {
    return done("remove " + orgId + " " + userId);
  }
  base::Future<void> loadInvitations() override {
    // Does not go through `done`, so `refuseWith` has no effect here and an existing error
    // survives a reload of invitations.
    calls.push_back("loadInvitations");
    return base::makeReadyFuture();
  }
  base::Future<void> acceptInvitation(std::string id) override { return done("accept-invitation " + id); }
  base::Future<void> declineInvitation(std::string id) override { return done("decline-invitation " + id); }
  base::Future<void> revokeInvitation(std::string id) override { return done("revoke-invitation " + id); }
  base::Future<void> startOwnershipTransfer(std::string orgId, std::string userId) override {
    return done("start-transfer " + orgId + " " + userId);
  }
  base::Future<void> acceptOwnershipTransfer(std::string id) override {
    return done("accept-transfer " + id);
  }
  base::Future<void> declineOwnershipTransfer(std::string id) override {
    return done("decline-transfer " + id);
  }
  base::Future<void> revokeOwnershipTransfer(std::string orgId, std::string id) override {
    return done("revoke-transfer " + orgId + " " + id);
  }

 private:
  // Shared path of the operations that return nothing. The future succeeds even when the operation
  // is refused: the refusal shows only in `error()`, and without `refuseWith` an earlier error is
  // cleared. No listener is notified.
  base::Future<void> done(std::string call) {
    calls.push_back(std::move(call));
    failure = refuseWith;
    return base::makeReadyFuture();
  }
};

// Billing state is wholly scripted: operations record themselves and change no field, so a quote
// stays after `confirmChange` or `dismissQuote` until the test removes it.
class FakeBilling final : public platform::BillingController {
 public:
  std::vector<platform::BillingPlan> planList;
  std::vector<platform::CreditPack> packList;
  std::optional<platform::BillingSubscription> subscribed;
  std::vector<platform::BillingPayment> paymentList;
  std::optional<platform::CreditBalance> balance;
  std::vector<platform::CreditEntry> history;
  std::optional<platform::BillingQuote> quoted;
  std::optional<platform::PendingPayment> pending;
  std::optional<platform::CardAttach> attach;
  std::optional<std::string> code;
  bool wasCancelled = false, isLoading = false, discount = false;
  // A null pointer means no error. It is set by the test and outlasts later operations, since
  // `done` in this class does not touch it.
  std::exception_ptr failure;
  std::int64_t referralBalance = 0;
  std::vector<std::string> calls;

  const std::vector<platform::BillingPlan>& plans() const override { return planList; }
  const std::vector<platform::CreditPack>& creditPacks() const override { return packList; }
  const std::optional<platform::BillingSubscription>& subscription() const override { return subscribed; }
  const std::vector<platform::BillingPayment>& payments() const override { return paymentList; }
  const std::optional<platform::CreditBalance>& credits() const override { return balance; }
  const std::vector<platform::CreditEntry>& creditHistory() const override { return history; }
  const std::optional<platform::BillingQuote>& quote() const override { return quoted; }
  const std::optional<platform::PendingPayment>& pendingPayment() const override { return pending; }
  const std::optional<platform::CardAttach>& cardAttach() const override { return attach; }
  const std::optional<std::string>& notice() const override { return code; }
  bool cancelled() const override { return wasCancelled; }
  bool loading() const override { return isLoading; }
  std::exception_ptr error() const override { return failure; }
  std::optional<std::string> errorText() const override {
    // The text is the same for any exception, so a screen test can look for "it failed" without
    // knowing what was stored.
    return failure ? std::optional<std::string>("it failed") : std::nullopt;
  }
  bool referralDiscountAvailable() const override { return discount; }
  std::int64_t referralBalanceKopecks() const override { return referralBalance; }

  base::Future<void> loadPlans() override { return done("loadPlans"); }
  base::Future<void> load() override { return done("load"); }
  void clear() override { calls.push_back("clear"); }
  base::Future<void> previewChange(std::string planCode) override { return done("preview " + planCode); }
  base::Future<void> confirmChange() override { return done("confirm"); }
  void dismissQuote() override { calls.push_back("dismiss-quote"); }
  base::Future<void> cancel() override { return done("cancel"); }
  base::Future<void> resume() override { return done("resume"); }
  base::Future<void> cancelDowngrade() override { return done("cancel-downgrade"); }
  base::Future<void> detachCard() override { return done("detach"); }
  base::Future<void> startCreditsCheckout(std::string packCode) override {
    return done("credits " + packCode);
  }
  base::Future<void> reopenPayment() override { return done("reopen"); }
  // Three dismissals are told apart by their strings: "dismiss" for the pending payment,
  // "dismiss-quote" and "dismiss-attach" for the others.
  void dismissPendingPayment() override { calls.push_back("dismiss"); }
  base::Future<void> startAttachCard() override { return done("attach-card"); }
  base::Future<void> reopenCardAttach() override { return done("reopen-attach"); }
  void dismissCardAttach() override { calls.push_back("dismiss-attach"); }

 private:
  base::Future<void> done(std::string call) {
    calls.push_back(std::move(call));
    return base::makeReadyFuture();
  }
};

class FakeReferrals final : public platform::ReferralController {
 public:
  std::optional<platform::ReferralStanding> standingValue;
  std::optional<platform::ReferralCabinet> cabinetValue;
  std::optional<platform::ReferralRequisites> requisitesValue;
  // Not derived from `requisitesValue`: a test that supplies requisites must set the matching
  // state too, or the controller still reports unknown.
  platform::ReferralRequisitesState state = platform::ReferralRequisitesState::unknown;
  bool isLoading = false;
  // Two separate errors: `failure` is returned by `error()` and `refusal` by `actionError()`.
  // Operations set neither.
  std::optional<std::string> failure, refusal;
  std::optional<std::int64_t> shortfall;
  std::vector<std::string> calls;

  const std::optional<platform::ReferralStanding>& standing() const override { return standingValue; }
  const std::optional<platform::ReferralCabinet>& cabinet() const override { return cabinetValue; }
  const std::optional<platform::ReferralRequisites>& requisites() const override { return requisitesValue; }
  platform::ReferralRequisitesState requisitesState() const override { return state; }
  bool loading() const override { return isLoading; }
  std::optional<std::string> error() const override { return failure; }
  const std::optional<std::string>& actionError() const override { return refusal; }
  const std::optional<std::int64_t>& shortfallKopecks() const override { return shortfall; }

  base::Future<void> load() override { return done("load"); }
  void clear() override { calls.push_back("clear"); }
  base::Future<void> saveRequisites(std::string bankAccount, std::string bik, std::string inn,
                                    std::string name, std::string type) override {
    // The logged order differs from the parameter order. All five parameters are strings, so the
    // compiler would not notice a swap, but this line does: arguments A1, B2, C3, "D E", F give
    // "requisites F|C3|D E|A1|B2". The bar keeps fields apart when a name contains spaces.
    return done("requisites " + type + "|" + inn + "|" + name + "|" + bankAccount + "|" + bik);
  }
  base::Future<void> buyCreditsWithBalance(std::string packCode) override {
    return done("credits " + packCode);
  }
  base::Future<void> requestPayout(std::int64_t amount) override {
    return done("payout " + std::to_string(amount));
  }

 private:
  base::Future<void> done(std::string call) {
    calls.push_back(std::move(call));
    return base::makeReadyFuture();
  }
};

}  // namespace tovik::product_ui::fakes
