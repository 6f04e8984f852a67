/*
 * Keeps a short list ordered by use, the longest unused at the front: find and remember put their
 * entry at the back, while keptUnder reads from the back and moves nothing. One mutex guards each
 * call.
 */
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

std::vector<std::pair<std::string, HistoryOrder>> HistoryOrderCache::keptUnder(const std::string& prefix) {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, HistoryOrder>> kept;
  for (auto it = orders_.rbegin(); it != orders_.rend(); ++it)
    if (it->first.starts_with(prefix)) kept.push_back(*it);
  return kept;
}

void HistoryOrderCache::remember(const std::string& key, HistoryOrder order) {
  std::lock_guard lock(mutex_);
  // Dropping the key's old entry first keeps each key once, so a repeated key evicts no other.
  orders_.remove_if([&key](const auto& entry) { return entry.first == key; });
  orders_.emplace_back(key, std::move(order));
  if (orders_.size() > kMaxOrders) orders_.pop_front();
}

void HistoryOrderCache::clear() {
  std::lock_guard lock(mutex_);
  orders_.clear();
}

}  // namespace tovik_git
