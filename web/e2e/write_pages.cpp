// Compiles page documents into whole HTML documents for the browser checks:
//   tovik_web_e2e_pages OUTPUT_DIR PAGE.tovik...
// Each page is written as OUTPUT_DIR/<name>.html; a page that warns fails the run, so a
// fixture cannot silently lose content.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/src/compile/web_compiler.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_DIR PAGE.tovik...\n";
    return 2;
  }
  namespace fs = std::filesystem;
  try {
    fs::path output(argv[1]);
    fs::create_directories(output);
    // A size class variable, so pages that read theme.sizeClass get their media bands.
    tovik::web::TovikWebAmbient ambient;
    ambient.sizeClass = std::make_shared<tovik::language::TovikSubscribeVariable>(
        tovik::language::TovikValue(tovik::web::TovikWebAmbient::widestSizeClass(ambient.breakpoints)));
    ambient.theme.asMap()->set("sizeClass", tovik::language::TovikValue(ambient.sizeClass));
    tovik::web::WebCompiler compiler{tovik::web::WebCompilerSettings{ambient}};
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
      fs::path source(argv[i]);
      auto root = tovik::language::TovikElementParser::fromString(readFile(source));
      auto plan = compiler.compileToPlan(*root);
      for (const auto& warning : plan.warnings) {
        std::cerr << source.filename().string() << ": " << warning.code << ": " << warning.message << "\n";
        ++failures;
      }
      std::string name = source.stem().string();
      std::ofstream out(output / (name + ".html"), std::ios::binary | std::ios::trunc);
      out << plan.toPage().toDocument("", tovik::web::ThemeSwitching::fixed, name);
      if (!out) throw std::runtime_error("cannot write " + (output / (name + ".html")).string());
      // The client script alone, for the syntax and globals check.
      if (!plan.script.empty()) {
        std::ofstream script(output / (name + ".client.js"), std::ios::binary | std::ios::trunc);
        script << plan.script;
      }
    }
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
