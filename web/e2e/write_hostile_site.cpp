// Renders the hostile fixture project as the preview server would serve it, for the browser and
// markup checks:
//   tovik_web_e2e_hostile_site PROJECT_DIR OUTPUT_DIR
// The project is copied to OUTPUT_DIR/project and given what a repository should not carry:
// favicon and strings files whose names are markup, and links to files outside the project
// (OUTPUT_DIR/outside). The pages go to OUTPUT_DIR/www as the site's addresses lay them out;
// OUTPUT_DIR/www/svg/index.html carries every SVG of the project's parts/ folder as the
// compiler would inline it. OUTPUT_DIR/warnings.json lists what the renders reported.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "web/compile/render_plan.h"
#include "web/site/project_site.h"
#include "web/site/svg_sanitizer.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class T>
T await(base::EventLoop& loop, base::Future<T> future) {
  loop.runUntilIdle();
  return future.get();
}

void addHostileFiles(const fs::path& project, const fs::path& outside) {
  fs::copy_file(project / "data/images/favicon/icon-64.png",
                project / "data/images/favicon/x\"><img src=x onerror=window.__tovikInjected=3>.png");
  write(project / "data/strings/app_q\"><img src=x onerror=window.__tovikInjected=4>.arb",
        "{\"title\": \"q\"}");
  write(outside / "secret.tovik", "Text \"outside secret\"\n");
  write(outside / "leak.tovik", "@Leak\n  Text \"outside secret\"\n");
  fs::create_symlink(outside / "secret.tovik", project / "tovik/link.tovik");
  fs::create_symlink(outside / "leak.tovik", project / "tovik/leak.tovik");
}

// Every picture of parts/, cleaned, on one page.
void writeSvgPage(const fs::path& project, const fs::path& file) {
  tovik::web::CompiledPage page;
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(project / "parts")) {
    if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
  }
  std::sort(pictures.begin(), pictures.end());
  for (const auto& picture : pictures) {
    auto clean = tovik::web::sanitizeSvg(read(picture));
    if (!clean) throw std::runtime_error("the sanitiser refused " + picture.string());
    page.html += "<div id=\"" + picture.stem().string() + "\">" + *clean + "</div>\n";
  }
  page.lang = "en";
  write(file, page.toDocument("", tovik::web::ThemeSwitching::fixed, "Pictures"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " PROJECT_DIR OUTPUT_DIR\n";
    return 2;
  }
  try {
    const fs::path output(argv[2]);
    const fs::path www = output / "www";
    const fs::path project = output / "project";
    fs::remove_all(output);
    fs::create_directories(output / "outside");
    fs::copy(argv[1], project, fs::copy_options::recursive);
    addHostileFiles(project, output / "outside");

    base::EventLoop loop;
    auto site = await(loop, tovik::web::ProjectSite::load(project.string()));
    base::Json warnings = base::Json::object();
    const std::pair<std::string, std::string> pages[] = {{"", "index.html"},
                                                         {"ru/", "ru/index.html"},
                                                         {"link", "link/index.html"},
                                                         {"imports_link", "imports_link/index.html"}};
    for (const auto& [address, file] : pages) {
      const auto request = site->resolveRequest(address, std::nullopt);
      auto result = await(loop, site->renderResult(request.page, request.locale));
      base::Json reported = base::Json::array();
      for (const auto& warning : result.warnings) {
        reported.push_back({{"code", warning.code}, {"message", warning.message}});
        std::cerr << "/" << address << ": " << warning.code << ": " << warning.message << "\n";
      }
      warnings["/" + address] = reported;
      if (!result.html) throw std::runtime_error("no page for /" + address);
      write(www / file, *result.html);
    }
    for (const auto& [hash, css] : site->styleStore()) write(www / "_css" / (hash + ".css"), css);
    writeSvgPage(project, www / "svg/index.html");
    write(output / "warnings.json", warnings.dump(2));
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
