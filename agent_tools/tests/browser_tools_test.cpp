/*
 * Drives the browser tools through the tool registry against a scripted browser, so one call
 * covers the argument check, the typed request and the rendered answer. The registry reaches the
 * fake studio, whose browser control is the scripted object itself. That object logs the request
 * as JSON and then turns its one scripted answer into the reply type of the operation. An unset
 * answer stands for a missing session, and an `error` field for a failure. The table tests build a
 * new browser for each row, so its log holds the calls of that row alone.
 */
#include "agent_tools/tools/browser_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent_tools/mcp/tool_catalogue.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/scripted_answers.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace browser_tools_test {

// One logged call. `op` is the name of the session method, not of the tool, and `request` holds
// the values after the tool has checked and converted them.
struct Call {
  std::string op;
  // The typed request, written out for comparing.
  base::Json request;
};

// A registry whose browser answers from one JSON answer read into each typed reply, and writes
// down what it was asked.
struct ScriptedBrowser final : BrowserSessionControl {
  // Declared first, so the loop exists before the registry and the studio and is destroyed after
  // them.
  base::EventLoop loop;
  ToolRegistry registry;
  testing::FakeLiveStudio studio;
  std::vector<Call> calls;
  std::optional<base::Json> answer;

  ScriptedBrowser() {
    registry.setStudio(&studio);
    // The studio member now points back at the object around it, so a copy would still send its
    // calls to the original. The tests therefore build each browser in place.
    studio.browserControl = this;
  }
  // Waits on the loop for the result and dereferences it, so the name must be one that the
  // registry answers.
  base::Json call(const std::string& name, base::Json args) {
    return *base::waitFor(registry.call(name, args));
  }
  std::string text(const std::string& name, base::Json args = base::Json::object()) {
    return call(name, std::move(args))["content"][0]["text"].get<std::string>();
  }

  // Writes an unset value as JSON null, so that a comparison can tell "not given" from 0 or an
  // empty text.
  static base::Json orNull(const std::optional<long long>& value) {
    return value ? base::Json(*value) : base::Json();
  }
  static base::Json orNull(const std::optional<std::string>& value) {
    return value ? base::Json(*value) : base::Json();
  }
  // Shared by open, navigate and resize. Missing fields become empty text or 0, so a test may
  // script just the part it looks at; an answer without a title renders as "Page:", two blanks and
  // the dash.
  static BrowserPage page(const base::Json& a) {
    return {testing::scriptedText(a, "title").value_or(""), testing::scriptedText(a, "url").value_or(""),
            testing::scriptedInteger(a, "documentHeight").value_or(0),
            testing::scriptedInteger(a, "width").value_or(0),
            testing::scriptedInteger(a, "height").value_or(0)};
  }

  StudioAnswer<StudioReply<BrowserPage>> open(BrowserOpenRequest request) override {
    // As in the other operations, the request is logged before the answer is read, so a call
    // counts even when its reply is a failure or absent.
    calls.push_back({"open",
                     {{"preview", request.preview},
                      {"url", request.url},
                      {"width", request.width},
                      {"height", request.height}}});
    return testing::scriptedReply<BrowserPage>(answer, page);
  }
  StudioAnswer<StudioReply<BrowserPage>> navigate(std::string url) override {
    calls.push_back({"navigate", {{"url", url}}});
    return testing::scriptedReply<BrowserPage>(answer, page);
  }
  StudioAnswer<StudioReply<BrowserPage>> resize(BrowserResizeRequest request) override {
    calls.push_back({"resize", {{"width", request.width}, {"height", request.height}}});
    return testing::scriptedReply<BrowserPage>(answer, page);
  }
  StudioAnswer<StudioReply<BrowserScroll>> scroll(BrowserScrollRequest request) override {
    calls.push_back({"scroll", {{"toBottom", request.toBottom}, {"y", orNull(request.y)}}});
    return testing::scriptedReply<BrowserScroll>(answer, [](const base::Json& a) {
      return BrowserScroll{testing::scriptedInteger(a, "scrollY").value_or(0),
                           testing::scriptedInteger(a, "documentHeight").value_or(0),
                           testing::scriptedInteger(a, "viewportHeight").value_or(0)};
    });
  }
  StudioAnswer<StudioReply<BrowserClicked>> click(BrowserClickRequest request) override {
    calls.push_back(
        {"click",
         {{"selector", orNull(request.selector)}, {"x", orNull(request.x)}, {"y", orNull(request.y)}}});
    return testing::scriptedReply<BrowserClicked>(answer, [](const base::Json& a) {
      return BrowserClicked{testing::scriptedText(a, "title").value_or(""),
                            testing::scriptedText(a, "url").value_or(""),
                            testing::scriptedInteger(a, "documentHeight").value_or(0)};
    });
  }
  StudioAnswer<StudioReply<std::vector<std::uint8_t>>> screenshot(bool fullPage) override {
    calls.push_back({"screenshot", {{"fullPage", fullPage}}});
    // Unlike the other readers, this one has no fallback: a scripted success for a screenshot must
    // hold `png` as JSON binary.
    return testing::scriptedReply<std::vector<std::uint8_t>>(
        answer, [](const base::Json& a) { return std::vector<std::uint8_t>(a["png"].get_binary()); });
  }
  StudioAnswer<StudioReply<std::string>> text(std::optional<std::string> selector) override {
    calls.push_back({"text", {{"selector", orNull(selector)}}});
    return testing::scriptedReply<std::string>(
        answer, [](const base::Json& a) { return testing::scriptedText(a, "text").value_or(""); });
  }
  StudioAnswer<StudioReply<BrowserClosed>> close() override {
    calls.push_back({"close", base::Json::object()});
    // The reply type carries nothing, so the fields of the scripted answer are not looked at.
    return testing::scriptedReply<BrowserClosed>(answer, [](const base::Json&) { return BrowserClosed{}; });
  }
};

TEST(BrowserTools, SitBetweenTheQuestionToolAndTheComponentPreview) {
  const std::vector<std::string>& order = advertisedToolOrder();
  // The checks below index up to 31, so a shorter list has to end the test here instead of being
  // read past its end.
  ASSERT_GE(order.size(), 32u);
  EXPECT_EQ(order[22], "tovik_ask_user");
  const base::Json definitions = browserToolDefinitions();
  ASSERT_EQ(definitions.size(), 8u);
  // The eight browser tools fill places 23 to 30, in the order of their definitions, which leaves
  // 31 for the component preview.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(order[23 + i], definitions[i]["name"]) << i;
  EXPECT_EQ(order[31], "tovik_preview_component");
  base::EventLoop loop;
  // No studio is set on this registry: the browser tools are listed even when there is no editor
  // to run them.
  ToolRegistry registry;
  std::vector<std::string> listed;
  for (const base::Json& definition : registry.definitions()) listed.push_back(definition["name"]);
  for (const base::Json& definition : definitions) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), definition["name"]), listed.end())
        << definition["name"];
    EXPECT_EQ(definition["inputSchema"]["type"], "object");
    EXPECT_TRUE(definition["inputSchema"]["properties"].is_object());
  }
  EXPECT_TRUE(definitions[7]["inputSchema"]["properties"].empty());
  EXPECT_EQ(definitions[2]["inputSchema"]["required"], base::Json({"width", "height"}));
}

TEST(BrowserTools, ArgumentChecksAnswerBeforeTheHandlerIsAsked) {
  struct Case {
    const char* tool;
    base::Json args;
    const char* text;  // empty: the check passes
  };
  // The cases below keep pointers into this string, so it must outlive them and stay unchanged.
  const std::string openError =
      "**Error:** `url` is required — or `preview:true` for the project's own site.\n\n**Usage:** "
      "`tovik_browser_open` — `{url, width?, height?}` | `{preview:true, width?, height?}`";
  // A blank `url`, a number and a `preview` given as the text "true" all count as missing.
  // Fractions do pass: a width of 1280.5 is cut to whole pixels later, not refused. Scrolling has
  // no required argument, so an empty object reaches the browser.
  const std::vector<Case> cases = {
      {"tovik_browser_open", base::Json::object(), openError.c_str()},
      {"tovik_browser_open", {{"url", "   "}}, openError.c_str()},
      {"tovik_browser_open", {{"url", 5}}, openError.c_str()},
      {"tovik_browser_open", {{"preview", "true"}}, openError.c_str()},
      {"tovik_browser_open", {{"preview", true}}, ""},
      {"tovik_browser_open", {{"url", "https://example.org"}}, ""},
      {"tovik_browser_navigate", base::Json::object(),
       "**Error:** `url` is required.\n\n**Usage:** `tovik_browser_navigate` — `{url}`"},
      {"tovik_browser_resize",
       {{"width", 1280}},
       "**Error:** `width` and `height` are required.\n\n**Usage:** `tovik_browser_resize` — `{width, "
       "height}`"},
      {"tovik_browser_resize", {{"width", 1280.5}, {"height", 900}}, ""},
      {"tovik_browser_scroll", base::Json::object(), ""},
  };
  for (const Case& c : cases) {
    ScriptedBrowser browser;
    // Any answer without an error will do, since this test looks at refusals and at the number of
    // calls, not at the rendered page.
    browser.answer = base::Json{{"closed", true}};
    const base::Json result = browser.call(c.tool, c.args);
    // Tests the first character: the empty text of a passing case begins with its terminator.
    if (*c.text) {
      EXPECT_EQ(result["content"][0]["text"], c.text) << c.tool << " " << c.args.dump();
      EXPECT_TRUE(result["isError"].get<bool>());
      // A refused call must leave no trace in the log; the error text alone would not show that
      // the browser was left alone.
      EXPECT_TRUE(browser.calls.empty()) << c.tool;
    } else {
      EXPECT_EQ(browser.calls.size(), 1u) << c.tool << " " << c.args.dump();
    }
  }
}

TEST(BrowserTools, RenderEachAnswer) {
  struct Case {
    const char* tool;
    base::Json answer;
    std::string text;
  };
  // Page text is cut at 20000 units. 20001 letters keep 20000 and report 1 more. An emoji takes
  // two units: after 19999 letters it would straddle the limit, so it is left out and counted with
  // the `b`, giving 3. After 19998 letters it just fits, and 1 remains.
  const std::vector<Case> cases = {
      {"tovik_browser_open",
       {{"title", "Home"},
        {"url", "http://127.0.0.1:5/"},
        {"documentHeight", 2400},
        {"width", 1280},
        {"height", 900}},
       "Page: Home — http://127.0.0.1:5/\nViewport: 1280×900, document height: 2400px"},
      {"tovik_browser_navigate",
       {{"url", "file:///p/a.html"}, {"documentHeight", 10}, {"width", 390}, {"height", 844}},
       "Page:  — file:///p/a.html\nViewport: 390×844, document height: 10px"},
      {"tovik_browser_scroll",
       {{"scrollY", 1500}, {"documentHeight", 2400}, {"viewportHeight", 900}},
       "Scrolled to y=1500px; document height 2400px, viewport 900px."},
      {"tovik_browser_click",
       {{"title", "T"}, {"url", "http://x/#faq"}, {"documentHeight", 3000}},
       "Clicked. Now at http://x/#faq; document 3000px."},
      {"tovik_browser_text", {{"text", std::string(20000, 'a')}}, std::string(20000, 'a')},
      {"tovik_browser_text",
       {{"text", std::string(20001, 'a')}},
       std::string(20000, 'a') + "…(+1 characters)"},
      // Counted in UTF-16 units, and a pair at the cut is kept out whole.
      {"tovik_browser_text",
       {{"text", std::string(19999, 'a') + "😀b"}},
       std::string(19999, 'a') + "…(+3 characters)"},
      {"tovik_browser_text",
       {{"text", std::string(19998, 'a') + "😀b"}},
       std::string(19998, 'a') + "😀…(+1 characters)"},
      {"tovik_browser_close", {{"closed", true}}, "Closed."},
  };
  for (const Case& c : cases) {
    ScriptedBrowser browser;
    browser.answer = c.answer;
    // Every tool gets the same arguments, enough to pass the checks of those that need a url or a
    // size; the others accept the extra ones without an error.
    const base::Json result = browser.call(c.tool, {{"url", "http://x/"}, {"width", 1}, {"height", 1}});
    EXPECT_EQ(result["content"][0]["text"], c.text) << c.tool;
    EXPECT_FALSE(result["isError"].get<bool>()) << c.tool;
  }
}

TEST(BrowserTools, FailuresInTheirFixedOrder) {
  {
    // The inner block ends this loop before the browsers below create their own. Its registry has
    // no studio, which gives a different message from a studio whose browser has no session.
    base::EventLoop loop;
    ToolRegistry registry;
    for (const char* tool : {"tovik_browser_text", "tovik_browser_screenshot"}) {
      const base::Json result = *base::waitFor(registry.call(tool, base::Json::object()));
      EXPECT_EQ(result["content"][0]["text"], "**Error:** Browser not available in this editor.") << tool;
    }
  }
  struct Case {
    const char* tool;
    // Unset stands for no open session, which is a different failure from an answer holding an
    // `error` text.
    std::optional<base::Json> answer;
    const char* text;
  };
  // Error texts from the browser are passed on word for word behind the "Error" mark. The last
  // case is a reply that succeeded but holds no bytes: the tool turns it into an error rather than
  // sending an empty image.
  const std::vector<Case> cases = {
      {"tovik_browser_text", std::nullopt,
       "**Error:** No browser session — call `tovik_browser_open {url}` first."},
      {"tovik_browser_screenshot", std::nullopt,
       "**Error:** No browser session — call `tovik_browser_open {url}` first."},
      {"tovik_browser_open", base::Json{{"error", "the browser did not answer in time"}},
       "**Error:** the browser did not answer in time"},
      {"tovik_browser_screenshot", base::Json{{"error", "CDP connection failed: the browser went away"}},
       "**Error:** CDP connection failed: the browser went away"},
      {"tovik_browser_screenshot", base::Json{{"png", base::Json::binary({})}},
       "**Error:** The browser returned no image."},
  };
  for (const Case& c : cases) {
    ScriptedBrowser browser;
    browser.answer = c.answer;
    // The url is there for the open case, which would otherwise be refused before the browser
    // could report its failure.
    const base::Json result = browser.call(c.tool, {{"url", "http://x/"}});
    EXPECT_EQ(result["content"][0]["text"], c.text) << c.tool;
    EXPECT_TRUE(result["isError"].get<bool>()) << c.tool;
  }
}

TEST(BrowserTools, TheScreenshotIsOneImageItem) {
  ScriptedBrowser browser;
  // Four bytes are enough to pin the encoding: the first three become "iVBO" and the fourth, left
  // alone, becomes "Rw==" with its padding.
  browser.answer = base::Json{{"png", base::Json::binary({0x89, 'P', 'N', 'G'})}};
  const base::Json result = browser.call("tovik_browser_screenshot", {{"fullPage", true}});
  // Exactly one item also means that no text accompanies the image.
  ASSERT_EQ(result["content"].size(), 1u);
  EXPECT_EQ(result["content"][0],
            (base::Json{{"type", "image"}, {"data", "iVBORw=="}, {"mimeType", "image/png"}}));
  EXPECT_FALSE(result["isError"].get<bool>());
  EXPECT_EQ(browser.calls[0].op, "screenshot");
  EXPECT_EQ(browser.calls[0].request, (base::Json{{"fullPage", true}}));
}

// The arguments as the browser reads them: dimensions held to 100..7680, whole pixels, a
// selector only as text.
TEST(BrowserTools, ArgumentsReachTheBrowserAsItsTypedRequests) {
  struct Case {
    const char* tool;
    base::Json args;
    base::Json request;
  };
  // Missing sizes become 1280×900. With `preview` on, the url is dropped; a width of 50 is raised
  // to 100 and a height of 9000.9 lowered to 7680. Fractions are cut toward zero, so -3.5 becomes
  // -3 and not -4. Optional values of the wrong type, such as the text "5" for `y` or the number 5
  // for a selector, arrive as unset instead of causing an error.
  const std::vector<Case> cases = {
      {"tovik_browser_open",
       {{"url", "https://example.org"}},
       {{"preview", false}, {"url", "https://example.org"}, {"width", 1280}, {"height", 900}}},
      {"tovik_browser_open",
       {{"preview", true}, {"url", "https://example.org"}, {"width", 50}, {"height", 9000.9}},
       {{"preview", true}, {"url", ""}, {"width", 100}, {"height", 7680}}},
      {"tovik_browser_resize", {{"width", 1280.5}, {"height", 900}}, {{"width", 1280}, {"height", 900}}},
      {"tovik_browser_scroll", {{"y", 1000.7}}, {{"toBottom", false}, {"y", 1000}}},
      {"tovik_browser_scroll", {{"toBottom", true}, {"y", "5"}}, {{"toBottom", true}, {"y", nullptr}}},
      {"tovik_browser_click",
       {{"selector", "#go"}, {"x", -3.5}},
       {{"selector", "#go"}, {"x", -3}, {"y", nullptr}}},
      {"tovik_browser_text", {{"selector", 5}}, {{"selector", nullptr}}},
  };
  for (const Case& c : cases) {
    ScriptedBrowser browser;
    browser.answer = base::Json{{"closed", true}};
    (void)browser.call(c.tool, c.args);
    // Ends the test when nothing was logged, because the next line reads the first entry.
    ASSERT_EQ(browser.calls.size(), 1u) << c.tool;
    EXPECT_EQ(browser.calls[0].request, c.request) << c.tool << " " << c.args.dump();
  }
}

}  // namespace browser_tools_test
}  // namespace tovik::agent_tools
