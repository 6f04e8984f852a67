/*
 * Declares a controller that keeps one account's referral data as optionals and answers its
 * accessors straight from those fields. Asynchronous work is tied to a shared `Life` record: a
 * piece of work notes the generation it began in, and `stale_` tells whether that generation has
 * passed or the life has ended. Errors of loading and errors of user actions sit in separate
 * fields, so one kind can be shown or reset without touching the other.
 */
#pragma once

#include <functional>
#include <memory>

#include "platform/client/account_model/referral_records.h"

namespace tovik::platform {

class TovikPlatformClient;

// The referral state of the signed-in account. `load` and `clear` start a new generation, so an
// answer that arrives after them (another account's cabinet) changes nothing.
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class PlatformReferralController final : public ReferralController {
 public:
  explicit PlatformReferralController(std::shared_ptr<TovikPlatformClient> client);
  ~PlatformReferralController() override;

  const std::optional<ReferralStanding>& standing() const override { return standing_; }
  const std::optional<ReferralCabinet>& cabinet() const override { return cabinet_; }
  const std::optional<ReferralRequisites>& requisites() const override { return requisites_; }
  ReferralRequisitesState requisitesState() const override { return requisitesState_; }
  bool loading() const override { return loading_; }
  std::optional<std::string> error() const override { return error_; }
  const std::optional<std::string>& actionError() const override { return actionError_; }
  const std::optional<std::int64_t>& shortfallKopecks() const override { return shortfallKopecks_; }

  base::Future<void> load() override;
  void clear() override;
  base::Future<void> saveRequisites(std::string bankAccount, std::string bik, std::string inn,
                                    std::string name, std::string type) override;
  base::Future<void> buyCreditsWithBalance(std::string packCode) override;
  base::Future<void> requestPayout(std::int64_t amountKopecks) override;

 private:
  // Held through a shared pointer, so a coroutine that copies the pointer can still read the
  // record after a wait, whatever has become of the controller meanwhile.
  struct Life {
    int generation = 0;
    bool ended = false;
  };
  // Work begun at generation 3 is stale once the record holds 4, and an ended life makes every
  // generation stale. The test reads the passed record and no field of the controller.
  bool stale_(const std::shared_ptr<Life>& life, int generation) const {
    return life->ended || life->generation != generation;
  }
  void forget_();
  void setRequisites_(const std::optional<PayoutRequisitesView>& view);
  base::Future<void> guard_(std::function<base::Future<void>()> action);
  base::Future<void> saveRequisitesAction_(std::string bankAccount, std::string bik, std::string inn,
                                           std::string name, PayoutRequisitesType type);
  base::Future<void> buyAction_(std::string packCode);
  base::Future<void> payoutAction_(std::int64_t amountKopecks);
  base::Future<void> reloadCabinet_(int generation);

  std::shared_ptr<TovikPlatformClient> client_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  std::optional<ReferralStanding> standing_;
  std::optional<ReferralCabinet> cabinet_;
  std::optional<ReferralRequisites> requisites_;
  // Kept apart from `requisites_`, because an empty optional alone could not tell requisites not
  // yet asked about from requisites known to be absent.
  ReferralRequisitesState requisitesState_ = ReferralRequisitesState::unknown;
  bool loading_ = false;
  std::optional<std::string> error_;
  std::optional<std::string> actionError_;
  std::optional<std::int64_t> shortfallKopecks_;
};

}  // namespace tovik::platform
