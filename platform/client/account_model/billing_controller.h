/*
 * Declares what billing views can read and ask for, leaving the work to an implementation. The
 * operations return futures without a value, so a view learns the outcome from the getters. As a
 * `ChangeNotifier`, the controller is also the object views listen to for changes.
 */
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/account_model/billing_records.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// The billing views' controller: catalogues, the account's subscription, payments and credits,
// a plan-change quote, the payment and card steps under way, and the last error and notice.
class BillingController : public quillon::ChangeNotifier {
 public:
  virtual const std::vector<BillingPlan>& plans() const = 0;
  virtual const std::vector<CreditPack>& creditPacks() const = 0;
  // An empty optional means there is nothing to show, which differs from a record with default
  // values.
  virtual const std::optional<BillingSubscription>& subscription() const = 0;
  virtual const std::vector<BillingPayment>& payments() const = 0;
  virtual const std::optional<CreditBalance>& credits() const = 0;
  virtual const std::vector<CreditEntry>& creditHistory() const = 0;
  virtual const std::optional<BillingQuote>& quote() const = 0;
  virtual const std::optional<PendingPayment>& pendingPayment() const = 0;
  virtual const std::optional<CardAttach>& cardAttach() const = 0;
  virtual const std::optional<std::string>& notice() const = 0;
  virtual bool cancelled() const = 0;
  virtual bool loading() const = 0;
  // A PlatformApiException or another failure; none when the last operation went well.
  virtual std::exception_ptr error() const = 0;
  virtual std::optional<std::string> errorText() const = 0;
  virtual bool referralDiscountAvailable() const = 0;
  // Whole kopecks, a hundred to the rouble, so 15000 is 150 roubles and no rounding enters.
  virtual std::int64_t referralBalanceKopecks() const = 0;

  virtual base::Future<void> loadPlans() = 0;
  virtual base::Future<void> load() = 0;
  virtual void clear() = 0;
  virtual base::Future<void> previewChange(std::string planCode) = 0;
  // It takes no plan code, so the change confirmed has to come from what the controller already
  // holds, such as the quote that `previewChange` asked for.
  virtual base::Future<void> confirmChange() = 0;
  virtual void dismissQuote() = 0;
  virtual base::Future<void> cancel() = 0;
  virtual base::Future<void> resume() = 0;
  virtual base::Future<void> cancelDowngrade() = 0;
  virtual base::Future<void> detachCard() = 0;
  virtual base::Future<void> startCreditsCheckout(std::string packCode) = 0;
  virtual base::Future<void> reopenPayment() = 0;
  virtual void dismissPendingPayment() = 0;
  virtual base::Future<void> startAttachCard() = 0;
  virtual base::Future<void> reopenCardAttach() = 0;
  virtual void dismissCardAttach() = 0;
};

}  // namespace tovik::platform
