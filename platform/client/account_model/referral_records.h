/*
 * Carries the referral programme's data to its views and declares the controller and the code
 * store behind them. Standing, cabinet and requisites are separate optional values, so a view has
 * to handle each one being absent. Operations return futures, with a load error and an action
 * error read separately from the controller.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/platform_tokens.h"
#include "platform/client/api/referral_views.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// What the referral views show.
struct ReferralStanding {
  std::string code;
  bool isPartner = false, discountAvailable = false;
  // Money is kept in whole kopecks, a hundredth of a ruble, so sums stay exact: 12.50 rubles is
  // 1250.
  std::int64_t invitedCount = 0, invitedPaidCount = 0, lostIncomeKopecks = 0;
};
struct ReferralUpcoming {
  std::int64_t amountKopecks = 0;
  // A string and not a WallTime, so it has to be parsed before it can be used in date arithmetic.
  std::string availableAt;
};
struct ReferralClient {
  std::string maskedEmail, attributedAt;
  std::int64_t totalAccruedKopecks = 0;
  std::optional<std::string> subscriptionStatus, lastPaymentAt;
};
struct ReferralPayout {
  std::string id;
  std::int64_t amountKopecks = 0;
  std::string status, createdAt;
  // None when no decision time is given.
  std::optional<std::string> decidedAt;
};
// The four balances and the threshold are independent fields; nothing here derives one from
// another, so whoever fills the struct must keep them consistent.
struct ReferralCabinet {
  std::int64_t pendingKopecks = 0, availableKopecks = 0, paidOutKopecks = 0, spentOnCreditsKopecks = 0,
               payoutThresholdKopecks = 0;
  std::vector<ReferralUpcoming> upcoming;
  std::vector<ReferralClient> clients;
  std::vector<ReferralPayout> payouts;
};
struct ReferralRequisites {
  std::string type;  // the wire text, or ""
  std::string inn, name, bankAccount, bik;
};
enum class ReferralRequisitesState { unknown, notFilled, pending, verified };
const char* referralRequisitesStateName(ReferralRequisitesState state);

// The referral views' controller.
class ReferralController : public quillon::ChangeNotifier {
 public:
  virtual const std::optional<ReferralStanding>& standing() const = 0;
  virtual const std::optional<ReferralCabinet>& cabinet() const = 0;
  virtual const std::optional<ReferralRequisites>& requisites() const = 0;
  virtual ReferralRequisitesState requisitesState() const = 0;
  virtual bool loading() const = 0;
  // The code of the last load's refusal, with its text form; none after a good load.
  virtual std::optional<std::string> error() const = 0;
  virtual const std::optional<std::string>& actionError() const = 0;
  // Holds an amount in kopecks when there is one; none is distinct from a shortfall of zero.
  virtual const std::optional<std::int64_t>& shortfallKopecks() const = 0;

  virtual base::Future<void> load() = 0;
  virtual void clear() = 0;
  // The arguments do not follow the field order of ReferralRequisites, which starts with type and
  // inn. All five are strings, so a swapped pair still compiles; check the order at each call.
  virtual base::Future<void> saveRequisites(std::string bankAccount, std::string bik, std::string inn,
                                            std::string name, std::string type) = 0;
  virtual base::Future<void> buyCreditsWithBalance(std::string packCode) = 0;
  virtual base::Future<void> requestPayout(std::int64_t amountKopecks) = 0;
};

// A referral code that reached the studio before sign-in.
struct StoredReferralCode {
  std::string code;
  WallTime receivedAt;
  ReferralSource source = ReferralSource::link;
};

// Keeps at most one pending referral code.
class ReferralCodeStore {
 public:
  // Virtual so that a concrete store can be destroyed through a pointer to this interface.
  virtual ~ReferralCodeStore() = default;
  // Completes with none when no code is held, so an empty store is an ordinary answer.
  virtual base::Future<std::optional<StoredReferralCode>> read() = 0;
  virtual base::Future<void> write(StoredReferralCode code) = 0;
  virtual base::Future<void> clear() = 0;
};

}  // namespace tovik::platform
