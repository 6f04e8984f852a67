// The activity of a turn: what it shows, and when an idle screen ends it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "agents/coding_agent/claude_activity_cubit.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace claude_activity_test {

using namespace std::chrono_literals;

struct ActivityFixture {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  ClaudeActivityCubit activity;
  std::vector<std::string> seen;
  base::StreamSubscription states = activity.states().listen(
      [this](const ClaudeActivityState& state) { seen.emplace_back(claudeActivityName(state.activity)); });
};

TEST(ClaudeActivityCubitTest, AnIdleEdgeEndsTheTurnOnlyAfterWorkAndAQuietDelay) {
  ActivityFixture f;
  f.activity.beginTurn();
  EXPECT_EQ(f.activity.state().label, "Sending…");
  // Idle before any work ends nothing.
  f.activity.onIdle();
  f.clock.advance(5s);
  EXPECT_EQ(f.seen, std::vector<std::string>{"sending"});

  f.activity.onWorking();
  f.activity.onIdle();
  f.clock.advance(1100ms);
  // Work inside the delay cancels it; the next idle waits the whole delay again.
  f.activity.onWorking();
  f.activity.onIdle();
  f.clock.advance(1100ms);
  EXPECT_EQ(f.seen, (std::vector<std::string>{"sending", "thinking"}));
  f.clock.advance(100ms);
  EXPECT_EQ(f.seen, (std::vector<std::string>{"sending", "thinking", "idle"}));
  // A confirmed idle used up the work: another idle edge ends nothing more.
  f.activity.onIdle();
  f.clock.advance(5s);
  EXPECT_EQ(f.seen.size(), 3u);
}

TEST(ClaudeActivityCubitTest, AnOpenQuestionHoldsTheTurnUntilClearedAndIdleAgain) {
  ActivityFixture f;
  f.activity.beginTurn();
  f.activity.onWorking();
  f.activity.onIdle();
  f.clock.advance(600ms);
  f.activity.questionPending();
  f.clock.advance(5s);
  f.activity.onIdle();
  f.clock.advance(5s);
  EXPECT_EQ(f.activity.state().activity, ClaudeActivity::thinking);
  f.activity.clearQuestion();
  f.clock.advance(5s);
  EXPECT_EQ(f.activity.state().activity, ClaudeActivity::thinking) << "clearing alone ends nothing";
  f.activity.onIdle();
  f.clock.advance(1200ms);
  EXPECT_EQ(f.activity.state().activity, ClaudeActivity::idle);
}

TEST(ClaudeActivityCubitTest, StatusLinesShowRetriesAndAnExplicitEndIsIdleAtOnce) {
  ActivityFixture f;
  f.activity.beginTurn();
  f.activity.onStatus(parseAgentStatus("✻ Thinking… (3s · ↑ 1.2k tokens)"));
  const AgentStatusData retry = parseAgentStatus("Retrying in 5s · attempt 2/10");
  f.activity.onStatus(retry);
  EXPECT_EQ(f.activity.state().status, retry);
  // A working edge keeps the retry showing.
  f.activity.onWorking();
  EXPECT_EQ(f.activity.state().activity, ClaudeActivity::retrying);
  f.activity.onIdle();
  f.activity.endTurnNow();
  f.activity.endTurnNow();
  f.clock.advance(5s);
  EXPECT_EQ(f.seen, (std::vector<std::string>{"sending", "thinking", "retrying", "idle"}));
  f.activity.close();
  f.activity.beginTurn();
  EXPECT_EQ(f.seen.size(), 4u) << "a closed tracker publishes nothing";
}

}  // namespace claude_activity_test
}  // namespace tovik::agents
