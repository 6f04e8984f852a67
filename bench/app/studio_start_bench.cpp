// Goals: from starting the studio program to the first frame that shows the project, in its
// window, at most 500 ms; the interface's part of it in process (headless) at most 400 ms;
// loading and building a 500-element interface document at most 20 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/content/app_content_source.h"
#include "app/content/dev_content_source.h"
#include "app/content/runtime_ambient.h"
#include "app/logging/app_logger.h"
#include "app/root/common_app_widget.h"
#include "app/views/tovik_view_bloc.h"
#include "base/loop/event_loop.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace {

// The interface project in the source tree, read as a development folder.
std::string interfaceFolder() {
  return (std::filesystem::path(TOVIK_SOURCE_DIR) / "assets/sealed/editor_ui").string();
}

void resetStudio() {
  tovik::app::resetRuntimeAmbientForTesting();
  tovik::app::DevContentSource::resetForTesting();
  tovik::app::AppContentSource::resetForTesting();
  tovik::render::tovikRenderHost().services.defaultDataLoader = nullptr;
  tovik::render::tovikRenderHost().services.defaultViewFactory = nullptr;
}

// What a user sees: the studio program started on the welcome example under its own X server,
// until its window has drawn the project (the script's rounds; the figure is their median).
void BM_StartToFirstInterfaceFrame(benchmark::State& state) {
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string command = "DISPLAY= WAYLAND_DISPLAY= " + std::string(TOVIK_SOURCE_DIR) +
                              "/scripts/start_to_project_shown.sh " + buildDir.string() + " 7 2>&1";
  for (auto _ : state) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> chunk{};
      while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
      pclose(pipe);
    }
    // The script's last line: "median N ms, largest N ms over N starts".
    const std::size_t at = output.rfind("median ");
    double median = 0, largest = 0, starts = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "median %lf ms, largest %lf ms over %lf starts", &median, &largest,
                    &starts) != 3) {
      state.SkipWithError(("the start run failed:\n" + output).c_str());
      return;
    }
    state.SetIterationTime(median / 1e3);
    state.counters["median_ms"] = median;
    state.counters["largest_ms"] = largest;
    state.counters["starts"] = starts;
  }
}
BENCHMARK(BM_StartToFirstInterfaceFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The interface's own part of the start, in process and headless: from the root view to the
// first frame of the interface project, without the program's start or a window.
void BM_InProcessStartToFirstInterfaceFrame(benchmark::State& state) {
  tovik::app::initializeAppLogger();
  for (auto _ : state) {
    resetStudio();
    tovik::app::DevContentSource::environment() = {{"TOVIK_SHELL_DIR", interfaceFolder()}};
    base::EventLoop loop;
    quillon::WidgetsQuillonBinding binding{&loop};
    binding.scheduler().onScheduleFrame = [] {};
    quillon::HeadlessHost host({1280, 800});
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<tovik::app::CommonAppWidget>(
            "desktop", [] { return base::makeReadyFuture(std::optional<std::string>()); })));
    int frames = 0;
    while (!tovik::app::AppContentSource::notedHealthy() && frames < 100) {
      host.pump();
      ++frames;
    }
    state.counters["frames"] = frames;
    host.setRootView(nullptr);
    host.pump();
  }
  resetStudio();
}
BENCHMARK(BM_InProcessStartToFirstInterfaceFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

std::string fiveHundredElements() {
  std::string text = "Column\n";
  for (int i = 0; i < 250; ++i) {
    text += "  Container key: row" + std::to_string(i) + "\n    Text \"Row " + std::to_string(i) + "\"\n";
  }
  return text;
}

void BM_LoadAndBuild500ElementDocument(benchmark::State& state) {
  tovik::app::initializeAppLogger();
  const std::string text = fiveHundredElements();
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  for (auto _ : state) {
    auto bloc = tovik::app::TovikViewBloc::create(
        nullptr, "/bench", [&text](const std::string&) { return base::makeReadyFuture(std::optional<std::string>(text)); });
    loop.runUntilIdle();
    quillon::HeadlessHost host({1280, 800});
    host.render(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(),
        quillon::makeView<tovik::render::TovikBuilder>(bloc->rootElement(), &tovik::render::TovikRegister::defaultRegister())));
    benchmark::DoNotOptimize(host.frame());
    host.setRootView(nullptr);
    host.pump();
    bloc->close();
  }
}
BENCHMARK(BM_LoadAndBuild500ElementDocument)->Unit(benchmark::kMillisecond);

}  // namespace
