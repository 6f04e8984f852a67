// An outside agent's tool call: the protocol's own SDK client (a node package) calling the
// studio's tool service over loopback, beside the same call made in process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/process/run_process.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"

namespace {

constexpr const char* kTool = "tovik_list_files";
constexpr int kCalls = 200;
// Rounds of the side-by-side run: each server's p99 is then the fortieth slowest of its calls, not
// the edge of a handful of the client's descheduled turns.
constexpr int kPeerRounds = 4000;

std::string clientScript() { return std::string(TOVIK_SOURCE_DIR) + "/agent_tools/e2e/sdk_call_times.mjs"; }

bool clientInstalled() {
  return std::filesystem::exists(std::string(TOVIK_SOURCE_DIR) +
                                 "/agent_tools/e2e/node_modules/@modelcontextprotocol/sdk/package.json");
}

// The studio's tool service over a small project, started as the studio starts it.
class ToolService {
 public:
  ToolService() {
    base::writeFileAtomically(project_.path() + "/project.json", "{}");
    base::makeDirectories(project_.path() + "/tovik");
    base::writeFileAtomically(project_.path() + "/tovik/main.tovik", "Column\n  Text \"Hello\"\n");
    base::waitFor(service_.start(0, project_.path(), ""));
  }
  ~ToolService() { base::waitFor(service_.stop()); }

  tovik::editor::EmbeddedMcpService& service() { return service_; }

 private:
  base::EventLoop loop_;
  base::TempDir project_{"tool-call-bench"};
  tovik::editor::StudioParts parts_;
  tovik::editor::EmbeddedMcpService service_{parts_};
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The client's per-call times in milliseconds; empty, with what it said, when its run failed.
std::vector<double> sdkCallTimes(ToolService& studio, std::string& failure) {
  base::ProcessOptions options;
  options.program = "node";
  options.arguments = {clientScript(), std::to_string(*studio.service().port()), studio.service().token(),
                       kTool, std::to_string(kCalls)};
  const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(120)));
  if (result.exitCode != 0 || result.timedOut) {
    failure = result.timedOut ? "timed out"
                              : "exit " + std::to_string(result.exitCode) + ": " + result.standardError +
                                    result.standardOutput.substr(0, 300);
    return {};
  }
  const base::Json printed = base::parseJson(result.standardOutput);
  std::vector<double> times;
  for (const base::Json& time : printed["milliseconds"]) times.push_back(time.get<double>());
  return times;
}

// Goal: an SDK tool call in 5 ms or less, median. Each iteration is one client run of many calls
// and counts as its median call.
void BM_SdkToolCall(benchmark::State& state) {
  if (!clientInstalled()) {
    state.SkipWithError("the protocol client is not installed: run agent_tools/e2e/run.sh setup");
    return;
  }
  ToolService studio;
  std::vector<double> all;
  for (auto _ : state) {
    std::string failure;
    const std::vector<double> times = sdkCallTimes(studio, failure);
    if (times.empty()) {
      state.SkipWithError(("the protocol client's run failed: " + failure).c_str());
      return;
    }
    state.SetIterationTime(median(times) / 1e3);
    all.insert(all.end(), times.begin(), times.end());
  }
  std::sort(all.begin(), all.end());
  state.counters["calls"] = static_cast<double>(all.size());
  state.counters["p90_ms"] = all[all.size() * 9 / 10];
}
BENCHMARK(BM_SdkToolCall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The SDK client against the studio's tool server and, in the same run, against the SDK's own
// server listing the same tools and answering the light call with a short text; then a lean client
// that pipelines 2,000 calls on one kept connection against each. Goals: tools/list and the light
// call at or under the SDK server's p50, the light call's p99 at most 0.8 times the SDK server's
// (call_p99_ratio); at least 2,000 calls a second with 200 in flight on one session; pipelined, at
// least 1.5 times the SDK server's calls a second (pipelined_ratio).
void BM_SdkClientBesideTheSdkServer(benchmark::State& state) {
  if (!clientInstalled()) {
    state.SkipWithError("the protocol client is not installed: run agent_tools/e2e/run.sh setup");
    return;
  }
  ToolService studio;
  for (auto _ : state) {
    base::ProcessOptions options;
    options.program = "node";
    // The client collects its own garbage between timed calls, not inside them (see the script).
    options.arguments = {"--expose-gc",
                         std::string(TOVIK_SOURCE_DIR) + "/agent_tools/e2e/sdk_peer_times.mjs",
                         std::to_string(*studio.service().port()), studio.service().token(), kTool,
                         std::to_string(kPeerRounds)};
    const base::ProcessResult result = base::waitFor(base::runProcess(options, std::chrono::seconds(300)));
    if (result.exitCode != 0 || result.timedOut) {
      state.SkipWithError(("the peer run failed: " + result.standardError.substr(0, 300)).c_str());
      return;
    }
    const base::Json printed = base::parseJson(result.standardOutput);
    for (const char* side : {"studio", "sdk"}) {
      const base::Json& figures = printed[side];
      const std::string prefix = side;
      state.counters[prefix + "_list_p50_ms"] = figures["toolsList"]["p50"].get<double>();
      state.counters[prefix + "_list_p99_ms"] = figures["toolsList"]["p99"].get<double>();
      state.counters[prefix + "_call_p50_ms"] = figures["lightCall"]["p50"].get<double>();
      state.counters[prefix + "_call_p99_ms"] = figures["lightCall"]["p99"].get<double>();
      state.counters[prefix + "_calls_timed"] = figures["lightCall"]["calls"].get<double>();
      state.counters[prefix + "_calls_client_collecting"] = figures["lightCall"]["clientCollecting"].get<double>();
      state.counters[prefix + "_in_flight_per_s"] = figures["callsPerSecond"].get<double>();
      state.counters[prefix + "_pipelined_per_s"] = figures["pipelinedPerSecond"].get<double>();
    }
    state.counters["call_p99_ratio"] =
        printed["studio"]["lightCall"]["p99"].get<double>() / printed["sdk"]["lightCall"]["p99"].get<double>();
    state.counters["pipelined_ratio"] = printed["studio"]["pipelinedPerSecond"].get<double>() /
                                        printed["sdk"]["pipelinedPerSecond"].get<double>();
  }
}
BENCHMARK(BM_SdkClientBesideTheSdkServer)->Iterations(1)->Unit(benchmark::kMillisecond);

base::Future<bool> answered(tovik::editor::EmbeddedMcpService& service) {
  const std::optional<base::Json> answer = co_await service.callTool(kTool, base::Json::object());
  co_return answer.has_value();
}

// Peer: the same call through the service in process, without the client, the socket and the
// protocol's framing.
void BM_InProcessToolCall(benchmark::State& state) {
  ToolService studio;
  for (auto _ : state) benchmark::DoNotOptimize(base::waitFor(answered(studio.service())));
}
BENCHMARK(BM_InProcessToolCall)->Unit(benchmark::kMillisecond);

}  // namespace
