// Filtering the templates document's catalogue of 500 templates by a category chip, at 1440×900
// in the studio's theme and English texts: the tap and the frame that follows. Goal: ≤ 10 ms.
// Its peer in the same run is a tap on the chip already chosen, which changes nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/async/future.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "bench/product_ui/dark_english_ambient.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/functions/builtin_functions.h"
#include "language/values/tovik_json.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/screens/templates_screen.h"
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

std::optional<std::string> filterSealed(const std::string& path) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/" + path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each answer is a future that is already complete, so the screen never waits on real loading. A
// file that cannot be opened comes back as an empty optional, not as an error.
class FilterSealedFiles : public render::TovikDataLoaderInterface {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    return base::makeReadyFuture(filterSealed(path));
  }
};

// The ids run from t0 to t499, and their numbers matter: shownCards reads them back from the card
// keys, and allCommerce relies on the tag following from the number.
std::vector<project::ProjectTemplate> catalogue() {
  std::vector<project::ProjectTemplate> list(500);
  for (int i = 0; i < 500; ++i) {
    list[i].id = "t" + std::to_string(i);
    list[i].name = "Template " + std::to_string(i);
    list[i].description = "A sample template with a short description.";
    // For example, template 10 gets "commerce" and template 11 gets "web", which makes 100
    // commerce templates and 400 web ones.
    list[i].tags = {i % 5 == 0 ? "commerce" : "web"};
  }
  return list;
}

// Work finished on the loop may need a frame to show, and a frame may queue more work, so the two
// alternate. The count is fixed at three, so a tap that changes nothing goes through the same
// rounds as one that does.
void filterSettle(base::EventLoop& loop, quillon::HeadlessHost& host) {
  for (int i = 0; i < 3; ++i) {
    loop.runUntilIdle();
    host.pump();
  }
}

// The document's keys are its own values: matched by their text, as the studio's key list does.
bool keyNamed(const quillon::KeyRef& key, const std::string& name) {
  if (!key) return false;
  // The whole text is compared, with or without quotes, so "templatesCategory-" does not also
  // match the key of "templatesCategory-commerce".
  const std::string text = key->toString();
  return text == "[<" + name + ">]" || text == "[<\"" + name + "\">]";
}

// Searches depth first and takes the first element that has the key and a render object. The
// result is (-1, -1) when there is none or when its render object is not a box; the caller tests
// for a negative dx.
quillon::Offset centreOf(quillon::HeadlessHost& host, const std::string& key) {
  quillon::Element* found = nullptr;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (!found && keyNamed(element.view().key(), key) && element.findRenderObject()) found = &element;
    if (!found) element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  auto* box = found ? dynamic_cast<quillon::RenderBox*>(found->findRenderObject()) : nullptr;
  // The middle is computed in the box's own coordinates and then converted to global ones, which
  // is what a tap needs.
  return box ? box->localToGlobal({box->size().width / 2, box->size().height / 2}) : quillon::Offset{-1, -1};
}

// The numbers of the template cards laid out: the list builds only the rows in sight.
std::vector<int> shownCards(quillon::HeadlessHost& host) {
  std::vector<int> numbers;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    const quillon::KeyRef& key = element.view().key();
    const std::string text = key ? key->toString() : std::string();
    const std::size_t at = text.find("templateCard-t");
    // The prefix is 14 characters long, so the number starts at offset 14, and atoi stops at the
    // first character that is not a digit: a key text holding "templateCard-t45" followed by a
    // closing mark yields 45.
    if (at != std::string::npos) numbers.push_back(std::atoi(text.c_str() + at + 14));
    element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  return numbers;
}

// Whether cards are shown and every one of them is in the commerce category: every fifth template.
bool allCommerce(const std::vector<int>& numbers) {
  // all_of is true for an empty range, so without this test a screen showing no cards would pass
  // as filtered.
  return !numbers.empty() &&
         std::all_of(numbers.begin(), numbers.end(), [](int number) { return number % 5 == 0; });
}

// range(0): 1 when each tap changes the chosen category, 0 for the peer.
void BM_TemplatesCategoryFilter(benchmark::State& state) {
  const bool changing = state.range(0) == 1;
  base::EventLoop loop;
  // Debug output is dropped for the whole run, so printing does not add to the measured times; the
  // earlier sink is put back at the end.
  quillon::DebugPrintSink previous = quillon::setDebugPrintSink([](const std::string&) {});
  language::registerBuiltinExpressionFunctions();
  const bench::DarkEnglishAmbient ambient(std::make_shared<FilterSealedFiles>());
  const std::vector<project::ProjectTemplate> templates = catalogue();
  TemplateListing listing = [&templates] { return base::makeReadyFuture(templates); };
  // The builder registered here and the screen's inputs below share one listing, so both see the
  // same 500 templates.
  render::TovikRegister::defaultRegister().addAllBuilders(
      {std::make_shared<ProductDataBuilder>(templatesDataDefinition(listing))});
  // The document is read once, before timing, and the inputs return this text whatever path they
  // are asked for.
  const std::optional<std::string> text = filterSealed("tovik/chrome/templates.tovik");
  TemplatesScreenInputs inputs{listing, nullptr,
                               [text](const std::string&) { return base::makeReadyFuture(text); }};
  quillon::HeadlessHost host({1440, 900});
  host.setRootView(quillon::makeView<quillon::Theme>(
      project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizationsByName("en"),
                                                             templatesScreen(inputs))));
  // The chips can be located only after the screen has been built and laid out.
  filterSettle(loop, host);
  const quillon::Offset all = centreOf(host, "templatesCategory-");
  const quillon::Offset commerce = centreOf(host, "templatesCategory-commerce");
  if (all.dx < 0 || commerce.dx < 0) state.SkipWithError("the category chips are not shown");
  // An untimed trial shows that the taps really work: commerce must leave only multiples of five,
  // and the other chip must bring different cards back. It ends with all categories shown, the
  // state that narrowed = false stands for in the loop.
  host.tap(commerce);
  filterSettle(loop, host);
  const bool narrowedShown = allCommerce(shownCards(host));
  host.tap(all);
  filterSettle(loop, host);
  const std::vector<int> allShown = shownCards(host);
  if (!narrowedShown || allShown.empty() || allCommerce(allShown))
    state.SkipWithError("the chips do not narrow the cards");
  bool narrowed = false;
  for (auto _ : state) {
    // With changing set, the taps go commerce, all, commerce and so on, so each one alters the
    // choice. The peer taps the chip for all every time, which the trial left chosen.
    const quillon::Offset at = changing && !narrowed ? commerce : all;
    const auto started = std::chrono::steady_clock::now();
    host.tap(at);
    filterSettle(loop, host);
    // Only the tap and its settling lie between the two clock readings; the benchmark reports this
    // value because it is registered with UseManualTime.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (changing) narrowed = !narrowed;
  }
  state.SetLabel(changing ? "500 templates, category changed" : "500 templates, same category (peer)");
  // Swapping in an empty box and pumping takes the screen down while the loop and the ambient
  // still exist, and before debug output is restored.
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
  quillon::setDebugPrintSink(previous);
}
BENCHMARK(BM_TemplatesCategoryFilter)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::product_ui
