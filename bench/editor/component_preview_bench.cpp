// An agent's component preview as the studio answers it: the tool service registers the component
// as a page of the running website preview, the component browser (headless Chromium) opens it,
// takes its picture and closes, and the page is removed again. Goal: a round trip of at most
// 1.5 s median; the peer in the same run is a whole-page picture of the same site through the
// same browser.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/preview/web/component_browser_captures.h"
#include "editor/preview/web/web_preview_server.h"
#include "editor/services/browser/browser_control.h"
#include "editor/tests/fake_preview_session.h"

namespace tovik::editor {
namespace component_preview_bench {

using Clock = std::chrono::steady_clock;

// The fixture website served as the web preview serves it, and the tool service asking the
// preview for its address and for virtual pages as the preview panel answers.
struct ServedSite {
  ServedSite() {
    if (!std::getenv("CHROME_EXECUTABLE"))
      ::setenv("CHROME_EXECUTABLE", (std::string(TOVIK_SOURCE_DIR) + "/tools/chromium_for_tests").c_str(), 1);
    std::filesystem::copy(std::filesystem::path(TOVIK_SOURCE_DIR) / "web/tests/data/site", folder.path(),
                          std::filesystem::copy_options::recursive);
    base = base::waitFor(server->start(folder.path(), std::string("web")));
    preview.onSiteUrl = [this] { return std::optional<std::string>(base); };
    preview.onVirtualPage = [this](const std::string& name, const std::optional<std::string>& source) {
      server->setVirtualPage(name, source);
      return std::optional<std::string>();
    };
    preview.onState = [] {
      agent_tools::PreviewStateReport state;
      state.width = 1280;
      state.height = 800;
      return state;
    };
    preview.onSiteCookie = [this] {
      return std::optional<base::Json>(
          base::Json{{"name", server->cookieName()}, {"value", server->token()}, {"url", base}});
    };
    browser.setPreviewCookie([this] { return service.previewSiteCookie(); });
  }
  ~ServedSite() { base::waitFor(server->dispose()); }

  agent_tools::BrowserSessionControl* operation() { return &browser; }

  base::TempDir folder{"tovik-component-preview-bench"};
  std::shared_ptr<WebPreviewServer> server = std::make_shared<WebPreviewServer>();
  std::string base;
  StudioParts parts;
  EmbeddedMcpService service{parts};
  testing::FakePreviewSession preview;
  agent_tools::PreviewSessionRegistration registration = parts.previews().enroll(preview);
  BrowserControl browser{[this] { return std::optional<std::string>(folder.path()); },
                         [this] { return service.previewSiteUrl(); }};
};

void reportMedian(benchmark::State& state, std::vector<double> millis) {
  if (millis.empty()) return;
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
}

template <class Capture>
void timeCaptures(benchmark::State& state, Capture capture) {
  std::vector<double> millis;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const auto answer = base::waitFor(capture());
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // A browser that cannot start answers an error: this benchmark fails, not the program.
    if (!answer || std::holds_alternative<agent_tools::StudioError>(*answer)) {
      const std::string why = answer ? std::get<agent_tools::StudioError>(*answer).message : "no answer";
      state.SkipWithError(("no picture: " + why).c_str());
      break;
    }
    millis.push_back(took);
    state.SetIterationTime(took / 1000);
  }
  reportMedian(state, millis);
}

void BM_ComponentPreviewRoundTrip(benchmark::State& state) {
  base::EventLoop loop;
  ServedSite site;
  const agent_tools::ComponentCaptureRequest request{
      "card_preview", "Column padding: 16\n  Text \"A card\" size: 20\n  Button \"Open\"\n", 390, 300};
  ComponentBrowserCaptures captures(site.parts.previews(), site.operation());
  timeCaptures(state, [&] { return captures.captureComponent(request); });
}
BENCHMARK(BM_ComponentPreviewRoundTrip)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_WholeSitePictureRoundTrip(benchmark::State& state) {
  base::EventLoop loop;
  ServedSite site;
  ComponentBrowserCaptures captures(site.parts.previews(), site.operation());
  timeCaptures(state, [&] { return captures.captureFullPage(390); });
}
BENCHMARK(BM_WholeSitePictureRoundTrip)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace component_preview_bench
}  // namespace tovik::editor
