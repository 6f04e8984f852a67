// Renders the fixture site's pages as the preview server would serve them, into a folder laid
// out like the site's addresses, for the browser checks:
//   tovik_web_e2e_site PROJECT_DIR FONT_FILE OUTPUT_DIR
// The project is copied first; the copy gets FONT_FILE as its text font and that font as the
// body font of its light theme, so the browser has a real font to load.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "web/site/project_site.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

template <class T>
T await(base::EventLoop& loop, base::Future<T> future) {
  loop.runUntilIdle();
  return future.get();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " PROJECT_DIR FONT_FILE OUTPUT_DIR\n";
    return 2;
  }
  try {
    const fs::path output(argv[3]);
    const fs::path www = output / "www";
    const fs::path project = output / "project";
    fs::remove_all(output);
    fs::create_directories(output);
    fs::copy(argv[1], project, fs::copy_options::recursive);

    const auto fonts = base::parseJson(base::readTextFile((project / "data/fonts/fonts.json").string()));
    const std::string fontPath = fonts.at("Inter").get<std::string>();
    fs::create_directories((project / fontPath).parent_path());
    fs::copy_file(argv[2], project / fontPath, fs::copy_options::overwrite_existing);
    fs::create_directories((www / fontPath).parent_path());
    fs::copy_file(argv[2], www / fontPath, fs::copy_options::overwrite_existing);
    const std::string lightPath = (project / "data/theme/light.json").string();
    auto light = base::parseJson(base::readTextFile(lightPath));
    light["typography"] = {{"fontFamily", "Inter"}};
    base::writeFileAtomically(lightPath, base::writeCompactJson(light));

    base::EventLoop loop;
    auto site = await(loop, tovik::web::ProjectSite::load(project.string()));
    // A page of icons, unsaved, in a project that ships no icon font of its own.
    site->setOverrides(
        {{(project / "tovik/icons.tovik").string(),
          "Row\n  Icon \"home\" size: 64 key: \"#home\"\n  Icon \"search\" size: 64 key: \"#search\"\n"}});
    int failures = 0;
    // Request path → file under the site folder.
    const std::pair<std::string, std::string> pages[] = {
        {"", "index.html"}, {"ru/about", "ru/about/index.html"}, {"icons", "icons/index.html"}};
    for (const auto& [address, file] : pages) {
      const auto request = site->resolveRequest(address, std::nullopt);
      auto result = await(loop, site->renderResult(request.page, request.locale));
      for (const auto& warning : result.warnings) {
        std::cerr << "/" << address << ": " << warning.code << ": " << warning.message << "\n";
        ++failures;
      }
      if (!result.html) throw std::runtime_error("no page for /" + address);
      write(www / file, *result.html);
    }
    for (const auto& [hash, css] : site->styleStore()) write(www / "_css" / (hash + ".css"), css);
    // The site's own answer for the icon font address, as the preview server serves it.
    if (fs::exists(project / "data/icons/MaterialIcons.otf"))
      throw std::runtime_error("the fixture ships an icon font");
    auto iconFont = await(loop, site->readAsset(std::string("data/icons/MaterialIcons.otf")));
    if (!iconFont) throw std::runtime_error("the site serves no icon font");
    write(www / "data/icons/MaterialIcons.otf", *iconFont);
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
