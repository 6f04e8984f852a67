/*
 * Holds what the billing views show and runs the flows that change it. load fills the state;
 * previewChange gets a quote and confirmChange checks it out; a payment or card page is then
 * polled until it settles or the time limit passes. Coroutines take a Ticket or the shared Life
 * before waiting and check it afterwards, to drop answers that come too late. Payment and card
 * watches share the timer poll_, with watchStep_ naming the one it serves. Listeners are told
 * through notify_.
 */
#include "platform/client/controllers/platform_billing_controller.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/async/when_all.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "platform/client/api/billing_api.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/wire_reading.h"

namespace tovik::platform {
namespace {

// Keeps an unset variable (nullopt) apart from one set to an empty text.
std::optional<std::string> environmentText(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<WallTime> dateOf(const std::optional<std::string>& text) {
  return text ? parseIsoDateTime(*text) : std::nullopt;
}

// The values are passed by position, so their order has to follow BillingPlan's own.
BillingPlan toPlan(const PlanView& view) {
  return {view.code,        view.name, view.priceKopecks,      view.currency,      view.periodMonths,
          view.description, view.family, view.tier, view.publicationLimit, view.referralIncome,
          view.referralDiscountEligible};
}

CreditPack toCreditPack(const CreditPackView& view) {
  return {view.code, view.name, view.priceKopecks, view.currency, view.credits, view.description};
}

BillingPayment toPayment(const PaymentView& view) {
  return {view.id, view.planCode, view.amountKopecks, view.status, view.purpose};
}

// Changes ASCII letters alone, whatever the locale: "Refund_1" becomes "refund_1" and other bytes
// stay.
std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

CreditEntry toCreditEntry(const CreditEntryView& view) {
  return {view.id, lowerCase(view.type), view.amount, view.balanceAfter, parseIsoDateTime(view.createdAt),
          view.projectName};
}

// A mode that is not listed, an unknown one included, counts as a new subscription.
BillingChangeMode modeOf(const std::string& mode) {
  if (mode == "RESTART") return BillingChangeMode::restart;
  if (mode == "SAME_PERIOD") return BillingChangeMode::samePeriod;
  if (mode == "PERIOD_CHANGE") return BillingChangeMode::periodChange;
  if (mode == "DEFERRED") return BillingChangeMode::deferred;
  return BillingChangeMode::newSubscription;
}

// changed and busy keep their defaults here; requote_ sets them afterwards with copyWith.
BillingQuote toQuote(const ChangePreviewView& view) {
  BillingQuote quote;
  quote.targetPlan = view.targetPlan;
  quote.mode = modeOf(view.mode);
  quote.amountKopecks = view.amountKopecks;
  quote.creditKopecks = view.creditKopecks;
  quote.remainingDays = view.remainingDays;
  quote.periodDays = view.periodDays;
  quote.currentPlan = view.currentPlan;
  quote.currentPeriodEnd = dateOf(view.currentPeriodEnd);
  quote.newPeriodEnd = dateOf(view.newPeriodEnd);
  quote.effectiveAt = dateOf(view.effectiveAt);
  return quote;
}

// To cannot be deduced from the arguments, so callers name it, as in convertAll<CreditPack>(views,
// toCreditPack).
template <class To, class From, class Convert>
std::vector<To> convertAll(const std::vector<From>& views, Convert convert) {
  std::vector<To> converted;
  converted.reserve(views.size());
  for (const From& view : views) converted.push_back(convert(view));
  return converted;
}

// Waits for `future` and keeps its value in `slot`.
template <class T>
base::Future<void> keepInto(base::Future<T> future, std::shared_ptr<std::optional<T>> slot) {
  *slot = co_await future;
}

// Promise and timer live in one shared block, which the callback also holds, so the promise still
// exists when the timer fires.
base::Future<void> delayFor(base::Duration delay) {
  struct Waiting {
    base::Promise<void> promise;
    base::Timer timer;
  };
  auto waiting = std::make_shared<Waiting>();
  base::Future<void> done = waiting->promise.future();
  waiting->timer = base::Timer(delay, [waiting] { waiting->promise.setValue(); });
  co_await done;
}

// The controller's own failures, with their message as their text.
class BillingInternalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Wraps the message without throwing, so that error_ can hold the controller's own failures beside
// the platform's, and errorText reads both.
std::exception_ptr internalError(const char* message) {
  return std::make_exception_ptr(BillingInternalError(message));
}

}  // namespace

// Needs a current event loop at construction, because deadline_ starts from its clock.
PlatformBillingController::PlatformBillingController(std::shared_ptr<TovikPlatformClient> client,
                                                     std::function<void(std::string)> openUrl,
                                                     std::function<std::int64_t()> referralBalanceKopecks,
                                                     std::function<bool()> referralDiscount)
    : client_(std::move(client)),
      openUrl_(std::move(openUrl)),
      referralBalanceKopecks_(std::move(referralBalanceKopecks)),
      referralDiscount_(std::move(referralDiscount)),
      deadline_(base::EventLoop::current().now()) {}

PlatformBillingController::~PlatformBillingController() {
  // Coroutines still waiting hold the Life block themselves, so they can read this flag after the
  // controller is gone and stop before touching it.
  life_->disposed = true;
  poll_.cancel();
}

BillingSubscription PlatformBillingController::toSubscription(const SubscriptionView& view) {
  BillingSubscription subscription;
  subscription.plan = view.plan;
  // A status other than these two, an unknown one included, becomes none.
  subscription.status = view.status == "ACTIVE"     ? BillingStatus::active
                        : view.status == "PAST_DUE" ? BillingStatus::pastDue
                                                    : BillingStatus::none;
  subscription.effectivePlan = view.effectivePlan;
  subscription.currentPeriodEnd = dateOf(view.currentPeriodEnd);
  subscription.autoRenew = view.autoRenew;
  subscription.cardMask = view.cardMask;
  subscription.nextPlan = view.nextPlan;
  return subscription;
}

void PlatformBillingController::notify_() {
  if (!life_->disposed) notifyListeners();
}

// Rethrows the stored exception to find its type. A platform refusal shows its detail, else its
// title, else its code; with none of them, status 503 reads "HTTP 503".
std::optional<std::string> PlatformBillingController::errorText() const {
  if (!error_) return std::nullopt;
  try {
    std::rethrow_exception(error_);
  } catch (const PlatformApiException& problem) {
    if (problem.detail) return *problem.detail;
    if (problem.title) return *problem.title;
    if (problem.code) return *problem.code;
    return "HTTP " + std::to_string(problem.status);
  } catch (const std::exception& other) {
    return std::string(other.what());
  } catch (...) {
    return std::string("unknown error");
  }
}

// Runs one catalogue step and keeps its failure in error_ instead of throwing. Only disposal is
// checked, not a ticket, since plans and packs do not belong to an account and stay valid when it
// changes.
base::Future<void> PlatformBillingController::loadPublic_(std::function<base::Future<void>()> step) {
  const std::shared_ptr<Life> life = life_;
  try {
    // Called inside the try, so a step that throws before it returns a future is caught as well.
    base::Future<void> ran = step();
    co_await ran;
    if (life->disposed) co_return;
  } catch (...) {
    if (life->disposed) co_return;
    error_ = std::current_exception();
  }
  notify_();
}

base::Future<void> PlatformBillingController::loadPlansStep_() {
  if (const auto delay = environmentText("TOVIK_DEBUG_PLANS_DELAY_MS")) {
    char* end = nullptr;
    const long milliseconds = std::strtol(delay->c_str(), &end, 10);
    // The whole text must be a positive number: "250" waits 250 ms, while "", "0", "-5" and
    // "250ms" do not wait.
    if (end && *end == '\0' && !delay->empty() && milliseconds > 0) {
      base::Future<void> waited = delayFor(std::chrono::milliseconds(milliseconds));
      co_await waited;
    }
  }
  const std::shared_ptr<Life> life = life_;
  base::Future<std::vector<PlanView>> fetched = client_->billing().plans();
  const std::vector<PlanView> views = co_await fetched;
  if (life->disposed) co_return;
  // An unset variable compares unequal to "1", so the fetched plans are used unless the override
  // is given.
  plans_ = environmentText("TOVIK_DEBUG_PLANS_EMPTY") == "1" ? std::vector<BillingPlan>()
                                                          : convertAll<BillingPlan>(views, toPlan);
}

base::Future<void> PlatformBillingController::loadPacksStep_() {
  const std::shared_ptr<Life> life = life_;
  base::Future<std::vector<CreditPackView>> fetched = client_->billing().creditPacks();
  const std::vector<CreditPackView> views = co_await fetched;
  if (life->disposed) co_return;
  creditPacks_ = convertAll<CreditPack>(views, toCreditPack);
}

// The packs are fetched even if the plans failed, because loadPublic_ does not throw on; if both
// fail, error_ holds the later failure.
base::Future<void> PlatformBillingController::loadPlans() {
  base::Future<void> plans = loadPublic_([this] { return loadPlansStep_(); });
  co_await plans;
  base::Future<void> packs = loadPublic_([this] { return loadPacksStep_(); });
  co_await packs;
}

// Clears what belongs to an account and stops the running watch. Plans, packs and loading_ stay,
// and listeners are not told, so callers set loading_ and notify themselves.
void PlatformBillingController::resetAccountState_() {
  poll_.cancel();
  subscription_.reset();
  pendingPayment_.reset();
  quote_.reset();
  cardAttach_.reset();
  notice_.reset();
  credits_.reset();
  error_ = nullptr;
  payments_.clear();
  creditHistory_.clear();
  cancelled_ = false;
}

base::Future<void> PlatformBillingController::load() {
  // Raised before the ticket is taken, so this load belongs to the new generation and work begun
  // earlier does not.
  ++life_->generation;
  const Ticket ticket = ticket_();
  resetAccountState_();
  loading_ = true;
  notify_();
  base::Future<void> catalogues = loadPlans();
  co_await catalogues;
  if (ticket.life->disposed) co_return;
  try {
    BillingApi& billing = client_->billing();
    // Each keepInto coroutine shares ownership of its slot, so the slot exists until the value
    // arrives even if this load has ended. The values are read from the slots, since the futures
    // given to whenAll carry none.
    auto subscription = std::make_shared<std::optional<SubscriptionView>>();
    auto payments = std::make_shared<std::optional<std::vector<PaymentView>>>();
    auto balance = std::make_shared<std::optional<std::int64_t>>();
    auto history = std::make_shared<std::optional<CreditHistoryPage>>();
    std::vector<base::Future<void>> all;
    all.push_back(keepInto(billing.subscription(), subscription));
    all.push_back(keepInto(billing.payments(), payments));
    all.push_back(keepInto(billing.creditsBalance(), balance));
    all.push_back(keepInto(billing.creditsHistory(), history));
    base::Future<void> arrived = base::whenAll(std::move(all));
    // The four requests run side by side, and no account field is written before all have arrived,
    // so the views do not see a mix of old and new.
    co_await arrived;
    if (ticket.stale()) co_return;
    subscription_ = toSubscription(**subscription);
    // A debugging override for views: "none" shows no subscription, "unknown" one whose plan is
    // not in the list.
    const std::optional<std::string> debugSubscription = environmentText("TOVIK_DEBUG_SUB");
    if (debugSubscription == "none") {
      subscription_.reset();
    } else if (debugSubscription == "unknown" && subscription_) {
      subscription_->plan = subscription_->effectivePlan = "plan_that_is_not_in_the_list";
    }
    payments_ = convertAll<BillingPayment>(**payments, toPayment);
    credits_ = CreditBalance{**balance};
    creditHistory_ = convertAll<CreditEntry>((*history)->items, toCreditEntry);
  } catch (...) {
    if (ticket.stale()) co_return;
    error_ = std::current_exception();
  }
  // A load that was overtaken leaves loading_ alone; the newer load or clear() is in charge of it.
  if (ticket.stale()) co_return;
  loading_ = false;
  notify_();
}

// Makes running requests stale, then lowers loading_ itself, because a load that has become stale
// no longer does so.
void PlatformBillingController::clear() {
  ++life_->generation;
  resetAccountState_();
  loading_ = false;
  notify_();
}

base::Future<void> PlatformBillingController::previewChange(std::string planCode) {
  const Ticket ticket = ticket_();
  error_ = nullptr;
  notice_.reset();
  // The old quote goes before the request is sent, so it cannot be confirmed while the new one is
  // under way.
  quote_.reset();
  notify_();
  try {
    base::Future<ChangePreviewView> previewed = client_->billing().changePreview(planCode);
    const ChangePreviewView view = co_await previewed;
    if (ticket.stale()) co_return;
    quote_ = toQuote(view);
  } catch (const PlatformApiException&) {
    if (ticket.stale()) co_return;
    quote_.reset();
    error_ = std::current_exception();
  }
  notify_();
}

base::Future<void> PlatformBillingController::confirmChange() {
  // busy marks a checkout that is out, so a second confirmation does not send another one.
  if (!quote_ || quote_->busy) co_return;
  // A copy, because quote_ may be dismissed or replaced during the wait, while the answer must be
  // judged against what was confirmed.
  const BillingQuote quote = *quote_;
  const Ticket ticket = ticket_();
  error_ = nullptr;
  notice_.reset();
  quote_ = quote.copyWith(std::nullopt, true, false);
  notify_();
  std::optional<PlatformApiException> refused;
  std::exception_ptr refusal;
  try {
    // Sends the amount that was shown; the platform can answer quote_mismatch if it no longer
    // holds.
    base::Future<CheckoutResult> checkedOut = client_->billing().checkout(quote.targetPlan, quote.amountKopecks);
    const CheckoutResult result = co_await checkedOut;
    if (ticket.stale()) co_return;
    if (applyCheckout_(result, quote, ticket)) co_return;
  } catch (const PlatformApiException& problem) {
    if (ticket.stale()) co_return;
    // The refusal is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and requote_ has to be awaited.
    refused = problem;
    refusal = std::current_exception();
  }
  if (refused) {
    if (refused->code == "quote_mismatch") {
      base::Future<void> renewed = requote_(quote, refused->amountKopecks, ticket);
      co_await renewed;
      if (ticket.stale()) co_return;
    } else {
      // Puts the quote back with busy lowered, so the user can confirm again, and shows the
      // refusal beside it.
      quote_ = quote.copyWith(std::nullopt, false, std::nullopt);
      error_ = refusal;
    }
  }
  notify_();
}

// Gets a fresh quote for the same plan, marked as changed and not busy, so the new price must be
// confirmed anew. The parameters are taken by value, as they have to outlive the wait.
base::Future<void> PlatformBillingController::requote_(BillingQuote quote,
                                                       std::optional<std::int64_t> amountFromError, Ticket ticket) {
  try {
    base::Future<ChangePreviewView> previewed = client_->billing().changePreview(quote.targetPlan);
    const ChangePreviewView view = co_await previewed;
    if (ticket.stale()) co_return;
    quote_ = toQuote(view).copyWith(std::nullopt, false, true);
  } catch (const PlatformApiException&) {
    if (ticket.stale()) co_return;
    // If the preview is refused too, the old quote takes the amount from the first refusal: 50000
    // with a reported 62000 becomes 62000. Without a reported amount it stays 50000.
    quote_ = quote.copyWith(amountFromError.value_or(quote.amountKopecks), false, true);
  }
  notice_ = "quote_changed";
}

// Tries the outcomes in a fixed order: a page to pay on, a finished subscription, a status other
// than PENDING, and last a pending payment without a page. It changes state without telling
// listeners, which confirmChange does afterwards.
bool PlatformBillingController::applyCheckout_(const CheckoutResult& result, const BillingQuote& quote,
                                               const Ticket& ticket) {
  // An empty URL counts as none, so the later outcomes get their turn.
  if (result.paymentUrl && !result.paymentUrl->empty()) {
    quote_.reset();
    pendingPayment_ = PendingPayment{result.paymentId.value_or(""), result.paymentUrl, quote.targetPlan, false, false};
    if (openUrl_) openUrl_(*result.paymentUrl);
    startWatching_(ticket, WatchStep::payment);
    return false;
  }
  if (result.subscription) {
    quote_.reset();
    subscription_ = toSubscription(*result.subscription);
    // A downgrade may show up as nextPlan, so both are compared. With target "pro", an answer of
    // plan "basic" and no nextPlan sets the notice; plan "pro" or nextPlan "pro" does not.
    if (subscription_->plan != quote.targetPlan && subscription_->nextPlan != quote.targetPlan)
      notice_ = "previous_payment_applied";
    (void)refreshPayments_(ticket);
    return false;
  }
  if (result.status != "PENDING") {
    // The quote is kept and released from busy, since nothing was bought and nothing is pending.
    quote_ = quote.copyWith(std::nullopt, false, std::nullopt);
    notice_ = "checkout_no_outcome";
    error_ = internalError("checkout answered with neither a payment URL nor a subscription");
    return false;
  }
  if (result.paymentId && !result.paymentId->empty()) {
    quote_.reset();
    // There is an id but no page, so the payment can be watched but not opened.
    pendingPayment_ = PendingPayment{*result.paymentId, std::nullopt, quote.targetPlan, false, false};
    startWatching_(ticket, WatchStep::payment);
  } else {
    // Without an id there is nothing to poll, so the user gets a notice and keeps the quote.
    quote_ = quote.copyWith(std::nullopt, false, std::nullopt);
    notice_ = "payment_in_progress";
  }
  return false;
}

void PlatformBillingController::dismissQuote() {
  quote_.reset();
  notice_.reset();
  notify_();
}

// Shared path of the calls that answer with a new subscription. A refusal with the tolerated code
// counts as success, but leaves subscription_ as it was.
base::Future<void> PlatformBillingController::mutate_(std::function<base::Future<SubscriptionView>()> call,
                                                      std::optional<std::string> tolerated) {
  const Ticket ticket = ticket_();
  try {
    base::Future<SubscriptionView> answered = call();
    const SubscriptionView view = co_await answered;
    if (ticket.stale()) co_return;
    subscription_ = toSubscription(view);
    error_ = nullptr;
    notice_.reset();
  } catch (const PlatformApiException& problem) {
    if (ticket.stale()) co_return;
    // Testing tolerated first matters: two empty optionals compare equal, so a refusal without a
    // code would otherwise pass as tolerated.
    if (tolerated && problem.code == tolerated) {
      error_ = nullptr;
      notice_.reset();
    } else {
      error_ = std::current_exception();
    }
  }
  notify_();
}

base::Future<void> PlatformBillingController::cancel() {
  const std::shared_ptr<Life> life = life_;
  base::Future<void> done = mutate_([this] { return client_->billing().cancel(); }, "nothing_to_cancel");
  co_await done;
  if (life->disposed) co_return;
  // mutate_ does not throw platform refusals on, so error_ is how its outcome is read here; it is
  // cleared on success and for "nothing_to_cancel".
  if (!error_) {
    cancelled_ = true;
    notify_();
  }
}
base::Future<void> PlatformBillingController::resume() {
  return mutate_([this] { return client_->billing().resume(); }, std::nullopt);
}
base::Future<void> PlatformBillingController::cancelDowngrade() {
  return mutate_([this] { return client_->billing().cancelDowngrade(); }, std::nullopt);
}
base::Future<void> PlatformBillingController::detachCard() {
  return mutate_([this] { return client_->billing().detachCard(); }, std::nullopt);
}

// Takes over a balance reported from elsewhere, in whole credits: 12.9 gives 12, while -3, NaN and
// infinity give 0. Before a balance has been loaded the report is ignored.
void PlatformBillingController::creditsReportedByProxy(double reported) {
  if (!credits_) return;
  const std::int64_t amount =
      std::isfinite(reported) && reported > 0 ? static_cast<std::int64_t>(std::floor(reported)) : 0;
  // Reports that change nothing do not wake the listeners.
  if (amount == credits_->amount) return;
  credits_ = CreditBalance{amount};
  notify_();
}

void PlatformBillingController::dispose() {
  // Set before the base class is disposed, so notify_ is already silent for work that ends later.
  life_->disposed = true;
  poll_.cancel();
  quillon::ChangeNotifier::dispose();
}

// ---- Payment and card watches ----

base::Duration PlatformBillingController::pollIntervalFor(int attempt) {
  // Grows by one step per attempt: attempt 0 waits the first interval, attempt 3 that plus three
  // steps, until the longest interval caps it.
  const base::Duration interval = kFirstPollInterval + kPollIntervalStep * attempt;
  return interval > kLongestPollInterval ? base::Duration(kLongestPollInterval) : interval;
}

// Starts a watch with a fresh attempt count and time limit. As there is one timer and one step, a
// new watch takes the place of the one before.
void PlatformBillingController::startWatching_(const Ticket& ticket, WatchStep step) {
  watchStep_ = step;
  attempts_ = 0;
  deadline_ = base::EventLoop::current().now() + kWatchTimeLimit;
  scheduleNextCheck_(ticket);
}

void PlatformBillingController::scheduleNextCheck_(const Ticket& ticket) {
  // The scheduled check runs the step that is current when it fires.
  poll_.run(
      [this, ticket] {
        // Checked first because the account may have changed since the check was scheduled.
        if (ticket.stale()) return;
        if (watchStep_ == WatchStep::payment)
          (void)pollPayment_(ticket);
        else
          (void)watchCardAttach_(ticket);
      },
      currentPollInterval());
}

// Ends a payment watch without success. The payment stays, marked as failed, so the views can
// still show it and reopenPayment can start over.
void PlatformBillingController::finishPolling_() {
  poll_.cancel();
  if (pendingPayment_) pendingPayment_->failed = true;
  notify_();
}

base::Future<void> PlatformBillingController::pollPayment_(Ticket ticket) {
  if (ticket.stale()) co_return;
  // With no id there is nothing to ask about. A payment dismissed while its check was out also
  // ends here, when the next check fires.
  if (!pendingPayment_ || pendingPayment_->paymentId.empty()) {
    poll_.cancel();
    co_return;
  }
  if (base::EventLoop::current().now() > deadline_) {
    finishPolling_();
    co_return;
  }
  // A copy, because the member may be dismissed during the wait, and isCredits is needed after it
  // is reset below.
  const PendingPayment pending = *pendingPayment_;
  try {
    base::Future<PaymentView> fetched = client_->billing().payment(pending.paymentId);
    const PaymentView payment = co_await fetched;
    if (ticket.stale()) co_return;
    if (payment.status == "CONFIRMED") {
      poll_.cancel();
      pendingPayment_.reset();
      // A credit purchase changes the balance and its history, a plan purchase the subscription,
      // so just that part is fetched again.
      base::Future<void> refreshed = pending.isCredits ? refreshCredits_(ticket) : refreshSubscription_(ticket);
      co_await refreshed;
      co_return;
    }
    // CONFIRMED was handled above, so a terminal status here means that the payment did not go
    // through.
    if (payment.isTerminal()) {
      finishPolling_();
      co_return;
    }
  } catch (const PlatformApiException&) {
    // The platform may answer again later: the watch goes on.
  } catch (...) {
    co_return;
  }
  if (ticket.stale()) co_return;
  // Counted before scheduling, so that the next interval can grow with it.
  ++attempts_;
  scheduleNextCheck_(ticket);
}

base::Future<void> PlatformBillingController::refreshSubscription_(Ticket ticket) {
  try {
    base::Future<SubscriptionView> fetched = client_->billing().subscription();
    const SubscriptionView view = co_await fetched;
    if (ticket.stale()) co_return;
    subscription_ = toSubscription(view);
    // Awaited so that payments and subscription are both renewed before the last notify_.
    base::Future<void> payments = refreshPayments_(ticket);
    co_await payments;
  } catch (const PlatformApiException&) {
    if (ticket.stale()) co_return;
    error_ = std::current_exception();
  }
  if (!ticket.stale()) notify_();
}

base::Future<void> PlatformBillingController::refreshCredits_(Ticket ticket) {
  try {
    auto balance = std::make_shared<std::optional<std::int64_t>>();
    auto history = std::make_shared<std::optional<CreditHistoryPage>>();
    std::vector<base::Future<void>> both;
    both.push_back(keepInto(client_->billing().creditsBalance(), balance));
    both.push_back(keepInto(client_->billing().creditsHistory(), history));
    base::Future<void> arrived = base::whenAll(std::move(both));
    co_await arrived;
    // Checked once both values are there; balance and history are then replaced together and match
    // each other.
    if (ticket.stale()) co_return;
    credits_ = CreditBalance{**balance};
    creditHistory_ = convertAll<CreditEntry>((*history)->items, toCreditEntry);
    base::Future<void> payments = refreshPayments_(ticket);
    co_await payments;
  } catch (const PlatformApiException&) {
    if (ticket.stale()) co_return;
    error_ = std::current_exception();
  }
  if (!ticket.stale()) notify_();
}

// A refusal is passed over and the old list stays, because callers run this after a step that has
// succeeded and which a stale list should not turn into an error.
base::Future<void> PlatformBillingController::refreshPayments_(Ticket ticket) {
  try {
    base::Future<std::vector<PaymentView>> fetched = client_->billing().payments();
    const std::vector<PaymentView> views = co_await fetched;
    if (ticket.stale()) co_return;
    payments_ = convertAll<BillingPayment>(views, toPayment);
  } catch (const PlatformApiException&) {
    co_return;
  }
  notify_();
}

base::Future<void> PlatformBillingController::startCreditsCheckout(std::string packCode) {
  const Ticket ticket = ticket_();
  error_ = nullptr;
  notice_.reset();
  notify_();
  try {
    base::Future<CheckoutResult> checkedOut = client_->billing().creditsCheckout(packCode);
    const CheckoutResult result = co_await checkedOut;
    if (ticket.stale()) co_return;
    // A plan change can do without a page, but a credit purchase cannot, so here a missing URL is
    // an error.
    if (!result.paymentUrl || result.paymentUrl->empty()) {
      error_ = internalError("credits checkout answered without a payment URL");
      notify_();
      co_return;
    }
    // The true marks a credit purchase, which makes pollPayment_ refresh the credits on
    // confirmation. A missing payment id becomes "", and then the page opens but the watch ends at
    // its first check.
    pendingPayment_ = PendingPayment{result.paymentId.value_or(""), result.paymentUrl, packCode, true, false};
    notify_();
    if (openUrl_) openUrl_(*result.paymentUrl);
    startWatching_(ticket, WatchStep::payment);
    co_return;
  } catch (const PlatformApiException&) {
    if (ticket.stale()) co_return;
    error_ = std::current_exception();
  }
  notify_();
}

base::Future<void> PlatformBillingController::reopenPayment() {
  if (!pendingPayment_) co_return;
  if (pendingPayment_->canReopen() && openUrl_) openUrl_(*pendingPayment_->paymentUrl);
  // A running watch keeps its deadline; a stopped one starts again with a fresh time limit and a
  // current ticket.
  if (!poll_.isActive()) startWatching_(ticket_(), WatchStep::payment);
}

void PlatformBillingController::dismissPendingPayment() {
  poll_.cancel();
  pendingPayment_.reset();
  notify_();
}

base::Future<void> PlatformBillingController::startAttachCard() {
  // A card watch would take the shared timer away from a payment still being watched, so the
  // request is turned down with a notice. Once that watch has stopped, attaching is possible.
  if (pendingPayment_ && poll_.isActive()) {
    notice_ = "payment_in_progress";
    notify_();
    co_return;
  }
  const Ticket ticket = ticket_();
  error_ = nullptr;
  notice_.reset();
  notify_();
  try {
    base::Future<std::string> asked = client_->billing().attachCard();
    const std::string page = co_await asked;
    if (ticket.stale()) co_return;
    // Remembers the present card mask, against which watchCardAttach_ later recognises the new
    // card.
    cardAttach_ = CardAttach{page, subscription_ ? subscription_->cardMask : std::nullopt, false};
    notify_();
    if (openUrl_) openUrl_(page);
    startWatching_(ticket, WatchStep::card);
    co_return;
  } catch (const PlatformApiException&) {
    if (ticket.stale()) co_return;
    cardAttach_.reset();
    error_ = std::current_exception();
  }
  notify_();
}

// Polls the subscription until its card differs from the one remembered at the start; there is no
// separate status for an attachment to ask for.
base::Future<void> PlatformBillingController::watchCardAttach_(Ticket ticket) {
  if (ticket.stale()) co_return;
  if (!cardAttach_) {
    poll_.cancel();
    co_return;
  }
  if (base::EventLoop::current().now() > deadline_) {
    poll_.cancel();
    // The attachment stays, marked as failed, so its page can be opened again with
    // reopenCardAttach.
    cardAttach_->failed = true;
    notify_();
    co_return;
  }
  try {
    base::Future<SubscriptionView> fetched = client_->billing().subscription();
    const SubscriptionView view = co_await fetched;
    if (ticket.stale()) co_return;
    // cardAttach_ is tested again because it may have been dismissed during the wait. A mask
    // "*1111" remembered and "*2222" received settles it; the same or an empty mask keeps the
    // watch going.
    const bool settled = cardAttach_ && view.cardMask && !view.cardMask->empty() &&
                         view.cardMask != cardAttach_->previousCardMask;
    if (settled) {
      poll_.cancel();
      subscription_ = toSubscription(view);
      cardAttach_.reset();
      base::Future<void> payments = refreshPayments_(ticket);
      co_await payments;
      notify_();
      co_return;
    }
  } catch (const PlatformApiException&) {
    // Checked again at the next interval.
  } catch (...) {
    co_return;
  }
  if (ticket.stale()) co_return;
  ++attempts_;
  scheduleNextCheck_(ticket);
}

base::Future<void> PlatformBillingController::reopenCardAttach() {
  if (!cardAttach_) co_return;
  if (openUrl_) openUrl_(cardAttach_->attachUrl);
  // As with payments, only a stopped watch is started again.
  if (!poll_.isActive()) startWatching_(ticket_(), WatchStep::card);
}

void PlatformBillingController::dismissCardAttach() {
  // Returning early matters here: the timer is shared, and cancelling it without a card attachment
  // could stop a payment watch.
  if (!cardAttach_) return;
  poll_.cancel();
  cardAttach_.reset();
  notify_();
}

}  // namespace tovik::platform
