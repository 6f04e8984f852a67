// A key press in the code editor to the guest frame that shows it, through the preview panel,
// the real guest host library and the real program as the guest, with the studio's debounce
// (120 ms) included. Goal: median at most 150 ms, 95th percentile at most 180 ms.
// A mode switch, which gives the preview a place of another size, to the guest's first frame laid
// out at that size. Goal: median at most 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files/directory_watch.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/preview_data/guest_preview_bus.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/widgets/ai_studio/studio_code_pane.h"
#include "editor/widgets/preview_panel/preview_panel_widget.h"
#include "editor/widgets/preview_panel/preview_panel_widget_state.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/theme/theme.h"
#include "quillon/views/global_key.h"

namespace tovik::editor {
namespace preview_panel_bench {

using namespace std::chrono_literals;

std::string previewBenchStudioProgram() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  std::string folder(buffer, size_t(std::max<ssize_t>(length, 0)));
  folder = folder.substr(0, folder.rfind('/'));
  return folder.substr(0, folder.rfind('/')) + "/app/tovik_studio";
}

class PreviewBenchStudio {
 public:
  PreviewBenchStudio() {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    preview_engine::EmbeddedQuillonChannel::install(toolkit);
    plugins = std::make_unique<preview_engine::NativePluginHost>(
        preview_engine::NativePluginHost::Setup{plugin, &textures, &loop, {}, true, previewBenchStudioProgram()});
    std::string error;
    plugins->load(preview_engine::nativePluginPath("libguesthost.so"), "EmbeddedQuillonPluginRegisterWithRegistrar",
                  error);
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/main.tovik"), "Container color: \"#FF000000\"\n");
    base::writeFileAtomically(project.file("project.json"), R"({"entry": "tovik/main.tovik"})");
    auto opened = state.setProjectRoot(project.path());
    runUntil([&] { return opened.isReady(); });
  }
  ~PreviewBenchStudio() {
    host.reset();
    auto done = preview_engine::EmbeddedQuillonEngine::shutdownAll();
    runUntil([&] { return done.isReady(); });
  }

  void show(const std::string& content) {
    auto panel = std::make_shared<PreviewPanelWidget>(key);
    panel->content = content;
    panel->debounceMs = kStudioPreviewDebounce;
    panel->fileSystem = files;
    panel->filePath = project.file("tovik/main.tovik");
    panel->projectService = &service;
    panel->projectState = &state;
    panel->mcpService = &mcp;
    panel->inspectorBus = &bus;
    panel->diagnosticsHub = &hub;
    panel->textures = &textures;
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
    host->pump();
  }

  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      loop.runUntilIdle();
      base::EventLoop* running = &loop;
      loop.startTimer(std::chrono::microseconds(500), [running] { running->stop(); });
      loop.run();
      if (host) host->pump();
    }
    return true;
  }

  bool frameShows(quillon::Color colour) {
    // The engine's texture is the only one registered in this process.
    for (int64_t id = 0; id < 8; ++id) {
      const quillon::Image shown = textures.frameOf(id, 0, 0);
      if (!shown.isNull() && shown.pixelAt(2, 2) == colour) return true;
    }
    return false;
  }

  // The width of the newest guest frame, 0 before the first.
  size_t frameWidth() {
    for (int64_t id = 0; id < 8; ++id) {
      const quillon::Image shown = textures.frameOf(id, 0, 0);
      if (!shown.isNull()) return size_t(shown.width());
    }
    return 0;
  }

  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<preview_engine::NativePluginHost> plugins;
  base::TempDir home{"preview-bench-home"};
  base::TempDir project{"preview-bench-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history, files, [](const std::string&) {}};
  ProjectService service{state, files, [](const std::string&) {}, [](const std::string&) { return nullptr; }};
  EmbeddedMcpService mcp;
  GuestInspectorBus bus;
  DiagnosticsHub hub;
  quillon::KeyRef key = std::make_shared<quillon::GlobalKey>("bench-preview");
  std::unique_ptr<quillon::HeadlessHost> host = std::make_unique<quillon::HeadlessHost>(quillon::Size{640, 480});
};

void BM_KeyPressToGuestFrame(benchmark::State& state) {
  PreviewBenchStudio studio;
  studio.show("Container color: \"#FF010101\"\n");
  if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF010101)); })) {
    state.SkipWithError("the guest never showed its first frame");
    return;
  }
  std::vector<double> millis;
  uint32_t shade = 2;
  for (auto _ : state) {
    const uint32_t colour = 0xFF000000u | (shade << 16) | (shade << 8) | shade;
    char text[64];
    std::snprintf(text, sizeof text, "Container color: \"#%08X\"\n", colour);
    const auto start = std::chrono::steady_clock::now();
    studio.show(text);
    if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(colour)); })) {
      state.SkipWithError("a frame never came");
      return;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000);
    millis.push_back(took.count());
    shade = shade % 250 + 1;
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) {
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
  }
}
BENCHMARK(BM_KeyPressToGuestFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_ModeSwitchToRelaidGuest(benchmark::State& state) {
  PreviewBenchStudio studio;
  studio.show("Container color: \"#FF010101\"\n");
  if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF010101)); })) {
    state.SkipWithError("the guest never showed its first frame");
    return;
  }
  // The designer's and the developer's places of the preview in a 1280 wide window.
  const std::vector<quillon::Size> places{{640, 480}, {420, 480}};
  std::vector<double> millis;
  std::size_t next = 1;
  for (auto _ : state) {
    const quillon::Size place = places[next];
    const auto start = std::chrono::steady_clock::now();
    studio.host->resize(place, 1);
    studio.host->pump();
    // The guest fills the panel's width; a frame of that width is laid out anew.
    if (!studio.runUntil([&] { return studio.frameWidth() == size_t(place.width); })) {
      state.SkipWithError("no frame at the new size came");
      return;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000);
    millis.push_back(took.count());
    next = 1 - next;
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) {
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
  }
}
BENCHMARK(BM_ModeSwitchToRelaidGuest)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace preview_panel_bench
}  // namespace tovik::editor
