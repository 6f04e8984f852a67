// A key typed into the studio's code editor to the guest frame that shows it, through the studio's
// own wiring: the real shell of the studio (code editor, shell, preview pane with the studio's
// 120 ms render debounce), the real guest host library and the real program as the guest, on a
// copy of the welcome example opened the way `make run` opens it. Each round types one letter
// into the badge's `Text "T"` and ends when the running app's element tree, read as the window's
// "preview.state" reads it, shows the new text. Goal: median at most 150 ms, 95th percentile at
// most 180 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "bench/editor/bench_editor_plugin.h"
#include "bench/editor/bench_shipped_interface.h"
#include "bench/editor/preview_bench_studio.h"
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {
namespace studio_key_to_preview_bench {

using namespace std::chrono_literals;

class KeyToPreviewStudio {
 public:
  KeyToPreviewStudio() {
    std::filesystem::copy(std::string(TOVIK_SOURCE_DIR) + "/examples/welcome", project.path(),
                          std::filesystem::copy_options::recursive);
    base::makeDirectories(project.file(".tovik"));
    base::writeFileAtomically(
        project.file(".tovik/state.json"),
        R"({"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",)"
        R"( "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"})");
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    preview_engine::EmbeddedQuillonChannel::install(toolkit);
    plugins = std::make_unique<preview_engine::NativePluginHost>(preview_engine::NativePluginHost::Setup{
        plugin, &textures, &loop, {}, true, preview_bench::previewBenchStudioProgram()});
    std::string error;
    plugins->load(preview_engine::nativePluginPath("libguesthost.so"),
                  "EmbeddedQuillonPluginRegisterWithRegistrar", error);
    preview_engine::setGuestTextureRegistrar(&textures);
    render::tovikRenderHost().services.defaultStorage = std::make_shared<render::TovikSessionStorage>();
    TovikEditorPlugin& editor = benchEditorPlugin();
    benchRegisterStudioElements();
    base::waitFor(editor.initialize());
    base::waitFor(editor.projectState().setProjectRoot(project.path()));
    base::waitFor(editor.projectService().reload());
    // Frames are drawn when the studio asks for one, as the window draws them.
    binding.scheduler().onScheduleFrame = [this] { frameWanted_ = true; };
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{1280, 800});
    host->setRootView(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
            TovikAiStudioBuilder(editor.studioShellServices()).build(nullptr, nullptr))));
    host->pump();
  }
  ~KeyToPreviewStudio() {
    host.reset();
    auto done = preview_engine::EmbeddedQuillonEngine::shutdownAll();
    runUntil([&] { return done.isReady(); });
    preview_engine::setGuestTextureRegistrar(nullptr);
  }

  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      loop.runUntilIdle();
      base::EventLoop* running = &loop;
      loop.startTimer(std::chrono::microseconds(500), [running] { running->stop(); });
      loop.run();
      if (host && std::exchange(frameWanted_, false)) host->pump();
    }
    return true;
  }
  void idle(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    runUntil([&] { return std::chrono::steady_clock::now() >= until; }, span + 1s);
  }

  std::string studioState() const {
    const auto& report = benchEditorPlugin().studioShell().stateReport;
    return report ? base::writeCompactJson(report(ChatStateTexts::sizes)) : std::string();
  }

  // Whether the running app shows an element with exactly this text, as the panel's debug report
  // (the window's "preview.state") tells it; asked at most every 5 ms, as a poller would.
  bool previewShows(const std::string& text) {
    if (asking_ && !asking_->isReady()) return false;
    if (asking_) {
      const base::Json report = asking_->get();
      asking_.reset();
      for (const base::Json& node : report.value("nodes", base::Json::array()))
        if (node.value("text", std::string()) == text) return true;
    }
    if (std::chrono::steady_clock::now() < nextAsk_) return false;
    nextAsk_ = std::chrono::steady_clock::now() + 5ms;
    quillon::Element& root = *host->binding().rootElement(host->viewId());
    const std::vector<quillon::Element*> panels = quillon::testing::elementsOf<PreviewPanelWidget>(root);
    if (panels.empty()) return false;
    auto& panel = static_cast<PreviewPanelWidgetState&>(
        static_cast<quillon::StatefulElement*>(panels.front())->state());
    asking_ = std::make_unique<base::Future<base::Json>>(panel.debugReport());
    return false;
  }

  void key(const quillon::LogicalKeyboardKey& key, bool control = false) {
    if (control) host->sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
    host->pressKey(key);
    if (control) host->sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
    host->pump();
  }

  // The caret before the closing quote of line 28, `Text "T"`, through quick open.
  bool caretIntoTheBadge() {
    key(quillon::keys::letter('p'), true);
    idle(300ms);
    host->sendText(":28");
    idle(300ms);
    key(quillon::keys::enter);
    if (!runUntil([&] { return studioState().find("\"caret\":{\"line\":28,") != std::string::npos; }, 5s))
      return false;
    key(quillon::keys::end);
    key(quillon::keys::arrowLeft);
    return true;
  }

  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::TextureRegistrar textures;
  std::unique_ptr<preview_engine::NativePluginHost> plugins;
  base::TempDir project{"key-to-preview-project"};
  std::unique_ptr<quillon::HeadlessHost> host;

 private:
  std::unique_ptr<base::Future<base::Json>> asking_;
  bool frameWanted_ = true;
  std::chrono::steady_clock::time_point nextAsk_;
};

void BM_StudioKeyToPreviewFrame(benchmark::State& state) {
  if (!benchHasShippedInterface(state)) return;
  KeyToPreviewStudio studio;
  if (!studio.runUntil([&] { return studio.previewShows("T"); }, 60s)) {
    state.SkipWithError("the guest never showed its first frame");
    return;
  }
  // The first render, its screen checks and the follow-up frames come to rest.
  studio.idle(2s);
  if (!studio.caretIntoTheBadge()) {
    state.SkipWithError("quick open did not put the caret on line 28");
    return;
  }
  studio.idle(1s);
  std::vector<double> millis;
  std::string shown = "T";
  for (auto _ : state) {
    shown += "x";
    const auto start = std::chrono::steady_clock::now();
    studio.host->sendText("x");
    studio.host->pump();
    if (!studio.runUntil([&] { return studio.previewShows(shown); }, 10s)) {
      state.SkipWithError("the typed letter never reached the preview");
      return;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / 1000);
    millis.push_back(took.count());
    // The follow-up frames, the autosave (1 s) and its file-watch echo (400 ms later) run out
    // untimed, at the pace of the through-window measurement.
    studio.idle(1500ms);
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) {
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
  }
}
BENCHMARK(BM_StudioKeyToPreviewFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace studio_key_to_preview_bench
}  // namespace tovik::editor
