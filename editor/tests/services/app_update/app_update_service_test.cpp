/*
 * Checks how the update channel is read and stored, how the update service moves between its
 * states, and when an installation gets a service at all. The service runs over operations that
 * return futures of promises held by the fixture, so a test decides when a check or a download
 * ends and with what. A full cycle is: ask for a check, answer `checkAnswer`, run the loop so that
 * the service asks for the download, answer `prepareAnswer`, run the loop again. Statuses, build
 * numbers and calls are recorded in lists that tests compare whole, so an extra or reordered step
 * fails them.
 */
#include "editor/services/app_update/app_update_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "app/storage/argument_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/services/app_update/app_update_wiring.h"

namespace tovik::editor {
namespace app_update_service_test {

using app::update::AppUpdateStatus;
using app::update::AvailableUpdate;
using app::update::PreparedUpdate;
using app::update::UpdateRefused;
using app::update::VerificationResult;
using Clock = std::chrono::system_clock;

// The channel is read from a temporary home; the variable is set only where a case says so.
class AppUpdateChannelTest : public ::testing::Test {
 protected:
  // HOME has to be moved before the first channel call, or the cases would read and overwrite the
  // channel file of whoever runs them. The variable is cleared because one inherited from the
  // shell would win over the stored file.
  void SetUp() override {
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv(AppUpdateWiring::kChannelVariable);
  }
  void TearDown() override { ::unsetenv(AppUpdateWiring::kChannelVariable); }
  std::string file() const { return home.path() + "/.tovik/update-channel"; }
  void store(const std::string& content) {
    base::makeDirectories(home.path() + "/.tovik");
    base::writeFileAtomically(file(), content);
  }

  base::EventLoop loop;
  base::TempDir home{"tovik-update-channel"};
};

TEST_F(AppUpdateChannelTest, TheVariableThenTheFileNameTheChannelAndAnythingElseIsStable) {
  struct Case {
    std::optional<std::string> variable;
    std::optional<std::string> stored;
    std::string channel;
  };
  // Names are trimmed and then judged: `  r1.x_y \n` gives `r1.x_y` and `beta-2` is taken, while
  // the capital in `Beta` and the leading dash in `-dash` each lead to `stable`. The last row sets
  // both sources, and the variable wins.
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, "stable"},
      {"Beta", std::nullopt, "stable"},
      {"beta-2", std::nullopt, "beta-2"},
      {" nightly\t", std::nullopt, "nightly"},
      {"", "nightly\n", "stable"},
      {std::nullopt, "nightly\n", "nightly"},
      {std::nullopt, "  r1.x_y \n", "r1.x_y"},
      {std::nullopt, "-dash\n", "stable"},
      {std::nullopt, "\n", "stable"},
      {"beta", "nightly\n", "beta"},
  };
  for (const Case& example : cases) {
    // A file stored by an earlier row would otherwise answer for the rows that expect none.
    base::removeAll(home.path() + "/.tovik");
    if (example.variable) {
      ::setenv(AppUpdateWiring::kChannelVariable, example.variable->c_str(), 1);
    } else {
      ::unsetenv(AppUpdateWiring::kChannelVariable);
    }
    if (example.stored) store(*example.stored);
    EXPECT_EQ(AppUpdateWiring::updateChannel(), example.channel)
        << example.variable.value_or("(unset)") << " / " << example.stored.value_or("(no file)");
  }
}

TEST_F(AppUpdateChannelTest, StoringWritesTheTrimmedNameStableRemovesTheFileAndABadNameChangesNothing) {
  base::waitFor(AppUpdateWiring::setUpdateChannel("  nightly "));
  EXPECT_EQ(base::readFile(file()), "nightly\n");
  EXPECT_EQ(AppUpdateWiring::updateChannel(), "nightly");

  // The refusal has to be thrown by the call itself: the returned future is dropped here, so an
  // error carried in it would go unseen and the failure line would be reached.
  try {
    (void)AppUpdateWiring::setUpdateChannel("-nightly");
    ADD_FAILURE() << "a name beginning with a dash was taken";
  } catch (const app::ArgumentError& error) {
    EXPECT_EQ(error.name(), "channel");
    EXPECT_EQ(error.message(), "not a channel name");
  }
  EXPECT_EQ(base::readFile(file()), "nightly\n");

  ::setenv(AppUpdateWiring::kChannelVariable, "beta", 1);
  EXPECT_EQ(AppUpdateWiring::updateChannel(), "beta") << "the variable still overrides the stored channel";
  ::unsetenv(AppUpdateWiring::kChannelVariable);

  base::waitFor(AppUpdateWiring::setUpdateChannel("stable"));
  EXPECT_FALSE(base::pathExists(file()));
  base::waitFor(AppUpdateWiring::setUpdateChannel("stable"));
  EXPECT_EQ(AppUpdateWiring::updateChannel(), "stable");
}

// The service over operations the test answers by hand, on a clock it sets.
class AppUpdateServiceTest : public ::testing::Test {
 protected:
  AppUpdateServiceTest() {
    AppUpdateService::Operations operations;
    // Each check gets a fresh promise and `checkAnswer` points at the newest, so a test that wants
    // to answer an older check must keep its own copy of the pointer first.
    operations.check = [this] {
      ++checks;
      checkAnswer = std::make_shared<base::Promise<std::optional<AvailableUpdate>>>();
      return checkAnswer->future();
    };
    operations.prepare = [this](AvailableUpdate offer) {
      prepared.push_back(offer.build);
      prepareAnswer = std::make_shared<base::Promise<PreparedUpdate>>();
      return prepareAnswer->future();
    };
    operations.applyAndRelaunch = [this](PreparedUpdate update) {
      applied.push_back(update.updateBuild);
      return base::makeReadyFuture();
    };
    operations.confirmRunning = [this] {
      calls.push_back("confirm");
      return base::makeReadyFuture();
    };
    operations.takeFailedBuild = [this] {
      calls.push_back("takeFailed");
      return base::makeReadyFuture(std::optional<std::int64_t>(7));
    };
    // Fails on purpose, so that the health report is tested with its last step going wrong.
    operations.tidy = [this] {
      calls.push_back("tidy");
      return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("store offline")));
    };
    operations.rebuildUpdater = [this] { calls.push_back("rebuild"); };
    // The clock reads `now` at the time of each call, so a test moves time by changing the field.
    service = std::make_unique<AppUpdateService>(std::move(operations), [this] { return now; });
    // Adds one entry for each notification, with the status at that moment, so a repeated
    // notification shows up as a repeated name.
    listener = service->addListener([this] { statuses.push_back(app::update::nameOf(service->status())); });
  }

  static AvailableUpdate offer(std::int64_t build) { return AvailableUpdate{build, {}}; }
  // A check that finds `build` and prepares it.
  void checkAndPrepare(std::int64_t build) {
    (void)service->checkForUpdate();
    // The loop must run before the second answer: `prepareAnswer` is made when the service reacts
    // to the offer and calls `prepare`, and until then it is null or belongs to an earlier
    // download.
    checkAnswer->setValue(offer(build));
    loop.runUntilIdle();
    prepareAnswer->setValue(PreparedUpdate{build, "/staging/" + std::to_string(build)});
    loop.runUntilIdle();
  }

  // Comes first so that it is destroyed last, after the promises and the service.
  base::EventLoop loop;
  Clock::time_point now = Clock::time_point(std::chrono::hours(1000));
  int checks = 0;
  std::vector<std::int64_t> prepared;
  std::vector<std::int64_t> applied;
  std::vector<std::string> calls;
  std::vector<std::string> statuses;
  std::shared_ptr<base::Promise<std::optional<AvailableUpdate>>> checkAnswer;
  std::shared_ptr<base::Promise<PreparedUpdate>> prepareAnswer;
  std::unique_ptr<AppUpdateService> service;
  // Declared after the service, so the subscription ends before the service is destroyed.
  quillon::ListenerHandle listener;
};

TEST_F(AppUpdateServiceTest, AnOfferIsDownloadedAndReadyAndASecondCheckWaitsForTheFirst) {
  (void)service->checkForUpdate();
  (void)service->checkForUpdate();
  EXPECT_EQ(checks, 1) << "a check asked for while one runs starts none";
  checkAnswer->setValue(offer(9));
  loop.runUntilIdle();
  (void)service->checkForUpdate();
  EXPECT_EQ(checks, 1) << "nor while the build downloads";
  prepareAnswer->setValue(PreparedUpdate{9, "/staging/9/studio"});
  loop.runUntilIdle();
  EXPECT_EQ(service->status(), AppUpdateStatus::ready);
  ASSERT_TRUE(service->prepared());
  EXPECT_EQ(service->prepared()->applicationFolder, "/staging/9/studio");
  EXPECT_EQ(statuses, (std::vector<std::string>{"checking", "downloading", "ready"}));

  base::waitFor(service->applyNow());
  EXPECT_EQ(applied, std::vector<std::int64_t>{9});
}

TEST_F(AppUpdateServiceTest, EachWayACheckEndsLeavesItsStatus) {
  (void)service->checkForUpdate();
  checkAnswer->setValue(std::nullopt);
  loop.runUntilIdle();
  EXPECT_EQ(service->status(), AppUpdateStatus::idle) << "nothing offered";

  (void)service->checkForUpdate();
  checkAnswer->setError(std::make_exception_ptr(std::runtime_error("offline")));
  loop.runUntilIdle();
  EXPECT_EQ(service->status(), AppUpdateStatus::idle) << "the store did not answer";

  (void)service->checkForUpdate();
  checkAnswer->setValue(offer(4));
  loop.runUntilIdle();
  // An `UpdateRefused` leads to `failed` and fills `refusal`, while the plain runtime error given
  // to the same step further down ends in `idle`.
  prepareAnswer->setError(std::make_exception_ptr(UpdateRefused(VerificationResult::brokenSignature)));
  loop.runUntilIdle();
  EXPECT_EQ(service->status(), AppUpdateStatus::failed);
  EXPECT_EQ(service->refusal(), VerificationResult::brokenSignature);
  EXPECT_FALSE(service->prepared());

  // Build 5 is left waiting on purpose: the download of build 6 that breaks next must also drop
  // it, so `prepared()` is checked for empty afterwards.
  checkAndPrepare(5);
  EXPECT_EQ(service->status(), AppUpdateStatus::ready) << "a check in the failed state does run";
  EXPECT_FALSE(service->refusal()) << "a build accepted clears the refusal";

  (void)service->checkForUpdate();
  checkAnswer->setValue(offer(6));
  loop.runUntilIdle();
  prepareAnswer->setError(std::make_exception_ptr(std::runtime_error("disk full")));
  loop.runUntilIdle();
  EXPECT_EQ(service->status(), AppUpdateStatus::idle);
  EXPECT_FALSE(service->prepared()) << "a download that broke leaves no build waiting";
  EXPECT_EQ(prepared, (std::vector<std::int64_t>{4, 5, 6}));
}

TEST_F(AppUpdateServiceTest, TheScheduleChecksEveryTwelveHoursAndNeverOverAReadyBuild) {
  (void)service->checkIfDue();
  EXPECT_EQ(checks, 1) << "never checked: due";
  checkAnswer->setValue(std::nullopt);
  loop.runUntilIdle();

  // The first check ran at hour 1000, so hour 1011 is too early and hour 1012 is due: the limit of
  // twelve hours counts as reached at exactly twelve.
  now += std::chrono::hours(11);
  // Waiting is possible here because no check starts; where one is due the future is dropped,
  // since it would wait for an answer the test has yet to give.
  base::waitFor(service->checkIfDue());
  EXPECT_EQ(checks, 1) << "11 hours after the last check";
  now += std::chrono::hours(1);
  (void)service->checkIfDue();
  EXPECT_EQ(checks, 2) << "12 hours after it";
  checkAnswer->setValue(std::nullopt);
  loop.runUntilIdle();

  // Hour 1011 lies before the last check at hour 1012. Such a clock counts as due, otherwise a
  // wrong clock once set right could hold checks back for a long time.
  now -= std::chrono::hours(1);
  (void)service->checkIfDue();
  EXPECT_EQ(checks, 3) << "a clock set back before the last check";
  checkAnswer->setValue(offer(8));
  loop.runUntilIdle();
  prepareAnswer->setValue(PreparedUpdate{8, "/staging/8"});
  loop.runUntilIdle();

  now += std::chrono::hours(48);
  base::waitFor(service->checkIfDue());
  EXPECT_EQ(checks, 3) << "a ready build is never checked over when due";
  (void)service->checkForUpdate();
  EXPECT_EQ(checks, 4) << "an explicit check in the ready state runs";
}

TEST_F(AppUpdateServiceTest, ApplyingWithoutAPreparedBuildDoesNothing) {
  base::waitFor(service->applyNow());
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(statuses.empty());
}

TEST_F(AppUpdateServiceTest, ReportingHealthConfirmsTakesTheFailedMarkerAndTidiesWithoutWaiting) {
  // The wait ends normally although `tidy` fails, so its error stays inside the service and does
  // not reach the caller.
  base::waitFor(service->reportHealthy());
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "takeFailed", "tidy"}));
  EXPECT_EQ(statuses.size(), 1u) << "listeners are told, even though a failed tidy is only logged";
  EXPECT_EQ(service->status(), AppUpdateStatus::idle);
}

TEST_F(AppUpdateServiceTest, AChannelChangeForgetsTheOldOfferAndACheckOfTheOldChannelLeavesNoTrace) {
  checkAndPrepare(3);
  ASSERT_EQ(service->status(), AppUpdateStatus::ready);
  (void)service->channelChanged();
  loop.runUntilIdle();
  EXPECT_EQ(calls, std::vector<std::string>{"rebuild"});
  EXPECT_FALSE(service->prepared());
  EXPECT_EQ(service->status(), AppUpdateStatus::checking) << "the new channel is checked at once";
  EXPECT_EQ(checks, 2);
  // The next channel change replaces `checkAnswer`, so the pending promise is kept here to be
  // answered late.
  std::shared_ptr<base::Promise<std::optional<AvailableUpdate>>> oldChannel = checkAnswer;

  (void)service->channelChanged();
  EXPECT_EQ(checks, 3);
  // Build 40 arrives for a check that has been overtaken. The service must neither download it nor
  // leave `checking`, because the status now belongs to the check of the newer channel.
  oldChannel->setValue(offer(40));
  loop.runUntilIdle();
  EXPECT_EQ(prepared, std::vector<std::int64_t>{3}) << "the old channel's offer is not downloaded";
  EXPECT_EQ(service->status(), AppUpdateStatus::checking);
  checkAnswer->setValue(std::nullopt);
  loop.runUntilIdle();
  EXPECT_EQ(service->status(), AppUpdateStatus::idle);
}

// Whether an installation gets a service at all.
class AppUpdateWiringTest : public ::testing::Test {
 protected:
  // Describes an installation that lacks just the helper and an address, both of which the test
  // adds. Each call returns a new value, so a case can take one part away without touching the
  // next case.
  AppUpdateWiring::Installation installation() const {
    AppUpdateWiring::Installation running;
    running.build = 3;
    running.bundle = bundle.path();
    running.supportFolder = work.path() + "/support";
    running.storeCacheRoot = work.path() + "/store";
    running.roots = platform::TrustedRoots{{"root", std::vector<std::uint8_t>(32, 1)}};
    return running;
  }

  base::EventLoop loop;
  base::TempDir bundle{"tovik-update-bundle"};
  base::TempDir work{"tovik-update-work"};
};

TEST_F(AppUpdateWiringTest, OnlyAnInstallationWithABuildAHelperTrustAndAnAddressCanUpdateItself) {
  const std::string url = "https://store.example/manifests";
  EXPECT_FALSE(AppUpdateWiring::createFor(url, installation())) << "no helper in the bundle";
  base::writeFileAtomically(bundle.path() + "/tovik_updater", "helper");
  EXPECT_TRUE(
      AppUpdateWiring::bundleCanSelfUpdate(bundle.path(), app::update::InstallLayout::linuxDirectory()));

  std::unique_ptr<AppUpdateService> service = AppUpdateWiring::createFor(url, installation());
  ASSERT_TRUE(service);
  EXPECT_EQ(service->status(), AppUpdateStatus::idle);
  EXPECT_FALSE(service->schedule().lastCheck());

  EXPECT_FALSE(AppUpdateWiring::createFor("", installation()));
  AppUpdateWiring::Installation withoutBuild = installation();
  withoutBuild.build.reset();
  EXPECT_FALSE(AppUpdateWiring::createFor(url, withoutBuild));
  AppUpdateWiring::Installation untrusting = installation();
  untrusting.roots.reset();
  EXPECT_FALSE(AppUpdateWiring::createFor(url, untrusting));
}

}  // namespace app_update_service_test
}  // namespace tovik::editor
