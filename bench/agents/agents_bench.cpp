#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "agents/interface/agent_status_data.h"
#include "agents/router/agent_backend_router.h"
#include "agents/tests/scripted_backend.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace {

// One fresh snapshot of a 1,000-message conversation, from the back end through the router to a
// listener of the router's stream (goal: at most 20 µs).
void BM_RouterForwardsThousandMessageSnapshot(benchmark::State& state) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::vector<std::string> journal;
  auto claude = std::make_shared<testing::ScriptedBackend>("claude", journal);
  auto deepseek = std::make_shared<testing::ScriptedBackend>("deepseek", journal);
  for (int i = 0; i < 1000; ++i) {
    claude->conversation.push_back(std::make_shared<const AgentChatMessage>(
        "m" + std::to_string(i), i % 2 ? AgentMessageRole::agent : AgentMessageRole::user, "message text"));
  }
  AgentBackendRouter router({{"claude", claude}, {"deepseek", deepseek}}, "claude");
  std::size_t received = 0;
  base::StreamSubscription listening =
      router.messagesStream().listen([&received](const AgentMessageList& list) { received += list->size(); });
  for (auto _ : state) {
    claude->publish();
    loop.runUntilIdle();
  }
  if (received != 1000 * static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("snapshots were lost");
}
BENCHMARK(BM_RouterForwardsThousandMessageSnapshot)->Unit(benchmark::kMicrosecond);

// Status lines of the coding agent's terminal (goal: at least 500,000 lines per second).
void BM_ParseAgentStatus(benchmark::State& state) {
  const std::vector<std::string> lines = {"✻ Thinking… (12s · ↑ 1.2k · ↓ 340 tokens · 45.5 tok/s)",
                                          "✻ Retrying in 8s · attempt 2/10", "Reading main.tovik", ""};
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseAgentStatus(lines[index++ % lines.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseAgentStatus);

}  // namespace
}  // namespace tovik::agents
