// What agents ask of the studio's services: the problems list as the tool service's diagnostics
// slot answers it, and the design tokens answer over a large theme.

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/plugin/agent_design_tokens.h"
#include "editor/services/agent_diagnostics_handlers.h"
#include "editor/services/editor_diagnostics_services.h"
#include "language/values/tovik_value.h"

namespace {

using tovik::analysis::IssueOrigin;
using tovik::analysis::TovikIssue;

// 5,100 issues of 100 files under three origins, none of them duplicates.
void publishFiveThousandIssues(tovik::editor::DiagnosticsHub& hub) {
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
}

// The studio's diagnostics and its tool service, wired as the editor plug-in wires them.
class DiagnosticsService {
 public:
  DiagnosticsService() : diagnostics_(root()), problems_(diagnostics_, root()) {
    base::writeFileAtomically(project_.path() + "/project.json", "{}");
    publishFiveThousandIssues(diagnostics_.hub());
    base::waitFor(service_.start(0, project_.path(), ""));
    service_.setDiagnosticsHandlers([this] { return problems_.snapshot(); }, nullptr);
  }
  ~DiagnosticsService() { base::waitFor(service_.stop()); }

  tovik::editor::DiagnosticsHub& hub() { return diagnostics_.hub(); }
  tovik::editor::EmbeddedMcpService& service() { return service_; }
  tovik::editor::AgentDiagnosticsHandlers& problems() { return problems_; }

 private:
  std::function<std::optional<std::string>()> root() {
    return [path = project_.path()] { return std::optional<std::string>(path); };
  }

  base::EventLoop loop_;
  base::TempDir project_{"diagnostics-bench"};
  tovik::editor::EditorDiagnosticsServices diagnostics_;
  tovik::editor::AgentDiagnosticsHandlers problems_;
  tovik::editor::StudioParts parts_;
  tovik::editor::EmbeddedMcpService service_{parts_};
};

// The rows awaited as the diagnostics tool awaits them: moved out of their future, where
// waiting from outside the loop would copy them.
base::Future<std::size_t> snapshotRows(tovik::editor::AgentDiagnosticsHandlers& problems) {
  const std::optional<std::vector<tovik::agent_tools::DiagnosticRow>> snapshot = co_await problems.snapshot();
  co_return snapshot ? snapshot->size() : 0;
}

base::Future<std::size_t> toolAnswerSize(tovik::editor::EmbeddedMcpService& service) {
  const std::optional<base::Json> answer =
      co_await service.callTool("tovik_diagnostics", base::Json::object());
  co_return answer ? answer->size() : 0;
}

// Goal: `all` over 5,000 issues in 5 ms or less, as the tool service's diagnostics slot answers
// it (the rows the tool reads, made and let go).
void BM_DiagnosticsOverFiveThousandIssues(benchmark::State& state) {
  DiagnosticsService studio;
  std::size_t rows = 0;
  for (auto _ : state) rows = base::waitFor(snapshotRows(studio.problems()));
  state.counters["issues"] = static_cast<double>(rows);
}
BENCHMARK(BM_DiagnosticsOverFiveThousandIssues)->Unit(benchmark::kMillisecond);

// Peer: the hub's sorted copy alone, as the problems panel reads it.
void BM_HubAllOverFiveThousandIssues(benchmark::State& state) {
  DiagnosticsService studio;
  for (auto _ : state) benchmark::DoNotOptimize(studio.hub().all());
}
BENCHMARK(BM_HubAllOverFiveThousandIssues)->Unit(benchmark::kMillisecond);

// The whole answer of "tovik_diagnostics" over the same issues: the rows and their listing text.
void BM_DiagnosticsToolOverFiveThousandIssues(benchmark::State& state) {
  DiagnosticsService studio;
  for (auto _ : state) benchmark::DoNotOptimize(base::waitFor(toolAnswerSize(studio.service())));
}
BENCHMARK(BM_DiagnosticsToolOverFiveThousandIssues)->Unit(benchmark::kMillisecond);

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
    std::vector<tovik::agent_tools::DesignToken> tokens = tovik::editor::agentThemeTokens(theme);
    tovik::editor::assignTokenSources(tokens, project, kit);
    benchmark::DoNotOptimize(tokens);
  }
}
BENCHMARK(BM_DesignTokensOverTwoThousandTokens)->Unit(benchmark::kMillisecond);

}  // namespace
