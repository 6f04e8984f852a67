#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "editor/builders/editor_output_write.h"
#include "editor/builds/project_builds_data_builder.h"
#include "editor/builds/project_builds_rows.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace {

using tovik::editor::ProjectBuildsFacts;
using tovik::language::TovikSubscribeVariable;
using tovik::language::TovikValue;
using tovik::platform::ProjectBuild;
using tovik::platform::ProjectBuildStatus;

// A linked project with `builds` builds, one to a revision but the two oldest, whose revision is
// opened: `builds` + 1 rows.
ProjectBuildsFacts factsWith(int builds) {
  ProjectBuildsFacts facts;
  facts.linked = true;
  facts.now = tovik::platform::WallClock::now();
  for (const char* name : {"Android", "Site"}) {
    tovik::project::BuildConfiguration configuration;
    configuration.name = name;
    configuration.target = std::string(name) == "Site" ? "web" : "android";
    facts.configurations.push_back(configuration);
  }
  facts.chosen = {"Android"};
  for (int i = 0; i < builds; ++i) {
    ProjectBuild build;
    build.taskId = "t" + std::to_string(i);
    build.status = i % 3 == 0 ? ProjectBuildStatus::failed : ProjectBuildStatus::succeeded;
    build.configurationName = i % 2 ? "Site" : "Android";
    build.target = i % 2 ? "web" : "android";
    build.revision = std::max(builds - 1 - i, 1);
    build.createdAt = facts.now - std::chrono::seconds(600 + i);
    build.startedAt = facts.now - std::chrono::seconds(300 + i);
    build.finishedAt = facts.now - std::chrono::seconds(i);
    facts.builds.push_back(build);
  }
  facts.selectedRevision = "1";
  facts.domains = {"shop.example.com"};
  facts.ownerUserId = "u-7";
  return facts;
}

// One publication of the builds element as the window's document binds it: the 32 values
// computed and written into their variables, each notifying its listener.
void publish(benchmark::State& state, int builds) {
  const ProjectBuildsFacts facts = factsWith(builds);
  std::array<TovikValue, std::size(tovik::editor::ProjectBuildsDataBuilder::kOutputs)> variables;
  for (TovikValue& variable : variables)
    variable = TovikValue(std::make_shared<TovikSubscribeVariable>(TovikValue()));
  for (auto _ : state) {
    const tovik::editor::ProjectBuildsValues values = tovik::editor::projectBuildsValues(facts);
    for (std::size_t i = 0; i < variables.size(); ++i)
      tovik::editor::assignEditorOutput(variables[i], values[i]);
    benchmark::DoNotOptimize(values);
  }
}

// Goal: a 200-row publication in 1 ms or less.
void BM_BuildsPublicationOfTwoHundredRows(benchmark::State& state) { publish(state, 199); }
BENCHMARK(BM_BuildsPublicationOfTwoHundredRows)->Unit(benchmark::kMicrosecond);

// The peer: the same publication of 20 rows.
void BM_BuildsPublicationOfTwentyRows(benchmark::State& state) { publish(state, 19); }
BENCHMARK(BM_BuildsPublicationOfTwentyRows)->Unit(benchmark::kMicrosecond);

}  // namespace
