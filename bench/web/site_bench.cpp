/*
 * Times the loading of a project from disk and the rendering of one of its pages. Both operations
 * are asynchronous: loadSite and render start one, run the event loop until it is idle and only
 * then take the result. The cold benchmark loads a new site in each pass, while the cached one
 * keeps a single site and repeats the same request.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "web/site/project_site.h"

namespace {

// A two-locale project with light and dark themes, a font, an import and a page of some size.
void writeProject(const base::TempDir& dir) {
  // The folders come first, because the files below are written into them.
  base::makeDirectories(dir.file("tovik"));
  base::makeDirectories(dir.file("data/strings"));
  base::makeDirectories(dir.file("data/theme"));
  base::writeFileAtomically(dir.file("project.json"),
                            R"({"configurations": [{"name": "web", "target": "web", "kind": "website",
                                "pages": {"start": "main"}, "settings": {"origin": "https://example.org"}}]})");
  base::writeFileAtomically(dir.file("data/strings/app_en.arb"), R"({"title": "Hello", "@title": {}})");
  base::writeFileAtomically(dir.file("data/strings/app_ru.arb"), R"({"title": "Привет"})");
  base::writeFileAtomically(dir.file("data/theme/light.json"),
                            R"({"colors": {"primary": "#112233", "backgroundPage": "#ffffff"},
                                "typography": {"fontFamily": "Body"},
                                "textStyle": {"body": {"fontSize": 16}, "title": {"fontSize": 22}},
                                "spacing": {"md": {"compact": 8, "expanded": 16}}})");
  base::writeFileAtomically(dir.file("data/theme/dark.json"), R"({"colors": {"primary": "#eeeeee"}})");
  base::makeDirectories(dir.file("data/fonts"));
  base::writeFileAtomically(dir.file("data/fonts/fonts.json"), R"({"Body": "data/fonts/body.ttf"})");
  base::writeFileAtomically(dir.file("tovik/card.tovik"), "@Card $label\n  Text $label\n");
  std::string page = "import card\nColumn\n  Text $strings.title\n";
  // Each block adds a Padding, a Row and a Text, so the page holds 120 elements from this loop
  // besides the Column and its title.
  for (int i = 0; i < 40; ++i) {
    page += "  Padding\n    #padding all 12\n    Row\n      Text \"Item " + std::to_string(i) + "\"\n";
  }
  base::writeFileAtomically(dir.file("tovik/main.tovik"), page);
}

std::shared_ptr<tovik::web::ProjectSite> loadSite(base::EventLoop& loop, const std::string& root) {
  auto loading = tovik::web::ProjectSite::load(root);
  // The loop must run before get(), since the loading makes its progress on this thread's loop.
  loop.runUntilIdle();
  return loading.get();
}

tovik::web::SiteRenderResult render(base::EventLoop& loop, tovik::web::ProjectSite& site) {
  // Asks for the Russian locale, so the title comes from app_ru.arb.
  auto rendering = site.renderResult("", "ru");
  loop.runUntilIdle();
  return rendering.get();
}

// Goal: at most 150 ms.
void BM_SiteColdLoadAndFirstPage(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir dir("site-bench");
  // The project is written once, outside the timing; a pass covers only loading and the first
  // render.
  writeProject(dir);
  for (auto _ : state) {
    auto site = loadSite(loop, dir.path());
    benchmark::DoNotOptimize(render(loop, *site));
  }
}
BENCHMARK(BM_SiteColdLoadAndFirstPage)->Unit(benchmark::kMillisecond);

// Goal: at most 1 ms.
void BM_SiteCachedPage(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir dir("site-bench");
  writeProject(dir);
  auto site = loadSite(loop, dir.path());
  // This untimed render compiles the page, so that the loop meets it already cached.
  render(loop, *site);
  for (auto _ : state) benchmark::DoNotOptimize(render(loop, *site));
  // The one expected compile is that of the render before the loop. A count of 2 would mean that a
  // timed pass compiled too, and the run is then marked as an error. The site is new in each call
  // of this function, so the count starts afresh.
  if (site->pageCompiles() != 1) state.SkipWithError("the cached page was compiled again");
}
BENCHMARK(BM_SiteCachedPage)->Unit(benchmark::kMicrosecond);

}  // namespace
