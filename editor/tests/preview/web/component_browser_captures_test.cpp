#include "editor/preview/web/component_browser_captures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "agent_tools/studio/browser_session_control.h"
#include "agent_tools/tests/scripted_answers.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/tests/fake_preview_session.h"

namespace tovik::editor {
namespace component_browser_captures_test {

// A preview that serves `site` (none: no website) and reports `width`, and a browser that answers
// from a script and notes every operation.
struct ScriptedCapture {
  base::EventLoop loop;
  StudioParts parts;
  testing::FakePreviewSession session;
  agent_tools::PreviewSessionRegistration registration = parts.previews().enroll(session);
  std::vector<std::pair<std::string, base::Json>> preview;
  std::vector<std::pair<std::string, base::Json>> browser;
  // The browser's answers by operation, read into their typed replies; {"ok": true} for the others.
  std::map<std::string, std::optional<base::Json>> browserAnswers{
      {"screenshot", base::Json{{"png", base::Json::binary({137, 80})}}}};
  // The operations whose calls throw.
  std::set<std::string> throwingOps;
  std::optional<base::Json> browserAnswer(const std::string& op) {
    if (throwingOps.contains(op)) throw std::runtime_error("the loop went away");
    const auto found = browserAnswers.find(op);
    return found == browserAnswers.end() ? std::optional<base::Json>(base::Json{{"ok", true}})
                                         : found->second;
  }

  ScriptedCapture(std::optional<std::string> site, std::optional<double> width,
                  std::optional<std::string> pageRefusal = std::nullopt) {
    session.onSiteUrl = [this, site] {
      preview.emplace_back("web_url", base::Json::object());
      return site;
    };
    session.onState = [this, width] {
      preview.emplace_back("get", base::Json::object());
      agent_tools::PreviewStateReport state;
      state.width = width;
      state.height = width;
      return state;
    };
    session.onVirtualPage = [this, pageRefusal](const std::string& name,
                                                const std::optional<std::string>& source) {
      preview.emplace_back(
          "virtual_page",
          base::Json{{"name", name}, {"source", source ? base::Json(*source) : base::Json()}});
      return pageRefusal;
    };
  }

  // The browser the captures drive: each call noted with its request, answered from the script.
  struct Browser final : agent_tools::BrowserSessionControl {
    explicit Browser(ScriptedCapture& capture) : capture_(capture) {}
    template <typename T, typename Read>
    agent_tools::StudioAnswer<agent_tools::StudioReply<T>> answer(const char* op, base::Json request,
                                                                  Read read) {
      capture_.browser.emplace_back(op, std::move(request));
      return agent_tools::testing::scriptedReply<T>(capture_.browserAnswer(op), read);
    }
    static agent_tools::BrowserPage page(const base::Json&) { return {}; }
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserPage>> open(
        agent_tools::BrowserOpenRequest request) override {
      return answer<agent_tools::BrowserPage>(
          "open", {{"url", request.url}, {"width", request.width}, {"height", request.height}}, page);
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserPage>> navigate(
        std::string) override {
      return answer<agent_tools::BrowserPage>("navigate", {}, page);
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserPage>> resize(
        agent_tools::BrowserResizeRequest) override {
      return answer<agent_tools::BrowserPage>("resize", {}, page);
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserScroll>> scroll(
        agent_tools::BrowserScrollRequest) override {
      return answer<agent_tools::BrowserScroll>(
          "scroll", {}, [](const base::Json&) { return agent_tools::BrowserScroll{}; });
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserClicked>> click(
        agent_tools::BrowserClickRequest) override {
      return answer<agent_tools::BrowserClicked>(
          "click", {}, [](const base::Json&) { return agent_tools::BrowserClicked{}; });
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<std::vector<std::uint8_t>>> screenshot(
        bool fullPage) override {
      return answer<std::vector<std::uint8_t>>("screenshot", {{"fullPage", fullPage}},
                                               [](const base::Json& a) {
                                                 if (!a.contains("png") || !a["png"].is_binary())
                                                   return std::vector<std::uint8_t>();
                                                 return std::vector<std::uint8_t>(a["png"].get_binary());
                                               });
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<std::string>> text(
        std::optional<std::string>) override {
      return answer<std::string>("text", {}, [](const base::Json&) { return std::string(); });
    }
    agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserClosed>> close() override {
      return answer<agent_tools::BrowserClosed>(
          "close", base::Json::object(), [](const base::Json&) { return agent_tools::BrowserClosed{}; });
    }

   private:
    ScriptedCapture& capture_;
  };
  Browser scriptedBrowser{*this};
  ComponentBrowserCaptures captures{parts.previews(), &scriptedBrowser};

  // The answers as {"png"(, "width")} or {"error"}, to compare whole.
  base::Json fullPage(std::optional<long long> width) {
    return shown(base::waitFor(captures.captureFullPage(width)));
  }
  base::Json component(std::string name, std::string source, int width = 1280, int height = 900) {
    return shown(
        base::waitFor(captures.captureComponent({std::move(name), std::move(source), width, height})));
  }
  static base::Json shown(
      const std::optional<agent_tools::StudioReply<agent_tools::FullPageCapture>>& reply) {
    if (!reply) return base::Json();
    if (const auto* error = std::get_if<agent_tools::StudioError>(&*reply))
      return {{"error", error->message}};
    const auto& page = std::get<agent_tools::FullPageCapture>(*reply);
    return {{"png", base::Json::binary(page.png)}, {"width", page.width}};
  }
  static base::Json shown(const std::optional<agent_tools::StudioReply<std::vector<std::uint8_t>>>& reply) {
    if (!reply) return base::Json();
    if (const auto* error = std::get_if<agent_tools::StudioError>(&*reply))
      return {{"error", error->message}};
    return {{"png", base::Json::binary(std::get<std::vector<std::uint8_t>>(*reply))}};
  }

  std::vector<std::string> browserOps() const {
    std::vector<std::string> ops;
    for (const auto& [op, args] : browser) ops.push_back(op);
    return ops;
  }
};

TEST(ComponentBrowserCaptures, TheWholePageAtTheGivenThenThePreviewsThenTheDefaultWidth) {
  const struct {
    std::optional<long long> given;
    std::optional<double> previewWidth;
    base::Json opened;
    int reported;
  } cases[] = {
      {1024, 390, base::Json{{"url", "http://localhost:7/home"}, {"width", 1024}, {"height", 900}}, 1024},
      {std::nullopt, 390.5, base::Json{{"url", "http://localhost:7/home"}, {"width", 390}, {"height", 900}},
       390},
      {std::nullopt, std::nullopt,
       base::Json{{"url", "http://localhost:7/home"}, {"width", 1280}, {"height", 900}}, 1280},
  };
  for (const auto& c : cases) {
    ScriptedCapture capture("http://localhost:7/home", c.previewWidth);
    EXPECT_EQ(capture.fullPage(c.given),
              (base::Json{{"png", base::Json::binary({137, 80})}, {"width", c.reported}}))
        << c.reported;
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
        capture.fullPage(std::nullopt),
        (base::Json{
            {"error",
             "No website is being served: open a `kind:website` configuration in the web preview first."}}));
    EXPECT_EQ(
        capture.component("p", "Text"),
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
    capture.browserAnswers = {{c.failingOp, c.answer}};
    EXPECT_EQ(capture.fullPage(std::nullopt), (base::Json{{"error", c.error}}));
    EXPECT_EQ(capture.browserOps(), c.ops) << c.error;
  }
}

TEST(ComponentBrowserCaptures, AComponentPageIsRegisteredCapturedAndAlwaysRemoved) {
  // The page lies at the site's root, whichever of its pages the preview shows.
  for (const std::string site : {"http://localhost:7", "http://localhost:7/", "http://localhost:7/home"}) {
    ScriptedCapture capture(site, std::nullopt);
    EXPECT_EQ(capture.component("_component_preview", "Text \"a\"", 390),
              (base::Json{{"png", base::Json::binary({137, 80})}}));
    EXPECT_EQ(
        capture.browser[0].second,
        (base::Json{{"url", "http://localhost:7/_component_preview"}, {"width", 390}, {"height", 900}}));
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
    failed.browserAnswers = {{"screenshot", base::Json{{"error", "no room"}}}};
    EXPECT_EQ(failed.component("p", "Text"), (base::Json{{"error", "no room"}}));
    EXPECT_EQ(failed.browserOps(), (std::vector<std::string>{"open", "screenshot", "close"}));
    EXPECT_EQ(failed.preview.back().second, (base::Json{{"name", "p"}, {"source", nullptr}}));
  }
  {
    ScriptedCapture thrown("http://localhost:7/", std::nullopt);
    thrown.throwingOps = {"open"};
    EXPECT_THROW(thrown.component("p", "Text"), std::runtime_error);
    EXPECT_EQ(thrown.browserOps(), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(thrown.preview.back().second, (base::Json{{"name", "p"}, {"source", nullptr}}));
  }
  // A page the preview cannot register is never opened.
  {
    ScriptedCapture refused("http://localhost:7/", std::nullopt, "the web preview is not running");
    EXPECT_EQ(refused.component("p", "Text"), (base::Json{{"error", "the web preview is not running"}}));
    EXPECT_TRUE(refused.browser.empty());
  }
}

}  // namespace component_browser_captures_test
}  // namespace tovik::editor
