/*
 * Hands out one driver per back end: a ready one first, then the build already under way, then a
 * new build. A build runs on its own copies and reaches the object only through a shared pointer
 * that the destructor clears, so it may outlast the object.
 */
#include "editor/services/knowledge/knowledge_drivers.h"

#include <algorithm>

#include "agents/knowledge/knowledge_traversal.h"

namespace tovik::editor {

base::Future<KnowledgeDrivers::Driver> KnowledgeDrivers::forBackend(std::string backendId) {
  const auto ready =
      std::find_if(ready_.begin(), ready_.end(),
                   [&](const std::pair<std::string, Driver>& entry) { return entry.first == backendId; });
  if (ready != ready_.end()) return base::makeReadyFuture(ready->second);
  if (const auto pending = pending_.find(backendId); pending != pending_.end()) return pending->second;
  base::Future<Driver> built = buildAndKeep(self_, build_, backendId);
  // A build that ended at once has already forgotten itself.
  if (!built.isReady()) pending_[backendId] = built;
  return built;
}

base::Future<KnowledgeDrivers::Driver> KnowledgeDrivers::buildAndKeep(std::shared_ptr<KnowledgeDrivers*> self,
                                                                      Build build, std::string backendId) {
  // The failure is carried past the catch so that the pending entry goes either way; left there,
  // it would answer later questions with the old failure.
  std::exception_ptr failure;
  Driver driver;
  try {
    driver = co_await build(backendId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (KnowledgeDrivers* owner = *self) {
    owner->pending_.erase(backendId);
    if (driver) owner->keep(backendId, driver);
  }
  if (failure) std::rethrow_exception(failure);
  co_return driver;
}

void KnowledgeDrivers::keep(const std::string& backendId, Driver driver) {
  for (auto& entry : ready_) {
    if (entry.first == backendId) {
      entry.second = std::move(driver);
      return;
    }
  }
  ready_.emplace_back(backendId, std::move(driver));
}

base::Future<void> KnowledgeDrivers::reset() {
  // Taking the list out before the first wait lets a build that ends during disposal add its
  // driver to a fresh list, untouched by this loop.
  std::vector<std::pair<std::string, Driver>> released = std::move(ready_);
  ready_.clear();
  const Dispose dispose = dispose_;
  if (!dispose) co_return;
  for (auto& [backendId, driver] : released) co_await dispose(backendId, driver);
}

}  // namespace tovik::editor
