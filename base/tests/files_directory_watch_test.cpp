/*
 * Makes real changes in temporary folders and checks what a DirectoryWatch streams to its
 * listener. Each test opens the watch and subscribes before making the changes it looks for, then
 * turns the event loop in short slices until enough has arrived. The listener writes into a local
 * list or flag declared ahead of the subscription, so the subscription ends before the local it
 * refers to.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <functional>
#include <vector>

#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace base {
namespace directory_watch_test {

using namespace std::chrono_literals;

// Runs the loop until `done` holds or about two seconds pass.
void runWatchUntil(EventLoop& loop, const std::function<bool()>& done) {
  for (int i = 0; i < 200 && !done(); ++i) {
    EventLoop* target = &loop;
    // Ends the run below after 10ms so that `done` is asked again between slices, even when no
    // change arrives to wake the loop.
    loop.startTimer(10ms, [target] { target->stop(); });
    loop.run();
  }
}

TEST(DirectoryWatch, ARenameInsideTheTreeCarriesBothPaths) {
  TempDir dir("watch-move");
  EventLoop loop;
  makeDirectories(dir.file("a"));
  writeFileAtomically(dir.file("a/old.txt"), "x");
  auto watch = DirectoryWatch::open(dir.path());
  ASSERT_TRUE(watch);
  std::vector<DirectoryChange> seen;
  StreamSubscription subscription =
      watch->changes().listen([&](const DirectoryChange& change) { seen.push_back(change); });
  renamePath(dir.file("a/old.txt"), dir.file("new.txt"));
  runWatchUntil(loop, [&] { return seen.size() >= 2; });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, DirectoryChangeKind::movedOut);
  EXPECT_EQ(seen[0].path, dir.file("a/old.txt"));
  EXPECT_EQ(seen[1].kind, DirectoryChangeKind::movedIn);
  EXPECT_EQ(seen[1].path, dir.file("new.txt"));
  EXPECT_EQ(seen[1].fromPath, dir.file("a/old.txt"));
}

TEST(DirectoryWatch, AFileMovedInFromOutsideHasNoFromPathAndARenamedFolderKeepsReporting) {
  TempDir outside("watch-outside");
  TempDir dir("watch-folder");
  EventLoop loop;
  writeFileAtomically(outside.file("in.txt"), "x");
  makeDirectories(dir.file("before"));
  auto watch = DirectoryWatch::open(dir.path());
  ASSERT_TRUE(watch);
  std::vector<DirectoryChange> seen;
  StreamSubscription subscription =
      watch->changes().listen([&](const DirectoryChange& change) { seen.push_back(change); });
  // The move from outside has one end in the tree and gives one change; the folder rename has both
  // ends in it and gives two, hence the wait for three.
  renamePath(outside.file("in.txt"), dir.file("in.txt"));
  renamePath(dir.file("before"), dir.file("after"));
  runWatchUntil(loop, [&] { return seen.size() >= 3; });
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].path, dir.file("in.txt"));
  EXPECT_EQ(seen[0].fromPath, std::nullopt);
  seen.clear();
  writeFileAtomically(dir.file("after/x.txt"), "x");
  // Searches the whole list, since an atomic write also touches a temporary file and the wanted
  // path need not come first.
  const auto sawNewPath = [&] {
    for (const DirectoryChange& change : seen) {
      if (change.path == dir.file("after/x.txt")) return true;
    }
    return false;
  };
  runWatchUntil(loop, sawNewPath);
  EXPECT_TRUE(sawNewPath());
}

TEST(DirectoryWatch, EventsTheSystemDroppedAreReportedAsAnOverflowOfTheRoot) {
  TempDir dir("watch-overflow");
  EventLoop loop;
  auto watch = DirectoryWatch::open(dir.path());
  ASSERT_TRUE(watch);
  bool overflowed = false;
  StreamSubscription subscription = watch->changes().listen([&](const DirectoryChange& change) {
    if (change.kind == DirectoryChangeKind::overflowed && change.path == dir.path()) overflowed = true;
  });
  // Each new file queues a create, a modify and a close: far more than the default queue holds.
  for (int i = 0; i < 7000; ++i) {
    std::FILE* file = std::fopen(dir.file("f" + std::to_string(i)).c_str(), "w");
    ASSERT_TRUE(file);
    std::fputc('x', file);
    std::fclose(file);
  }
  runWatchUntil(loop, [&] { return overflowed; });
  EXPECT_TRUE(overflowed);
}

}  // namespace directory_watch_test
}  // namespace base
