/*
 * Loads a partner's standing, balances and payout requisites, and runs the actions that change
 * them: saving requisites, buying credits from the balance and requesting a payout. `load`
 * replaces the whole picture at once, while the actions go through `guard_`, which turns a
 * platform refusal into `actionError_` and notifies when they end. Buying and payouts then refresh
 * just the cabinet through `reloadCabinet_`. Waits are checked against a shared `Life` and a
 * generation number, which `load` and `clear` raise, so that late answers do not overwrite newer
 * state.
 */
#include "platform/client/controllers/platform_referral_controller.h"

#include <cstdlib>

#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/referrals_api.h"
#include "platform/client/api/tovik_platform_client.h"

namespace tovik::platform {
namespace {

// The values are matched by position, so their order has to follow that of `ReferralStanding`.
ReferralStanding toStanding(const ReferralStatusView& view) {
  return {view.code,         view.isPartner,        view.discountAvailable,
          view.invitedCount, view.invitedPaidCount, view.lostIncomeKopecks};
}

// Amounts stay in kopecks throughout, with no conversion or rounding.
ReferralCabinet toCabinet(const PartnerDashboardView& view) {
  ReferralCabinet cabinet;
  cabinet.pendingKopecks = view.balances.pendingKopecks;
  cabinet.availableKopecks = view.balances.availableKopecks;
  cabinet.paidOutKopecks = view.balances.paidOutKopecks;
  cabinet.spentOnCreditsKopecks = view.balances.spentOnCreditsKopecks;
  cabinet.payoutThresholdKopecks = view.payoutThresholdKopecks;
  for (const auto& each : view.upcoming) cabinet.upcoming.push_back({each.amountKopecks, each.availableAt});
  for (const auto& each : view.clients)
    cabinet.clients.push_back({each.maskedEmail, each.attributedAt, each.totalAccruedKopecks,
                               each.subscriptionStatus, each.lastPaymentAt});
  for (const auto& each : view.payoutRequests)
    cabinet.payouts.push_back({each.id, each.amountKopecks, each.status, each.createdAt, each.decidedAt});
  return cabinet;
}

std::string problemText(const PlatformApiException& problem) { return problem.toString(); }

}  // namespace

PlatformReferralController::PlatformReferralController(std::shared_ptr<TovikPlatformClient> client)
    : client_(std::move(client)) {}

// Coroutines hold their own share of `Life`, so the mark stays readable after the controller is
// gone.
PlatformReferralController::~PlatformReferralController() { life_->ended = true; }

// Drops loaded data only; the error fields are left to the caller. `unknown` differs from
// `notFilled`, which is an actual answer from the platform.
void PlatformReferralController::forget_() {
  standing_.reset();
  cabinet_.reset();
  requisites_.reset();
  requisitesState_ = ReferralRequisitesState::unknown;
}

// An empty view means the platform has no requisites on file. Otherwise the state is `verified` or
// `pending` by the view's flag, and a missing type becomes an empty text.
void PlatformReferralController::setRequisites_(const std::optional<PayoutRequisitesView>& view) {
  if (!view) {
    requisites_.reset();
    requisitesState_ = ReferralRequisitesState::notFilled;
    return;
  }
  requisites_ = ReferralRequisites{view->type ? wireTextOf(*view->type) : "", view->inn, view->name,
                                   view->bankAccount, view->bik};
  requisitesState_ = view->verified ? ReferralRequisitesState::verified : ReferralRequisitesState::pending;
}

base::Future<void> PlatformReferralController::load() {
  const std::shared_ptr<Life> life = life_;
  // Raised before the first wait, so an earlier load or action still waiting finds its number out
  // of date.
  const int generation = ++life->generation;
  loading_ = true;
  error_.reset();
  notifyListeners();
  std::exception_ptr failure;
  try {
    ReferralsApi& referrals = client_->referrals();
    base::Future<ReferralStatusView> me = referrals.me();
    const ReferralStatusView status = co_await me;
    // Returns with `loading_` untouched, as whoever raised the generation has already set it.
    if (stale_(life, generation)) co_return;
    base::Future<PartnerDashboardView> dashboard = referrals.dashboard();
    const PartnerDashboardView cabinet = co_await dashboard;
    if (stale_(life, generation)) co_return;
    base::Future<std::optional<PayoutRequisitesView>> requisites = referrals.requisites();
    const std::optional<PayoutRequisitesView> filed = co_await requisites;
    if (stale_(life, generation)) co_return;
    // The three answers wait in local variables until the last has arrived. With no wait between
    // these assignments, standing, cabinet and requisites change together and come from the same
    // load.
    standing_ = toStanding(status);
    // With the variable set to "none", the standing is dropped after a successful load, while the
    // cabinet and requisites stay filled.
    if (const char* debug = std::getenv("TOVIK_DEBUG_REF"); debug && std::string(debug) == "none") standing_.reset();
    cabinet_ = toCabinet(cabinet);
    setRequisites_(filed);
  } catch (const PlatformApiException& problem) {
    if (stale_(life, generation)) co_return;
    // A platform error clears the earlier data, so old balances are not shown beside the error
    // text.
    forget_();
    error_ = problemText(problem);
  } catch (...) {
    if (stale_(life, generation)) co_return;
    // Held back until `loading_` is reset and listeners are told, then thrown on to the caller. In
    // this case the earlier data stays and `error_` remains empty.
    failure = std::current_exception();
  }
  loading_ = false;
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
}

void PlatformReferralController::clear() {
  // Without this, a load still waiting would fill the fields again after they were emptied.
  ++life_->generation;
  forget_();
  loading_ = false;
  error_.reset();
  actionError_.reset();
  shortfallKopecks_.reset();
  notifyListeners();
}

// Takes the action by value, so the function and what it captured live in the coroutine frame
// until the action ends. The generation is read but not raised, so starting an action does not
// cancel a load under way.
base::Future<void> PlatformReferralController::guard_(std::function<base::Future<void>()> action) {
  const std::shared_ptr<Life> life = life_;
  const int generation = life->generation;
  actionError_.reset();
  shortfallKopecks_.reset();
  try {
    base::Future<void> ran = action();
    co_await ran;
    if (stale_(life, generation)) co_return;
  } catch (const PlatformApiException& problem) {
    if (stale_(life, generation)) co_return;
    // The fallback keeps `actionError_` set even when the platform sent no code.
    actionError_ = problem.code.value_or("unknown");
    // Needs both amounts: 50000 kopecks required against a balance of 32000 gives a shortfall of
    // 18000.
    if (problem.requiredKopecks && problem.balanceKopecks)
      shortfallKopecks_ = *problem.requiredKopecks - *problem.balanceKopecks;
  }
  // Runs after success and after a platform error alike; the actions themselves do not notify.
  notifyListeners();
}

base::Future<void> PlatformReferralController::saveRequisites(std::string bankAccount, std::string bik,
                                                              std::string inn, std::string name, std::string type) {
  // A type text that is not recognised is sent as `selfEmployed`.
  const PayoutRequisitesType chosen = payoutRequisitesTypeFromWire(type).value_or(PayoutRequisitesType::selfEmployed);
  // The lambda copies the strings, since this method returns while the request is still running.
  return guard_([=, this] { return saveRequisitesAction_(bankAccount, bik, inn, name, chosen); });
}

base::Future<void> PlatformReferralController::saveRequisitesAction_(std::string bankAccount, std::string bik,
                                                                     std::string inn, std::string name,
                                                                     PayoutRequisitesType type) {
  const std::shared_ptr<Life> life = life_;
  const int generation = life->generation;
  base::Future<PayoutRequisitesView> saved = client_->referrals().saveRequisites(bankAccount, bik, inn, name, type);
  const PayoutRequisitesView view = co_await saved;
  // `guard_` can check only after the action has ended, so the action has to check for itself
  // before writing. The fields are filled from the platform's answer, not from the typed values,
  // which also brings the verified flag.
  if (!stale_(life, generation)) setRequisites_(view);
}

base::Future<void> PlatformReferralController::buyCreditsWithBalance(std::string packCode) {
  return guard_([packCode, this] { return buyAction_(packCode); });
}

base::Future<void> PlatformReferralController::buyAction_(std::string packCode) {
  // Read before the purchase. Read afterwards, it would match even if `clear` had run during the
  // wait, and the reload would bring the cabinet back.
  const int generation = life_->generation;
  base::Future<void> bought = client_->referrals().buyCreditsWithBalance(packCode);
  co_await bought;
  base::Future<void> reloaded = reloadCabinet_(generation);
  co_await reloaded;
}

base::Future<void> PlatformReferralController::requestPayout(std::int64_t amountKopecks) {
  return guard_([amountKopecks, this] { return payoutAction_(amountKopecks); });
}

base::Future<void> PlatformReferralController::payoutAction_(std::int64_t amountKopecks) {
  const int generation = life_->generation;
  base::Future<PayoutRequestView> requested = client_->referrals().requestPayout(amountKopecks);
  // The returned view is not used; the list of payouts and the balances come from the reload that
  // follows.
  co_await requested;
  base::Future<void> reloaded = reloadCabinet_(generation);
  co_await reloaded;
}

// Takes the caller's generation instead of reading its own, so the action and its reload count as
// one piece of work. If that number is out of date, no request is sent. Standing and requisites
// are not fetched again.
base::Future<void> PlatformReferralController::reloadCabinet_(int generation) {
  const std::shared_ptr<Life> life = life_;
  if (stale_(life, generation)) co_return;
  base::Future<PartnerDashboardView> dashboard = client_->referrals().dashboard();
  const PartnerDashboardView view = co_await dashboard;
  if (!stale_(life, generation)) cabinet_ = toCabinet(view);
}

}  // namespace tovik::platform
