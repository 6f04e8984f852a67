/*
 * Tests how file changes become reload events: paths are sorted into markup, data and asset files,
 * and changes close together are merged into one event per kind. The merging tests call
 * handleChange directly and move a fake clock, so their times are exact. The last two tests use
 * real folders and a real clock, and must keep running the loop until the system reports a change.
 * The listeners only count or collect, and the tests compare the totals after each step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "app/content/tovik_content_watch.h"
#include "base/async/stream_subscription.h"
#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

using namespace std::chrono_literals;

namespace tovik::app {
namespace content_watch_test {

TEST(TovikContentWatch, ClassifiesPathsByExactDocumentEndingsAndLowerCasedImageExtensions) {
  struct Case {
    std::string path;
    bool markup, data, asset;
  };
  // Document endings must match in case, so MAIN.TOVIK is not markup, while image extensions may
  // be in capitals, as in LOGO.PNG. Paths inside a .tovik folder belong to no kind, even with a
  // matching ending. README.md shows that an unknown ending matches nothing.
  const Case cases[] = {
      {"/p/tovik/main.tovik", true, false, false},  {"/p/tovik/MAIN.TOVIK", false, false, false},
      {"/p/data/theme/light.json", false, true, false}, {"/p/data/strings/en.arb", false, true, false},
      {"/p/assets/LOGO.PNG", false, false, true},   {"/p/assets/icon.ico", false, false, true},
      {"/p/assets/logo.svg", false, false, true},   {"/p/assets/pic.avif", false, false, true},
      {"/p/.tovik/state.json", false, false, false}, {"/p/.tovik/a.tovik", false, false, false},
      {"/p/README.md", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TovikContentWatch::isMarkupFile(c.path), c.markup) << c.path;
    EXPECT_EQ(TovikContentWatch::isDataFile(c.path), c.data) << c.path;
    EXPECT_EQ(TovikContentWatch::isAssetFile(c.path), c.asset) << c.path;
  }
}

class ContentWatchCoalescing : public ::testing::Test {
 protected:
  // The loop takes its time from this clock, so the clock must be declared first. The
  // subscriptions need the watch and the counters they change, so they come last and are destroyed
  // first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  TovikContentWatch watch{"/work/shell"};
  int markups = 0, datas = 0;
  std::vector<TovikContentWatch::AssetPaths> assets;
  base::StreamSubscription a = watch.markup().listen([this](const auto&) { ++markups; });
  base::StreamSubscription b = watch.data().listen([this](const auto&) { ++datas; });
  base::StreamSubscription c = watch.assets().listen([this](const auto& paths) { assets.push_back(paths); });

  // Moving the clock fires nothing by itself; the loop has to run afterwards to handle the timers
  // that are now due.
  void advance(std::chrono::milliseconds by) {
    clock.advance(by);
    loop.runUntilIdle();
  }
};

TEST_F(ContentWatchCoalescing, EachKindFiresOnce150MillisecondsAfterTheLastChangeOfItsBurst) {
  watch.handleChange("/work/shell/tovik/main.tovik");
  advance(100ms);
  // This second change restarts the wait. It comes at 100 ms, so the event is due at 250 ms:
  // nothing has fired at 249, and one millisecond later it has.
  watch.handleChange("/work/shell/tovik/main.tovik");
  watch.handleChange("/work/shell/data/theme/light.json");
  advance(149ms);
  EXPECT_EQ(markups, 0);
  advance(1ms);
  EXPECT_EQ(markups, 1);
  EXPECT_EQ(datas, 1);
  // A full second more shows that the burst gives no late second event.
  advance(1s);
  EXPECT_EQ(markups, 1);
}

TEST_F(ContentWatchCoalescing, ImagesSavedTogetherArriveAsOneSetOfRelativePaths) {
  watch.handleChange("/work/shell/assets/a.png");
  advance(40ms);
  watch.handleChange("/work/shell/assets/b.jpg");
  advance(40ms);
  // A path outside the watched folder stays absolute, while those inside lose the folder prefix.
  // The cache image on the next line is dropped because of its .tovik folder.
  watch.handleChange("/elsewhere/c.gif");
  watch.handleChange("/work/shell/.tovik/cache.png");
  // The last change that counts came at 80 ms, so all three images arrive together at 230 ms.
  advance(150ms);
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0], (TovikContentWatch::AssetPaths{"assets/a.png", "assets/b.jpg", "/elsewhere/c.gif"}));
  EXPECT_EQ(markups + datas, 0);
}

TEST_F(ContentWatchCoalescing, DisposeClosesTheChannelsAndCancelsPendingEvents) {
  watch.handleChange("/work/shell/tovik/main.tovik");
  (void)watch.dispose();
  // Goes past the 150 ms at which the change made before dispose would have fired.
  advance(200ms);
  EXPECT_EQ(markups, 0);
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

// Real inotify: a save in a folder made after the watch started still reloads, once per burst.
TEST(TovikContentWatchOnDisk, SavingADocumentGivesOneMarkupEventAboutAfterTheSettleTime) {
  base::TempDir dir("content-watch");
  base::EventLoop loop;
  std::unique_ptr<TovikContentWatch> watch = watchContentDirectory(dir.path());
  ASSERT_TRUE(watch);
  EXPECT_FALSE(watchContentDirectory(dir.file("missing")));
  int markups = 0;
  base::StreamSubscription subscription = watch->markup().listen([&](const auto&) { ++markups; });

  // Made after the watch was opened, so the watch has to pick up the folder by itself.
  base::makeDirectories(dir.file("tovik"));
  auto runFor = [&loop](std::chrono::milliseconds span) {
    base::EventLoop* target = &loop;
    loop.startTimer(span, [target] { target->stop(); });
    loop.run();
  };
  // Gives the watch time to notice the new folder before anything is saved in it.
  runFor(50ms);
  const auto saved = loop.now();
  // Two writes in a row belong to one burst and must give a single event.
  writeText(dir.file("tovik/main.tovik"), "Text \"a\"\n");
  writeText(dir.file("tovik/main.tovik"), "Text \"b\"\n");
  while (markups == 0 && loop.now() - saved < 3s) runFor(10ms);
  EXPECT_EQ(markups, 1);
  // The event may not come before the settle time has passed since the first write.
  EXPECT_GE(loop.now() - saved, 150ms);
  // Twice the settle time, enough for a second event to show itself if the burst had been split.
  runFor(300ms);
  EXPECT_EQ(markups, 1);
}

TEST(DirectoryWatch, WatchesNewFoldersAndRefusesWhatIsNotAFolder) {
  base::TempDir dir("directory-watch");
  base::EventLoop loop;
  EXPECT_FALSE(base::DirectoryWatch::open(dir.file("missing")));
  auto watch = base::DirectoryWatch::open(dir.path());
  ASSERT_TRUE(watch);
  std::set<std::string> seen;
  base::StreamSubscription subscription =
      watch->changes().listen([&](const base::DirectoryChange& change) { seen.insert(change.path); });
  // Creates two levels at once, so the inner folder may exist before the outer one is being
  // watched.
  base::makeDirectories(dir.file("a/b"));
  loop.runUntilIdle();
  writeText(dir.file("a/b/x.json"), "{}");
  // Waits in steps of 10 ms, at most 100 of them, and stops as soon as the file is reported.
  for (int i = 0; i < 100 && !seen.count(dir.file("a/b/x.json")); ++i) {
    base::EventLoop* target = &loop;
    loop.startTimer(10ms, [target] { target->stop(); });
    loop.run();
  }
  EXPECT_TRUE(seen.count(dir.file("a/b/x.json")));
  EXPECT_GE(watch->watchedFolders(), 2u);
}

}  // namespace content_watch_test
}  // namespace tovik::app
