// The parsed document against its peers: the memory its tree holds per source byte, the first
// parse in a new process, dropping the tree, and the speed of JSON.parse on the document's JSON
// twin by node, measured in the same run.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/editor/bench_thread_clock.h"
#include "bench/language/screen_document.h"
#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_value.h"

namespace {

using tovik::language::TovikElement;
using tovik::language::TovikElementParser;
using tovik::language::TovikValue;
using Clock = std::chrono::steady_clock;

constexpr const char* kProbeVariable = "TOVIK_TREE_PROBE";

long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return 0;
}

double millisecondsSince(Clock::time_point started) {
  return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// In a new process: the first parse, the peak memory it takes above the baseline, and the drop,
// each in wall time and in this thread's processor time (a shared machine's other processes
// run meanwhile).
void runProbe() {
  const std::string text = tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
  const long baseline = statusKilobytes("VmRSS:");
  Clock::time_point started = Clock::now();
  double cpuStarted = benchThreadCpuMillis();
  auto root = TovikElementParser::fromString(text);
  const double parseMs = millisecondsSince(started);
  const double parseCpuMs = benchThreadCpuMillis() - cpuStarted;
  const long peak = statusKilobytes("VmHWM:");
  started = Clock::now();
  cpuStarted = benchThreadCpuMillis();
  root.reset();
  const double dropMs = millisecondsSince(started);
  const double dropCpuMs = benchThreadCpuMillis() - cpuStarted;
  std::printf("%zu %ld %.3f %.3f %.3f %.3f\n", text.size(), (peak - baseline) * 1024, parseMs, dropMs,
              parseCpuMs, dropCpuMs);
  std::fflush(stdout);
}

// Runs before the benchmark library: a probe process measures and ends here.
const bool probed = [] {
  if (!std::getenv(kProbeVariable)) return false;
  runProbe();
  std::_Exit(0);
}();

std::string selfPath() {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

std::string runAndRead(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) out += chunk.data();
    ::pclose(pipe);
  }
  return out;
}

// A new process per round: nothing of earlier rounds is in its heap.
void BM_TreeMemoryColdParseAndDrop(benchmark::State& state) {
  double tree = 0, parse = 1e300, drop = 1e300, parseCpu = 1e300, dropCpu = 1e300, source = 0;
  for (auto _ : state) {
    std::istringstream result(runAndRead(std::string(kProbeVariable) + "=1 " + selfPath()));
    double bytes = 0, treeBytes = 0, parseMs = 0, dropMs = 0, parseCpuMs = 0, dropCpuMs = 0;
    if (!(result >> bytes >> treeBytes >> parseMs >> dropMs >> parseCpuMs >> dropCpuMs)) {
      state.SkipWithError("the probe process gave no figures");
      return;
    }
    source = bytes;
    tree = std::max(tree, treeBytes);
    parse = std::min(parse, parseMs);
    drop = std::min(drop, dropMs);
    parseCpu = std::min(parseCpu, parseCpuMs);
    dropCpu = std::min(dropCpu, dropCpuMs);
  }
  state.counters["tree_per_source_byte"] = tree / source;
  state.counters["cold_parse_ms"] = parse;
  state.counters["drop_ms"] = drop;
  state.counters["drop_per_parse"] = drop / parse;
  state.counters["cold_parse_cpu_ms"] = parseCpu;
  state.counters["drop_cpu_ms"] = dropCpu;
}
BENCHMARK(BM_TreeMemoryColdParseAndDrop)->Iterations(3)->Unit(benchmark::kMillisecond);

void appendJsonText(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendJsonValue(std::string& out, const TovikValue& value) {
  if (value.isText()) return appendJsonText(out, value.asText());
  if (value.isNumber()) return appendJsonText(out, tovik::language::tovikTextForm(value)), void();
  if (value.isBool()) {
    out += value.asBool() ? "true" : "false";
    return;
  }
  if (value.isNone()) {
    out += "null";
    return;
  }
  appendJsonText(out, tovik::language::tovikTextForm(value));
}

// The same tree as JSON: each element an object with its name, parameters and children.
void appendJsonElement(std::string& out, const TovikElement& element) {
  out += "{\"name\":";
  appendJsonText(out, element.name.value_or(""));
  out += ",\"positional\":[";
  for (std::size_t i = 0; i < element.positional.size(); ++i) {
    if (i) out += ',';
    appendJsonValue(out, element.positional[i]);
  }
  out += "],\"params\":{";
  bool first = true;
  for (const auto& [key, value] : element.params) {
    if (!first) out += ',';
    first = false;
    appendJsonText(out, key);
    out += ':';
    if (auto* object = value.objectPtr<TovikElement>()) {
      appendJsonElement(out, *object);
    } else {
      appendJsonValue(out, value);
    }
  }
  out += "},\"children\":[";
  first = true;
  element.visitChildElements([&](const tovik::language::TovikElementPtr& child) {
    if (!first) out += ',';
    first = false;
    appendJsonElement(out, *child);
  });
  out += "]}";
}

// Both sides take their best of the same number of rounds.
constexpr int kParseRounds = 10;

// Our parse of the document beside node's JSON.parse of its twin, each by its own text's bytes:
// on as many threads as it takes, and in one pass on one thread.
void BM_ParseAgainstJsonParse(benchmark::State& state) {
  const std::string text = tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
  std::string twin;
  appendJsonElement(twin, *TovikElementParser::fromString(text));
  const std::string twinPath = "/tmp/tovik_json_twin_" + std::to_string(::getpid()) + ".json";
  std::ofstream(twinPath) << twin;
  const std::string peer = runAndRead("node --expose-gc " + std::string(TOVIK_SOURCE_DIR) +
                                      "/bench/language/json_parse_peer.js " + twinPath + " " +
                                      std::to_string(kParseRounds));
  std::remove(twinPath.c_str());
  double peerBytes = 0, peerNs = 0, peerTree = 0;
  if (std::sscanf(peer.c_str(), "{\"bytes\":%lf,\"bestNanoseconds\":%lf,\"treeBytes\":%lf", &peerBytes,
                  &peerNs, &peerTree) != 3) {
    state.SkipWithError("node gave no figures");
    return;
  }
  double best = 1e300, bestOnOneCore = 1e300;
  for (auto _ : state) {
    Clock::time_point started = Clock::now();
    auto root = TovikElementParser::fromString(text);
    best = std::min(best, millisecondsSince(started) * 1e6);
    state.PauseTiming();
    root.reset();
    // JSON.parse runs on one thread: so does this parse.
    started = Clock::now();
    root = TovikElementParser::fromStringInOnePass(text);
    bestOnOneCore = std::min(bestOnOneCore, millisecondsSince(started) * 1e6);
    root.reset();
    state.ResumeTiming();
  }
  const double ours = static_cast<double>(text.size()) / best;
  const double oursOnOneCore = static_cast<double>(text.size()) / bestOnOneCore;
  const double theirs = peerBytes / peerNs;
  state.counters["one_core_MB_per_s"] = oursOnOneCore * 1e3;
  state.counters["one_core_speed_vs_json_parse"] = oursOnOneCore / theirs;
  state.counters["tovik_MB_per_s"] = ours * 1e3;
  state.counters["json_parse_MB_per_s"] = theirs * 1e3;
  state.counters["speed_vs_json_parse"] = ours / theirs;
  state.counters["json_tree_per_source_byte"] = peerTree / peerBytes;
  // The same document in both forms: the twin spells out what the document's indentation and
  // bare words leave implicit, so its tree is also read per byte of the document itself.
  state.counters["json_twin_per_source_byte"] = peerBytes / static_cast<double>(text.size());
  state.counters["json_tree_per_document_byte"] = peerTree / static_cast<double>(text.size());
  state.counters["one_core_same_document_vs_json_parse"] = peerNs / bestOnOneCore;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAgainstJsonParse)->Iterations(kParseRounds)->Unit(benchmark::kMillisecond);

}  // namespace
