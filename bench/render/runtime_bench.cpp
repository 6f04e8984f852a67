/*
 * Measures what one variable change costs in a large document where a single element reads that
 * variable. Two small builders supply the components, and one of them counts its calls, so the
 * benchmark can report how many builds a change causes. The fixture registers the builders, parses
 * and shows the document, and keeps a pointer to the variable. One benchmark then sets the
 * variable and runs only the build phase, while the other pumps a whole frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/register/tovik_register.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace {

using namespace tovik;

// The parameters are ignored, so the box stays 2 × 1 whatever the variable holds, and a change
// leads to a rebuild but not to a new size.
class BoxBuilder : public render::TovikWidgetBuilder {
 public:
  BoxBuilder() : TovikWidgetBuilder("BenchBox") {}
  quillon::ViewRef build(const render::TovikParamsPtr&, const quillon::ViewRef&) const override {
    ++builds;
    return quillon::makeView<quillon::SizedBox>(2.0, 1.0);
  }
  // The counter is static because build is const and the instance is handed over to the register;
  // the benchmark reads it through the class.
  static inline std::int64_t builds = 0;
};

class ColumnBuilder : public render::TovikMultiWidgetBuilder {
 public:
  ColumnBuilder() : TovikMultiWidgetBuilder("BenchColumn") {}
  quillon::ViewRef build(const render::TovikParamsPtr&,
                         const std::vector<language::TovikElementPtr>& children) const override {
    return quillon::makeView<quillon::Column>(render::tovikBuildChildren(children));
  }
};

// A column of 10,000 elements of which one reads the variable `v`.
std::string document() {
  std::string text = "@v: 0\nBenchColumn\n";
  // These 9,998 boxes, the reading box and the column make up the 10,000 elements.
  for (int i = 0; i < 9998; ++i) text += "  BenchBox\n";
  text += "  BenchBox w: $v\n";
  return text;
}

// The order counts: the builders must be registered before the document that names them is built,
// and the first pump puts the initial build outside the timed loops. The variable pointer does not
// own its target, which belongs to the parameters of root.
struct Fixture {
  Fixture() {
    render::TovikRegister::defaultRegister().addAllBuilders(
        {std::make_shared<BoxBuilder>(), std::make_shared<ColumnBuilder>()});
    root = language::TovikElementParser::fromString(document());
    host.setRootView(quillon::makeView<render::TovikBuilder>(root));
    host.pump();
    render::mountTovikElement(*root);
    variable = root->params.find("v")->objectPtr<language::TovikSubscribeVariable>();
  }
  quillon::HeadlessHost host{{400, 300}};
  language::TovikRootElementPtr root;
  language::TovikSubscribeVariable* variable = nullptr;
};

// The change and the rebuild it causes (build phase only).
void BM_OneVariableChangeRebuild(benchmark::State& state) {
  Fixture fixture;
  std::int64_t value = 0;
  // The counter also holds the builds of the fixture's first frame and of earlier runs, so only
  // the difference from this value is reported.
  const std::int64_t before = BoxBuilder::builds;
  for (auto _ : state) {
    // The document starts v at 0 and the value is raised before it is set, so every iteration
    // brings a real change.
    fixture.variable->setValue(language::TovikValue(++value));
    fixture.host.binding().buildOwner().buildScope(nullptr);
  }
  // One builder call per change shows that only the reading wrapper rebuilt.
  state.counters["builds_per_change"] = double(BoxBuilder::builds - before) / double(state.iterations());
}
BENCHMARK(BM_OneVariableChangeRebuild)->Unit(benchmark::kMicrosecond);

// The change and a whole frame (build, layout and paint of the 10,000-element column).
void BM_OneVariableChangeFrame(benchmark::State& state) {
  Fixture fixture;
  std::int64_t value = 0;
  for (auto _ : state) {
    fixture.variable->setValue(language::TovikValue(++value));
    // The pump goes on from the build to layout and painting, unlike the bare buildScope call in
    // the benchmark above.
    fixture.host.pump();
  }
}
BENCHMARK(BM_OneVariableChangeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
