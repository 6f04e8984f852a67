#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/debounce/debouncer.h"
#include "platform/client/account_model/billing_controller.h"

namespace tovik::platform {

class TovikPlatformClient;
struct CheckoutResult;
struct SubscriptionView;

// The billing state of the signed-in account over the client's billing calls. `load` and `clear`
// start a new generation: an operation whose generation has passed applies nothing. Payments and
// card attachments on the provider's pages are watched on one scheduler, ever less often, until
// settled or the watch's time runs out.
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class PlatformBillingController final : public BillingController {
 public:
  static constexpr std::chrono::seconds kFirstPollInterval{5};
  static constexpr std::chrono::seconds kPollIntervalStep{5};
  static constexpr std::chrono::seconds kLongestPollInterval{60};
  static constexpr std::chrono::seconds kWatchTimeLimit{900};

  PlatformBillingController(std::shared_ptr<TovikPlatformClient> client, std::function<void(std::string)> openUrl,
                            std::function<std::int64_t()> referralBalanceKopecks,
                            std::function<bool()> referralDiscount);
  ~PlatformBillingController() override;

  const std::vector<BillingPlan>& plans() const override { return plans_; }
  const std::vector<CreditPack>& creditPacks() const override { return creditPacks_; }
  const std::optional<BillingSubscription>& subscription() const override { return subscription_; }
  const std::vector<BillingPayment>& payments() const override { return payments_; }
  const std::optional<CreditBalance>& credits() const override { return credits_; }
  const std::vector<CreditEntry>& creditHistory() const override { return creditHistory_; }
  const std::optional<BillingQuote>& quote() const override { return quote_; }
  const std::optional<PendingPayment>& pendingPayment() const override { return pendingPayment_; }
  const std::optional<CardAttach>& cardAttach() const override { return cardAttach_; }
  const std::optional<std::string>& notice() const override { return notice_; }
  bool cancelled() const override { return cancelled_; }
  bool loading() const override { return loading_; }
  std::exception_ptr error() const override { return error_; }
  std::optional<std::string> errorText() const override;
  bool referralDiscountAvailable() const override { return referralDiscount_ && referralDiscount_(); }
  std::int64_t referralBalanceKopecks() const override {
    return referralBalanceKopecks_ ? referralBalanceKopecks_() : 0;
  }

  base::Future<void> loadPlans() override;
  base::Future<void> load() override;
  void clear() override;
  base::Future<void> previewChange(std::string planCode) override;
  base::Future<void> confirmChange() override;
  void dismissQuote() override;
  base::Future<void> cancel() override;
  base::Future<void> resume() override;
  base::Future<void> cancelDowngrade() override;
  base::Future<void> detachCard() override;
  base::Future<void> startCreditsCheckout(std::string packCode) override;
  base::Future<void> reopenPayment() override;
  void dismissPendingPayment() override;
  base::Future<void> startAttachCard() override;
  base::Future<void> reopenCardAttach() override;
  void dismissCardAttach() override;

  // A balance another service reported (an AI answer, an image result); nothing is fetched.
  void creditsReportedByProxy(double reported);
  void dispose();

  static base::Duration pollIntervalFor(int attempt);
  base::Duration currentPollInterval() const { return pollIntervalFor(attempts_); }
  // True while a watch check waits on the scheduler (not while its request runs).
  bool checkScheduled() const { return poll_.isActive(); }
  int watchAttempts() const { return attempts_; }

  static BillingSubscription toSubscription(const SubscriptionView& view);

 private:
  struct Life {
    int generation = 0;
    bool disposed = false;
  };
  // What an operation captured when it started.
  struct Ticket {
    std::shared_ptr<Life> life;
    int generation = 0;
    bool stale() const { return life->disposed || life->generation != generation; }
  };
  enum class WatchStep { payment, card };

  Ticket ticket_() const { return {life_, life_->generation}; }
  void notify_();
  void resetAccountState_();
  base::Future<void> loadPublic_(std::function<base::Future<void>()> step);
  base::Future<void> loadPlansStep_();
  base::Future<void> loadPacksStep_();
  base::Future<void> mutate_(std::function<base::Future<SubscriptionView>()> call,
                             std::optional<std::string> tolerated);
  // True when the caller should stop (the ticket went stale).
  bool applyCheckout_(const CheckoutResult& result, const BillingQuote& quote, const Ticket& ticket);
  base::Future<void> requote_(BillingQuote quote, std::optional<std::int64_t> amountFromError, Ticket ticket);

  void startWatching_(const Ticket& ticket, WatchStep step);
  void scheduleNextCheck_(const Ticket& ticket);
  base::Future<void> pollPayment_(Ticket ticket);
  base::Future<void> watchCardAttach_(Ticket ticket);
  void finishPolling_();
  base::Future<void> refreshSubscription_(Ticket ticket);
  base::Future<void> refreshCredits_(Ticket ticket);
  base::Future<void> refreshPayments_(Ticket ticket);

  std::shared_ptr<TovikPlatformClient> client_;
  std::function<void(std::string)> openUrl_;
  std::function<std::int64_t()> referralBalanceKopecks_;
  std::function<bool()> referralDiscount_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();

  std::vector<BillingPlan> plans_;
  std::vector<CreditPack> creditPacks_;
  std::optional<BillingSubscription> subscription_;
  std::vector<BillingPayment> payments_;
  std::optional<CreditBalance> credits_;
  std::vector<CreditEntry> creditHistory_;
  std::optional<BillingQuote> quote_;
  std::optional<PendingPayment> pendingPayment_;
  std::optional<CardAttach> cardAttach_;
  std::optional<std::string> notice_;
  bool cancelled_ = false;
  bool loading_ = false;
  std::exception_ptr error_;

  app::Debouncer poll_{kFirstPollInterval};
  WatchStep watchStep_ = WatchStep::payment;
  int attempts_ = 0;
  base::TimePoint deadline_;
};

}  // namespace tovik::platform
