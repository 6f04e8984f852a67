// Shows page documents in the studio's own renderer and writes, for the browser's box check, what
// each element's box is there:
//   tovik_web_e2e_native_boxes OUTPUT_DIR PAGE.tovik...
// For each page, OUTPUT_DIR/<name>.html is the page compiled with source stamps (`data-tovik-src`)
// and OUTPUT_DIR/<name>.native.json lists the element boxes of the same document shown headless at
// 400×800, keyed by the same "file:start:end" stamp. Both sides read one project theme, and
// the renderer shows the document on the theme's page sheet, where the page has its body.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_json.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_view.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/screen_facts/element_tag_registry.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "web/ambient/ambient_sources.h"
#include "web/compile/web_compiler.h"

namespace native_boxes {

namespace fs = std::filesystem;
using tovik::language::TovikElementParser;

constexpr quillon::Size kWindow{400, 800};

// The project's light theme. Its body line height is what the page's body and the renderer's body
// text both take; without it each side would fall back to a default of its own.
constexpr const char* kProjectTheme = R"({"textStyle": {"body": {"height": 1.5}}})";

// Tags every element without framing any: only their boxes are read.
class UnframedRegistry : public tovik::render::InspectorRegistry {
 public:
  void registerTag(tovik::render::RenderInspectorTag&) override {}
  void unregisterTag(tovik::render::RenderInspectorTag&) override {}
  bool shouldHighlight(const tovik::language::TovikElement&) override { return false; }
  std::uint32_t highlightColorFor(const tovik::language::TovikElement&) override { return 0; }
};

std::string readSource(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string stampOf(const tovik::language::TovikElement& element) {
  return *element.file() + ":" + std::to_string(*element.start) + ":" +
         std::to_string(element.end.value_or(*element.start));
}

// Shown as an application shows a screen: in the project theme, on the theme's page sheet (whose
// body text style the page's body has too), filling the window.
base::Json nativeBoxes(const std::string& text, const std::string& file) {
  auto root = TovikElementParser::fromString(text, nullptr, nullptr, file);
  auto ambient = std::make_shared<tovik::render::TovikAmbientScope>();
  const tovik::language::TovikJsonResult theme = tovik::language::tovikJsonDecode(kProjectTheme);
  if (!theme.ok) throw std::runtime_error("the project theme does not parse: " + theme.error);
  ambient->registerApi("theme", theme.value);
  tovik::render::bindTovikRootToScope(*root, ambient);
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host(kWindow);
  quillon::ViewList layers;
  layers.push_back(quillon::makeView<tovik::render::TovikBuilder>(root, nullptr, ambient));
  host.render(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::light(),
      quillon::makeView<tovik::render::TovikAmbientTheme>(
          quillon::makeView<quillon::Material>(quillon::makeView<quillon::Stack>(
              std::move(layers), quillon::AlignmentDirectional::topStart(), quillon::StackFit::expand)),
          ambient)));
  base::Json boxes = base::Json::array();
  for (const tovik::render::ScreenNode& node : tovik::render::collectScreenFacts(*host.binding().renderView(host.viewId()))) {
    std::shared_ptr<tovik::language::TovikElement> element = node.tag ? node.tag->element() : nullptr;
    if (!element || !element->file() || !element->start) continue;
    base::Json box = base::Json::object();
    box["src"] = stampOf(*element);
    box["element"] = element->name.value_or("");
    box["visible"] = node.bounds.has_value() && !node.offstage && node.opacity > 0;
    if (node.bounds) {
      box["left"] = node.bounds->left;
      box["top"] = node.bounds->top;
      box["right"] = node.bounds->right;
      box["bottom"] = node.bounds->bottom;
    }
    if (node.clip) {
      box["clip"] = base::Json::array({node.clip->left, node.clip->top, node.clip->right, node.clip->bottom});
    }
    boxes.push_back(std::move(box));
  }
  host.setRootView(nullptr);
  return boxes;
}

// Compiled in the project theme, as the page writer compiles the other browser fixtures but with
// source stamps on.
std::string stampedPage(const std::string& text, const std::string& file, const std::string& title) {
  tovik::web::AmbientSources sources;
  sources.lightTheme = base::parseJson(kProjectTheme);
  tovik::web::TovikWebAmbient ambient = tovik::web::TovikWebAmbient::build(sources);
  tovik::web::WebCompilerSettings settings{ambient};
  settings.stampSources = tovik::web::SourceStamps::on;
  tovik::web::WebCompiler compiler{settings};
  auto root = TovikElementParser::fromString(text, nullptr, nullptr, file);
  auto plan = compiler.compileToPlan(*root);
  for (const auto& warning : plan.warnings) {
    throw std::runtime_error(file + ": " + warning.code + ": " + warning.message);
  }
  return plan.toPage().toDocument("", tovik::web::ThemeSwitching::fixed, title);
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace native_boxes

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_DIR PAGE.tovik...\n";
    return 2;
  }
  namespace fs = std::filesystem;
  try {
    fs::path output(argv[1]);
    fs::create_directories(output);
    tovik::render::tovikRenderHost().build.inspectorRegistry =
        std::make_shared<native_boxes::UnframedRegistry>();
    for (int i = 2; i < argc; ++i) {
      fs::path source(argv[i]);
      const std::string text = native_boxes::readSource(source);
      const std::string file = source.filename().string();
      const std::string name = source.stem().string();
      native_boxes::writeText(output / (name + ".html"), native_boxes::stampedPage(text, file, name));
      native_boxes::writeText(output / (name + ".native.json"),
                              base::writePrettyJson(native_boxes::nativeBoxes(text, file)));
    }
    tovik::render::tovikRenderHost().build.inspectorRegistry = nullptr;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
