/*
 * Runs the two update elements as markup in a headless host and reads what they write into the
 * variables bound to them. Checks and downloads of the service are answered through promises, and
 * even its set-up waits on one, so an element can be shown before or after the service exists.
 * Operations are reached the way a document reaches them, as callbacks held by those variables.
 * Because results travel through both the event loop and the view, a step has to be followed by
 * `settle()` before a variable is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/services/app_update/app_update_service.h"
#include "editor/services/app_update/app_update_wiring.h"
#include "editor/services/app_update/editor_build_info.h"
#include "editor/services/app_update/editor_update_data_builders.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/tests/guest_panels_fixture.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace editor_update_elements_test {

using app::update::AvailableUpdate;
using app::update::PreparedUpdate;
using app::update::UpdateRefused;
using app::update::VerificationResult;
using language::TovikSubscribeVariable;
using language::TovikValue;

// The update cycle over a service whose checks and downloads the test answers by hand, set up
// when the test says so, in a temporary home.
class EditorUpdateElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("HOME");
    // Copied into a string because the pointer from `getenv` need not stay valid once `setenv`
    // changes the variable.
    previousHome = previous ? previous : "";
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv(AppUpdateWiring::kChannelVariable);
    // `create` hands out a future that stays open, so `init` leaves the object without a service
    // until a test calls `setUpService`.
    updates = std::make_unique<StudioAppUpdates>(
        StudioAppUpdates::Hooks{.disposeGit =
                                    [this] {
                                      calls.push_back("git");
                                      return base::makeReadyFuture();
                                    },
                                .windowMessenger = nullptr,
                                .requiredExit = [this] { calls.push_back("exit"); },
                                .create = [this](std::string) { return settingUp.future(); }});
    (void)updates->init("http://127.0.0.1:1/manifests");
    StudioAppUpdatesGetter getter = [this] { return updates.get(); };
    builders.add(
        {std::make_shared<EditorBuildDataBuilder>(getter),
         std::make_shared<EditorUpdatesDataBuilder>(getter)});
  }
  void TearDown() override {
    // Takes the elements down while the service they listen to is still alive; the members are
    // destroyed after this method.
    host.setRootView(quillon::SizedBox::shrink());
    settle();
    ::unsetenv(AppUpdateWiring::kChannelVariable);
    ::setenv("HOME", previousHome.c_str(), 1);
  }

  std::unique_ptr<AppUpdateService> makeService() {
    AppUpdateService::Operations operations;
    operations.check = [this] {
      checkAnswer = std::make_shared<base::Promise<std::optional<AvailableUpdate>>>();
      return checkAnswer->future();
    };
    operations.prepare = [this](AvailableUpdate) {
      prepareAnswer = std::make_shared<base::Promise<PreparedUpdate>>();
      return prepareAnswer->future();
    };
    operations.applyAndRelaunch = [this](PreparedUpdate update) {
      calls.push_back("install " + std::to_string(update.updateBuild));
      return base::makeReadyFuture();
    };
    operations.confirmRunning = [] { return base::makeReadyFuture(); };
    operations.takeFailedBuild = [] { return base::makeReadyFuture(std::optional<std::int64_t>()); };
    operations.tidy = [] { return base::makeReadyFuture(); };
    operations.rebuildUpdater = [] {};
    auto service = std::make_unique<AppUpdateService>(std::move(operations));
    // Ownership moves on with the returned pointer, so this is a borrowed view that is good just
    // while `updates` holds the service.
    service_ = service.get();
    return service;
  }
  void setUpService() {
    settingUp.setValue(makeService());
    settle();
  }
  // Checks and answers with build 2: refused as not newer, or prepared.
  void offerBuild2(bool refused) {
    (void)service_->checkForUpdate();
    settle();
    checkAnswer->setValue(AvailableUpdate{.build = 2});
    // `prepareAnswer` does not exist until the service has taken the offer and asked for the
    // download, so the loop runs between the two answers.
    settle();
    if (refused)
      prepareAnswer->setError(std::make_exception_ptr(UpdateRefused(VerificationResult::notNewer)));
    else
      prepareAnswer->setValue(PreparedUpdate{.updateBuild = 2});
    settle();
  }

  void show(const std::string& markup) {
    root = language::TovikElementParser::fromString(markup);
    host.setRootView(quillon::makeView<render::TovikBuilder>(root));
    settle();
  }
  void settle() {
    // Work in the loop can change the view, and a pumped view can queue new work, so one pass is
    // not enough. Three is a fixed bound: a longer chain of effects would need more rounds.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }
  TovikSubscribeVariable& variable(const std::string& name) {
    // Looks at the parameters of the first top-level element alone, so a test document has to
    // declare its variables there, and `name` must be one of them.
    return *root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>();
  }
  TovikValue valueOf(const std::string& name) { return variable(name).value(); }
  void call(const std::string& name) {
    // Read afresh at each call, since a publication may have replaced the operation. The assertion
    // leaves just this helper, so the test that called it runs on after a failure.
    auto callback = valueOf(name).objectAs<language::TovikCallbackVariable>();
    ASSERT_TRUE(callback) << name << " holds no operation";
    callback->call();
    settle();
  }
  std::string channelFile() const { return home.path() + "/.tovik/update-channel"; }

  base::EventLoop loop;
  quillon::HeadlessHost host{{400, 200}};
  base::TempDir home{"editor-update-elements"};
  std::string previousHome;
  base::Promise<std::unique_ptr<AppUpdateService>> settingUp;
  std::unique_ptr<StudioAppUpdates> updates;
  AppUpdateService* service_ = nullptr;
  std::shared_ptr<base::Promise<std::optional<AvailableUpdate>>> checkAnswer;
  std::shared_ptr<base::Promise<PreparedUpdate>> prepareAnswer;
  std::vector<std::string> calls;
  language::TovikRootElementPtr root;
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

// The starting values `x` and `true` differ from what the element writes before there is a
// service, so a variable that was not written shows up as a failure.
constexpr const char* kUpdatesDocument =
    "Column @channel: \"\" @status: \"\" @refusal: \"x\" @updateBuild: \"x\" @stable: null @nightly: null "
    "@apply: null @available: true\n"
    "  EditorUpdates channel: $channel status: $status refusal: $refusal updateBuild: $updateBuild "
    "chooseStable: $stable chooseNightly: $nightly applyUpdate: $apply available: $available\n"
    "    Text \"shown\"\n";

TEST_F(EditorUpdateElementsTest, UpdatesFollowTheServiceFromItsSetUpThroughARefusalToAPreparedBuild) {
  show(kUpdatesDocument);
  EXPECT_EQ(valueOf("channel"), TovikValue("stable"));
  EXPECT_EQ(valueOf("status"), TovikValue("idle"));
  EXPECT_EQ(valueOf("refusal"), TovikValue(""));
  EXPECT_EQ(valueOf("updateBuild"), TovikValue(""));
  EXPECT_EQ(valueOf("available"), TovikValue(false)) << "no service before it is set up";

  setUpService();
  EXPECT_EQ(valueOf("available"), TovikValue(true)) << "the service set up later is taken";

  offerBuild2(true);
  EXPECT_EQ(valueOf("status"), TovikValue("failed"));
  EXPECT_EQ(valueOf("refusal"), TovikValue("notNewer"));
  EXPECT_EQ(valueOf("updateBuild"), TovikValue(""));

  const TovikValue applyBefore = valueOf("apply");
  offerBuild2(false);
  EXPECT_EQ(valueOf("status"), TovikValue("ready"));
  EXPECT_EQ(valueOf("refusal"), TovikValue(""));
  EXPECT_EQ(valueOf("updateBuild"), TovikValue("2"));
  EXPECT_NE(valueOf("apply"), applyBefore) << "the operations are made anew at each publication";

  call("apply");
  // Git is let go before the build is installed, and the exit is asked for last, once the install
  // is done.
  EXPECT_EQ(calls, (std::vector<std::string>{"git", "install 2", "exit"}));
}

TEST_F(EditorUpdateElementsTest, ChoosingAChannelStoresItOnceAndChecksItWhileTheSameChoiceChangesNothing) {
  setUpService();
  show(kUpdatesDocument);
  offerBuild2(false);
  int channelTold = 0;
  auto listener = language::makeTovikListener([&] { ++channelTold; });
  variable("channel").addListener(listener);

  call("nightly");
  EXPECT_EQ(base::readFile(channelFile()), "nightly\n");
  EXPECT_EQ(valueOf("channel"), TovikValue("nightly"));
  EXPECT_EQ(channelTold, 1);
  // The revision counts changes that were stored: 1 after `nightly`, still 1 when it is chosen
  // again, 2 after `stable`, and still 2 after the write that fails.
  EXPECT_EQ(updates->revision().value(), 1);
  EXPECT_EQ(valueOf("updateBuild"), TovikValue("")) << "the other channel's build is dropped";
  // The check started by the change is left unanswered, so the status stays at `checking`.
  EXPECT_EQ(valueOf("status"), TovikValue("checking")) << "the new channel is checked at once";

  call("nightly");
  EXPECT_EQ(updates->revision().value(), 1) << "choosing the current channel is no change";
  EXPECT_EQ(channelTold, 1);

  call("stable");
  EXPECT_FALSE(base::pathExists(channelFile()));
  EXPECT_EQ(valueOf("channel"), TovikValue("stable"));
  EXPECT_EQ(updates->revision().value(), 2);

  // A channel file that cannot be written: the choice fails before anything is counted.
  base::writeFileAtomically(home.path() + "/.tovik-blocker", "");
  ::setenv("HOME", (home.path() + "/.tovik-blocker").c_str(), 1);
  // HOME names a plain file at this point, so the folder `.tovik` cannot be made beneath it and
  // storing fails.
  call("nightly");
  EXPECT_EQ(updates->revision().value(), 2);
  EXPECT_EQ(valueOf("channel"), TovikValue("stable"));
  ::setenv("HOME", home.path().c_str(), 1);

  host.setRootView(quillon::SizedBox::shrink());
  settle();
  // The service lives on without the element, so what it publishes next would reach the variable
  // if the element were still listening.
  const TovikValue statusAfterRemoval = valueOf("status");
  (void)service_->channelChanged();
  settle();
  EXPECT_EQ(valueOf("status"), statusAfterRemoval) << "a removed element writes nothing";
}

TEST_F(EditorUpdateElementsTest, BuildShowsTheRunningBuildAndKeepsOneApplyOperation) {
  ::setenv(AppUpdateWiring::kChannelVariable, "nightly", 1);
  // The variable is set before the element is shown, and the starting values differ from the
  // expected ones, as with revision 7, which must become none.
  show(
      "Column @channel: \"\" @build: \"x\" @revision: 7 @bundled: false @source: \"\" @updateBuild: \"x\" "
      "@apply: null\n"
      "  EditorBuild channel: $channel build: $build revision: $revision isBundled: $bundled "
      "contentSource: $source updateBuild: $updateBuild applyUpdate: $apply\n"
      "    Text \"shown\"\n");
  const EditorBuildInfo info = EditorBuildInfo::read();
  EXPECT_EQ(valueOf("channel"), TovikValue("nightly"));
  EXPECT_EQ(valueOf("build"), info.build ? TovikValue(*info.build) : TovikValue());
  EXPECT_TRUE(valueOf("revision").isNone()) << "no interface revision is installed";
  EXPECT_EQ(valueOf("bundled"), TovikValue(true));
  EXPECT_EQ(valueOf("source"), TovikValue("bundle"));
  EXPECT_EQ(valueOf("updateBuild"), TovikValue(""));
  // Unlike the operations of `EditorUpdates`, this one is not made anew, so whoever holds it from
  // before the set-up still holds the current one.
  const TovikValue apply = valueOf("apply");
  ASSERT_TRUE(apply.objectAs<language::TovikCallbackVariable>());

  setUpService();
  offerBuild2(false);
  EXPECT_EQ(valueOf("updateBuild"), TovikValue("2"));
  EXPECT_EQ(valueOf("apply"), apply) << "one apply operation for the element's life";
}

TEST_F(EditorUpdateElementsTest, UnboundOutputsAreSkippedAndTheOnlyChildShowsWithoutSlots) {
  // Binds `status` and nothing else, so the other outputs have no variable to write to. Both
  // children carry keys instead of slots, and the first is the one displayed.
  show(
      "Column @status: \"\"\n"
      "  EditorUpdates status: $status\n"
      "    Text key: first \"first\"\n"
      "    Text key: second \"second\"\n");
  EXPECT_EQ(valueOf("status"), TovikValue("idle"));
  setUpService();
  offerBuild2(false);
  EXPECT_EQ(valueOf("status"), TovikValue("ready"));
  EXPECT_EQ(guest_panels_fixture::shownStrings(host), std::vector<std::string>{"first"})
      << "the ready state shows the first child, whatever the service does";
}

}  // namespace editor_update_elements_test
}  // namespace tovik::editor
