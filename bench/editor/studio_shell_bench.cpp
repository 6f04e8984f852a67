#include <benchmark/benchmark.h>

#include <memory>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/plugin/widgets/editor_shell/editor_shell_controller.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_model.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "render/components/storage/tovik_session_storage.h"

namespace tovik::editor {
namespace {

// Goal: the shell's first frame at 1440×900 in 50 ms or less.
void BM_StudioShellFirstFrame(benchmark::State& bench) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  base::TempDir home{"studio-bench-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  render::TovikSessionStorage preferences;
  auto texts = editor_ui::lookupEditorLocalizations({"en", ""});
  for (auto _ : bench) {
    quillon::HeadlessHost host{{1440, 900}};
    auto shell = std::make_shared<EditorShellController>(preferences, state);
    auto widget = std::make_shared<StudioShellWidget>(shell, state, nullptr, std::make_shared<AnalysisNotifier>(nullptr));
    host.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                                  quillon::makeView<editor_ui::EditorLocalizationsScope>(texts, widget)));
    benchmark::DoNotOptimize(host.frame().pixelAt(10, 10));
  }
}
BENCHMARK(BM_StudioShellFirstFrame)->Unit(benchmark::kMillisecond);

// Goal: a mode switch, with its next frame, in 8 ms or less.
void BM_StudioShellModeSwitch(benchmark::State& bench) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  base::TempDir home{"studio-bench-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  render::TovikSessionStorage preferences;
  quillon::HeadlessHost host{{1440, 900}};
  auto shell = std::make_shared<EditorShellController>(preferences, state);
  StudioShellModel* model = nullptr;
  auto widget = std::make_shared<StudioShellWidget>(shell, state, nullptr, std::make_shared<AnalysisNotifier>(nullptr));
  widget->onModelReady = [&](StudioShellModel& m) { model = &m; };
  host.render(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizations({"en", ""}), widget)));
  for (auto _ : bench) {
    model->setMode(otherStudioMode(model->mode()));
    host.pump();
  }
}
BENCHMARK(BM_StudioShellModeSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::editor
