#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/loop/timer.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

enum class TransferPhase { running, finishing, failed };
// The bare name ("running", "finishing", "failed"), as documents receive it.
const char* transferPhaseName(TransferPhase phase);

struct TransferProgress {
  std::string id;
  TransferPhase phase = TransferPhase::running;
  std::int64_t done = 0;
  std::optional<std::int64_t> total;
  // Why a failed transfer failed, as the person reads it; empty when not known.
  std::string error;

  // A known total is never cleared back to none.
  TransferProgress copyWith(std::optional<TransferPhase> phase, std::optional<std::int64_t> done,
                            std::optional<std::int64_t> total) const;
  // done / total capped at 1, or none without a total of at least 1.
  std::optional<double> fraction() const;
};

// The downloads running now, by transfer id. Starts, phase changes and ends are announced at
// once; progress is announced at most once per interval on the loop's timer, which runs only
// while updates keep coming.
class Transfers : public quillon::ChangeNotifier {
 public:
  static constexpr base::Duration kNotificationInterval = std::chrono::milliseconds(100);

  ~Transfers() override;

  const TransferProgress* operator[](const std::string& id) const;
  std::optional<TransferProgress> progressOf(const std::string& id) const {
    const TransferProgress* found = (*this)[id];
    return found ? std::optional<TransferProgress>(*found) : std::nullopt;
  }
  const std::vector<std::pair<std::string, TransferProgress>>& entries() const { return entries_; }

  void start(const std::string& id);
  void update(const std::string& id, std::int64_t done, std::optional<std::int64_t> total = std::nullopt);
  void finishing(const std::string& id) { changePhase(id, TransferPhase::finishing); }
  void failed(const std::string& id, std::string error = {});
  void done(const std::string& id);

  // Whether the coalescing timer runs (it stops by itself after a tick that owed nothing).
  bool throttling() const { return timer_.isActive(); }

 private:
  TransferProgress* find(const std::string& id);
  void changePhase(const std::string& id, TransferPhase phase);
  void notifyThrottled();
  void notifyNow();
  void tick();

  std::vector<std::pair<std::string, TransferProgress>> entries_;
  // Where each id's entry is in `entries_`.
  std::unordered_map<std::string, std::size_t> positions_;
  base::Timer timer_;
  bool pending_ = false;
};

}  // namespace tovik::platform
