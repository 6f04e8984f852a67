#include <benchmark/benchmark.h>

#include <memory>

#include "base/loop/event_loop.h"
#include "language/functions/builtin_functions.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace {

using namespace tovik;

// A material page: a raised app bar, a navigation bar and a floating button over a 1,000-row
// list, each row a coloured mark and two texts.
constexpr const char* kScaffoldScreen =
    "Scaffold\n"
    "  AppBar id: appBar elevation: 4\n"
    "    Text id: title \"Inbox\"\n"
    "  FloatingActionButton id: floatingActionButton onPressed: compose\n"
    "    Text \"+\"\n"
    "  NavigationBar id: bottomNavigationBar\n"
    "    SizedBox id: destination label: Mail width: 24 height: 24\n"
    "    SizedBox id: destination label: Chat width: 24 height: 24\n"
    "    SizedBox id: destination label: Meet width: 24 height: 24\n"
    "  ListView.builder itemCount: 1000\n"
    "    @Row\n"
    "      Padding\n"
    "        #padding symmetric horizontal:16 vertical:8\n"
    "        Row\n"
    "          SizedBox width: 40 height: 40\n"
    "            ColoredBox color: \"#FF6750A4\"\n"
    "          SizedBox width: 16\n"
    "          Column crossAxisAlignment: start\n"
    "            Text {\"Message \" + index}\n"
    "            Text {\"Preview of message \" + index}\n";

// One frame while the list scrolls by a few pixels: build of the rows that come into view,
// layout and paint of the page at 400 x 800.
void ScaffoldScreenScrollFrame(benchmark::State& state) {
  language::registerBuiltinExpressionFunctions();
  base::EventLoop loop;
  quillon::HeadlessHost host({400, 800});
  host.setRootView(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::light(),
      quillon::makeView<render::TovikBuilder>(language::TovikElementParser::fromString(kScaffoldScreen))));
  host.pump();
  auto scrollables =
      quillon::testing::elementsOf<quillon::Scrollable>(*host.binding().rootElement(host.viewId()));
  if (scrollables.empty()) {
    state.SkipWithError("the screen built no scroll view");
    return;
  }
  auto* scrollable = dynamic_cast<quillon::ScrollableState*>(scrollables.front()->stateOrNull());
  const std::shared_ptr<quillon::ScrollPosition> position = scrollable->position();
  double pixels = 0;
  for (auto _ : state) {
    pixels += 7;
    if (pixels > position->maxScrollExtent()) pixels = 0;
    position->jumpTo(pixels);
    host.pump();
    benchmark::DoNotOptimize(host.frame().pixels());
  }
  host.setRootView(nullptr);
  host.pump();
}
BENCHMARK(ScaffoldScreenScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
