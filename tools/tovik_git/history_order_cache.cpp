#include "tools/tovik_git/history_order_cache.h"

namespace tovik_git {

HistoryOrder HistoryOrderCache::find(const std::string& key) {
  std::lock_guard lock(mutex_);
  for (auto it = orders_.begin(); it != orders_.end(); ++it) {
    if (it->first != key) continue;
    // The latest used moves to the back, the one evicted last.
    orders_.splice(orders_.end(), orders_, it);
    return orders_.back().second;
  }
  return nullptr;
}

void HistoryOrderCache::remember(const std::string& key, HistoryOrder order) {
  std::lock_guard lock(mutex_);
  orders_.remove_if([&key](const auto& entry) { return entry.first == key; });
  orders_.emplace_back(key, std::move(order));
  if (orders_.size() > kMaxOrders) orders_.pop_front();
}

void HistoryOrderCache::clear() {
  std::lock_guard lock(mutex_);
  orders_.clear();
}

}  // namespace tovik_git
