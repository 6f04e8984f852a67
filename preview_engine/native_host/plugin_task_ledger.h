#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "native/plugin_host/tovik_plugin_host.h"

namespace tovik::preview_engine {

// The tasks plug-ins handed the host, each run exactly once: where the loop (or the engine's
// next frame) gets to it first, else as the host ends. Only a task's own function knows how to
// free what its context holds, so one thrown away unrun would leak it.
class PluginTaskLedger {
 public:
  // Any thread.
  uint64_t add(TovikTask task, void* context);
  // Runs the task unless it has run already.
  void run(uint64_t id);
  // Runs every task not run yet, oldest first, then those they hand in while they run.
  void runAll();

 private:
  std::pair<TovikTask, void*> take(uint64_t id);

  std::mutex mutex_;
  uint64_t next_ = 0;
  std::map<uint64_t, std::pair<TovikTask, void*>> pending_;
};

}  // namespace tovik::preview_engine
