#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/stream_subscription.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/process/checked_build.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "quillon/services/binary_messenger.h"

namespace tovik::preview_engine {
namespace embedded_quillon_bridge_test {

using namespace std::chrono_literals;
using quillon::EncodableMap;
using quillon::EncodableValue;

// Plays the guest host: records what the studio sends and lets the test deliver guest events.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    EmbeddedQuillonChannel::install(toolkit);
    native = std::make_unique<quillon::MethodChannel>(plugin, "embedded_quillon");
    native->setMethodCallHandler([this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      sent.push_back(call);
      if (onSend) onSend(call);
      respond(quillon::MethodResult::ok({}));
    });
    engine = std::make_shared<EmbeddedQuillonEngine>(5, 0, false);
    bridge = std::make_unique<EmbeddedQuillonBridge>(engine);
    subscription = bridge->events().listen([this](const BridgeEvent& event) { received.push_back(event); });
  }

  void guestEvent(EncodableValue handle, const std::string& method, EncodableValue data) {
    native->invokeMethod("guestEvent", EncodableMap{{"engineHandle", handle}, {"method", method}, {"data", data}});
    loop.runUntilIdle();
  }
  const EncodableValue& lastArgument(const char* key) const {
    return *sent.back().arguments.find("args")->find(key);
  }

  base::FakeClock clock;
  std::optional<base::EventLoop> loopHolder{std::in_place, clock};
  base::EventLoop& loop = *loopHolder;
  std::unique_ptr<quillon::MethodChannel> native;
  std::shared_ptr<EmbeddedQuillonEngine> engine;
  std::unique_ptr<EmbeddedQuillonBridge> bridge;
  std::optional<base::StreamSubscription> subscription;
  std::vector<quillon::MethodCall> sent;
  std::vector<BridgeEvent> received;
  std::function<void(const quillon::MethodCall&)> onSend;
};

TEST_F(BridgeTest, TheRouterDropsUnknownKindsAndOtherEngines) {
  guestEvent(5, "ready", EncodableMap{});
  guestEvent(5, "somethingElse", EncodableMap{});
  guestEvent(6, "ready", EncodableMap{});
  guestEvent("5", "ready", EncodableMap{});
  guestEvent(5, "warning", EncodableValue());
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, BridgeEventType::ready);
  EXPECT_EQ(received[1].type, BridgeEventType::warning);
  EXPECT_TRUE(received[1].data.empty());
  EXPECT_FALSE(bridgeEventTypeNamed("Ready"));
}

TEST_F(BridgeTest, RequestsAreNumberedAndMatchedByTheirNumber) {
  auto tree = bridge->inspectTree();
  auto screen = bridge->inspectScreen();
  loop.runUntilIdle();
  EXPECT_EQ(lastArgument("requestId"), EncodableValue(int64_t(2)));
  guestEvent(5, "bounds", EncodableMap{{"requestId", int64_t(2)}, {"facts", "{}"}});
  guestEvent(5, "state", EncodableMap{{"requestId", int64_t(1)}});
  guestEvent(5, "bounds", EncodableMap{{"requestId", int64_t(1)}, {"tree", quillon::EncodableList{}}});
  ASSERT_TRUE(tree.isReady() && screen.isReady());
  EXPECT_TRUE(tree.get()->at(1).first == EncodableValue("tree"));
  EXPECT_TRUE(screen.get()->at(1).first == EncodableValue("facts"));
}

TEST_F(BridgeTest, AReplyDuringTheSendCountsAndSilenceEndsInNone) {
  onSend = [this](const quillon::MethodCall& call) {
    const EncodableValue id = *call.arguments.find("args")->find("requestId");
    onSend = nullptr;
    loop.post([this, id] { guestEvent(5, "stateSet", EncodableMap{{"requestId", id}, {"ok", true}}); });
  };
  auto set = bridge->setVariable("count", 3);
  loop.runUntilIdle();
  ASSERT_TRUE(set.isReady());
  ASSERT_TRUE(set.get().has_value());

  auto state = bridge->inspectState();
  loop.runUntilIdle();
  clock.advance(4900ms);
  EXPECT_FALSE(state.isReady());
  clock.advance(200ms);
  ASSERT_TRUE(state.isReady());
  EXPECT_FALSE(state.get().has_value());
}

// A long document's tree and screen facts take the guest seconds to walk (many more on a loaded
// machine or a checked build): their answers are taken late, and only a silent guest ends in none.
TEST_F(BridgeTest, AnswersThatWalkTheWholeDocumentAreTakenLate) {
  auto screen = bridge->inspectScreen();
  auto tree = bridge->inspectTree();
  loop.runUntilIdle();
  clock.advance(20s);
  ASSERT_FALSE(screen.isReady() || tree.isReady()) << "given up while the guest still walked the rows";
  guestEvent(5, "bounds", EncodableMap{{"requestId", int64_t(1)}, {"facts", "{}"}});
  guestEvent(5, "bounds", EncodableMap{{"requestId", int64_t(2)}, {"tree", quillon::EncodableList{}}});
  ASSERT_TRUE(screen.isReady() && tree.isReady());
  EXPECT_TRUE(screen.get().has_value());
  EXPECT_TRUE(tree.get().has_value());

  auto silent = bridge->inspectScreen();
  loop.runUntilIdle();
  clock.advance(30s * base::kCheckedBuildSlowdown + 1s);
  ASSERT_TRUE(silent.isReady());
  EXPECT_FALSE(silent.get().has_value());
}

// The guest takes requests in the order they were sent: a quick one behind a long walk of the
// document gets its time once the walk is answered, not while the guest has not taken it yet;
// behind a guest that answers nothing each still ends, one bound after the other.
TEST_F(BridgeTest, AQuickRequestBehindALongOneCountsItsTimeFromWhenTheGuestTakesIt) {
  auto screen = bridge->inspectScreen();
  auto state = bridge->inspectState();
  auto records = bridge->records("list");
  loop.runUntilIdle();
  clock.advance(20s);
  ASSERT_FALSE(state.isReady() || records.isReady()) << "given up while the guest still walked the rows";
  guestEvent(5, "bounds", EncodableMap{{"requestId", int64_t(1)}, {"facts", "{}"}});
  clock.advance(4900ms);
  guestEvent(5, "state", EncodableMap{{"requestId", int64_t(2)}});
  clock.advance(4900ms);
  ASSERT_FALSE(records.isReady()) << "the records' time ran while the state was asked";
  guestEvent(5, "records", EncodableMap{{"requestId", int64_t(3)}});
  ASSERT_TRUE(screen.isReady() && state.isReady() && records.isReady());
  EXPECT_TRUE(state.get().has_value());
  EXPECT_TRUE(records.get().has_value());

  auto silentScreen = bridge->inspectScreen();
  auto silentState = bridge->inspectState();
  loop.runUntilIdle();
  clock.advance(30s * base::kCheckedBuildSlowdown + 1s);
  ASSERT_TRUE(silentScreen.isReady());
  EXPECT_FALSE(silentState.isReady());
  clock.advance(5100ms);
  ASSERT_TRUE(silentState.isReady());
  EXPECT_FALSE(silentState.get().has_value());
}

// An ended bridge gets no reply: what still waits answers none at once, and the coroutines
// awaiting it finish and go instead of waiting on each other for good.
TEST_F(BridgeTest, RequestsStillWaitingWhenTheBridgeEndsAnswerNoneAtOnce) {
  auto kept = std::make_shared<int>(0);
  const std::weak_ptr<int> held = kept;
  auto caller = [](EmbeddedQuillonBridge& from, std::shared_ptr<int> keep) -> base::Future<bool> {
    const std::optional<EncodableMap> state = co_await from.inspectState();
    co_return state.has_value() && keep;
  }(*bridge, std::move(kept));
  auto tree = bridge->inspectTree();
  loop.runUntilIdle();
  bridge->dispose();
  loop.runUntilIdle();
  ASSERT_TRUE(caller.isReady() && tree.isReady()) << "no time had passed";
  EXPECT_FALSE(caller.get());
  EXPECT_FALSE(tree.get().has_value());
  EXPECT_TRUE(held.expired()) << "the awaiting coroutine's frame is freed";
  // One asked after the end answers none as well, without waiting for its time.
  const std::size_t sends = sent.size();
  auto late = bridge->records("list");
  loop.runUntilIdle();
  ASSERT_TRUE(late.isReady());
  EXPECT_FALSE(late.get().has_value());
  EXPECT_EQ(sent.size(), sends) << "nothing is sent to a guest the bridge no longer hears";
}

// A request the guest can no longer answer ends in none at once, not when its 30 s run out:
// when the guest's connection ends and when the bridge is disposed.
TEST_F(BridgeTest, RequestsNoGuestCanAnswerEndAtOnce) {
  auto tree = bridge->inspectTree();
  auto screen = bridge->inspectScreen();
  loop.runUntilIdle();
  guestEvent(5, "guesthost.ended", EncodableMap{});
  ASSERT_TRUE(tree.isReady() && screen.isReady());
  EXPECT_FALSE(tree.get().has_value());
  EXPECT_FALSE(screen.get().has_value());
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, BridgeEventType::ended);

  auto pending = bridge->inspectTree();
  loop.runUntilIdle();
  bridge->dispose();
  loop.runUntilIdle();
  ASSERT_TRUE(pending.isReady());
  EXPECT_FALSE(pending.get().has_value());

}

TEST_F(BridgeTest, RecordsCarryOnlyTheGivenArgumentsAndAnswerWithTheRecordsEvent) {
  auto listed = bridge->records("list");
  loop.runUntilIdle();
  EXPECT_EQ(*sent.back().arguments.find("method"), EncodableValue("records"));
  EXPECT_EQ(*sent.back().arguments.find("args"),
            EncodableValue(EncodableMap{{"requestId", int64_t(1)}, {"action", "list"}}));
  guestEvent(5, "bounds", EncodableMap{{"requestId", int64_t(1)}});
  EXPECT_FALSE(listed.isReady()) << "only a records event answers";
  guestEvent(5, "records",
             EncodableMap{{"requestId", int64_t(1)}, {"collections", quillon::EncodableList{}}});
  ASSERT_TRUE(listed.isReady());
  ASSERT_TRUE(listed.get().has_value());

  auto cleared = bridge->records("clear", "notes", EncodableValue(quillon::EncodableList{EncodableValue(1)}));
  loop.runUntilIdle();
  EXPECT_EQ(*sent.back().arguments.find("args"),
            EncodableValue(EncodableMap{{"requestId", int64_t(2)},
                                        {"action", "clear"},
                                        {"collection", "notes"},
                                        {"records", quillon::EncodableList{EncodableValue(1)}}}));
}

TEST_F(BridgeTest, ScreenshotsHaveTheirOwnCounterAndWaitEightSeconds) {
  auto first = bridge->captureScreenshot(2.0);
  loop.runUntilIdle();
  EXPECT_EQ(lastArgument("requestId"), EncodableValue(int64_t(1)));
  EXPECT_EQ(lastArgument("pixelRatio"), EncodableValue(2.0));
  guestEvent(5, "screenshot", EncodableMap{{"requestId", int64_t(1)}, {"png", "iVBORw0KGgo="}});
  ASSERT_TRUE(first.isReady());
  const std::vector<uint8_t> header{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_EQ(first.get(), header);

  auto second = bridge->captureScreenshot(1.0);
  loop.runUntilIdle();
  clock.advance(7s);
  EXPECT_FALSE(second.isReady());
  clock.advance(1100ms);
  ASSERT_TRUE(second.isReady());
  EXPECT_FALSE(second.get().has_value());
}

// Waits for a tree as the inspector's poll does, holding `held` as its frame's local.
base::Future<void> awaitTree(EmbeddedQuillonBridge& bridge, std::shared_ptr<int> held) {
  base::Future<std::optional<EncodableMap>> tree = bridge.inspectTree();
  co_await tree;
  (void)held;
}

TEST_F(BridgeTest, RequestsStillWaitingEndWithTheBridgeOrTheLoop) {
  auto ended = bridge->inspectTree();
  loop.runUntilIdle();
  bridge->dispose();
  loop.runUntilIdle();
  ASSERT_TRUE(ended.isReady()) << "a disposed bridge answers nothing, so its requests end at once";
  EXPECT_FALSE(ended.get().has_value());

  bridge = std::make_unique<EmbeddedQuillonBridge>(engine);
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> watch = held;
  (void)awaitTree(*bridge, std::move(held));
  loop.runUntilIdle();
  subscription.reset();
  loopHolder.reset();
  EXPECT_TRUE(watch.expired()) << "the waiting coroutine and its locals are freed with the loop";
}

}  // namespace embedded_quillon_bridge_test
}  // namespace tovik::preview_engine
