#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/debounce/debouncer.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

enum class TransferPhase { running, finishing, failed };

struct TransferProgress {
  TransferPhase phase = TransferPhase::running;
  std::int64_t done = 0;
  std::optional<std::int64_t> total;
  bool operator==(const TransferProgress&) const = default;
};

// The downloads and uploads under way, by id. Progress reports notify at most once per 100 ms;
// every other change notifies at once.
class Transfers final : public quillon::ChangeNotifier {
 public:
  static constexpr std::chrono::milliseconds kProgressInterval{100};

  void start(const std::string& id);
  void update(const std::string& id, std::int64_t done, std::optional<std::int64_t> total);
  void finishing(const std::string& id);
  // A finished transfer is no longer listed.
  void done(const std::string& id);
  void failed(const std::string& id);
  std::optional<TransferProgress> progressOf(const std::string& id) const;

 private:
  void changed_();

  std::map<std::string, TransferProgress> transfers_;
  app::Debouncer throttle_{kProgressInterval};
  bool progressWaiting_ = false;
};

}  // namespace tovik::platform
