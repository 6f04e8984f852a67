// The product window's shell through the studio's own views, at 1440×900 in the studio's theme:
// - a keystroke in the command palette over 500 rows, to the frame that shows the new rows
//   (goal ≤ 10 ms; peer: the palette controller's search alone);
// - the shell's first frame, with the sidebar and top bar documents and with their native views
//   (goal ≤ 50 ms);
// - 100 host picture thumbnails decoded at their shown size on the decoding workers (goal ≤ 300 ms;
//   peers: the same thumbnails on one worker, and the same pictures decoded at full size).

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "base/http/curl_http_client.h"
#include "base/loop/event_loop.h"
#include "editor/core/keymap/keymap_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/functions/builtin_functions.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_json.h"
#include "platform/client/api/late_bound_storage.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_workspace_controller.h"
#include "platform/tests/platform_fakes.h"
#include "product_ui/data/command_palette_data.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/palette/command_palette_controller.h"
#include "product_ui/palette/palette_catalogue.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/notifications_controller.h"
#include "product_ui/shell/product_frame.h"
#include "product_ui/widgets/host_image_decoder.h"
#include "product_ui/widgets/host_image_element.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/foundation/key.h"
#include "quillon/keys/key_event.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/painting/image.h"
#include "quillon/painting/image_cache.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::product_ui {
namespace {

using Clock = std::chrono::steady_clock;

// The path is relative to the sealed assets directory. A file that cannot be opened gives nullopt,
// which the markup loaders pass on as "no document"; an empty file gives an empty string instead.
std::optional<std::string> sealed(const std::string& path) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/" + path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SealedFiles : public render::TovikDataLoaderInterface {
 public:
  // Blocks the caller for the read and returns a completed future, so no loop turn is needed
  // before the strings can be used.
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    return base::makeReadyFuture(sealed(path));
  }
};

// The interface project's theme and English texts, as the studio gives the documents.
class Ambient {
 public:
  // Order matters: the scope exists already as a member, the controllers are created into it, and
  // only then does the render host receive it, so documents do not see a half-filled ambient.
  Ambient() {
    language::registerBuiltinExpressionFunctions();
    render::TovikThemeDocuments documents;
    // Going through text turns the theme's JSON value into the language's map type, which is what
    // the controller's documents hold.
    documents.set("dark",
                  language::tovikJsonDecode(project::TovikEditorTheme::dark().toBaseThemeDocument().dump())
                      .value.asMap());
    render::TovikThemeControllerOptions themeOptions;
    themeOptions.scope = scope_;
    theme_ = render::TovikThemeController::create("dark", nullptr, documents, themeOptions);
    render::TovikStringsControllerOptions stringsOptions;
    stringsOptions.scope = scope_;
    stringsOptions.sources.set("en", "data/strings/en.arb");
    strings_ = render::TovikStringsController::create("en", std::make_shared<SealedFiles>(), stringsOptions);
    // Keeps the host machine's locale and brightness from replacing the English texts and the dark
    // theme.
    render::tovikRenderHost().ambient.followPlatformLocale = false;
    render::tovikRenderHost().ambient.followPlatformBrightness = false;
    render::tovikRenderHost().ambient.runtimeScope = scope_;
    // Debug output is dropped so that printing does not count in the timings. The former sink is
    // kept, and the destructor puts it back.
    previous_ = quillon::setDebugPrintSink([](const std::string&) {});
  }
  // Undoes the constructor from the outside in: the host's reference goes first, then the
  // controllers. A host view that still shows documents should be gone by then, which is why the
  // benchmarks declare their host after the ambient.
  ~Ambient() {
    render::tovikRenderHost().ambient.runtimeScope = nullptr;
    theme_->dispose();
    strings_->dispose();
    quillon::setDebugPrintSink(previous_);
  }

 private:
  std::shared_ptr<render::TovikAmbientScope> scope_ = std::make_shared<render::TovikAmbientScope>();
  std::shared_ptr<render::TovikThemeController> theme_;
  std::shared_ptr<render::TovikStringsController> strings_;
  quillon::DebugPrintSink previous_;
};

// Supplies what the native views look up above themselves: the theme and the English
// localizations. The documents' theme and texts come from Ambient instead, so a screen that mixes
// both needs the two together.
quillon::ViewRef themed(quillon::ViewRef view) {
  return quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizationsByName("en"),
                                                             std::move(view)));
}

// Runs the loop before each pump so that finished futures are in the tree when the frame is built.
// Three rounds let a result cause a frame, and that frame cause further work. Where this is called
// inside a timed span, all three rounds count.
void settle(base::EventLoop& loop, quillon::HeadlessHost& host) {
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

// Names run from "Project 0" upwards with matching paths, so each row is distinct and every one
// contains the word that the palette benchmark searches for. A count of zero gives an empty list.
std::vector<editor::RecentProjectInfo> projects(int count) {
  std::vector<editor::RecentProjectInfo> list;
  for (int i = 0; i < count; ++i)
    list.push_back({"/projects/p" + std::to_string(i), "Project " + std::to_string(i), std::nullopt});
  return list;
}

// The list is copied into the callback, so the inputs stay valid after the caller's vector is
// gone. Recent projects are empty, so no project is offered by both sources, and the actions do
// nothing because the benchmark only searches.
PaletteCatalogueInputs paletteInputs(const std::vector<editor::RecentProjectInfo>& known) {
  PaletteCatalogueInputs inputs;
  inputs.knownProjects = [known] { return known; };
  inputs.recentProjects = [] { return std::vector<editor::RecentProjectInfo>{}; };
  inputs.navigate = [](const std::string&) {};
  inputs.openProject = [](const std::string&) {};
  inputs.openFromDisk = [] {};
  return inputs;
}

// range(0): 1 types into the palette document and waits for its frame, 0 searches the
// controller alone (the peer).
void BM_PaletteKeystroke(benchmark::State& state) {
  base::EventLoop loop;
  Ambient ambient;
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<CommandPaletteDataBuilder>()});
  // 490 projects plus the catalogue's other entries make up the palette; the actual total is
  // counted below and shown in the label.
  const std::vector<editor::RecentProjectInfo> known = projects(490);
  PaletteCatalogueInputs inputs = paletteInputs(known);
  const std::size_t rows = paletteCatalogue(inputs).size();
  if (state.range(0) == 0) {
    CommandPaletteController controller(paletteCatalogue(inputs));
    // Alternating between two queries makes each search change the result. Repeating one query
    // could measure a search that finds nothing to update.
    bool narrow = true;
    for (auto _ : state) {
      const auto started = Clock::now();
      controller.search(narrow ? "project 4" : "project");
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
      narrow = !narrow;
    }
    state.SetLabel(std::to_string(rows) + " rows, the controller's search alone (peer)");
    return;
  }
  quillon::HeadlessHost host({1440, 900});
  // Reads the file on each call. The palette is opened and settled before timing starts, so the
  // load made on opening is not counted.
  MarkupLoader loader = [](const std::string& name) {
    return base::makeReadyFuture(sealed("tovik/" + name + ".tovik"));
  };
  // Marks the page so that its element can be found in the tree, which has many elements between
  // the root and the route's content.
  const quillon::KeyRef page = quillon::makeValueKey(std::string("palettePage"));
  // The palette is opened from an element below a navigator, so a real one is set up with a tiny
  // page as its only content. The route settings are ignored: any route name gives this page.
  host.setRootView(themed(std::make_shared<quillon::Navigator>([page](const quillon::RouteSettings&) {
    return std::make_unique<quillon::MaterialPageRoute>([page](quillon::BuildContext&) {
      return quillon::makeView<quillon::SizedBox>(10.0, 10.0, nullptr, page);
    });
  })));
  settle(loop, host);
  quillon::Element* under = nullptr;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    // Compares keys by value and keeps the first match; once it is set, the remaining branches
    // return without descending.
    if (!under && element.view().key() && quillon::keysEqual(element.view().key(), page)) under = &element;
    if (!under) element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  if (!under) {
    state.SkipWithError("no page to open the palette over");
    return;
  }
  (void)showCommandPalette(*under, inputs, loader);
  settle(loop, host);
  // Leaves "project" in the query field, the state the timed loop starts from and comes back to
  // after every second iteration.
  host.typeText("project");
  settle(loop, host);
  const CommandPaletteController* palette = shownCommandPalette();
  // All 490 project names contain "project", so a working query leaves well over 400 rows. Fewer
  // means the text went elsewhere or the rows were not loaded.
  if (!palette || palette->visible().size() < 400) state.SkipWithError("the palette did not take the query");
  // Must start true: the field holds "project", so the first step adds " 4" to make "project 4"
  // and the second removes those two characters. Starting with the backspaces would cut the word
  // to "proje".
  bool narrow = true;
  for (auto _ : state) {
    const auto started = Clock::now();
    if (narrow) {
      host.sendText(" 4");
    } else {
      // Two presses match the two characters of " 4", but they share one settle, so the widening
      // step is timed as a single change of query.
      host.pressKey(quillon::keys::backspace);
      host.pressKey(quillon::keys::backspace);
    }
    settle(loop, host);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    narrow = !narrow;
  }
  state.SetLabel(std::to_string(rows) + " rows, a keystroke to its frame");
  // Clears the tree before the locals go: the palette and its page use the loop, the ambient and
  // the inputs.
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
}
BENCHMARK(BM_PaletteKeystroke)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame the shell puts around a screen: the sidebar and the top bar over an empty page.
quillon::ViewRef shellFrame(ProductShellServices& services) {
  // The callbacks answer false or do nothing, so the frame is measured without anything behind its
  // buttons.
  auto sidebar = productSidebar(services, "/home", [](const std::string&) { return false; });
  auto topbar = productTopbar(
      services, [] {}, [](const std::string&) { return false; });
  // The sidebar has a fixed width and the column takes the rest of the 1440; within it the top bar
  // has a fixed height and the empty page fills what remains. The page is empty so that only the
  // shell is timed.
  return quillon::makeView<quillon::Row>(quillon::ViewList{
      quillon::makeView<quillon::SizedBox>(kProductSidebarWidth, std::nullopt, sidebar),
      quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
          quillon::ViewList{quillon::makeView<quillon::SizedBox>(std::nullopt, kProductTopbarHeight, topbar),
                            quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink())}))});
}

// range(0): 1 shows the documents "chrome/sidebar" and "chrome/topbar", 0 their native views.
void BM_ShellFirstFrame(benchmark::State& state) {
  const bool documents = state.range(0) == 1;
  base::EventLoop loop;
  Ambient ambient;
  // Tokens are kept in memory, so no session stored on the machine can sign the benchmark in and
  // change what the shell shows.
  platform::testing::MemoryTokenStore tokens;
  auto client = std::make_shared<platform::TovikPlatformClient>(
      platform::PlatformConfig{"http://127.0.0.1:9"}, [] {}, tokens.store,
      std::make_shared<base::CurlHttpClient>());
  // The notifier and the workspace controller refer to this cubit, so it is declared before them
  // and outlives them.
  platform::PlatformAuthCubit auth(client, tokens.store);
  AuthStateNotifier states(auth);
  // Signed out: no workspaces, nothing stored.
  platform::PlatformWorkspaceController workspaces(
      client, std::make_shared<platform::LateBoundStorage>([] { return nullptr; }),
      [&auth] { return auth.state().email; });
  // Holds plain pointers to the cubit, the notifier and the workspaces, which belong to this
  // function; the services must not be used after it returns.
  ProductShellServices services;
  services.controller = std::make_shared<AiShellController>(
      std::make_shared<editor::KeymapController>(), nullptr, [] { return projects(5); },
      std::make_shared<render::TovikSessionStorage>(), [] { return false; });
  services.notifications = std::make_shared<NotificationsController>();
  services.auth = &auth;
  services.authStates = &states;
  services.workspaces = &workspaces;
  // Answering nullopt for each name is what selects the native views. With documents on, nothing
  // is cached here, so a load made while the frame is built includes reading the file.
  services.markupLoader = [documents](const std::string& name) {
    return base::makeReadyFuture(documents ? sealed("tovik/" + name + ".tovik") : std::nullopt);
  };
  // Registered in both modes, so the only difference between the two runs is what the markup
  // loader answers.
  render::TovikRegister::defaultRegister().addAllBuilders(
      {std::make_shared<ProductDataBuilder>(navDataDefinition(*services.controller)),
       std::make_shared<ProductDataBuilder>(hostPlatformDataDefinition()),
       std::make_shared<ProductDataBuilder>(sidebarDataDefinition(workspaces, auth, states)),
       std::make_shared<ProductDataBuilder>(
           topbarDataDefinition(*services.controller, auth, states, *services.notifications))});
  quillon::HeadlessHost host({1440, 900});
  for (auto _ : state) {
    const auto started = Clock::now();
    host.setRootView(themed(shellFrame(services)));
    settle(loop, host);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    state.PauseTiming();
    // An empty root removes the shell's elements, so the next iteration builds them anew instead
    // of updating those already there. The reported time is set by hand above; the pause keeps
    // this teardown out of the CPU figure too.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    state.ResumeTiming();
  }
  state.SetLabel(documents ? "sidebar and top bar documents" : "native sidebar and top bar");
  // After the last iteration has removed the shell, so no view is listening to the cubit when it
  // closes.
  auth.close();
}
BENCHMARK(BM_ShellFirstFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// range(0): 1 gives each thumbnail its shown size, 0 decodes each picture whole (the peer);
// range(1): the decoding workers, 0 for the studio's own number.
void BM_HostImageThumbnails(benchmark::State& state) {
  const bool sized = state.range(0) == 1;
  // Zero or less takes the decoder's default; the label shows the resolved number, since that may
  // differ between machines.
  const int workers = state.range(1) > 0 ? int(state.range(1)) : HostImageDecoder::defaultWorkers();
  base::EventLoop loop;
  std::vector<HostImageBytes> pictures;
  for (int i = 0; i < 100; ++i) {
    quillon::Image image = quillon::Image::create(1200, 800);
    // A different color per picture, so no two have the same bytes. The largest step, 99 × 2500 =
    // 247500 or 0x3C6CC, stays within the lower 24 bits and leaves the alpha at FF.
    image.fill(quillon::Color(0xFF000000u | std::uint32_t(i * 2500)));
    // Encoded before timing starts, so the loop pays for decoding only. The bytes are shared and
    // constant, so workers can read them without copying.
    pictures.push_back(std::make_shared<const std::vector<std::uint8_t>>(image.encodePng()));
  }
  auto decoder = std::make_shared<HostImageDecoder>(workers);
  // The key is the picture's index written as text, so "7" gives pictures[7]. The markup below
  // names only 0 to 99; any other number would make at() throw.
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<HostImageBuilder>(
      [&pictures](const std::string& key) -> HostImageBytes { return pictures.at(std::stoul(key)); },
      decoder)});
  // Builds one document with a hundred children, such as HostImage "7" width: 120 height: 80.
  // Without a size the element has nothing to scale to: 960,000 pixels per picture against 9,600
  // for a thumbnail.
  std::string text = "Wrap\n";
  for (int i = 0; i < 100; ++i)
    text += "  HostImage \"" + std::to_string(i) + "\"" + (sized ? " width: 120 height: 80" : "") + "\n";
  quillon::HeadlessHost host({1440, 900});
  for (auto _ : state) {
    // Pictures decoded in the previous iteration would otherwise be found in the shared cache, and
    // only the first iteration would measure decoding.
    quillon::ImageCache::shared().clear();
    const auto started = Clock::now();
    // Parsing the markup is inside the timed span, as is building the hundred elements.
    host.setRootView(quillon::makeView<render::TovikBuilder>(language::TovikElementParser::fromString(text)));
    // The elements must be built before the wait below, because an idle decoder that has not been
    // asked for anything would end it at once.
    settle(loop, host);
    // To the frame that shows the last picture.
    base::waitFor(decoder->idle());
    settle(loop, host);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    state.PauseTiming();
    // Drops the image elements so that the next iteration creates them again and asks for every
    // picture anew.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(sized ? "100 thumbnails of 1200×800 at 120×80"
                                   : "100 pictures of 1200×800 at full size (peer)") +
                 ", " + std::to_string(workers) + " decoding workers");
}
// The first pair is the thumbnails on the default workers, the second the same on one worker, the
// third full-size pictures on the default workers. Comparing the first two shows the gain from
// parallel decoding, the first and third the gain from decoding at the shown size.
BENCHMARK(BM_HostImageThumbnails)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::product_ui
