#include "editor/preview/web/component_browser_captures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/tests/fake_preview_session.h"

namespace tovik::editor {
namespace component_browser_captures_test {

// A preview that serves `site` (none: no website) and reports `width`, and a browser that answers
// from a script and notes every operation.
struct ScriptedCapture {
  base::EventLoop loop;
  StudioParts parts;
  EmbeddedMcpService service{parts};
  testing::FakePreviewSession session;
  PreviewSessionRegistration registration = parts.previews().enroll(session);
  std::vector<std::pair<std::string, base::Json>> preview;
  std::vector<std::pair<std::string, base::Json>> browser;
  std::function<std::optional<base::Json>(const std::string&)> browserAnswer = [](const std::string& op) {
    if (op == "screenshot")
      return std::optional<base::Json>(base::Json{{"png", base::Json::binary({137, 80})}});
    return std::optional<base::Json>(base::Json{{"ok", true}});
  };

  ScriptedCapture(std::optional<std::string> site, std::optional<double> width,
                  std::optional<std::string> pageRefusal = std::nullopt) {
    session.onSiteUrl = [this, site] {
      preview.emplace_back("web_url", base::Json::object());
      return site;
    };
    session.onState = [this, width] {
      preview.emplace_back("get", base::Json::object());
      PreviewStateReport state;
      state.width = width;
      state.height = width;
      return state;
    };
    session.onVirtualPage = [this, pageRefusal](const std::string& name, const std::optional<std::string>& source) {
      preview.emplace_back("virtual_page", base::Json{{"name", name}, {"source", source ? base::Json(*source) : base::Json()}});
      return pageRefusal;
    };
  }

  ComponentBrowserOperation operation() {
    return [this](const std::string& op, const base::Json& args) -> base::Future<std::optional<base::Json>> {
      browser.emplace_back(op, args);
      return base::makeReadyFuture(browserAnswer(op));
    };
  }

  std::vector<std::string> browserOps() const {
    std::vector<std::string> ops;
    for (const auto& [op, args] : browser) ops.push_back(op);
    return ops;
  }
};

TEST(ComponentBrowserCaptures, TheWholePageAtTheGivenThenThePreviewsThenTheDefaultWidth) {
  const struct {
    base::Json given;
    std::optional<double> previewWidth;
    base::Json opened;
    int reported;
  } cases[] = {
      {base::Json{{"width", 1024}}, 390,
       base::Json{{"url", "http://localhost:7/home"}, {"height", 900}, {"width", 1024}}, 1024},
      {base::Json{{"width", nullptr}}, 390.5,
       base::Json{{"url", "http://localhost:7/home"}, {"height", 900}, {"width", 390}}, 390},
      {base::Json::object(), std::nullopt, base::Json{{"url", "http://localhost:7/home"}, {"height", 900}}, 1280},
  };
  for (const auto& c : cases) {
    ScriptedCapture capture("http://localhost:7/home", c.previewWidth);
    const base::Json answer =
        base::waitFor(screenshotPreviewFullPage(capture.parts.previews(), capture.operation(), c.given));
    EXPECT_EQ(answer, (base::Json{{"png", base::Json::binary({137, 80})}, {"width", c.reported}}))
        << c.given.dump();
    ASSERT_EQ(capture.browserOps(), (std::vector<std::string>{"open", "screenshot", "close"}));
    EXPECT_EQ(capture.browser[0].second, c.opened);
    EXPECT_EQ(capture.browser[1].second, (base::Json{{"fullPage", true}}));
  }
}

TEST(ComponentBrowserCaptures, RefusalsAndFailuresCloseTheBrowser) {
  for (const std::optional<std::string>& site :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScriptedCapture capture(site, 390);
    EXPECT_EQ(
        base::waitFor(screenshotPreviewFullPage(capture.parts.previews(), capture.operation(), base::Json::object())),
        (base::Json{
            {"error",
             "No website is being served: open a `kind:website` configuration in the web preview first."}}));
    EXPECT_EQ(
        base::waitFor(
            previewComponentPage(capture.parts.previews(), capture.operation(), {{"name", "p"}, {"source", "Text"}})),
        (base::Json{
            {"error",
             "No site is being served: open a `kind:website` configuration in the web preview first."}}));
    EXPECT_TRUE(capture.browser.empty());
  }
  const struct {
    const char* failingOp;
    std::optional<base::Json> answer;
    const char* error;
    std::vector<std::string> ops;
  } cases[] = {
      {"open", std::nullopt, "the browser did not open", {"open", "close"}},
      {"open", base::Json{{"error", "CDP launch failed"}}, "CDP launch failed", {"open", "close"}},
      {"screenshot", std::nullopt, "no image", {"open", "screenshot", "close"}},
      {"screenshot",
       base::Json{{"error", "the browser did not answer in time"}},
       "the browser did not answer in time",
       {"open", "screenshot", "close"}},
  };
  for (const auto& c : cases) {
    ScriptedCapture capture("http://localhost:7/", std::nullopt);
    capture.browserAnswer = [&c](const std::string& op) {
      if (op == c.failingOp) return c.answer;
      return std::optional<base::Json>(base::Json{{"ok", true}});
    };
    EXPECT_EQ(
        base::waitFor(screenshotPreviewFullPage(capture.parts.previews(), capture.operation(), base::Json::object())),
        (base::Json{{"error", c.error}}));
    EXPECT_EQ(capture.browserOps(), c.ops) << c.error;
  }
}

TEST(ComponentBrowserCaptures, AComponentPageIsRegisteredCapturedAndAlwaysRemoved) {
  // The page lies at the site's root, whichever of its pages the preview shows.
  for (const std::string site : {"http://localhost:7", "http://localhost:7/", "http://localhost:7/home"}) {
    ScriptedCapture capture(site, std::nullopt);
    const base::Json answer = base::waitFor(previewComponentPage(
        capture.parts.previews(), capture.operation(),
        {{"name", "_component_preview"}, {"source", "Text \"a\""}, {"width", 390}, {"height", nullptr}}));
    EXPECT_EQ(answer, (base::Json{{"png", base::Json::binary({137, 80})},
                                  {"url", "http://localhost:7/_component_preview"}}));
    EXPECT_EQ(capture.browser[0].second,
              (base::Json{{"url", "http://localhost:7/_component_preview"}, {"width", 390}}));
    ASSERT_EQ(capture.preview.size(), 3u);
    EXPECT_EQ(capture.preview[1],
              (std::pair<std::string, base::Json>{
                  "virtual_page", {{"name", "_component_preview"}, {"source", "Text \"a\""}}}));
    EXPECT_EQ(capture.preview[2],
              (std::pair<std::string, base::Json>{"virtual_page",
                                                  {{"name", "_component_preview"}, {"source", nullptr}}}));
  }
  // A failed capture, and one that throws, still close the browser and remove the page.
  {
    ScriptedCapture failed("http://localhost:7/", std::nullopt);
    failed.browserAnswer = [](const std::string& op) {
      return op == "screenshot" ? std::optional<base::Json>(base::Json{{"error", "no room"}})
                                : std::optional<base::Json>(base::Json{{"ok", true}});
    };
    EXPECT_EQ(base::waitFor(previewComponentPage(failed.parts.previews(), failed.operation(),
                                                 {{"name", "p"}, {"source", "Text"}})),
              (base::Json{{"error", "no room"}}));
    EXPECT_EQ(failed.browserOps(), (std::vector<std::string>{"open", "screenshot", "close"}));
    EXPECT_EQ(failed.preview.back().second, (base::Json{{"name", "p"}, {"source", nullptr}}));
  }
  {
    ScriptedCapture thrown("http://localhost:7/", std::nullopt);
    thrown.browserAnswer = [](const std::string& op) -> std::optional<base::Json> {
      if (op == "open") throw std::runtime_error("the loop went away");
      return base::Json{{"ok", true}};
    };
    EXPECT_THROW(base::waitFor(previewComponentPage(thrown.parts.previews(), thrown.operation(),
                                                    {{"name", "p"}, {"source", "Text"}})),
                 std::runtime_error);
    EXPECT_EQ(thrown.browserOps(), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(thrown.preview.back().second, (base::Json{{"name", "p"}, {"source", nullptr}}));
  }
  // A page the preview cannot register is never opened.
  {
    ScriptedCapture refused("http://localhost:7/", std::nullopt, "the web preview is not running");
    EXPECT_EQ(base::waitFor(previewComponentPage(refused.parts.previews(), refused.operation(),
                                                 {{"name", "p"}, {"source", "Text"}})),
              (base::Json{{"error", "the web preview is not running"}}));
    EXPECT_TRUE(refused.browser.empty());
  }
}

TEST(ComponentBrowserCaptures, TheServiceHandsBothCapturesToTheirToolsAcrossARestart) {
  base::EventLoop loop;
  base::TempDir project;
  StudioParts parts;
  EmbeddedMcpService service{parts};
  service.setFullPageCaptureHandler([](const base::Json& args) {
    return base::makeReadyFuture(
        base::Json{{"png", base::Json::binary({137, 80})}, {"width", args["width"]}});
  });
  service.setComponentPreviewHandler([](const base::Json& args) {
    return base::makeReadyFuture(base::Json{{"png", base::Json::binary({137, 80})},
                                            {"url", "http://x/" + args["name"].get<std::string>()}});
  });
  for (int run = 0; run < 2; ++run) {
    base::waitFor(service.start(0, project.path(), ""));
    const base::Json shot =
        *base::waitFor(service.callTool("tovik_screenshot_preview", {{"fullPage", true}, {"width", 390}}));
    EXPECT_EQ(shot["content"][1]["text"], "The whole page at 390 px wide, as a fresh visitor sees it.")
        << run;
    const base::Json component =
        *base::waitFor(service.callTool("tovik_preview_component", {{"source", "Text \"a\""}}));
    EXPECT_EQ(component["isError"], false) << component.dump().substr(0, 200);
    EXPECT_EQ(component["content"][0]["type"], "image");
    base::waitFor(service.stop());
  }
}

}  // namespace component_browser_captures_test
}  // namespace tovik::editor
