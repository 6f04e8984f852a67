#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/session_log.h"
#include "base/async/stream_controller.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"

namespace tovik::agents {
namespace {

std::shared_ptr<DeepSeekAgentPlugin> agentAt(const base::TempDir& home, const std::string& baseUrl) {
  DeepSeekConfigStore::Environment environment = {
      {"DEEPSEEK_MODE", "direct"}, {"DEEPSEEK_APP_TOKEN", "bench"}, {"DEEPSEEK_BASE_URL", baseUrl}};
  return std::make_shared<DeepSeekAgentPlugin>(DeepSeekConfigStore(home.path(), environment, {}));
}

// From sending a message to the chat showing the first streamed text, with the API a local
// server that answers at once: the request's round trip on loopback plus everything after the
// bytes arrive (goal for the part after the bytes: at most 5 ms). The loop thread's processor
// time over the same span bounds that part from above: it holds the request's own preparation
// too, but neither the server's work nor the wait on the socket.
double httpAgentBenchThreadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The loop thread's processor time of each round, as its median and its largest.
void reportLoopCpu(benchmark::State& state, std::vector<double> loopCpuMillis) {
  std::sort(loopCpuMillis.begin(), loopCpuMillis.end());
  if (loopCpuMillis.empty()) return;
  state.counters["loop_cpu_p50_ms"] = loopCpuMillis[loopCpuMillis.size() / 2];
  state.counters["loop_cpu_max_ms"] = loopCpuMillis.back();
}

// The loop thread's CPU time of one whole turn, from the question to the turn's end.
template <typename Agent>
double loopCpuMillisOfTurn(base::EventLoop& loop, Agent& agent, const std::string& question) {
  const double cpuStart = httpAgentBenchThreadCpuMillis();
  base::Future<void> turn = agent.sendMessage(question);
  while (!turn.isReady()) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return httpAgentBenchThreadCpuMillis() - cpuStart;
}

void BM_FirstTextDeltaReachesTheChat(benchmark::State& state) {
  base::EventLoop loop;
  const std::string body =
      "data: {\"choices\":[{\"delta\":{\"content\":\"Hello\"}}]}\n\n"
      "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n";
  base::testing_http::ScriptedHttpServer server(base::Json::array(
      {{{"status", 200},
        {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
        {"body", body}}}));
  base::TempDir home{"deepseek-bench-home"};
  base::TempDir project{"deepseek-bench-project"};
  auto agent = agentAt(home, server.url(""));
  agent->setDiscoveryWorkingDir(project.path());
  bool shown = false;
  base::StreamSubscription watch = agent->messagesStream().listen([&](const AgentMessageList& messages) {
    if (shown || messages->empty() || messages->back()->text.empty()) return;
    shown = true;
    loop.stop();
  });
  std::vector<double> loopCpuMillis;
  for (auto _ : state) {
    shown = false;
    (void)agent->newSession();
    const double cpuStart = httpAgentBenchThreadCpuMillis();
    base::Future<void> turn = agent->sendMessage("Hi");
    // The loop sleeps while the request is on the wire, so its processor time is its own work.
    while (!shown) loop.run();
    loopCpuMillis.push_back(httpAgentBenchThreadCpuMillis() - cpuStart);
    state.PauseTiming();
    while (!turn.isReady()) loop.runUntilIdle();
    state.ResumeTiming();
  }
  watch.cancel();
  reportLoopCpu(state, std::move(loopCpuMillis));
}
BENCHMARK(BM_FirstTextDeltaReachesTheChat)->Unit(benchmark::kMillisecond)->Iterations(50);

// A turn whose reply is a megabyte, come in one piece, in a project that holds five such
// conversations already: the loop thread's processor time from the send to the turn's end, the
// reply's records saved and the session list brought up to date. The reply's own reading and
// publishing is the floor; what the turn's end adds is the rest (goal: at most 16 ms, a frame).
void BM_TurnOfAMegabyteReply(benchmark::State& state) {
  base::EventLoop loop;
  const std::string reply(std::size_t{1} << 20, 'w');
  const std::string body = "data: " + base::Json{{"choices", {{{"delta", {{"content", reply}}}}}}}.dump() +
                           "\n\ndata: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n";
  base::Json script = base::Json::array();
  for (int i = 0; i < 64; ++i)
    script.push_back({{"status", 200},
                      {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
                      {"body", body}});
  base::testing_http::ScriptedHttpServer server(script);
  base::TempDir home{"deepseek-bench-home"};
  base::TempDir project{"deepseek-bench-project"};
  for (int i = 0; i < 5; ++i) {
    const std::string id = "ds_long" + std::to_string(i);
    SessionLog log = SessionLog::create(project.file(".tovik/deepseek/sessions/" + id + ".jsonl"),
                                        "2026-01-01T00:00:00.000Z", id, "deepseek-v4-flash");
    log.appendMessage(UserMessage{"Write a long text"});
    log.appendMessage(AssistantMessage{reply, std::nullopt, {}});
  }
  auto agent = agentAt(home, server.url(""));
  agent->setDiscoveryWorkingDir(project.path());
  std::vector<double> loopCpuMillis;
  for (auto _ : state) {
    (void)agent->newSession();
    loopCpuMillis.push_back(loopCpuMillisOfTurn(loop, *agent, "Write a long text"));
  }
  reportLoopCpu(state, std::move(loopCpuMillis));
}
BENCHMARK(BM_TurnOfAMegabyteReply)->Unit(benchmark::kMillisecond)->Iterations(20);

// The session list of a project with 200 stored conversations, read as the project opens; the
// chat's menu then takes the list kept (goal: at most 50 ms).
void BM_ListTwoHundredSessions(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir home{"deepseek-bench-home"};
  base::TempDir project{"deepseek-bench-project"};
  for (int i = 0; i < 200; ++i) {
    const std::string id = "ds_" + std::to_string(i);
    SessionLog log = SessionLog::create(project.file(".tovik/deepseek/sessions/" + id + ".jsonl"),
                                        "2026-01-01T00:00:00.000Z", id, "deepseek-v4-flash");
    for (int m = 0; m < 10; ++m) {
      log.appendMessage(
          UserMessage{"Please make the header of main.tovik blue, message " + std::to_string(m)});
      log.appendMessage(AssistantMessage{"Done: the header is blue now.", std::nullopt, {}});
    }
  }
  auto agent = agentAt(home, "https://api.example.test");
  agent->setDiscoveryWorkingDir(project.path());
  for (auto _ : state) {
    agent->setDiscoveryWorkingDir(project.path());
    benchmark::DoNotOptimize(agent->sessions()->size());
  }
}
BENCHMARK(BM_ListTwoHundredSessions)->Unit(benchmark::kMillisecond);

// A project that holds five conversations of a megabyte each, opened through the project-path
// stream as the editor opens it: the loop thread's processor time from the path to the newest
// conversation shown (goal: at most 16 ms, a frame). Another, empty, project is opened between
// two runs.
void BM_OpenAProjectOfFiveMegabyteConversations(benchmark::State& state) {
  base::EventLoop loop;
  const std::string reply(std::size_t{1} << 20, 'w');
  base::TempDir home{"deepseek-bench-home"};
  base::TempDir project{"deepseek-bench-project"};
  base::TempDir other{"deepseek-bench-other"};
  for (const base::TempDir* folder : {&project, &other})
    base::writeFileAtomically(folder->file("project.json"), R"({"name":"Bench"})");
  for (int i = 0; i < 5; ++i) {
    const std::string id = "ds_long" + std::to_string(i);
    SessionLog log = SessionLog::create(project.file(".tovik/deepseek/sessions/" + id + ".jsonl"),
                                        "2026-01-01T00:00:00.000Z", id, "deepseek-v4-flash");
    log.appendMessage(UserMessage{"Write a long text"});
    log.appendMessage(AssistantMessage{reply, std::nullopt, {}});
  }
  auto agent = agentAt(home, "https://api.example.test");
  base::StreamController<std::optional<std::string>> paths;
  agent->setProjectPathStream(paths.stream());
  const auto until = [&loop](const std::function<bool()>& done) {
    while (!done()) {
      loop.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  };
  std::vector<double> loopCpuMillis;
  for (auto _ : state) {
    paths.add(other.path());
    until([&] { return !agent->activeSessionId() && agent->sessions()->empty(); });
    const double cpuStart = httpAgentBenchThreadCpuMillis();
    paths.add(project.path());
    until([&] { return agent->activeSessionId().has_value(); });
    loopCpuMillis.push_back(httpAgentBenchThreadCpuMillis() - cpuStart);
  }
  reportLoopCpu(state, std::move(loopCpuMillis));
}
BENCHMARK(BM_OpenAProjectOfFiveMegabyteConversations)->Unit(benchmark::kMillisecond)->Iterations(10);

// A short turn in a conversation whose history holds five replies of a megabyte: the loop
// thread's processor time from the send to the turn's end, the request written for the API and
// its log entry made (goal: at most 16 ms, a frame).
void BM_ShortTurnAfterFiveMegabytesOfHistory(benchmark::State& state) {
  base::EventLoop loop;
  const std::string reply(std::size_t{1} << 20, 'w');
  const std::string shortBody =
      "data: {\"choices\":[{\"delta\":{\"content\":\"Short\"}}]}\n\n"
      "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n";
  base::Json script = base::Json::array();
  for (int i = 0; i < 64; ++i)
    script.push_back({{"status", 200},
                      {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
                      {"body", shortBody}});
  base::testing_http::ScriptedHttpServer server(script);
  base::TempDir home{"deepseek-bench-home"};
  base::TempDir project{"deepseek-bench-project"};
  const std::string id = "ds_history";
  SessionLog log = SessionLog::create(project.file(".tovik/deepseek/sessions/" + id + ".jsonl"),
                                      "2026-01-01T00:00:00.000Z", id, "deepseek-v4-flash");
  for (int i = 0; i < 5; ++i) {
    log.appendMessage(UserMessage{"Write a long text"});
    log.appendMessage(AssistantMessage{reply, std::nullopt, {}});
  }
  base::writeFileAtomically(project.file(".tovik/deepseek/sessions/active"), id);
  base::writeFileAtomically(project.file("project.json"), R"({"name":"Bench"})");
  auto agent = agentAt(home, server.url(""));
  base::StreamController<std::optional<std::string>> paths;
  agent->setProjectPathStream(paths.stream());
  paths.add(project.path());
  while (agent->history().size() < 11) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::vector<double> loopCpuMillis;
  for (auto _ : state) {
    loopCpuMillis.push_back(loopCpuMillisOfTurn(loop, *agent, "Short?"));
  }
  reportLoopCpu(state, std::move(loopCpuMillis));
}
BENCHMARK(BM_ShortTurnAfterFiveMegabytesOfHistory)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tovik::agents
