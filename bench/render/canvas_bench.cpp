/*
 * Measures two costs of canvas components: redrawing a large repeat through a headless host, and
 * advancing many animations without any host. The first builds a real tree, finds the render box
 * behind the repeat and dirties it before every frame. The second mounts the parsed elements by
 * hand, changes the shared source once so that the animations start, and then only ticks them with
 * a rising time.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/functions/builtin_functions.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/element.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/canvas/tovik_animated.h"
#include "render/renders/tovik_multi_child_render_box.h"
#include "render/renders/tovik_multi_child_widget.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace {

using namespace tovik;

// Walks depth first and stops at the first view of the multi-child kind. The result is null when
// there is no such view or its render object has another type.
render::TovikMultiChildRenderBox* canvasBenchTreeBox(quillon::Element& element) {
  if (dynamic_cast<const render::TovikMultiChildWidget*>(&element.view())) {
    return dynamic_cast<render::TovikMultiChildRenderBox*>(element.findRenderObject());
  }
  render::TovikMultiChildRenderBox* found = nullptr;
  element.visitChildren([&](quillon::Element& child) {
    if (!found) found = canvasBenchTreeBox(child);
  });
  return found;
}

// Layout and paint of a `*Repeat` of 1,000 `*Rect`s filling an 800 × 600 frame.
void CanvasRepeatOfThousandRects(benchmark::State& state) {
  language::registerBuiltinExpressionFunctions();
  base::EventLoop loop;
  quillon::HeadlessHost host({800, 600});
  // The rectangles run along the diagonal. At index 999, x is about 0.974 and y about 0.969, so
  // adding w and h gives 0.994 and 0.999, still below 1.
  auto root = language::TovikElementParser::fromString(
      "*Repeat count: 1000\n  *Rect x: {index * 0.000975} y: {index * 0.00097} w: 0.02 h: 0.03 color: \"#FF3F51B5\"\n");
  host.setRootView(quillon::makeView<render::TovikBuilder>(root));
  host.pump();
  render::TovikMultiChildRenderBox* box = canvasBenchTreeBox(*host.binding().rootElement(host.viewId()));
  if (!box) {
    state.SkipWithError("the repeat did not reach the tree box");
    return;
  }
  for (auto _ : state) {
    // Nothing else changes between iterations, so without this mark the pump would have no layout
    // to do.
    box->markNeedsLayout();
    host.pump();
    benchmark::DoNotOptimize(host.frame().pixels());
  }
  host.setRootView(nullptr);
  host.pump();
}
BENCHMARK(CanvasRepeatOfThousandRects)->Unit(benchmark::kMillisecond);

// One tick of 100 running `*Animated` components following a list source.
void CanvasTickOfHundredAnimated(benchmark::State& state) {
  language::registerBuiltinExpressionFunctions();
  auto root = language::TovikElementParser::fromString(
      "Chain @src: [0, 0, 0]\n  *Animated of: $src duration: 1000000000 curve: \"easeInOut\"\n");
  language::TovikElement& chain = *root->children.at(0);
  // The chain declares src and the animated child refers to it, so the parent is mounted first.
  render::mountTovikElement(chain);
  render::mountTovikElement(*chain.childElements().at(0));
  auto* source = chain.params.find("src")->objectPtr<language::TovikSubscribeVariable>();
  std::vector<std::shared_ptr<render::TovikAnimated>> animated;
  // Each component has a subscribe variable of its own, but all are built from the same child
  // element and so follow the same source.
  for (int i = 0; i < 100; ++i) {
    animated.push_back(std::make_shared<render::TovikAnimated>(
        std::make_shared<language::TovikSubscribeVariable>(), render::TovikParams::fromElement(*chain.childElements().at(0)),
        std::vector<render::TovikListenablePtr>{}));
    animated.back()->publishResting();
  }
  // The source changes only after every component has published its resting value, so each has a
  // starting point to animate from.
  source->setValue(language::TovikValue::list({10, 20, 30}));
  for (auto& a : animated) {
    if (a->onSourceChanged()) a->arm(0);
  }
  double now = 1;
  for (auto _ : state) {
    bool running = false;
    // tick stands before the || on purpose: with the operands swapped, the first running component
    // would short-circuit the rest and they would not be ticked.
    for (auto& a : animated) running = a->tick(now) || running;
    now += 1;
    benchmark::DoNotOptimize(running);
  }
}
BENCHMARK(CanvasTickOfHundredAnimated)->Unit(benchmark::kMicrosecond);

}  // namespace
