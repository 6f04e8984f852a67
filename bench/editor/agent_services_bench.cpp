// What agents ask of the studio's services: the problems list as the diagnostics tool reads it,
// and the design tokens answer over a large theme.

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"
#include "base/json/json.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/plugin/agent_design_tokens.h"
#include "editor/services/diagnostics_snapshot_issues.h"
#include "language/values/tovik_value.h"

namespace {

using tovik::analysis::IssueOrigin;
using tovik::analysis::TovikIssue;

// Goal: the hub's merged list over 5,000 issues in 5 ms or less (with the rows the tool sends).
void BM_DiagnosticsOverFiveThousandIssues(benchmark::State& state) {
  tovik::editor::DiagnosticsHub hub;
  const IssueOrigin origins[] = {IssueOrigin::analyzer, IssueOrigin::runtime, IssueOrigin::screen};
  for (int file = 0; file < 100; ++file) {
    for (const IssueOrigin origin : origins) {
      std::vector<TovikIssue> issues;
      const std::string key = "tovik/page" + std::to_string(file) + ".tovik";
      for (int line = 0; line < 17; ++line) {
        TovikIssue issue;
        issue.key = key;
        issue.origin = origin;
        issue.range.start.line = line * 3 + static_cast<int>(origin);
        issue.range.end.line = issue.range.start.line;
        issue.message = "problem " + std::to_string(line);
        issues.push_back(std::move(issue));
      }
      hub.publish(origin, key, std::move(issues));
    }
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    const base::Json listed = tovik::editor::diagnosticsSnapshotIssues(hub.all());
    rows = listed.size();
    benchmark::DoNotOptimize(listed);
  }
  state.counters["issues"] = static_cast<double>(rows);
}
BENCHMARK(BM_DiagnosticsOverFiveThousandIssues)->Unit(benchmark::kMillisecond);

// Goal: the tokens answer over 2,000 theme tokens in 5 ms or less (the theme map's tokens and
// where each comes from; the layer files' leaves are read beforehand).
void BM_DesignTokensOverTwoThousandTokens(benchmark::State& state) {
  tovik::language::TovikValue theme = tovik::language::TovikValue::map();
  std::set<std::string> project;
  std::set<std::string> kit;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = "token" + std::to_string(i);
    theme.asMap()->set(name, "#" + std::to_string(100000 + i));
    if (i % 3 == 0) project.insert(name);
    if (i % 2 == 0) kit.insert(name);
  }
  for (auto _ : state) {
    base::Json tokens = tovik::editor::agentThemeTokens(theme);
    std::vector<std::string> names;
    names.reserve(tokens.size());
    for (const auto& [name, value] : tokens.items()) names.push_back(name);
    base::Json provenance = tovik::editor::tokenProvenanceOf(names, project, kit);
    benchmark::DoNotOptimize(provenance);
  }
}
BENCHMARK(BM_DesignTokensOverTwoThousandTokens)->Unit(benchmark::kMillisecond);

}  // namespace
