#pragma once

// The order of a history that has been walked once, kept for the next request from the same
// tips: a refresh or the next page of the log reads only the rows it answers instead of walking
// and sorting every commit again. A commit never changes, so an order stays true for its tips;
// new commits or moved refs make other tips, and so another entry. Writing requests clear it all
// the same.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <git2.h>

namespace tovik_git {

using HistoryOrder = std::shared_ptr<const std::vector<git_oid>>;

class HistoryOrderCache {
 public:
  static constexpr std::size_t kMaxOrders = 4;

  // None when the tips were not walked yet.
  HistoryOrder find(const std::string& key);
  // The kept orders whose keys begin with `prefix`, the latest used first.
  std::vector<std::pair<std::string, HistoryOrder>> keptUnder(const std::string& prefix);
  // Kept, the order used longest ago going past the bound.
  void remember(const std::string& key, HistoryOrder order);
  // After a request that may have changed what a history holds (a fetch that deepens a shallow
  // clone keeps its tips).
  void clear();

 private:
  std::mutex mutex_;
  std::list<std::pair<std::string, HistoryOrder>> orders_;
};

}  // namespace tovik_git
