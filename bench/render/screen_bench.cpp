#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "base/loop/event_loop.h"
#include "language/functions/builtin_functions.h"
#include "quillon/embedding/headless_host.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/example_project.h"

namespace {

using namespace tovik;

// The welcome example of the source tree.
std::filesystem::path welcomeFolder() {
  return std::filesystem::path(TOVIK_SOURCE_DIR) / "examples" / "welcome";
}

// Parse, build, layout and paint of the example's entry screen at 1280x800, its theme and
// strings already loaded as they are once a host has opened the project.
void WelcomeScreenFirstFrame(benchmark::State& state) {
  language::registerBuiltinExpressionFunctions();
  base::EventLoop loop;
  render::testing::ExampleProjectHost project(welcomeFolder());
  quillon::HeadlessHost host({1280, 800});
  host.setRootView(quillon::makeView<render::TovikBuilder>(project.parseEntry(), nullptr, project.scope()));
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
  // A screen that did not load its theme would measure an unstyled page.
  if (host.frame().pixelAt(5, 5) != quillon::Color(0xFFF3F4F8)) {
    state.SkipWithError("the example's theme did not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    host.setRootView(nullptr);
    host.pump();
    state.ResumeTiming();
    host.setRootView(quillon::makeView<render::TovikBuilder>(project.parseEntry(), nullptr, project.scope()));
    host.pump();
    benchmark::DoNotOptimize(host.frame().pixels());
  }
  host.setRootView(nullptr);
  host.pump();
}
BENCHMARK(WelcomeScreenFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
