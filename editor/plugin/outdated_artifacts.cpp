/*
 * Keeps one shared result per folder path, so calls within the lifetime get the same future
 * whether it has finished or is still running. A failed computation takes its own entry out again,
 * unless a newer one has replaced it or the object is gone.
 */
#include "editor/plugin/outdated_artifacts.h"

#include "base/loop/event_loop.h"

namespace tovik::editor {
namespace {

// A failed computation answers the empty list and is forgotten, so the next call tries again.
base::Future<std::vector<VendoredArtifactStatus>> outdatedOrNone(OutdatedArtifacts::Compute compute,
                                                                 std::string root,
                                                                 std::function<void()> forget) {
  try {
    base::Future<std::vector<VendoredArtifactStatus>> computing = compute(root);
    co_return co_await computing;
  } catch (...) {
    forget();
    co_return std::vector<VendoredArtifactStatus>{};
  }
}

}  // namespace

OutdatedArtifacts::OutdatedArtifacts(Compute compute) : compute_(std::move(compute)) {}

OutdatedArtifacts::~OutdatedArtifacts() { alive_.end(); }

base::Future<std::vector<VendoredArtifactStatus>> OutdatedArtifacts::forFolder(std::string root) {
  const base::TimePoint now = base::EventLoop::current().now();
  auto found = entries_.find(root);
  // Age counts from the start of the computation, not its end: a call 899 seconds later reuses the
  // list, one at 900 starts again.
  if (found != entries_.end() && now - found->second.computedAt < kLifetime) return found->second.list;
  const int generation = ++generation_;
  // Stored before the computation starts, so a failure that comes at once finds its entry and
  // erases it; the lookup after the call then stores nothing.
  entries_[root] = Entry{now, {}, generation};
  auto forget = [this, alive = alive_.token(), root, generation] {
    if (alive.ended()) return;
    auto entry = entries_.find(root);
    if (entry != entries_.end() && entry->second.generation == generation) entries_.erase(entry);
  };
  base::Future<std::vector<VendoredArtifactStatus>> list = outdatedOrNone(compute_, root, forget);
  auto entry = entries_.find(root);
  if (entry != entries_.end() && entry->second.generation == generation) entry->second.list = list;
  return list;
}

}  // namespace tovik::editor
