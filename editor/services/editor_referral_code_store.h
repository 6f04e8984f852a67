#pragma once

#include <memory>

#include "platform/client/account_model/referral_records.h"

namespace tovik::render {
class TovikStorageInterface;
}

namespace tovik::editor {

// The pending referral code in the application's key-value storage under "referralCode", as the
// JSON text {"code", "receivedAt", "source"}.
class EditorReferralCodeStore final : public platform::ReferralCodeStore {
 public:
  static constexpr const char* kKey = "referralCode";
  explicit EditorReferralCodeStore(std::shared_ptr<render::TovikStorageInterface> storage)
      : storage_(std::move(storage)) {}

  // None for a missing, empty or non-JSON value, a "code" that is no non-empty text or a
  // "receivedAt" that is no date; a "receivedAt" or "source" of another JSON type fails.
  base::Future<std::optional<platform::StoredReferralCode>> read() override;
  base::Future<void> write(platform::StoredReferralCode code) override;
  base::Future<void> clear() override;

 private:
  std::shared_ptr<render::TovikStorageInterface> storage_;
};

}  // namespace tovik::editor
