// A keystroke in the kit editor's name field to the repainted frame, through the field's
// "bk.set:" action, the editor screen's handler, the draft and the document's draft element, at
// 1440×900 in the studio's dark theme and English texts. Goal: ≤ 8 ms. Peer: the same keystroke
// in the help document's search field, which sends no action.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/shell/route_data_scope.h"
#include "base/async/future.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/functions/builtin_functions.h"
#include "language/values/tovik_json.h"
#include "product_ui/brandkit/brand_kit_draft.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/screens/brand_kit_edit_screen.h"
#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/product_screens.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_box.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::product_ui {
namespace {

// Reads the whole file into memory. A path that cannot be opened gives nullopt, while an empty
// file gives an empty string, so callers can tell a missing document from a blank one.
std::optional<std::string> kitSealed(const std::string& path) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/" + path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KitSealedFiles : public render::TovikDataLoaderInterface {
 public:
  // The file is read before this returns, on the calling thread, so the future is complete at
  // once. A missing file arrives as a ready nullopt, not as a failure.
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    return base::makeReadyFuture(kitSealed(path));
  }
};

// A pump can leave new work on the loop, so one pass is not enough: each round drains the loop
// before painting, and the next picks up what the last frame posted. The count is fixed, so it
// ends even if every frame posts more work.
void kitSettle(base::EventLoop& loop, quillon::HeadlessHost& host) {
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

// The first text field on screen: the kit's name in the editor, the search on the help page.
quillon::RenderBox* firstField(quillon::HeadlessHost& host) {
  // A depth-first walk in tree order. It needs a root view already set, since the root element is
  // dereferenced, and it returns null when no field has been laid out.
  quillon::RenderBox* found = nullptr;
  // Held in a std::function because the lambda passes itself to visitChildren, which it can do
  // only through a named variable captured by reference.
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (found) return;
    // Matched by the view's type name, then kept only if its render object is a box with a width.
    // A field not yet laid out is passed over and the walk goes on below it.
    if (element.view().typeName() == "TextField")
      if (auto* box = dynamic_cast<quillon::RenderBox*>(element.findRenderObject());
          box && box->size().width > 0)
        found = box;
    if (!found) element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  return found;
}

// The studio's theme and texts as the documents' ambient, for the life of one benchmark.
struct KitAmbient {
  KitAmbient() {
    language::registerBuiltinExpressionFunctions();
    render::TovikThemeDocuments documents;
    // The theme is dumped to JSON text and decoded again because the controller takes the
    // language's own map, not the JSON type the theme produces.
    documents.set("dark",
                  language::tovikJsonDecode(project::TovikEditorTheme::dark().toBaseThemeDocument().dump())
                      .value.asMap());
    render::TovikThemeControllerOptions themeOptions;
    // Both controllers are given the same scope that the render host receives below, so what they
    // publish and what the documents read meet in one place.
    themeOptions.scope = scope;
    theme = render::TovikThemeController::create("dark", nullptr, documents, themeOptions);
    render::TovikStringsControllerOptions stringsOptions;
    stringsOptions.scope = scope;
    stringsOptions.sources.set("en", "data/strings/en.arb");
    strings =
        render::TovikStringsController::create("en", std::make_shared<KitSealedFiles>(), stringsOptions);
    // With neither followed, the machine's own language and brightness cannot change what is
    // measured.
    render::tovikRenderHost().ambient.followPlatformLocale = false;
    render::tovikRenderHost().ambient.followPlatformBrightness = false;
    render::tovikRenderHost().ambient.runtimeScope = scope;
  }
  // The host lets go of the scope before the controllers are disposed, so it does not point at a
  // scope whose controllers are gone.
  ~KitAmbient() {
    render::tovikRenderHost().ambient.runtimeScope = nullptr;
    theme->dispose();
    strings->dispose();
  }
  // Initialized here so that it exists before the constructor body hands it to the controllers.
  std::shared_ptr<render::TovikAmbientScope> scope = std::make_shared<render::TovikAmbientScope>();
  std::shared_ptr<render::TovikThemeController> theme;
  std::shared_ptr<render::TovikStringsController> strings;
};

// Wraps both the editor and the peer, so the two timings carry the same theme and localization
// layers.
quillon::ViewRef kitStudioFrame(quillon::ViewRef view) {
  return quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizationsByName("en"),
                                                             std::move(view)));
}

quillon::ViewRef kitEditorScreen() {
  BrandKitEditInputs inputs;
  inputs.loadBrandKitView = [](const std::string&) {
    // A kit of fixed size: 12 colors, 8 text styles and 3 spacings, 23 entries in all. Changing
    // these counts changes how much the screen rebuilds, and so makes timings incomparable with
    // earlier ones.
    BrandKitDraftView view;
    view.name = "Sea";
    for (int i = 0; i < 12; ++i)
      view.colors.push_back({"token" + std::to_string(i), "#FF1E40AF", "#FF3B82F6", "primary"});
    for (int i = 0; i < 8; ++i) view.textStyles.push_back({"style" + std::to_string(i), 16, 400});
    view.spacing = {{"sp-1", 4.0}, {"sp-2", 8.0}, {"sp-3", 12.0}};
    return base::makeReadyFuture(std::optional<BrandKitDraftView>(view));
  };
  // Read once and captured by value, so later loads of the markup do not touch the disk. The
  // loader ignores the name it is asked for and answers with this one document.
  const std::optional<std::string> text = kitSealed("tovik/chrome/brand_kit_edit.tovik");
  inputs.loadMarkup = [text](const std::string&) { return base::makeReadyFuture(text); };
  // The loader above ignores the id, so "bk_sea" does not select the data; it gives the screen a
  // route to stand in.
  return quillon::makeView<app::RouteDataScope>(std::map<std::string, std::string>{{"kitId", "bk_sea"}},
                                                std::any(), std::map<std::string, std::string>{},
                                                quillon::makeView<AiBrandKitEditScreen>(inputs));
}

quillon::ViewRef kitPeerHelpScreen() {
  const std::optional<std::string> text = kitSealed("tovik/chrome/help.tovik");
  ProductScreenBuilder builder("AiHelp", "chrome/help",
                               [text](const std::string&) { return base::makeReadyFuture(text); });
  return builder.build(nullptr, nullptr);
}

// range(0): 0 the kit editor's name field, 1 the help search (the peer).
void BM_KeystrokeToRepaint(benchmark::State& state) {
  const bool kitEditorField = state.range(0) == 0;
  base::EventLoop loop;
  quillon::DebugPrintSink previous = quillon::setDebugPrintSink([](const std::string&) {});
  KitAmbient ambient;
  // The definition gets a function, not the draft itself, so the element can be registered before
  // the screen has made a draft and sees whichever one is current when it asks.
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<ProductDataBuilder>(
      brandKitDraftDataDefinition([] { return BrandKitEditing::draft; }))});
  quillon::HeadlessHost host({1440, 900});
  host.setRootView(kitStudioFrame(kitEditorField ? kitEditorScreen() : kitPeerHelpScreen()));
  kitSettle(loop, host);
  quillon::RenderBox* box = firstField(host);
  if (!box) {
    state.SkipWithError("no text field on screen");
    return;
  }
  // Keys go to the host, not to a given box, so the field is tapped at its center first. A 300 by
  // 40 field is tapped at its local (150, 20), converted to window coordinates.
  host.tap(box->localToGlobal(quillon::Offset{box->size().width / 2, box->size().height / 2}));
  kitSettle(loop, host);
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    host.typeText("a");
    // The keystroke's action, the draft's publication and the frame that shows them.
    loop.runUntilIdle();
    host.pump();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Outside the timed span: work left over from this keystroke is finished here, so that it is
    // not charged to the next.
    kitSettle(loop, host);
  }
  // The kit starts as "Sea", three characters, so a single letter that arrives makes four. A
  // shorter name means the loop timed keystrokes that changed nothing.
  if (kitEditorField && BrandKitEditing::draft && BrandKitEditing::draft->name.size() < 4)
    state.SkipWithError("the keystrokes did not reach the draft");
  state.SetLabel(kitEditorField ? "bk.set: in the kit editor" : "help search (peer)");
  // The screen is taken down while the loop and the ambient are still alive, since its elements
  // use both.
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
  quillon::setDebugPrintSink(previous);
}
// Letters are added and not removed, so the text is about 200 longer at the end. The fixed
// iteration count keeps that growth equal between runs.
BENCHMARK(BM_KeystrokeToRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::product_ui
