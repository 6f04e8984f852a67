/*
 * Tracks downloads in a vector that keeps their starting order, with a map from id to position for
 * quick lookup. Changes to the set or to a phase go through notifyNow, while progress goes through
 * notifyThrottled, which lets a periodic timer merge bursts. Both paths share the pending flag and
 * the timer, so an immediate notice also settles any progress still owed.
 */
#include "platform/client/account_model/transfers.h"

#include <algorithm>

namespace tovik::platform {

const char* transferPhaseName(TransferPhase phase) {
  switch (phase) {
    case TransferPhase::running:
      return "running";
    case TransferPhase::finishing:
      return "finishing";
    case TransferPhase::failed:
      return "failed";
  }
  return "running";
}

TransferProgress TransferProgress::copyWith(std::optional<TransferPhase> newPhase,
                                            std::optional<std::int64_t> newDone,
                                            std::optional<std::int64_t> newTotal) const {
  TransferProgress copy = *this;
  if (newPhase) copy.phase = *newPhase;
  // A new done count replaces the old one, even when it is lower.
  if (newDone) copy.done = *newDone;
  if (newTotal) copy.total = newTotal;
  return copy;
}

std::optional<double> TransferProgress::fraction() const {
  // Also keeps the division below away from a zero total. With 25 of 100 the answer is 0.25, and
  // with 150 of 100 it is 1.
  if (!total || *total < 1) return std::nullopt;
  return std::min(1.0, static_cast<double>(done) / static_cast<double>(*total));
}

// The timer's callback holds this object's address, so it must not fire after destruction.
Transfers::~Transfers() { timer_.cancel(); }

// The pointer leads into the vector and is good only until an entry is added or removed; use it at
// once and do not store it.
TransferProgress* Transfers::find(const std::string& id) {
  auto found = positions_.find(id);
  return found == positions_.end() ? nullptr : &entries_[found->second].second;
}

const TransferProgress* Transfers::operator[](const std::string& id) const {
  // The cast lets the const lookup share find, which changes nothing itself.
  return const_cast<Transfers*>(this)->find(id);
}

void Transfers::start(const std::string& id) {
  // Starting a known id again resets its count, total and error but keeps its place in the list.
  TransferProgress fresh{id, TransferPhase::running, 0, std::nullopt};
  if (TransferProgress* existing = find(id))
    *existing = fresh;
  else {
    // The size is read before the entry is appended, so it equals the new entry's index.
    positions_[id] = entries_.size();
    entries_.emplace_back(id, fresh);
  }
  notifyNow();
}

void Transfers::update(const std::string& id, std::int64_t done, std::optional<std::int64_t> total) {
  TransferProgress* existing = find(id);
  // Progress that arrives after done has removed the id is dropped and does not bring the entry
  // back.
  if (!existing) return;
  *existing = existing->copyWith(std::nullopt, done, total);
  notifyThrottled();
}

void Transfers::failed(const std::string& id, std::string error) {
  TransferProgress* existing = find(id);
  // A repeat with the same error is silent, while a new error text on a failed transfer is stored
  // and announced.
  if (!existing || (existing->phase == TransferPhase::failed && existing->error == error)) return;
  *existing = existing->copyWith(TransferPhase::failed, std::nullopt, std::nullopt);
  existing->error = std::move(error);
  notifyNow();
}

void Transfers::changePhase(const std::string& id, TransferPhase phase) {
  TransferProgress* existing = find(id);
  if (!existing || existing->phase == phase) return;
  *existing = existing->copyWith(phase, std::nullopt, std::nullopt);
  notifyNow();
}

void Transfers::done(const std::string& id) {
  auto found =
      std::find_if(entries_.begin(), entries_.end(), [&id](const auto& entry) { return entry.first == id; });
  if (found == entries_.end()) return;
  entries_.erase(found);
  // Erasing moves later entries down by one, so the positions are rebuilt: after removing the
  // second of three, the third goes from index 2 to 1.
  positions_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) positions_[entries_[i].first] = i;
  notifyNow();
}

// The first update is announced at once and starts the timer. With further updates at 30 and 60
// ms, the tick at 100 ms announces both together, and the tick at 200 ms finds nothing owed and
// stops the timer.
void Transfers::notifyThrottled() {
  if (timer_.isActive()) {
    pending_ = true;
    return;
  }
  notifyListeners();
  timer_ = base::Timer::periodic(kNotificationInterval, [this] { tick(); });
}

void Transfers::tick() {
  if (pending_) {
    // Cleared before notifying, so an update made by a listener during the call is kept for the
    // next tick.
    pending_ = false;
    notifyListeners();
    return;
  }
  timer_.cancel();
}

void Transfers::notifyNow() {
  // This notice already shows the latest counts, so the owed one is dropped and the next update
  // starts a new interval.
  pending_ = false;
  timer_.cancel();
  notifyListeners();
}

}  // namespace tovik::platform
