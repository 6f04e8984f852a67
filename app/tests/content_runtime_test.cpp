/*
 * Checks the running content system: its configuration, its polling schedule and the path from
 * installed seed to downloaded revision. The first tests need no service and use fixed times or a
 * fake clock. The fixture then writes a signed seed into an asset folder, starts a scripted HTTP
 * server and fills in the host that AppContentSource reads. AppContentSource is shared by the
 * whole process, so it is reset before and after each test. A test prepares stored revisions,
 * environment and service first, attaches second, and then waits for the start-up check before it
 * looks at the outcome.
 */
#include <gtest/gtest.h>

#include "app/content/app_content_source.h"
#include "app/content/app_update_source.h"
#include "app/content/content_status.h"
#include "app/content/revision_store.h"
#include "app/content/runtime_content_config.h"
#include "app/content/tovik_content_source.h"
#include "app/content/update_poller.h"
#include "app/logging/app_logger.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/content_crypto/content_hash.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "tools/content_signer/revision_signer.h"

namespace tovik::app {
namespace content_runtime_test {

using content_signer::BuiltRevision;
using content_signer::RevisionSigner;

std::optional<RuntimeContentConfig> configOf(const std::string& text,
                                             std::optional<std::string> tableUrl = std::nullopt) {
  return RuntimeContentConfig::fromJson(base::parseJson(text), tableUrl, std::nullopt);
}

TEST(RuntimeContentConfig, ReadsRootsPolicyAndIntervalsAsTheFileGivesThem) {
  // A configuration needs a project identifier that is not empty; without one there is none at
  // all.
  EXPECT_FALSE(configOf(R"({"trustedRoots":{}})"));
  EXPECT_FALSE(configOf(R"({"projectId":""})"));
  const std::string key64(64, 'a');
  const auto config =
      configOf(R"({"projectId":"p","trustedRoots":{"a":")" + key64 + R"(","b":")" + std::string(62, 'a') +
               R"(","c":null},"contentBaseUrl":"https://file","update":{"policy":"Immediate",
                               "applyWindowMs":2500.9,"intervalMinutes":0.5}})");
  ASSERT_TRUE(config);
  // Of the three roots just a remains: b has 62 digits instead of 64 and c is null, and both are
  // skipped without an error.
  EXPECT_EQ(config->trustedRoots.size(), 1u);
  // The spelling "Immediate" is not taken as a policy and gives onNextLaunch. The window of 2500.9
  // is cut to whole milliseconds, and an interval of half a minute gives no polling.
  EXPECT_EQ(config->update.policy, UpdatePolicy::onNextLaunch);
  EXPECT_EQ(config->update.applyWindow, std::chrono::milliseconds(2500));
  EXPECT_FALSE(config->update.pollInterval);
  EXPECT_EQ(config->contentBaseUrl, "https://file");
  EXPECT_FALSE(config->isComplete());  // no build certificate, no private key

  // A root that is a number, unlike a null or a short text, makes the whole configuration
  // unusable, and so does a certificate chain holding a number.
  EXPECT_FALSE(configOf(R"({"projectId":"p","trustedRoots":{"a":5}})"));
  EXPECT_FALSE(configOf(R"({"projectId":"p","buildCertificateChain":[1]})"));
  EXPECT_EQ(
      configOf(R"({"projectId":"p","update":{"intervalMinutes":90,"policy":"manual"}})")->update,
      (UpdateSettings{UpdatePolicy::manual, std::chrono::milliseconds(2000), std::chrono::minutes(90)}));
  // The address from the settings table wins over the one in the file, but an empty one does not
  // count.
  EXPECT_EQ(configOf(R"({"projectId":"p","contentBaseUrl":"https://file"})", "https://table")->contentBaseUrl,
            "https://table");
  EXPECT_EQ(configOf(R"({"projectId":"p","contentBaseUrl":"https://file"})", "")->contentBaseUrl,
            "https://file");
}

TEST(RuntimeContentConfig, OnlyTheMachinesKeySettingCountsNeverTheFiles) {
  RevisionSigner signer;
  base::Json content = signer.runtimeContent("studio", "http://127.0.0.1:1");
  EXPECT_FALSE(content.contains("buildPrivateKey"));
  const std::string key = platform::hex(signer.buildPrivateKey);
  EXPECT_TRUE(RuntimeContentConfig::fromJson(content, std::nullopt, key)->isComplete());
  // The same key that completes the configuration as a machine setting is ignored when it stands
  // in the file. As a setting it must also have the right form, which "00" has not.
  content["buildPrivateKey"] = key;
  EXPECT_FALSE(RuntimeContentConfig::fromJson(content, std::nullopt, std::nullopt)->isComplete());
  EXPECT_FALSE(RuntimeContentConfig::fromJson(content, std::nullopt, "00")->isComplete());
}

TEST(UpdateSchedule, DueAtOnceWithoutALastCheckAndNeverWithoutAnInterval) {
  const base::TimePoint now{std::chrono::hours(5)};
  EXPECT_FALSE(UpdateSchedule{}.untilNext(now));
  EXPECT_FALSE(UpdateSchedule{}.isDue(now));
  const UpdateSchedule fresh{std::chrono::minutes(30), std::nullopt};
  EXPECT_TRUE(fresh.isDue(now));
  // Checked 10 minutes ago with an interval of 30, the next check is 20 minutes away.
  const UpdateSchedule checked = fresh.checked(now - std::chrono::minutes(10));
  EXPECT_EQ(checked.untilNext(now), base::Duration(std::chrono::minutes(20)));
  // A last check that lies in the future, as after the clock was set back, counts as due.
  // Otherwise the wait could grow far beyond the interval.
  EXPECT_TRUE(fresh.checked(now + std::chrono::minutes(1)).isDue(now));
}

TEST(UpdatePoller, ChecksOnResumeThenAtEveryIntervalUntilSuspended) {
  base::FakeClock clock;
  // The loop takes its time from the fake clock, so advancing the clock fires the timers without
  // real waiting.
  base::EventLoop loop(clock);
  int asked = 0;
  UpdatePoller poller([&] { ++asked; });
  poller.resume();
  EXPECT_FALSE(poller.running());  // no interval
  // With the last check 10 minutes back, 20 of the 30 minutes remain: nothing happens after 19,
  // the first question comes one minute later and the second after a full interval.
  poller.follow({std::chrono::minutes(30), clock.now() - std::chrono::minutes(10)});
  poller.resume();
  EXPECT_EQ(asked, 0);
  clock.advance(std::chrono::minutes(19));
  EXPECT_EQ(asked, 0);
  clock.advance(std::chrono::minutes(1));
  EXPECT_EQ(asked, 1);
  clock.advance(std::chrono::minutes(30));
  EXPECT_EQ(asked, 2);
  poller.suspend();
  clock.advance(std::chrono::hours(2));
  EXPECT_EQ(asked, 2);
}

// An interface project installed with a signed seed and runtime_content.json, a content service
// on the loopback interface and a support folder of its own.
class ContentRuntimeTest : public ::testing::Test {
 protected:
  static constexpr const char* kRoot = "assets/sealed/editor_ui";

  // The seed lies in the asset folder as encrypted files beside its manifest, just as an installed
  // project would have it. Each blob may hold arbitrary bytes, so it is written from its full
  // range.
  void SetUp() override {
    initializeAppLogger();
    AppContentSource::resetForTesting();
    seed = signer.build("studio", "seed-7", 7, {{"tovik/main.tovik", "seed main"}});
    for (const auto& [path, blob] : seed.blobs) writeAsset(path, std::string(blob.begin(), blob.end()));
    writeAsset(".manifest.json", seed.manifestText());
  }
  // Waiting makes sense only with a service and without safe mode. In safe mode no check is made,
  // so lastCheck would stay empty and the wait would run to its ten-second limit.
  void TearDown() override {
    // The start-up check runs in the background: let it finish before its loop goes.
    if (server && environment.count("TOVIK_SAFE_MODE") == 0) spinUntilChecked();
    // The reset comes while the loop and folders still exist, and the short spin lets tasks
    // already queued finish before the fixture's members are destroyed.
    AppContentSource::resetForTesting();
    spinFor(std::chrono::milliseconds(20));
  }

  void writeAsset(const std::string& path, const std::string& content) {
    const std::string file = assets.file(std::string(kRoot) + "/" + path);
    base::makeDirectories(file.substr(0, file.rfind('/')));
    base::writeFileAtomically(file, content);
  }

  // Starts the scripted service and points the application at it. This has to run before attach,
  // and anything a test changes in the environment has to be set before this call.
  void startService(base::Json routes, base::Json update = base::Json::object()) {
    server = std::make_unique<base::testing_http::ScriptedHttpServer>(
        base::Json::object({{"routes", std::move(routes)}}));
    // The server is already running here because the configuration has to contain its address.
    writeAsset("runtime_content.json",
               base::writeCompactJson(signer.runtimeContent("studio", server->url(""), update)));
    ContentRuntimeHost& host = AppContentSource::host();
    host.assets = std::make_shared<render::TovikFileAssetBundle>(assets.path());
    host.supportFolder = [this] { return support.path(); };
    host.environment = environment;
    // Just the private key is answered. The other settings read as absent, so the content address
    // comes from the file written above.
    host.settings = [key = platform::hex(signer.buildPrivateKey)](TableKeys setting) {
      return setting == TableKeys::buildPrivateKey ? std::optional<std::string>(key) : std::nullopt;
    };
  }

  // A committed revision written straight into the store.
  void storeRevision(const BuiltRevision& built) {
    // The store has the same project and support folder as the application under test, so what is
    // committed here is what attach finds. Storing two revisions in turn makes the first the
    // previous one.
    RevisionStaging staging = store.begin(built.manifest.payload.revisionId);
    for (const auto& [path, blob] : built.blobs) staging.write(path, blob);
    staging.writeManifest(built.manifestText());
    staging.commit(built.manifest.payload.revision);
  }

  // Builds the service's answers: the manifest as the current revision and each blob under its
  // hash. The blobs are sent as hex because encrypted bytes cannot stand in JSON text.
  base::Json serving(const BuiltRevision& built) {
    base::Json routes = base::Json::object();
    routes["/v1/current"] =
        base::Json::array({base::Json::object({{"status", 200}, {"body", built.manifestText()}})});
    for (const auto& [path, blob] : built.blobs) {
      routes["/v1/blob/" + built.blobHash(path)] =
          base::Json::array({base::Json::object({{"status", 200}, {"bodyHex", platform::hex(blob)}})});
    }
    return routes;
  }

  std::optional<std::string> shownMain() {
    return base::waitFor(AppContentSource::install()->loadString("tovik/main.tovik"));
  }
  std::string statusText() { return base::waitFor(AppContentSource::status()).toString(); }

  // Runs the loop for a limited time. The timer is cancelled afterwards so that it cannot stop a
  // later run if this one ended for another reason.
  void spinFor(std::chrono::milliseconds duration) {
    const base::TimerId timer = loop.startTimer(duration, [this] { loop.stop(); });
    loop.run();
    loop.cancelTimer(timer);
  }
  // Looks every 10 milliseconds, for at most ten seconds of real time, whether a check has been
  // recorded. The result is false when the time ran out.
  bool spinUntilChecked() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!base::waitFor(AppContentSource::status()).lastCheck && std::chrono::steady_clock::now() < end) {
      spinFor(std::chrono::milliseconds(10));
    }
    // The extra turn lets steps that follow the record, such as applying the new revision, reach
    // the shared state before a test looks at it.
    spinFor(std::chrono::milliseconds(20));
    return base::waitFor(AppContentSource::status()).lastCheck.has_value();
  }

  // Members are destroyed in reverse order, so the server goes first and the loop last, after all
  // that may still use it.
  base::EventLoop loop;
  base::TempDir assets{"tovik-runtime-assets"};
  base::TempDir support{"tovik-runtime-support"};
  RevisionSigner signer;
  BuiltRevision seed;
  RevisionStore store{"studio", support.path()};
  std::map<std::string, std::string> environment;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> server;
};

// The asset folder has a seed but no runtime_content.json, since startService is not called. The
// system then has no store and no view loader, and the status shows placeholders.
TEST_F(ContentRuntimeTest, WithoutAConfigurationTheInstalledCopyIsReadDirectly) {
  AppContentSource::host().assets = std::make_shared<render::TovikFileAssetBundle>(assets.path());
  base::waitFor(AppContentSource::attach());
  EXPECT_FALSE(AppContentSource::viewLoader());
  EXPECT_FALSE(AppContentSource::store());
  EXPECT_EQ(
      statusText(),
      "ContentStatus(project: -, revision: seed, previous: -, rejected: 0, failedStarts: 0, lastCheck: -)");
}

TEST_F(ContentRuntimeTest, TheSeedIsDecryptedAndANewRevisionInstalledAtStartIsAppliedWithinTheWindow) {
  // The seed was built with number 7 and this revision has 1, yet it is installed: with nothing in
  // the store, numbers are not compared.
  const BuiltRevision next = signer.build("studio", "r1", 1, {{"tovik/main.tovik", "r1 main"}});
  startService(serving(next));
  base::waitFor(AppContentSource::attach());
  ASSERT_TRUE(AppContentSource::viewLoader());
  ASSERT_TRUE(spinUntilChecked());
  EXPECT_EQ(statusText(),
            "ContentStatus(project: studio, revision: r1 (v1), previous: -, rejected: 0, failedStarts: 0, "
            "lastCheck: installed)");
  // The generation starts at 0 and rises by one when new content is applied, so 1 means that the
  // download was put into use once.
  EXPECT_EQ(AppContentSource::generation()->value(), 1);
  EXPECT_EQ(shownMain(), "r1 main");
  EXPECT_EQ(render::tovikRenderHost().services.defaultAppUpdate, AppContentSource::updateSource());
  EXPECT_EQ(AppContentSource::updateSource()->status().revisionId, "r1");
  EXPECT_EQ(AppContentSource::updateSource()->status().state, "installed");
  base::waitFor(AppContentSource::noteHealthy());
  EXPECT_EQ(store.load().startsWithoutSuccess, 0);
}

TEST_F(ContentRuntimeTest, TheFirstPollDuringTheStartUpLookWaitsForItsOutcomeInsteadOfAskingAgain) {
  const BuiltRevision next = signer.build("studio", "r1", 1, {{"tovik/main.tovik", "r1 main"}});
  // An interval with no recorded check is due at once, so the resume below meets the look that
  // attach has started. A single manifest request shows that the two were joined.
  startService(serving(next), base::Json::object({{"intervalMinutes", 30}}));
  base::waitFor(AppContentSource::attach());
  AppContentSource::resume();
  ASSERT_TRUE(AppContentSource::polling());
  ASSERT_TRUE(spinUntilChecked());
  int manifests = 0;
  // The comparison tests for a prefix, so an address with a query behind the path counts as well,
  // and each match adds 1.
  for (const auto& request : server->received()) manifests += request.url.rfind("/v1/current", 0) == 0;
  EXPECT_EQ(manifests, 1);
  EXPECT_EQ(store.load().current->revisionId, "r1");
  AppContentSource::suspend();
}

TEST_F(ContentRuntimeTest, ManualPolicyLeavesTheGenerationAndOnlyApplyRaisesIt) {
  storeRevision(signer.build("studio", "r1", 1, {{"tovik/main.tovik", "r1 main"}}));
  const BuiltRevision next = signer.build("studio", "r2", 2, {{"tovik/main.tovik", "r2 main"}});
  startService(serving(next), base::Json::object({{"policy", "manual"}}));
  base::waitFor(AppContentSource::attach());
  EXPECT_EQ(shownMain(), "r1 main");  // opens r1 in the stored reader
  ASSERT_TRUE(spinUntilChecked());
  // The check has stored r2, but under the manual policy the generation stays 0 and r2 is just
  // pending. Opening r1 beforehand matters: the apply below must replace a reader that is already
  // in use.
  EXPECT_EQ(AppContentSource::generation()->value(), 0);
  auto updates = AppContentSource::updateSource();
  EXPECT_TRUE(updates->canApply());
  EXPECT_EQ(updates->status().pendingRevisionId, "r2");
  base::waitFor(updates->apply());
  EXPECT_EQ(AppContentSource::generation()->value(), 1);
  EXPECT_EQ(shownMain(), "r2 main");
  EXPECT_FALSE(updates->canApply());
}

TEST_F(ContentRuntimeTest, AnUnhealthyStartRollsBackToThePreviousRevision) {
  storeRevision(signer.build("studio", "r1", 1, {{"tovik/main.tovik", "r1 main"}}));
  storeRevision(signer.build("studio", "r2", 2, {{"tovik/main.tovik", "r2 main"}}));
  // Counts one start without success for r2. Attaching counts the second, which is the point where
  // the store rolls back to r1.
  store.noteStart();  // r2's first start never drew a frame
  // With no routes the service offers no revision, so r1 can only come from the rollback.
  startService(base::Json::object());
  base::waitFor(AppContentSource::attach());
  EXPECT_EQ(shownMain(), "r1 main");
  const ContentStatus status = base::waitFor(AppContentSource::status());
  EXPECT_EQ(status.revision, "r1");
  EXPECT_EQ(status.rejected, std::set<std::string>{"r2"});
  EXPECT_FALSE(base::pathExists(store.revisionDir("r2")));
}

TEST_F(ContentRuntimeTest, SafeModeEscapesToTheSeedAndNothingIsChecked) {
  storeRevision(signer.build("studio", "r1", 1, {{"tovik/main.tovik", "r1 main"}}));
  storeRevision(signer.build("studio", "r2", 2, {{"tovik/main.tovik", "r2 main"}}));
  // Set before startService, which hands the environment to the host.
  environment["TOVIK_SAFE_MODE"] = "yes";
  // A newer revision and an interval are offered on purpose, so that a check made in spite of safe
  // mode would show up in the received requests or in the content.
  startService(serving(signer.build("studio", "r3", 3, {{"tovik/main.tovik", "r3"}})),
               base::Json::object({{"intervalMinutes", 5}}));
  base::waitFor(AppContentSource::attach());
  AppContentSource::resume();
  // Gives an unwanted request time to arrive before the test asserts that there was none.
  spinFor(std::chrono::milliseconds(200));
  EXPECT_EQ(shownMain(), "seed main");
  EXPECT_EQ(statusText(),
            "ContentStatus(project: studio, revision: seed, previous: -, rejected: 2, failedStarts: 0, "
            "lastCheck: -)");
  EXPECT_TRUE(server->received().empty());
  EXPECT_FALSE(AppContentSource::polling());
}

TEST_F(ContentRuntimeTest, AStoredRevisionThatNoLongerVerifiesIsDiscardedAtStart) {
  RevisionSigner stranger;
  // Both signers share the build key, so the revision is not turned away for that key but because
  // it does not verify under the configuration of the first signer.
  stranger.buildPrivateKey = signer.buildPrivateKey;
  storeRevision(stranger.build("studio", "r1", 1, {{"tovik/main.tovik", "foreign"}}));
  startService(base::Json::object());
  base::waitFor(AppContentSource::attach());
  EXPECT_EQ(shownMain(), "seed main");
  const ContentStatus status = base::waitFor(AppContentSource::status());
  EXPECT_FALSE(status.revision);
  EXPECT_FALSE(status.previous);
  // A foreign revision is wiped together with the state and is not listed as rejected, in contrast
  // to a rollback, which records the identifier.
  EXPECT_TRUE(status.rejected.empty());
}

}  // namespace content_runtime_test
}  // namespace tovik::app
