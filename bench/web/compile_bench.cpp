#include <benchmark/benchmark.h>

#include <string>

#include "language/elements/tovik_object_element.h"
#include "language/parser/tovik_element_parser.h"
#include "web/src/compile/web_compiler.h"
#include "web/src/css_value_parser.h"
#include "web/src/element_read.h"

namespace {

using namespace tovik;
using web::WebNodePtr;

// Stand-ins for the layout and text families, which the pipeline measured here does not include.
class BenchColumn : public web::WebMultiBuilder {
 public:
  using WebMultiBuilder::WebMultiBuilder;
  WebNodePtr build(const language::TovikElement&, std::vector<WebNodePtr> children) const override {
    web::StyleMap styles;
    styles.set("display", "flex");
    styles.set("flex-direction", "column");
    auto node = web::makeNode("div", std::move(styles));
    node->children = std::move(children);
    return node;
  }
};

class BenchText : public web::WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr) const override {
    auto node = web::makeNode("span");
    node->text = web::ElementRead::strAt(element, std::int64_t{0}).value_or("");
    return node;
  }
};

class BenchPadding : public web::WebWidgetBuilder {
 public:
  using WebWidgetBuilder::WebWidgetBuilder;
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override {
    web::StyleMap styles;
    if (auto insets = web::CssValueParser::edgeInsets(web::ElementRead::objAt(element, "padding").get())) {
      styles.set("padding", *insets);
    }
    return web::fillWrapper(std::move(styles), std::move(child));
  }
};

// 150 elements: a column of 49 padded texts, each padding with its insets object.
std::string staticPage() {
  std::string text = "Column\n";
  for (int i = 0; i < 49; ++i) {
    text += "  Padding\n    #padding all " + std::to_string(4 + i % 3 * 4) + "\n    Text \"Item " +
            std::to_string(i) + "\"\n";
  }
  return text;
}

void BM_CompileStaticPage(benchmark::State& state) {
  web::WebCompiler compiler(web::WebCompilerSettings{});
  compiler.webRegister().add(std::make_shared<BenchColumn>("Column"));
  compiler.webRegister().add(std::make_shared<BenchText>("Text"));
  compiler.webRegister().add(std::make_shared<BenchPadding>("Padding"));
  const std::string text = staticPage();
  std::size_t bytes = 0;
  std::size_t script = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto root = language::TovikElementParser::fromString(text);
    state.ResumeTiming();
    auto plan = compiler.compileToPlan(*root);
    bytes = plan.html.size() + plan.css.size();
    script = plan.script.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["html_css_bytes"] = static_cast<double>(bytes);
  state.counters["script_bytes"] = static_cast<double>(script);
}
BENCHMARK(BM_CompileStaticPage)->Unit(benchmark::kMicrosecond);

}  // namespace
