// Compiles page documents into whole HTML documents for the browser checks:
//   tovik_web_e2e_pages OUTPUT_DIR PAGE.tovik...
// Each page is written as OUTPUT_DIR/<name>.html; a page that warns fails the run, so a
// fixture cannot silently lose content. OUTPUT_DIR/members/ gets one page per member of the
// browser runtime, written by the same page writer, so every piece is checked as a page
// carries it.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/client/embedded_scripts.h"
#include "web/client/runtime_table.h"
#include "web/client/script_local_names.h"
#include "web/client/script_squeezer.h"
#include "web/client/session_runtime.h"
#include "web/compile/web_compiler.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void writePage(const std::filesystem::path& file, const tovik::web::CompiledPage& page,
               const std::string& title) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << page.toDocument("", tovik::web::ThemeSwitching::fixed, title);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The fixed pieces each in a function of its own, with the effect table they register into;
// the runtime table one member at a time.
void writeRuntimeMembers(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const char* name : {"color", "file", "form", "frame", "nav", "op", "state", "storage", "store",
                           "theme", "ticker", "url_guard"}) {
    const std::string_view piece = tovik::web::embeddedScript(name);
    if (piece.empty()) throw std::runtime_error(std::string("no runtime piece ") + name);
    tovik::web::CompiledPage page;
    page.script = "(function () {\nconst _eff = {};\n" + std::string(piece) + "\n})();";
    writePage(folder / (std::string("piece_") + name + ".html"), page, name);
  }
  // The session runtime as pages ship it, for each mix of transports, with every verb and the route.
  for (const auto& [suffix, bearer, cookie] :
       {std::tuple{"bearer", true, false}, std::tuple{"cookie", false, true},
        std::tuple{"mixed", true, true}}) {
    tovik::web::SessionRuntimeUse use{
        bearer, cookie, true, {"signIn", "signOut", "accept", "call", "refresh"}};
    const std::string shipped = tovik::web::shortenLocalNames(
        tovik::web::squeezeScript(tovik::web::sessionRuntime(tovik::web::embeddedScript("session"), use)));
    tovik::web::CompiledPage page;
    page.script = "(function () {\nconst _eff = {};\n" + shipped + "\n})();";
    writePage(folder / (std::string("piece_session_") + suffix + ".html"), page, suffix);
  }
  for (const std::string& name : tovik::web::runtimeMemberNames()) {
    tovik::web::CompiledPage page;
    page.script = "(function () {\n" + tovik::web::kRuntimeDataHeader() + "\n" +
                  tovik::web::runtimeTable({name}) + "\n})();";
    writePage(folder / ("member_" + name + ".html"), page, name);
  }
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
      writePage(output / (name + ".html"), plan.toPage(), name);
    }
    writeRuntimeMembers(output / "members");
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
