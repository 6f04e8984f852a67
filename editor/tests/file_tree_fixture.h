#pragma once

// Real temporary project folders for the file tree's tests, and a loop that runs until a
// condition holds (the tree lists on a worker thread and rescans on timers).

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"

namespace tovik::editor::file_tree_fixture {

struct FileTreeFolder {
  base::TempDir folder{"editor-file-tree"};
  explicit FileTreeFolder(std::initializer_list<const char*> files) {
    for (const char* file : files) write(file, "{}");
  }
  void write(const std::string& relative, const std::string& text) const {
    const std::string path = folder.file(relative);
    base::makeDirectories(path.substr(0, path.rfind('/')));
    base::writeFileAtomically(path, text);
  }
  std::string file(const std::string& relative) const { return folder.file(relative); }
  const std::string& path() const { return folder.path(); }
};

// Runs the loop until `done` holds or `limit` passes; the result is `done()`.
inline bool runLoopUntil(base::EventLoop& loop, const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  base::Timer poll = base::Timer::periodic(std::chrono::milliseconds(5), [&] {
    if (done() || std::chrono::steady_clock::now() > deadline) loop.stop();
  });
  if (!done()) loop.run();
  return done();
}

// Runs the loop for a while, whatever happens.
inline void runLoopFor(base::EventLoop& loop, std::chrono::milliseconds duration) {
  base::Timer stop(duration, [&] { loop.stop(); });
  loop.run();
}

// For a loop on a hand-driven clock (FakeClock): runs what is ready, never moving the clock, until
// `done` holds; what a worker thread sends back is waited for, at most `limit`.
inline bool runReadyWorkUntil(base::EventLoop& loop, const std::function<bool()>& done,
                              std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    loop.runUntilIdle();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace tovik::editor::file_tree_fixture
