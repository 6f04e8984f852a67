/*
 * Checks when transfers, saved-file records and the storage-access flag notify their listeners,
 * and how artifact file names are put together. The transfer tests count notifications in a
 * fixture whose loop runs on a fake clock, so the 100 ms throttling period passes when a test
 * calls pass() and not by waiting. The other tests need no loop and build what they check locally.
 */
#include "platform/client/account_model/transfers.h"

#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "platform/client/account_model/publication_records.h"
#include "platform/client/account_model/saved_files.h"

namespace tovik::platform {
namespace {

using namespace std::chrono_literals;

class TransfersTest : public ::testing::Test {
 protected:
  // The declaration order matters: the loop is built on the clock, and the listener handle comes
  // last so that it is destroyed before the counter it increments and the transfers it listens to.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  Transfers transfers;
  int notified = 0;
  quillon::ListenerHandle listening = transfers.addListener([this] { ++notified; });

  // The clock has to move before the loop runs, or the timer would not be due yet.
  void pass(base::Duration time) {
    clock.advance(time);
    loop.runUntilIdle();
  }
};

TEST_F(TransfersTest, ProgressIsShownAtOnceThenAtTheNextTickAndTheTimerStopsWhenIdle) {
  transfers.start("a");
  ASSERT_EQ(notified, 1);
  transfers.update("a", 10, 100);
  EXPECT_EQ(notified, 2) << "the first update of a burst is shown at once";
  // The first update opened the period at 0 ms. The next one arrives at 10 ms, and the further 90
  // ms bring the clock to 100 ms, where the tick falls.
  pass(10ms);
  transfers.update("a", 20);
  EXPECT_EQ(notified, 2) << "a second update inside the period waits";
  pass(90ms);
  EXPECT_EQ(notified, 3) << "and is shown at the next tick";
  EXPECT_TRUE(transfers.throttling());
  pass(100ms);
  EXPECT_EQ(notified, 3);
  EXPECT_FALSE(transfers.throttling()) << "a tick that owes nothing stops the timer";
  transfers.update("a", 30);
  EXPECT_EQ(notified, 4) << "after the pause the next update is shown at once again";
  EXPECT_EQ(transfers["a"]->done, 30);
  EXPECT_EQ(transfers["a"]->total, 100) << "an update without a total keeps the known one";
}

TEST_F(TransfersTest, PhaseChangesAndEndsAreShownAtOnceAndEndABurst) {
  transfers.start("a");
  transfers.update("a", 1, 10);
  // This leaves one update owed, because the one before it was shown at once. The phase change
  // below then has something to absorb.
  transfers.update("a", 2);
  const int before = notified;
  transfers.finishing("a");
  EXPECT_EQ(notified, before + 1);
  EXPECT_FALSE(transfers.throttling()) << "the owed progress went with the phase change";
  pass(200ms);
  EXPECT_EQ(notified, before + 1);
  transfers.failed("a");
  transfers.failed("a");
  EXPECT_EQ(notified, before + 2) << "failing twice notifies once";
  transfers.start("a");
  EXPECT_EQ(transfers["a"]->phase, TransferPhase::running);
  EXPECT_EQ(transfers["a"]->done, 0);
  EXPECT_FALSE(transfers["a"]->total.has_value()) << "a restart after a failure begins afresh";
  transfers.done("a");
  EXPECT_EQ(transfers["a"], nullptr);
  // Taken after done() has removed the entry, so the calls below meet one id that is gone and one
  // that never started.
  const int ended = notified;
  transfers.failed("a");
  transfers.update("a", 5, 5);
  transfers.done("a");
  transfers.update("never", 1, 2);
  EXPECT_EQ(notified, ended) << "unknown ids change nothing and notify nobody";
  EXPECT_TRUE(transfers.entries().empty());
}

// 150 of 100 would be 1.5 and is cut to 1.0, while a total of 0 or none gives no fraction. The
// doubles can be compared exactly because 0.25 and 1.0 have exact binary forms.
TEST_F(TransfersTest, FractionsAreCappedAtOneAndUnknownWithoutATotalOfAtLeastOne) {
  struct Case {
    std::int64_t done;
    std::optional<std::int64_t> total;
    std::optional<double> fraction;
  } cases[] = {{50, 200, 0.25},
               {150, 100, 1.0},
               {3000, 2000, 1.0},
               {5, 0, std::nullopt},
               {5, std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    TransferProgress progress{"x", TransferPhase::running, c.done, c.total};
    EXPECT_EQ(progress.fraction(), c.fraction) << c.done;
  }
}

TEST(SavedFilesTest, OnlyRealChangesNotify) {
  SavedFiles saved;
  StorageAccess access;
  int savedNotes = 0, accessNotes = 0;
  quillon::ListenerHandle a = saved.addListener([&] { ++savedNotes; });
  quillon::ListenerHandle b = access.addListener([&] { ++accessNotes; });
  // Clearing an empty store and forgetting an unknown key are not changes.
  saved.clear();
  saved.forget("p:android:rev1");
  EXPECT_EQ(savedNotes, 0);
  saved.record("p:android:rev1", "/tmp/p.apk");
  saved.record("p:android:rev1", "/tmp/p.apk");
  EXPECT_EQ(savedNotes, 1) << "the same path again is no change";
  saved.record("p:android:rev1", "/tmp/q.apk");
  EXPECT_EQ(saved["p:android:rev1"], "/tmp/q.apk");
  saved.clear();
  // The first path, the replaced path and the clearing of a filled store make three.
  EXPECT_EQ(savedNotes, 3);
  EXPECT_FALSE(saved["p:android:rev1"].has_value());

  access.restored();
  EXPECT_EQ(accessNotes, 0) << "access starts granted";
  access.refused();
  access.refused();
  EXPECT_FALSE(access.granted());
  access.restored();
  // One for the first refusal, one for the restoring that followed it.
  EXPECT_EQ(accessNotes, 2);
}

// An accepted kind sets the extension even against the target, as ipa does for linux. A missing,
// empty or unaccepted kind falls back to the target's own, so dmg for macos gives zip. An empty
// name becomes "artifact", and without a revision the .rev part is dropped.
TEST(ArtifactFileNameTest, NamesFollowRevisionTargetAndAcceptedKinds) {
  struct Case {
    std::optional<std::int64_t> revision;
    const char* name;
    const char* target;
    std::optional<std::string> artifact;
    const char* expected;
  } cases[] = {{7, "shop", "android", std::nullopt, "shop.rev7.apk"},
               {std::nullopt, "", "web", std::nullopt, "artifact"},
               {3, "shop", "macos", "dmg", "shop.rev3.zip"},
               {2, "shop", "android", "aab", "shop.rev2.aab"},
               {1, "shop", "ios", "", "shop.rev1.ipa"},
               {std::nullopt, "shop", "tizen", std::nullopt, "shop.tpk"},
               {4, "shop", "linux", "ipa", "shop.rev4.ipa"}};
  for (const Case& c : cases)
    EXPECT_EQ(artifactFileName(c.revision, c.name, c.target, c.artifact), c.expected) << c.expected;
}

}  // namespace
}  // namespace tovik::platform
