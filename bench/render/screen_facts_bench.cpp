/*
 * Times screenFactsJson over a render tree that is built and laid out once, before the timed loop
 * starts. TaggedScreen owns the parsed element, the view and the pipeline, and hands out only the
 * root. Its two shapes put the tags either on one nested path or side by side in a column, so
 * nesting depth and child count are measured apart. The size of the produced text is reported as a
 * counter beside the time.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_view.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_facts_encoder.h"

namespace {

using namespace tovik;

// A laid-out render tree of tagged boxes under an opaque background, as a screen holds them.
class TaggedScreen {
 public:
  enum class Shape { deep, wide };

  // The body runs after all members are initialised, so tag() can already read document_. Layout
  // is flushed here once, and the benchmark then only reads the finished tree.
  TaggedScreen(Shape shape, int tags) : view_(quillon::ViewConfiguration{{1280, 800}, 1}) {
    std::unique_ptr<quillon::RenderBox> content = shape == Shape::deep ? deepChain(tags) : wideColumn(tags);
    view_.setChild(std::make_unique<quillon::RenderColoredBox>(quillon::Color(0xFFFFFFFF), std::move(content)));
    owner_.setRootNode(&view_);
    owner_.flushLayout();
  }
  // Detaches the root while both the owner and the view still exist, since the owner was given a
  // plain pointer to view_.
  ~TaggedScreen() { owner_.setRootNode(nullptr); }

  quillon::RenderView& root() { return view_; }

 private:
  std::unique_ptr<render::RenderInspectorTag> tag(std::unique_ptr<quillon::RenderBox> child) {
    // Every tag is made from the same element, the first child of document_, so the markup must
    // keep at least one element.
    auto made = std::make_unique<render::RenderInspectorTag>(document_->children.at(0), nullptr,
                                                             render::TovikVisualKind::visual);
    made->setChild(std::move(child));
    return made;
  }
  static std::unique_ptr<quillon::RenderBox> leaf() {
    return std::make_unique<quillon::RenderColoredBox>(
        quillon::Color(0xFF336699),
        std::make_unique<quillon::RenderConstrainedBox>(quillon::BoxConstraints::tightFor(40, 20)));
  }
  std::unique_ptr<quillon::RenderBox> deepChain(int tags) {
    std::unique_ptr<quillon::RenderBox> inner = leaf();
    // Each pass wraps the chain so far: 3 tags give tag(tag(tag(leaf))), and 0 would give the bare
    // leaf.
    for (int i = 0; i < tags; ++i) inner = tag(std::move(inner));
    return inner;
  }
  std::unique_ptr<quillon::RenderBox> wideColumn(int tags) {
    quillon::FlexConfig config;
    config.direction = quillon::Axis::vertical;
    auto column = std::make_unique<quillon::RenderFlex>(config);
    for (int i = 0; i < tags; ++i) column->add(tag(leaf()));
    // The column gets a tag of its own, so an argument of 10,000 makes 10,001 tags here against
    // 10,000 in the deep shape.
    return tag(std::move(column));
  }

  // Declared first and so destroyed last: the tags held under view_ are gone before the element
  // they were made from.
  language::TovikRootElementPtr document_ = language::TovikElementParser::fromString("Box onTap: 1\n");
  quillon::RenderView view_;
  quillon::PipelineOwner owner_;
};

// Goal: collection plus encoding of 10,000 tags within 15 ms, deep and wide alike; 50,000 wide
// tags within six times the 10,000 figure.
void ScreenFactsCollectAndEncode(benchmark::State& state, TaggedScreen::Shape shape) {
  TaggedScreen screen(shape, int(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = render::screenFactsJson(screen.root());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = double(bytes);
}

void ScreenFactsDeep(benchmark::State& state) { ScreenFactsCollectAndEncode(state, TaggedScreen::Shape::deep); }
void ScreenFactsWide(benchmark::State& state) { ScreenFactsCollectAndEncode(state, TaggedScreen::Shape::wide); }

BENCHMARK(ScreenFactsDeep)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenFactsWide)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
