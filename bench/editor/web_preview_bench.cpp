// The website preview through the studio's own classes: its server on a copy of the fixture site,
// the bridge to a page in headless Chromium, the agents' browser and the panel's web view.
// Goals (medians): an unchanged asset revalidated (304) at most 1 ms, beside the full answer
// (200) of the same asset; a page compiled from an unsaved buffer at most 50 ms; the screen facts
// of an open page at most 100 ms; a browser launched to its DevTools connection at most 2 s; a
// full-page picture of 1280×5000 at most 500 ms; a screencast frame from the DevTools socket to
// the panel's texture at most 30 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "bench/editor/bench_browser_waits.h"
#include "editor/preview/web/web_preview_page.h"
#include "editor/preview/web/web_preview_server.h"
#include "editor/preview/web/web_preview_surface.h"
#include "editor/services/browser/browser_control.h"
#include "editor/services/browser/browser_session.h"
#include "editor/services/browser/headless_chrome.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace web_preview_bench {

using Clock = std::chrono::steady_clock;
using bench_browser_waits::doneOrFail;
using bench_browser_waits::pumpUntilOrFail;
using bench_browser_waits::valueOrFail;

// Read on the steady clock, so a change of the wall clock during a run cannot bend a figure. The
// result keeps its fraction of a millisecond, which matters where the goal is 1 ms.
double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The test wrapper of the Debian Chromium, unless the caller chose a browser.
void chooseBrowser() {
  // A variable that is set but empty still counts as the caller's choice, since only a null
  // pointer means unset. Benchmarks that start a browser call this first, before anything is
  // launched.
  if (!std::getenv("CHROME_EXECUTABLE"))
    ::setenv("CHROME_EXECUTABLE", (std::string(TOVIK_SOURCE_DIR) + "/tools/chromium_for_tests").c_str(), 1);
}

// Takes the samples by value, so sorting leaves the caller's vector in its order. With an even
// count the median is the upper of the two middle samples: for 200 samples it is index 100, the
// 101st smallest, not a mean. With no samples, as when a run breaks off in its first iteration, no
// counter is written.
void report(benchmark::State& state, std::vector<double> millis, const char* name = "median_ms") {
  if (millis.empty()) return;
  std::sort(millis.begin(), millis.end());
  state.counters[name] = millis[millis.size() / 2];
}

// A copy of the fixture site on a running preview server.
struct Site {
  // The copy must be complete before the server starts on the folder, and the cookie is put
  // together only after the start has been waited for. Paths such as "home" are appended to base
  // with nothing between, so base has to end in a slash.
  Site() {
    std::filesystem::copy(std::filesystem::path(TOVIK_SOURCE_DIR) / "web/tests/data/site", folder.path(),
                          std::filesystem::copy_options::recursive);
    base = base::waitFor(server->start(folder.path(), std::string("web")));
    cookie = server->cookieName() + "=" + server->token();
  }
  // The body runs before the members are destroyed, so the folder still exists while the server
  // shuts down. The benchmarks declare their event loop before the site, which keeps the loop
  // alive through this wait.
  ~Site() { base::waitFor(server->dispose()); }

  // Each request carries the server's cookie, as a browser's would after openPage has set it
  // there.
  base::HttpRequest get(const std::string& path) const {
    base::HttpRequest request;
    request.url = base + path;
    request.headers = {{"Cookie", cookie}};
    return request;
  }

  // Declared first and so destroyed last, after the server that reads from it.
  base::TempDir folder{"tovik-web-preview-bench"};
  std::shared_ptr<WebPreviewServer> server = std::make_shared<WebPreviewServer>();
  std::string base;
  std::string cookie;
};

// HTTP header names ignore case, so "etag" matches "ETag". The first match wins, and a missing
// header gives an empty string. The casts are needed because tolower is undefined for negative
// char values.
std::string headerOf(const base::HttpResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers)
    if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return value;
  return {};
}

void BM_UnchangedAssetRevalidated(benchmark::State& state) {
  base::EventLoop loop;
  Site site;
  base::CurlHttpClient client;
  const base::HttpRequest full = site.get("data/strings/app_en.arb");
  base::HttpRequest revalidate = full;
  // One untimed full request supplies the tag that every timed request then sends back.
  revalidate.headers.emplace_back("If-None-Match", headerOf(base::waitFor(client.send(full)), "ETag"));
  std::vector<double> notModified;
  std::vector<double> whole;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    const int status = base::waitFor(client.send(revalidate)).statusCode;
    const double took = millisecondsSince(start);
    if (status != 304) state.SkipWithError("the asset was not answered 304");
    notModified.push_back(took);
    // Google Benchmark takes the manual time in seconds, so 0.8 ms is handed over as 0.0008. It is
    // set from the 304 alone; the full answer below is measured separately and appears only as its
    // own counter.
    state.SetIterationTime(took / 1000);
    start = Clock::now();
    if (base::waitFor(client.send(full)).statusCode != 200) state.SkipWithError("the asset was not served");
    whole.push_back(millisecondsSince(start));
  }
  report(state, notModified);
  report(state, whole, "full_200_median_ms");
}
BENCHMARK(BM_UnchangedAssetRevalidated)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_PageFromAnUnsavedBuffer(benchmark::State& state) {
  base::EventLoop loop;
  Site site;
  base::CurlHttpClient client;
  const std::string home = site.folder.file("tovik/home.tovik");
  // Read once: each edit is appended to this original text and not to the previous edit, so the
  // page stays about the same size from the first iteration to the last.
  const std::string text = base::readFile(home);
  std::vector<double> millis;
  int edit = 0;
  for (auto _ : state) {
    // Each keystroke is a new unsaved text, so the page is compiled afresh.
    site.server->setOverrides({{home, text + "\n// edit " + std::to_string(++edit) + "\n"}});
    // Started after the override is handed over, so the figure covers the request and its answer
    // but not the setOverrides call.
    const Clock::time_point start = Clock::now();
    if (base::waitFor(client.send(site.get("home"))).statusCode != 200)
      state.SkipWithError("the page was not served");
    const double took = millisecondsSince(start);
    millis.push_back(took);
    state.SetIterationTime(took / 1000);
  }
  report(state, millis);
}
BENCHMARK(BM_PageFromAnUnsavedBuffer)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// A page of the site open in headless Chromium on the bridge.
struct OpenPage {
  // The session talks over the browser's transport, so it is closed before the browser is stopped.
  // Either may be missing when openPage failed part way, hence the checks.
  ~OpenPage() {
    if (session) session->close();
    if (browser) base::waitFor(browser->stop());
  }
  std::optional<LaunchedBrowser> browser;
  std::shared_ptr<BrowserSession> session;
};

// False, with the benchmark failed, when the browser does not start or the page does not open.
bool openPage(benchmark::State& state, Site& site, OpenPage& page) {
  // The browser is stored in page at once, so that a later step's failure still leaves it to
  // OpenPage's destructor to stop.
  page.browser = valueOrFail(state, launchHeadlessChrome(), "the browser did not start");
  if (!page.browser) return false;
  page.session = std::make_shared<BrowserSession>(page.browser->transport);
  // The steps depend on their order, and && stops at the first that fails. The cookie is set
  // before navigating, so that the first request for the page already carries it.
  return doneOrFail(state, page.session->open(1280, 900), "the page did not open") &&
         doneOrFail(state,
                    page.session->setCookie({{"name", site.server->cookieName()},
                                             {"value", site.server->token()},
                                             {"url", site.base},
                                             {"httpOnly", true},
                                             {"sameSite", "Strict"},
                                             {"path", "/"}}),
                    "the site's cookie was not set") &&
         valueOrFail(state, page.session->navigate(site.base + "home"), "the site's page did not open");
}

void BM_ScreenFactsOfAnOpenPage(benchmark::State& state) {
  chooseBrowser();
  base::EventLoop loop;
  Site site;
  // Declared after the site, so the browser is stopped before the server it is connected to is
  // disposed.
  OpenPage page;
  if (!openPage(state, site, page)) return;
  // The pause of 1 ms keeps the wait from spinning on an idle loop.
  const auto step = [&] {
    loop.runUntilIdle();
    ::usleep(1000);
  };
  // The facts are asked for through the server, so a page has to be connected before the first
  // timed request.
  if (!pumpUntilOrFail(state, step, [&] { return site.server->clientCount() > 0; }, "the page did not connect"))
    return;
  std::vector<double> millis;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const std::optional<base::Json> facts = base::waitFor(site.server->requestScreenFacts());
    const double took = millisecondsSince(start);
    // A missing answer and one without this key both end the run; the samples taken before it are
    // still reported.
    if (!facts || !facts->contains("n")) {
      state.SkipWithError("the page gave no facts");
      break;
    }
    millis.push_back(took);
    state.SetIterationTime(took / 1000);
  }
  report(state, millis);
}
BENCHMARK(BM_ScreenFactsOfAnOpenPage)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_BrowserLaunchedToDevTools(benchmark::State& state) {
  chooseBrowser();
  base::EventLoop loop;
  std::vector<double> millis;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::optional<LaunchedBrowser> browser = valueOrFail(state, launchHeadlessChrome(), "the browser did not start");
    if (!browser) break;
    const double took = millisecondsSince(start);
    millis.push_back(took);
    state.SetIterationTime(took / 1000);
    // Stopped after the time is recorded, so shutdown is not in the figure and browsers do not
    // pile up over the iterations.
    base::waitFor(browser->stop());
  }
  report(state, millis);
}
BENCHMARK(BM_BrowserLaunchedToDevTools)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FullPagePicture1280x5000(benchmark::State& state) {
  chooseBrowser();
  base::EventLoop loop;
  base::TempDir project("tovik-full-page-bench");
  // With the body's margin at zero, the document is exactly as tall as its one div, which the
  // check for 5000 below relies on.
  base::writeFileAtomically(
      project.file("tall.html"),
      "<!doctype html><title>Tall</title><body style=\"margin:0\"><div style=\"height:5000px;"
      "background:linear-gradient(#ff0000,#0000ff)\"></div></body>");
  BrowserControl control([&] { return std::optional<std::string>(project.path()); },
                         [] { return base::makeReadyFuture(std::optional<std::string>()); });
  agent_tools::BrowserOpenRequest open;
  open.url = "file://" + project.file("tall.html");
  const auto opened = base::waitFor(control.open(open));
  const auto* page = opened ? std::get_if<agent_tools::BrowserPage>(&*opened) : nullptr;
  if (!page || page->documentHeight != 5000) {
    // The message reads "none" both when nothing came back and when a page opened at another
    // height.
    const auto* error = opened ? std::get_if<agent_tools::StudioError>(&*opened) : nullptr;
    state.SkipWithError(("the tall page did not open: " + (error ? error->message : std::string("none"))).c_str());
    base::waitFor(control.end());
    return;
  }
  std::vector<double> millis;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const auto shot = base::waitFor(control.screenshot(true));
    const double took = millisecondsSince(start);
    // The answer may be empty or hold something other than picture bytes; either ends the loop,
    // and control.end() below still runs.
    if (!shot || !std::holds_alternative<std::vector<std::uint8_t>>(*shot)) {
      state.SkipWithError("no picture");
      break;
    }
    millis.push_back(took);
    state.SetIterationTime(took / 1000);
  }
  report(state, millis);
  base::waitFor(control.end());
}
BENCHMARK(BM_FullPagePicture1280x5000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A page that changes colour at each press: red, then blue, then red again. It turns red only once
// loaded, so a press made on red reaches the document that toggles, not the one it replaces.
const char* kTogglingPage =
    "<!doctype html><title>T</title><body style=\"margin:0;height:100vh;background:#00ff00\" "
    "onload=\"document.body.style.background='#ff0000'\" "
    "onmousedown=\"this.style.background=this.style.background==='rgb(0, 0, "
    "255)'?'#ff0000':'#0000ff'\"></body>";

// Red, not the white of the blank page shown before it.
bool redAt(quillon::HeadlessHost& host) {
  // The bounds leave room for colours that are slightly off: 0xfe0000 gives 254, 0, 0 and passes.
  // The page's green before loading and its blue both fail on the red channel. The point is the
  // middle of the 300×200 host, where the presses also land.
  const std::uint32_t pixel = host.frame().pixelAt(150, 100).value;
  return ((pixel >> 16) & 0xff) > 200 && ((pixel >> 8) & 0xff) < 50 && (pixel & 0xff) < 50;
}

void BM_ScreencastFrameToTexture(benchmark::State& state) {
  chooseBrowser();
  base::EventLoop loop;
  base::TempDir project("tovik-screencast-bench");
  base::writeFileAtomically(project.file("page.html"), kTogglingPage);
  // The surface keeps a pointer to this, so it is declared earlier and outlives it.
  quillon::TextureRegistrar textures;
  quillon::HeadlessHost host(quillon::Size{300, 200});
  auto surface = std::make_shared<WebPreviewSurface>("file://" + project.file("page.html"), &textures);
  host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), surface));
  // The loop runs first, so that a frame which has just arrived is drawn by the pump in the same
  // step.
  const auto step = [&] {
    loop.runUntilIdle();
    host.pump();
  };
  // Replaces the surface with an empty view and pumps once, so it leaves the tree while the host,
  // the textures and the loop still exist. Both ways out of the benchmark go through it.
  const auto teardown = [&] {
    host.setRootView(
        quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), quillon::SizedBox::shrink()));
    host.pump();
  };
  const bool shown = pumpUntilOrFail(
      state, step,
      [&] {
        std::shared_ptr<WebPreviewPage> page = WebPreviewPage::current();
        return page && page->latestFrame() && redAt(host);
      },
      "the page's first frame");
  if (!shown) return teardown();
  std::vector<double> millis;
  // The colour expected next. The wait above ended on red, so the first press waits for redAt to
  // turn false, the second for true, and so on.
  bool red = true;
  for (auto _ : state) {
    host.tap({150, 100});
    red = !red;
    if (!pumpUntilOrFail(state, step, [&] { return redAt(host) == red; }, "the pressed page's frame")) break;
    // Counted from the moment the frame was received, not from the press, so the page's own
    // handling and the browser's capture are left out. It ends once the pumped host shows the new
    // colour.
    const auto took = std::chrono::duration<double, std::milli>(
        Clock::now() - WebPreviewPage::current()->latestFrame()->received);
    millis.push_back(took.count());
    state.SetIterationTime(took.count() / 1000);
  }
  report(state, millis);
  teardown();
}
BENCHMARK(BM_ScreencastFrameToTexture)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace web_preview_bench
}  // namespace tovik::editor
