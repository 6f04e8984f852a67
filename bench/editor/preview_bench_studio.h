#pragma once

// The preview panel of the studio with the real guest host library and the real studio program
// as its guest, on a headless host of the given size, for the benchmarks that measure through it.
// The panel is dressed as the studio's pane: its toolbar document read by the chrome loader from
// the interface installed beside the program, over the studio's toolbar data.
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
#include "editor/core/parts/studio_parts.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/panel/preview_toolbar_data_builder.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/theme/theme.h"
#include "quillon/views/global_key.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {
namespace preview_bench {

using namespace std::chrono_literals;

inline std::string previewBenchStudioProgram() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  std::string folder(buffer, size_t(std::max<ssize_t>(length, 0)));
  folder = folder.substr(0, folder.rfind('/'));
  return folder.substr(0, folder.rfind('/')) + "/app/tovik_studio";
}

class PreviewBenchStudio {
 public:
  explicit PreviewBenchStudio(quillon::Size size = {640, 480})
      : host(std::make_unique<quillon::HeadlessHost>(size)) {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    preview_engine::EmbeddedQuillonChannel::install(toolkit);
    plugins = std::make_unique<preview_engine::NativePluginHost>(preview_engine::NativePluginHost::Setup{
        plugin, &textures, &loop, {}, true, previewBenchStudioProgram()});
    std::string error;
    plugins->load(preview_engine::nativePluginPath("libguesthost.so"),
                  "EmbeddedQuillonPluginRegisterWithRegistrar", error);
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/main.tovik"), "Container color: \"#FF000000\"\n");
    base::writeFileAtomically(project.file("project.json"), R"({"entry": "tovik/main.tovik"})");
    auto opened = state.setProjectRoot(project.path());
    runUntil([&] { return opened.isReady(); });
    auto toolbar = std::make_shared<PreviewToolbarDataBuilder>(&service, [this] { return &hub; });
    render::TovikRegister& elements = render::TovikRegister::defaultRegister();
    replacedToolbar = elements.builderFor(toolbar->elementName());
    elements.addAllBuilders({toolbar});
  }
  ~PreviewBenchStudio() {
    host.reset();
    auto done = preview_engine::EmbeddedQuillonEngine::shutdownAll();
    runUntil([&] { return done.isReady(); });
    // The toolbar's data reads this studio's services: the process's own builder comes back, so
    // that no later benchmark's studio reads them once they are gone.
    if (replacedToolbar) render::TovikRegister::defaultRegister().addAllBuilders({replacedToolbar});
  }

  void show(const std::string& content) {
    auto panel = std::make_shared<PreviewPanelWidget>(key);
    panel->content = std::make_shared<const std::string>(content);
    panel->debounceMs = kStudioPreviewDebounce;
    panel->fileSystem = files;
    panel->filePath = project.file("tovik/main.tovik");
    panel->projectService = &service;
    panel->projectState = &state;
    panel->parts = &parts;
    panel->inspectorBus = &bus;
    panel->diagnosticsHub = &hub;
    panel->textures = &textures;
    panel->inspectorOpen = inspectorOpen;
    dressStudioPreviewPanel(*panel,
                            [chrome = chrome](const std::string& name) { return chrome->loadMarkup(name); });
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), panel));
    host->pump();
  }

  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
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

  // Whether the panel is shown with the element inspector open, which follows the guest's tree.
  bool inspectorOpen = false;
  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<preview_engine::NativePluginHost> plugins;
  base::TempDir home{"preview-bench-home"};
  base::TempDir project{"preview-bench-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history, files, [](const std::string&) {}};
  ProjectService service{state, files, [](const std::string&) {}, [](const std::string&) { return nullptr; }};
  StudioParts parts;
  EmbeddedMcpService mcp{parts};
  GuestInspectorBus bus;
  DiagnosticsHub hub;
  std::shared_ptr<ChromeAssetLoader> chrome = std::make_shared<ChromeAssetLoader>(
      [](const std::string&) { return base::makeReadyFuture(ChromeBytes()); });
  quillon::KeyRef key = std::make_shared<quillon::GlobalKey>("bench-preview");
  std::unique_ptr<quillon::HeadlessHost> host;
  // The toolbar data builder the process had before this studio's, put back when it goes.
  render::TovikElementBuilderPtr replacedToolbar;
};

}  // namespace preview_bench
}  // namespace tovik::editor
