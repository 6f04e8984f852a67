#include "preview_engine/native_host/plugin_task_ledger.h"

namespace tovik::preview_engine {

uint64_t PluginTaskLedger::add(TovikTask task, void* context) {
  std::lock_guard lock(mutex_);
  const uint64_t id = next_++;
  pending_.emplace(id, std::make_pair(task, context));
  return id;
}

std::pair<TovikTask, void*> PluginTaskLedger::take(uint64_t id) {
  std::lock_guard lock(mutex_);
  const auto found = pending_.find(id);
  if (found == pending_.end()) return {nullptr, nullptr};
  const std::pair<TovikTask, void*> entry = found->second;
  pending_.erase(found);
  return entry;
}

void PluginTaskLedger::run(uint64_t id) {
  const auto [task, context] = take(id);
  if (task) task(context);
}

void PluginTaskLedger::runAll() {
  // Bounded as the loop's own end is: a task that hands itself in again cannot hold the end.
  for (int round = 0; round < 100; ++round) {
    std::map<uint64_t, std::pair<TovikTask, void*>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(pending_);
    }
    if (tasks.empty()) return;
    for (const auto& [id, entry] : tasks) entry.first(entry.second);
  }
}

}  // namespace tovik::preview_engine
