// The first frame of a product screen after its route is shown, at 1440×900 in the studio's
// theme and English texts, for the document and for the native page. Goal: ≤ 50 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/async/future.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/functions/builtin_functions.h"
#include "language/values/tovik_json.h"
#include "product_ui/screens/home_screen.h"
#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "product_ui/screens/projects_screen.h"
#include "product_ui/screens/settings_screen.h"
#include "product_ui/shell/home_conversation_controller.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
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

language::TovikMapPtr themeDocument(const project::TovikEditorTheme& theme) {
  language::TovikJsonResult decoded = language::tovikJsonDecode(theme.toBaseThemeDocument().dump());
  return decoded.value.asMap();
}

void firstFrameSettle(base::EventLoop& loop, quillon::HeadlessHost& host) {
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

// The screens made with the studio's services, as the registration makes them, here over empty
// sources: no recent projects, no catalogue, no brand kits, no account.
quillon::ViewRef serviceScreen(const std::string& element, const MarkupLoader& load) {
  if (element == "AiHome") {
    HomeScreenInputs inputs;
    inputs.loadMarkup = load;
    inputs.conversation = std::make_shared<HomeConversationController>();
    inputs.hour = [] { return 10; };
    return homeScreen(inputs);
  }
  if (element == "AiProjects") {
    ProjectsScreenInputs inputs;
    inputs.loadMarkup = load;
    inputs.loadProjectCatalog = [] {
      return base::makeReadyFuture(std::vector<platform::ProjectListItem>{});
    };
    return projectsScreen(inputs);
  }
  SettingsScreenInputs inputs;
  inputs.loadMarkup = load;
  inputs.platformName = "platform.tovik.example";
  return settingsScreen(inputs);
}

// range(0): the screen's index among the built ones; range(1): 1 for its native page.
void BM_ScreenFirstFrame(benchmark::State& state) {
  static const char* kBuilt[] = {"AiHelp",        "AiStyleLibrary", "AiVersionHistory", "AiOutputTheme",
                                 "AiSpecHandoff", "AiHome",         "AiProjects",       "AiSettings"};
  const std::string element = kBuilt[state.range(0)];
  const bool service = state.range(0) >= 5;
  const bool native = state.range(1) == 1;
  base::EventLoop loop;
  // The native page is reached through a document that is not there, which says so each time.
  quillon::DebugPrintSink previous = quillon::setDebugPrintSink([](const std::string&) {});
  language::registerBuiltinExpressionFunctions();
  auto scope = std::make_shared<render::TovikAmbientScope>();
  render::TovikThemeDocuments documents;
  documents.set("dark", themeDocument(project::TovikEditorTheme::dark()));
  render::TovikThemeControllerOptions themeOptions;
  themeOptions.scope = scope;
  auto theme = render::TovikThemeController::create("dark", nullptr, documents, themeOptions);
  render::TovikStringsControllerOptions stringsOptions;
  stringsOptions.scope = scope;
  stringsOptions.sources.set("en", "data/strings/en.arb");
  auto strings =
      render::TovikStringsController::create("en", std::make_shared<FirstFrameSealedFiles>(), stringsOptions);
  render::tovikRenderHost().ambient.followPlatformLocale = false;
  render::tovikRenderHost().ambient.followPlatformBrightness = false;
  render::tovikRenderHost().ambient.runtimeScope = scope;

  const ProductScreen* screen = nullptr;
  for (const ProductScreen& each : productScreens())
    if (each.element == element) screen = &each;
  // The documents are read once, as the studio's asset loader keeps what it read.
  const std::optional<std::string> text =
      native ? std::nullopt : firstFrameSealed("tovik/" + screen->document + ".tovik");
  if (!native && !text) state.SkipWithError("the screen's shipped document is not found");
  MarkupLoader load = [text](const std::string&) { return base::makeReadyFuture(text); };
  ProductScreenBuilder builder(screen->element, screen->document, load, screen->native);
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
    host.setRootView(wrap(service ? serviceScreen(element, load) : builder.build(nullptr, nullptr)));
    firstFrameSettle(loop, host);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  state.SetLabel(element + (native ? " native" : " document"));
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
  render::tovikRenderHost().ambient.runtimeScope = nullptr;
  theme->dispose();
  strings->dispose();
  quillon::setDebugPrintSink(previous);
}
BENCHMARK(BM_ScreenFirstFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    // The service screens' native views; their documents bind data elements this bench does not register.
    ->Args({5, 1})
    ->Args({6, 1})
    ->Args({7, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::product_ui
