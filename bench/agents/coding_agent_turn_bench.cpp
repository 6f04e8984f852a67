// A turn of the coding agent in the studio's plug-in against the fake agent in its terminal: how
// long a prompt takes to be taken by the agent (goal: 500 ms), and how long its reply, once the
// agent has written it to the transcript, takes to reach the chat (goal: 150 ms; measured from the
// prompt's submission, so the fake's own writing is included).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>

#include "agents/coding_agent/claude_agent_plugin.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"

namespace {

using namespace tovik;
using namespace std::chrono_literals;

bool spin(base::EventLoop& loop, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    base::Timer wake(1ms, [&loop] { loop.stop(); });
    loop.run();
  }
  return true;
}

std::string lastAgentText(const agents::ClaudeAgentPlugin& plugin) {
  const agents::AgentMessageList messages = plugin.messages();
  for (auto message = messages->rbegin(); message != messages->rend(); ++message)
    if ((*message)->role == agents::AgentMessageRole::agent && !(*message)->text.empty())
      return (*message)->text.str();
  return {};
}

void BM_CodingAgentTurn(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir folder("tovik-bench-agent");
  base::makeDirectories(folder.file("config"));
  base::makeDirectories(folder.file("project"));
  base::writeFileAtomically(folder.file("project/project.json"), "{}");
  // Every turn answers at once, with no thinking time of its own.
  std::string turns;
  for (int i = 0; i < 200; ++i)
    turns += std::string(turns.empty() ? "" : ",") + R"({"steps":[{"answer":"Done )" + std::to_string(i) +
             R"("}]})";
  base::writeFileAtomically(folder.file("scenario.json"), R"({"turns":[)" + turns + "]}");
  ::setenv("CLAUDE_CONFIG_DIR", folder.file("config").c_str(), 1);
  ::setenv("FAKE_CLAUDE_DUMP", folder.file("dump.jsonl").c_str(), 1);
  ::setenv("FAKE_CLAUDE_SCENARIO", folder.file("scenario.json").c_str(), 1);
  ::setenv("CLAUDE_BIN", FAKE_CODING_AGENT, 1);
  agents::ClaudeAgentPlugin plugin;
  base::Future<void> initialized = plugin.initialize();
  base::Future<void> opened;
  if (!spin(loop, [&] { return initialized.isReady(); }))
    return state.SkipWithError("the agent did not start");
  opened = plugin.onProjectPathChanged(folder.file("project"));
  spin(loop, [&] { return opened.isReady(); });
  double submitMs = 0, replyMs = 0;
  int turn = 0;
  for (auto _ : state) {
    const auto sent = std::chrono::steady_clock::now();
    base::Future<void> submitted = plugin.sendMessage("turn " + std::to_string(turn));
    if (!spin(loop, [&] { return submitted.isReady(); }))
      return state.SkipWithError("the prompt was not taken");
    const auto taken = std::chrono::steady_clock::now();
    const std::string expected = "Done " + std::to_string(turn);
    if (!spin(loop, [&] { return lastAgentText(plugin) == expected; }))
      return state.SkipWithError("no reply");
    const auto shown = std::chrono::steady_clock::now();
    submitMs += std::chrono::duration<double, std::milli>(taken - sent).count();
    replyMs += std::chrono::duration<double, std::milli>(shown - taken).count();
    state.PauseTiming();
    spin(loop, [&] { return !plugin.state().turnInProgress; });
    state.ResumeTiming();
    ++turn;
  }
  state.counters["submission_ms"] = submitMs / turn;
  state.counters["reply_in_chat_ms"] = replyMs / turn;
  base::Future<void> disposed = plugin.dispose();
  spin(loop, [&] { return disposed.isReady(); });
}
BENCHMARK(BM_CodingAgentTurn)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
