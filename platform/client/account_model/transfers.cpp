#include "platform/client/account_model/transfers.h"

namespace tovik::platform {

void Transfers::start(const std::string& id) {
  transfers_[id] = TransferProgress{};
  changed_();
}

void Transfers::update(const std::string& id, std::int64_t done, std::optional<std::int64_t> total) {
  const auto found = transfers_.find(id);
  if (found == transfers_.end()) return;
  found->second.done = done;
  found->second.total = total;
  if (throttle_.isActive()) {
    progressWaiting_ = true;
    return;
  }
  notifyListeners();
  throttle_.run([this] {
    if (!progressWaiting_) return;
    progressWaiting_ = false;
    notifyListeners();
  });
}

void Transfers::finishing(const std::string& id) {
  const auto found = transfers_.find(id);
  if (found == transfers_.end()) return;
  found->second.phase = TransferPhase::finishing;
  changed_();
}

void Transfers::done(const std::string& id) {
  if (transfers_.erase(id)) changed_();
}

void Transfers::failed(const std::string& id) {
  const auto found = transfers_.find(id);
  if (found == transfers_.end()) return;
  found->second.phase = TransferPhase::failed;
  changed_();
}

std::optional<TransferProgress> Transfers::progressOf(const std::string& id) const {
  const auto found = transfers_.find(id);
  if (found == transfers_.end()) return std::nullopt;
  return found->second;
}

void Transfers::changed_() {
  progressWaiting_ = false;
  notifyListeners();
}

}  // namespace tovik::platform
