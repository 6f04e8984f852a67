// The first frame of a product screen after its route is shown, at 1440×900 in the studio's
// theme and English texts, with the product elements the studio registers before sign-in, for
// the document and for the native page. Goal: ≤ 50 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "bench/product_ui/dark_english_ambient.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor/core/project/home_session_store.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/version_history_session.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/functions/builtin_functions.h"
#include "language/values/tovik_json.h"
#include "platform/client/account_model/project_list_item.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "platform/client/controllers/platform_publications_controller.h"
#include "platform/client/controllers/platform_referral_controller.h"
#include "platform/client/controllers/platform_workspace_controller.h"
#include "product_ui/registration/product_interface.h"
#include "product_ui/screens/product_screen_builder.h"
#include "project/design/tovik_editor_theme.h"
#include "project/templates/project_template.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::product_ui {
namespace {

std::optional<std::string> firstFrameSealed(const std::string& path) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/" + path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FirstFrameSealedFiles : public render::TovikDataLoaderInterface {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    return base::makeReadyFuture(firstFrameSealed(path));
  }
};

void firstFrameSettle(base::EventLoop& loop, quillon::HeadlessHost& host) {
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

// The studio before sign-in and offline, in a render host of its own that its registration
// goes with: no stored session, a platform no one answers, no recent projects, catalogue,
// templates, brand kits, home sessions or saved versions.
class OfflineStudio {
 public:
  // A port no one listens on.
  OfflineStudio() { platform_ = editor::EditorPlatform::create("http://127.0.0.1:9"); }
  ~OfflineStudio() { platform_->close(); }

  // The product elements registered as the studio registers them, its documents read by `load`.
  void registerProduct(MarkupLoader load) { registerAiUiBuilders(inputs(std::move(load))); }

  // Until the session restore and the plan catalogue's failed load are over, so that neither
  // lands in a timed frame.
  void settle(base::EventLoop& loop) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((platform_->authCubit().restoring() || platform_->billing().loading()) &&
           std::chrono::steady_clock::now() < until) {
      loop.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loop.runUntilIdle();
  }

 private:
  ProductInterfaceInputs inputs(MarkupLoader load);

  // Declared first, the platform goes last: the registration listens to its sign-in.
  std::unique_ptr<editor::EditorPlatform> platform_;
  editor::HomeSessionStore homeSessions_{
      (std::filesystem::temp_directory_path() / "tovik-bench-no-home-sessions").string()};
  editor::VersionHistorySession versions_{editor::PlatformVersionHistorySync{}};
  render::TovikRenderHost renderHost_;
  render::TovikRenderHostScope inScope_{renderHost_};
};

ProductInterfaceInputs OfflineStudio::inputs(MarkupLoader load) {
  ProductInterfaceInputs inputs;
  inputs.authCubit = &platform_->authCubit();
  inputs.workspaces = &platform_->workspaces();
  inputs.billing = &platform_->billing();
  inputs.referralCabinet = &platform_->referrals();
  inputs.publications = &platform_->publications();
  inputs.transfers = &platform_->transfers();
  inputs.savedFiles = &platform_->savedFiles();
  inputs.storageAccess = &platform_->storageAccess();
  inputs.keymap = std::make_shared<editor::KeymapController>();
  inputs.knownProjects = [] { return std::vector<editor::RecentProjectInfo>{}; };
  inputs.recentProjects = [] { return std::vector<editor::RecentProjectInfo>{}; };
  inputs.storage = std::make_shared<render::TovikSessionStorage>();
  inputs.loadChromeMarkup = std::move(load);
  inputs.systemIsDark = [] { return true; };
  inputs.homeSessions = &homeSessions_;
  inputs.canResumeHomeSessions = [] { return false; };
  inputs.projectCatalog = [] { return base::makeReadyFuture(std::vector<platform::ProjectListItem>{}); };
  inputs.projectVersions = projectVersionSourceOf(versions_);
  inputs.loadTemplates = [] { return base::makeReadyFuture(std::vector<project::ProjectTemplate>{}); };
  inputs.brandKitCatalog = [] { return base::makeReadyFuture(std::vector<BrandKitSummary>{}); };
  inputs.loadChromeAsset = [](const std::string& key) { return base::makeReadyFuture(firstFrameSealed(key)); };
  inputs.agentBackends = [] { return AgentBackendChoice{}; };
  inputs.shellDirectory = [] { return std::optional<std::string>(); };
  return inputs;
}

// Each document read once, as the studio's asset loader keeps what it read; none for the native page.
MarkupLoader firstFrameMarkup(bool native) {
  if (native) return [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); };
  auto read = std::make_shared<std::map<std::string, std::optional<std::string>>>();
  return [read](const std::string& name) {
    auto found = read->find(name);
    if (found == read->end()) found = read->emplace(name, firstFrameSealed("tovik/" + name + ".tovik")).first;
    return base::makeReadyFuture(found->second);
  };
}

// range(0): the screen's index among the built ones; range(1): 1 for its native page.
void BM_ScreenFirstFrame(benchmark::State& state) {
  static const char* kBuilt[] = {"AiHelp",        "AiStyleLibrary", "AiVersionHistory", "AiOutputTheme",
                                 "AiSpecHandoff", "AiHome",         "AiProjects",       "AiSettings"};
  const std::string element = kBuilt[state.range(0)];
  const bool native = state.range(1) == 1;
  base::EventLoop loop;
  // The native page is reached through a document that is not there, which says so each time.
  quillon::DebugPrintSink previous = quillon::setDebugPrintSink([](const std::string&) {});
  {
    OfflineStudio studio;
    language::registerBuiltinExpressionFunctions();
    const bench::DarkEnglishAmbient ambient(std::make_shared<FirstFrameSealedFiles>());

    const MarkupLoader load = firstFrameMarkup(native);
    studio.registerProduct(load);
    studio.settle(loop);
    auto screen = std::dynamic_pointer_cast<const ProductScreenBuilder>(
        render::TovikRegister::defaultRegister().builderFor(element));
    if (!screen) state.SkipWithError("the studio registers no such screen");
    if (screen && !native && !base::waitFor(load(screen->document())))
      state.SkipWithError("the screen's shipped document is not found");
    quillon::HeadlessHost host({1440, 900});
    auto wrap = [](quillon::ViewRef view) {
      return quillon::makeView<quillon::Theme>(
          project::TovikEditorTheme::dark().toThemeData(),
          quillon::makeView<editor_ui::EditorLocalizationsScope>(
              editor_ui::lookupEditorLocalizationsByName("en"), std::move(view)));
    };
    for (auto _ : state) {
      host.setRootView(wrap(quillon::SizedBox::shrink()));
      firstFrameSettle(loop, host);
      const auto started = std::chrono::steady_clock::now();
      host.setRootView(wrap(screen->build(nullptr, nullptr)));
      firstFrameSettle(loop, host);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    state.SetLabel(element + (native ? " native" : " document"));
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }
  quillon::setDebugPrintSink(previous);
}
BENCHMARK(BM_ScreenFirstFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::product_ui
