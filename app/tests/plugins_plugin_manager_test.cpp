/*
 * Runs the plug-in manager's initialisation and builder passes over fake plug-ins that write to a
 * shared journal as they are called. A test registers plug-ins, runs a pass, then checks the
 * journal for order and the registry for what is left. Initialisation is asynchronous, so its
 * future is driven with base::waitFor on the fixture's event loop, while builder registration is a
 * direct call. Failures are checked by the exact text on standard error, captured around the pass.
 * The last test covers PluginRegistrant, which needs neither manager nor loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/logging/state_error.h"
#include "app/plugins/info_interface.h"
#include "app/plugins/plugin_manager.h"
#include "app/plugins/plugin_registrant.h"
#include "app/plugins/tovik_interface.h"
#include "base/loop/event_loop.h"
#include "render/host/tovik_render_host.h"

namespace tovik::app {
namespace plugin_manager_test {

using Journal = std::vector<std::string>;

// Holds the journal by reference, so the journal has to outlive any call made on the plug-in. The
// public switches are read when a pass calls in, so a test may set them after construction.
class RecordingPlugin : public TovikInterface {
 public:
  RecordingPlugin(std::string name, Journal& journal, PluginKind kind = PluginKind::regular)
      : name_(std::move(name)), journal_(journal), kind_(kind) {}

  base::Future<void> initialize() override {
    // The entry goes in before the hook and the failure, so a plug-in that throws still shows up
    // in the journal. The co_return below makes this a coroutine, so the exception is handed to
    // its promise instead of leaving the call directly.
    journal_.push_back("init " + name_);
    if (onInitialize) onInitialize();
    if (failInitialize) throw std::runtime_error(name_ + " broke");
    co_return;
  }
  void registerTovikBuilders() override {
    // Logged before the throw here too. This is an ordinary function, so the exception goes
    // straight to the caller.
    journal_.push_back("builders " + name_);
    if (failBuilders) throw std::invalid_argument("no builders");
  }
  PluginKind kind() const override { return kind_; }
  std::string toString() const override { return name_; }

  std::function<void()> onInitialize;
  bool failInitialize = false;
  bool failBuilders = false;

 private:
  std::string name_;
  Journal& journal_;
  PluginKind kind_;
};

// Initialises over an awaited step, so the pass really waits between plug-ins.
class SlowPlugin : public PluginManagerInterface {
 public:
  explicit SlowPlugin(Journal& journal) : journal_(journal) {}
  // survives-wait(this): the test's plug-in and journal outlive its loop.
  base::Future<void> initialize() override {
    journal_.push_back("slow start");
    base::Promise<void> later;
    // The future has to be taken before the promise is moved into the posted task. Nothing sets
    // the value until the loop runs that task, so the coroutine is left waiting at the co_await.
    base::Future<void> done = later.future();
    base::EventLoop::current().post(
        [p = std::make_shared<base::Promise<void>>(std::move(later))] { p->setValue(); });
    co_await done;
    journal_.push_back("slow end");
  }

 private:
  Journal& journal_;
};

// Holds no information until initialize() has run, which lets a test tell a plug-in that is merely
// registered from one that is initialised.
class FakeInfoPlugin : public InfoInterface {
 public:
  base::Future<void> initialize() override {
    info_ = SystemInfo{"id", "Linux", "12", "Debian", "QEMU"};
    co_return;
  }
  const std::optional<SystemInfo>& systemInfo() const override { return info_; }

 private:
  std::optional<SystemInfo> info_;
};

class PluginManagerTest : public ::testing::Test {
 protected:
  // The test's own host, so the preview switch it sets ends with the test.
  render::TovikRenderHost host;
  // Declared after host and so destroyed before it; the scope must not outlive the host it refers
  // to.
  const render::TovikRenderHostScope hostInScope{host};
  base::EventLoop loop;
  PluginManager manager;
  // Destroyed before manager, which may still hold plug-ins that refer to it, so a plug-in's
  // destructor must not write here.
  Journal journal;
};

TEST_F(PluginManagerTest, InitialisesInOrderAndWaitsForEach) {
  manager.registerPlugin(std::make_shared<RecordingPlugin>("a", journal));
  manager.registerPlugin(std::make_shared<SlowPlugin>(journal));
  manager.registerPlugin(std::make_shared<RecordingPlugin>("b", journal));
  base::waitFor(manager.initializeAll());
  // A pass that started the plug-ins without waiting would log "init b" before "slow end".
  EXPECT_THAT(journal, ::testing::ElementsAre("init a", "slow start", "slow end", "init b"));
}

TEST_F(PluginManagerTest, FailingPluginIsRemovedWithTheConsoleLines) {
  auto first = std::make_shared<RecordingPlugin>("first", journal);
  auto broken = std::make_shared<RecordingPlugin>("Broken", journal);
  auto last = std::make_shared<RecordingPlugin>("last", journal);
  broken->failInitialize = true;
  for (const auto& plugin : {first, broken, last}) manager.registerPlugin(plugin);

  ::testing::internal::CaptureStderr();
  base::waitFor(manager.initializeAll());
  const std::string printed = ::testing::internal::GetCapturedStderr();

  // The first line carries the plug-in's toString() and the exception's text, the second the
  // exception's type name.
  EXPECT_EQ(printed,
            "[plugin_manager] initialize failed for Broken - unregistering: Broken broke\n"
            "std::runtime_error\n");
  EXPECT_THAT(journal, ::testing::ElementsAre("init first", "init Broken", "init last"));
  // Three were registered and the failing one dropped, which leaves two.
  EXPECT_EQ(manager.getAllType<TovikInterface>().size(), 2u);
  EXPECT_EQ(manager.getFirst<TovikInterface>(), first);
}

TEST_F(PluginManagerTest, PassWalksACopySoAnUnregisteredPluginStillInitialises) {
  auto remover = std::make_shared<RecordingPlugin>("remover", journal);
  auto victim = std::make_shared<RecordingPlugin>("victim", journal);
  // Runs while the pass is at the first plug-in, so the second leaves the registry before its turn
  // has come.
  remover->onInitialize = [&] { manager.registry().unregister(*victim); };
  manager.registerPlugin(remover);
  manager.registerPlugin(victim);
  base::waitFor(manager.initializeAll());
  EXPECT_THAT(journal, ::testing::ElementsAre("init remover", "init victim"));
  EXPECT_EQ(manager.getAllType().size(), 1u);
}

TEST_F(PluginManagerTest, TwiceRegisteredPluginInitialisesTwiceAndUnregistersOnce) {
  auto twice = std::make_shared<RecordingPlugin>("twice", journal);
  manager.registerPlugin(twice);
  manager.registerPlugin(twice);
  base::waitFor(manager.initializeAll());
  EXPECT_THAT(journal, ::testing::ElementsAre("init twice", "init twice"));
  // The registry keeps duplicates, and unregistering takes out one entry at a time: two entries
  // become one.
  manager.registry().unregister(*twice);
  EXPECT_EQ(manager.getAllType().size(), 1u);
}

TEST_F(PluginManagerTest, PreviewModeLeavesAgentBackEndsRegisteredAndUninitialised) {
  host.previewMode = true;
  manager.registerPlugin(std::make_shared<RecordingPlugin>("agent", journal, PluginKind::agentBackend));
  manager.registerPlugin(std::make_shared<RecordingPlugin>("editor", journal));
  manager.registerPlugin(std::make_shared<RecordingPlugin>("router", journal, PluginKind::agentBackend));
  base::waitFor(manager.initializeAll());
  EXPECT_THAT(journal, ::testing::ElementsAre("init editor"));
  // Skipping is not removal: the two agent back ends stay registered beside the editor.
  EXPECT_EQ(manager.getAllType().size(), 3u);

  // The switch is read again by the next pass, which also initialises the editor a second time,
  // since a pass does not leave out plug-ins that were initialised before.
  host.previewMode = false;
  journal.clear();
  base::waitFor(manager.initializeAll());
  EXPECT_THAT(journal, ::testing::ElementsAre("init agent", "init editor", "init router"));
}

TEST_F(PluginManagerTest, EmptyRegistryCompletesAtOnceAndHasNoInformation) {
  // The future is ready without a turn of the loop, so a caller with no plug-ins need not wait.
  EXPECT_TRUE(manager.initializeAll().isReady());
  EXPECT_EQ(manager.getFirst(), nullptr);
  EXPECT_THROW((void)manager.getInfo(), StateError);
}

TEST_F(PluginManagerTest, InformationComesFromTheInitialisedInfoPlugin) {
  auto info = std::make_shared<FakeInfoPlugin>();
  manager.registerPlugin(std::make_shared<RecordingPlugin>("a", journal));
  manager.registerPlugin(info);
  // A registered info plug-in is not enough: its information is still empty, and getInfo() throws
  // as it does with none registered.
  EXPECT_THROW((void)manager.getInfo(), StateError);
  base::waitFor(manager.initializeAll());
  EXPECT_EQ(manager.getInfo().osName, "Linux");
}

TEST_F(PluginManagerTest, BuilderRegistrationFailureIsPrintedAndThePluginStays) {
  auto panels = std::make_shared<RecordingPlugin>("Panels", journal);
  auto editor = std::make_shared<RecordingPlugin>("Editor", journal);
  panels->failBuilders = true;
  manager.registerPlugin(panels);
  // Not a TovikInterface, so the builder pass goes past it: it adds nothing to the journal and is
  // not in the count of two below.
  manager.registerPlugin(std::make_shared<SlowPlugin>(journal));
  manager.registerPlugin(editor);

  ::testing::internal::CaptureStderr();
  manager.registerTovikBuilders();
  const std::string printed = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(printed,
            "[plugin_manager] registerTovikBuilders failed for Panels: no builders\nstd::invalid_argument\n");
  EXPECT_THAT(journal, ::testing::ElementsAre("builders Panels", "builders Editor"));
  EXPECT_EQ(manager.getAllType<TovikInterface>().size(), 2u);
}

TEST(PluginRegistrant, GuardsEachRegistrationAndGoesOn) {
  Journal order;
  ::testing::internal::CaptureStderr();
  // An exception from one registration is caught and printed under its name, and the next one
  // still runs.
  PluginRegistrant::registerAll({{"first", [&] { order.push_back("first"); }},
                                 {"broken", [] { throw std::runtime_error("no channel"); }},
                                 {"last", [&] { order.push_back("last"); }}});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[plugin_registrant] broken failed to register: no channel\n");
  EXPECT_THAT(order, ::testing::ElementsAre("first", "last"));
}

}  // namespace plugin_manager_test
}  // namespace tovik::app
