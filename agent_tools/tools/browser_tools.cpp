/*
 * Gives agents a browser session through a table of tool specs, each pairing a published
 * definition with the coroutine that runs it. A call passes through callBrowser, which checks the
 * required arguments, finds the studio's browser control and then runs the spec's coroutine. That
 * coroutine turns loose JSON into a typed request, awaits the control and renders the reply as
 * short text, or as a base64 image for a screenshot. The tools keep no page state of their own, so
 * the session seen by one call is whatever the browser control holds at that time. The definitions
 * and the tool objects come from the same table and agree in content and order.
 */
#include "agent_tools/tools/browser_tools.h"

#include <cmath>
#include <functional>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/browser_session_control.h"
#include "agent_tools/tools/studio_reply_result.h"
#include "base/json/json.h"
#include "base/text/base64.h"
#include "base/text/utf8.h"

namespace tovik::agent_tools {

namespace {

constexpr const char* kNotAvailable = "Browser not available in this editor.";
constexpr const char* kNoSession = "No browser session — call `tovik_browser_open {url}` first.";

constexpr const char* kRealBrowser =
    "The session is a REAL browser (headless Chrome/Edge on this machine), separate from the editor preview: "
    "use it "
    "to look at ANOTHER site (a reference design, documentation, a competitor) or at your OWN compiled "
    "website the "
    "way a visitor sees it (real fonts, sticky header, a horizontal scrollbar the preview panel cannot "
    "show). For "
    "the editor's live preview use `tovik_screenshot_preview` instead.";
constexpr const char* kOneSession =
    "There is one session per project; it stays open until `tovik_browser_close`, so you can come back, "
    "scroll "
    "further and compare again.";

using BrowserCall = base::Future<base::Json> (*)(BrowserSessionControl* browser, base::Json args);

// Describes one tool. The call pointer also serves as the tool's identity, since argumentError
// compares it to decide which check applies. The description is a std::string because some
// descriptions are joined from shared passages at run time.
struct BrowserToolSpec {
  const char* name;
  BrowserCall call;
  std::string description;
  const char* schema;
};

// Declared ahead of their bodies because the table below takes their addresses.
base::Future<base::Json> browserOpenCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserNavigateCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserResizeCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserScrollCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserClickCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserScreenshotCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserTextCall(BrowserSessionControl* browser, base::Json args);
base::Future<base::Json> browserCloseCall(BrowserSessionControl* browser, base::Json args);

const std::vector<BrowserToolSpec>& browserToolSpecs() {
  // Built once, on the first call, and const from then on, so references to its elements stay
  // valid for the rest of the run.
  static const std::vector<BrowserToolSpec> specs = {
      {"tovik_browser_open", browserOpenCall,
       std::string(
           "Open a web page in a browser session and report its title, final address and document height. ") +
           kRealBrowser + " " + kOneSession +
           " It accepts `http(s)://` addresses and `file://` paths INSIDE the project (an attached HTML "
           "lands under "
           "`.tovik/attachments/`). `preview:true` opens the project's OWN site — the page the web preview "
           "shows, "
           "served locally, with no address to know — to see the site as a visitor does (full height, with "
           "horizontal scroll and fixed layers the preview panel cannot show). Opening again replaces the "
           "session.",
       R"({"type":"object","properties":{"url":{"type":"string","description":"Address to open: https://… or file:///…/<project>/…"},"preview":{"type":"boolean","description":"Open the project's own site (what the web preview shows) instead of `url`."},"width":{"type":"integer","description":"Viewport width in CSS px. Default 1280."},"height":{"type":"integer","description":"Viewport height in CSS px. Default 900."}}})"},
      {"tovik_browser_navigate", browserNavigateCall,
       "Navigate the open browser session to another address (same rules as `tovik_browser_open`); reports "
       "the "
       "title, final address and document height.",
       R"({"type":"object","properties":{"url":{"type":"string"}},"required":["url"]})"},
      {"tovik_browser_resize", browserResizeCall,
       "Resize the browser session's viewport (e.g. 1280×900 for desktop, 390×844 for a phone) and report "
       "the page "
       "again. The page re-lays out as it would on that screen.",
       R"({"type":"object","properties":{"width":{"type":"integer"},"height":{"type":"integer"}},"required":["width","height"]})"},
      {"tovik_browser_scroll", browserScrollCall,
       "Scroll the browser session's document to `y` (CSS px from the top) or to the bottom, then report "
       "where it "
       "ended up and how tall the document is. Scroll-driven effects (reveal on entering the viewport, "
       "sticky "
       "headers) react as they do for a visitor; take a screenshot after.",
       R"({"type":"object","properties":{"y":{"type":"integer","description":"Target offset from the top, CSS px."},"toBottom":{"type":"boolean","description":"Scroll to the end of the document."}}})"},
      {"tovik_browser_click", browserClickCall,
       "Click in the browser session — by CSS `selector` (scrolled into view first) or at `x`/`y` in "
       "viewport px. "
       "It is a REAL mouse press, so delegated handlers, ripples and pointer effects fire as they do for a "
       "visitor, "
       "where `element.click()` would skip them. This is how to check that an accordion opens, a menu "
       "unfolds or a "
       "tab switches: look with `tovik_browser_screenshot` or `tovik_browser_text` afterwards.",
       R"({"type":"object","properties":{"selector":{"type":"string","description":"CSS selector of what to press."},"x":{"type":"integer","description":"Viewport x in CSS px, when there is no selector."},"y":{"type":"integer","description":"Viewport y in CSS px, when there is no selector."}}})"},
      {"tovik_browser_screenshot", browserScreenshotCall,
       std::string(
           "Screenshot of the browser session (PNG image): the current viewport, or the whole page with "
           "`fullPage: true` (capped at 8000px). ") +
           kRealBrowser + " " + kOneSession,
       R"({"type":"object","properties":{"fullPage":{"type":"boolean","description":"Capture the whole document, not only the viewport."}}})"},
      {"tovik_browser_text", browserTextCall,
       "The visible text of the browser session's page (`innerText` of the body, or of the first element "
       "matching a "
       "CSS `selector`) — the copy of a reference page without reading its HTML. Long pages are cut at 20 "
       "000 "
       "characters.",
       R"({"type":"object","properties":{"selector":{"type":"string","description":"CSS selector; default the whole body."}}})"},
      {"tovik_browser_close", browserCloseCall,
       "Close the browser session. It also closes by itself when the project or the agent session ends.",
       R"({"type":"object","properties":{}})"},
  };
  return specs;
}

bool isNumber(const base::Json& args, const char* key) { return args.contains(key) && args[key].is_number(); }

// True only for a string with at least one character outside ASCII whitespace: " \t" fails and "
// a" passes. It only tests; the text is later sent to the browser untrimmed.
bool hasNonBlankText(const base::Json& args, const char* key) {
  return args.contains(key) && args[key].is_string() &&
         args[key].get<std::string>().find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

// Joins the error with sample calls, so the agent can correct its arguments from the reply alone.
// The final true marks the result as an error.
base::Json usageError(const std::string& error, const char* tool, const std::vector<std::string>& examples) {
  return mdResult(mdSections({mdError(error), mdUsage(tool, examples)}), true);
}

std::string browserNumber(long long value) { return std::to_string(value); }

std::string cutPageText(const std::string& text) {
  // Length is measured in UTF-16 units, not bytes, to match kBrowserTextLimit. A text of 20005
  // units keeps the first 20000 and ends in "…(+5 characters)"; the tail comes on top of the
  // limit, and its figure counts units too.
  const std::size_t length = base::utf16Length(text);
  if (length <= kBrowserTextLimit) return text;
  std::size_t kept = kBrowserTextLimit;
  // A surrogate pair is never split: half of one is no text.
  const std::size_t end = base::byteOffsetOfUtf16Unit(text, kept);
  // Converting the byte offset back to a unit index shows whether the limit fell inside a pair. If
  // the two differ, the index of the real boundary replaces kept, so the cut and the count in the
  // tail use the same number.
  if (base::utf16IndexOfByte(text, end) != kept) kept = base::utf16IndexOfByte(text, end);
  return base::utf16Substring(text, 0, kept) + "…(+" + std::to_string(length - kept) + " characters)";
}

std::string renderPage(const BrowserPage& page) {
  return "Page: " + page.title + " — " + page.url + "\nViewport: " + browserNumber(page.width) + "×" +
         browserNumber(page.height) + ", document height: " + browserNumber(page.documentHeight) + "px";
}

std::string renderScroll(const BrowserScroll& position) {
  return "Scrolled to y=" + browserNumber(position.scrollY) + "px; document height " +
         browserNumber(position.documentHeight) + "px, viewport " + browserNumber(position.viewportHeight) +
         "px.";
}

std::string renderClick(const BrowserClicked& page) {
  return "Clicked. Now at " + page.url + "; document " + browserNumber(page.documentHeight) + "px.";
}

base::Json imageResult(const std::vector<std::uint8_t>& png) {
  // The encoder takes a string_view, so the bytes are viewed as char in place and not copied
  // before encoding.
  base::Json item = {
      {"type", "image"},
      {"data", base::encodeBase64(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))},
      {"mimeType", "image/png"}};
  return base::Json{{"content", base::Json::array({item})}, {"isError", false}};
}

// The arguments as the browser reads them.
std::string browserText(const base::Json& args, const char* key) {
  // Turns any JSON value into text: a missing key gives "null", the number 42 gives "42", and a
  // string comes back without quotes. For `url` the caller has already passed argumentError, which
  // demands a non-blank string wherever the address is used.
  if (!args.contains(key)) return "null";
  const base::Json& value = args[key];
  return value.is_string() ? value.get<std::string>() : base::writeCompactJson(value);
}

bool browserFlag(const base::Json& args, const char* key) {
  // Only a JSON true counts. The string "true" and the number 1 both read as false, just like a
  // missing key.
  return args.contains(key) && args[key].is_boolean() && args[key].get<bool>();
}

std::optional<long long> browserWhole(const base::Json& args, const char* key) {
  if (!args.contains(key) || !args[key].is_number()) return std::nullopt;
  const double value = args[key].get<double>();
  // Infinity and NaN have no integer value, so they are dropped before the cast. Finite values
  // lose their fraction toward zero: 12.9 becomes 12 and -3.7 becomes -3.
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<long long>(std::trunc(value));
}

std::optional<std::string> browserSelector(const base::Json& args) {
  // A selector of the wrong type is treated as not given, while an empty string still counts as
  // given and is passed on.
  if (!args.contains("selector") || !args["selector"].is_string()) return std::nullopt;
  return args["selector"].get<std::string>();
}

// Fixes the no-session message for the text replies, so each tool supplies only the function that
// renders its own reply type.
template <typename T, typename Render>
base::Json browserResult(const std::optional<StudioReply<T>>& reply, Render render) {
  return studioReplyResult(reply, kNoSession, render);
}

base::Future<base::Json> browserOpenCall(BrowserSessionControl* browser, base::Json args) {
  BrowserOpenRequest request;
  request.preview = browserFlag(args, "preview");
  // With preview set, the address is not read at all, so preview wins when an agent sends both.
  if (!request.preview) request.url = browserText(args, "url");
  request.width = browserDimension(args, "width", 1280);
  request.height = browserDimension(args, "height", 900);
  auto asked = browser->open(std::move(request));
  auto reply = co_await asked;
  co_return browserResult(reply, renderPage);
}

base::Future<base::Json> browserNavigateCall(BrowserSessionControl* browser, base::Json args) {
  auto asked = browser->navigate(browserText(args, "url"));
  auto reply = co_await asked;
  co_return browserResult(reply, renderPage);
}

base::Future<base::Json> browserResizeCall(BrowserSessionControl* browser, base::Json args) {
  // argumentError has already made sure that both sizes are numbers, so the fallbacks matter here
  // only for NaN. Out-of-range sizes are adjusted, not refused: a width of 20 is sent as 100.
  auto asked = browser->resize(
      BrowserResizeRequest{browserDimension(args, "width", 1280), browserDimension(args, "height", 900)});
  auto reply = co_await asked;
  co_return browserResult(reply, renderPage);
}

base::Future<base::Json> browserScrollCall(BrowserSessionControl* browser, base::Json args) {
  // Both targets are sent as they were given, even when neither or both are present; the tool
  // itself neither chooses between them nor reports an error.
  auto asked = browser->scroll(BrowserScrollRequest{browserFlag(args, "toBottom"), browserWhole(args, "y")});
  auto reply = co_await asked;
  co_return browserResult(reply, renderScroll);
}

base::Future<base::Json> browserClickCall(BrowserSessionControl* browser, base::Json args) {
  // The selector and the coordinates travel as separate optionals, so the browser control can tell
  // a missing coordinate from a real 0.
  auto asked = browser->click(
      BrowserClickRequest{browserSelector(args), browserWhole(args, "x"), browserWhole(args, "y")});
  auto reply = co_await asked;
  co_return browserResult(reply, renderClick);
}

base::Future<base::Json> browserScreenshotCall(BrowserSessionControl* browser, base::Json args) {
  auto asked = browser->screenshot(browserFlag(args, "fullPage"));
  auto reply = co_await asked;
  // Takes the reply apart by hand because success here is an image, not text. The order matters:
  // the optional is tested before it is dereferenced, and the error alternative is ruled out
  // before std::get asks for the picture, as std::get throws on the wrong alternative.
  if (!reply) co_return mdErrorResult(kNoSession);
  if (const StudioError* error = std::get_if<StudioError>(&*reply)) co_return mdErrorResult(error->message);
  const std::vector<std::uint8_t>& picture = std::get<std::vector<std::uint8_t>>(*reply);
  // An empty byte vector is a reply without a picture, so it becomes an error instead of an image
  // item with no data.
  if (picture.empty()) co_return mdErrorResult("The browser returned no image.");
  co_return imageResult(picture);
}

base::Future<base::Json> browserTextCall(BrowserSessionControl* browser, base::Json args) {
  auto asked = browser->text(browserSelector(args));
  auto reply = co_await asked;
  co_return browserResult(reply, cutPageText);
}

base::Future<base::Json> browserCloseCall(BrowserSessionControl* browser, base::Json) {
  auto asked = browser->close();
  auto reply = co_await asked;
  co_return browserResult(reply, [](const BrowserClosed&) { return std::string("Closed."); });
}

// The argument error of a tool, or none when its arguments may go to the browser.
std::optional<base::Json> argumentError(BrowserCall call, const base::Json& args) {
  // The preview test accepts the same values as browserFlag, so this check and browserOpenCall
  // agree on when an address is needed. {"preview":true} passes alone, while {"preview":"true"} is
  // refused unless a url comes with it.
  if (call == browserOpenCall && !(args.contains("preview") && args["preview"] == true) &&
      !hasNonBlankText(args, "url")) {
    return usageError("`url` is required — or `preview:true` for the project's own site.",
                      "tovik_browser_open", {"{url, width?, height?}", "{preview:true, width?, height?}"});
  }
  if (call == browserNavigateCall && !hasNonBlankText(args, "url")) {
    return usageError("`url` is required.", "tovik_browser_navigate", {"{url}"});
  }
  // Only the type is checked, so {"width":390} is refused for its missing height, but a width of 0
  // passes and is raised to 100 by browserDimension.
  if (call == browserResizeCall && !(isNumber(args, "width") && isNumber(args, "height"))) {
    return usageError("`width` and `height` are required.", "tovik_browser_resize", {"{width, height}"});
  }
  // The remaining tools have no required arguments and go straight to the browser.
  return std::nullopt;
}

// The spec, link and arguments are taken by value, so the coroutine frame holds its own copies and
// does not depend on the tool object or on the caller's JSON while it waits.
base::Future<base::Json> callBrowser(BrowserToolSpec spec, std::shared_ptr<const LiveStudioLink> link,
                                     base::Json args) {
  // Arguments are checked before the studio is looked up, so a malformed call gets its usage text
  // even where no browser is available.
  if (std::optional<base::Json> error = argumentError(spec.call, args)) co_return *error;
  LiveStudio* studio = link->offering(StudioFeature::browser);
  // Two null cases get different messages: a studio that does not offer the feature cannot be
  // helped by a retry, while a missing browser control points the agent to `tovik_browser_open`.
  if (!studio) co_return mdErrorResult(kNotAvailable);
  BrowserSessionControl* browser = studio->browser();
  if (!browser) co_return mdErrorResult(kNoSession);
  auto called = spec.call(browser, std::move(args));
  base::Json result = co_await called;
  co_return result;
}

class BrowserTool : public AgentTool {
 public:
  BrowserTool(BrowserToolSpec spec, std::shared_ptr<const LiveStudioLink> studio)
      : spec_(std::move(spec)), studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return spec_.name; }
  [[nodiscard]] base::Json definition() const override {
    return toolDefinition(spec_.name, spec_.description, base::parseJson(spec_.schema));
  }
  base::Future<base::Json> call(const base::Json& args) override {
    // Anything but an object is replaced by an empty object, so `tovik_browser_close` still works
    // with null arguments and the tools with required ones answer with their usage.
    return callBrowser(spec_, studio_, args.is_object() ? args : base::Json::object());
  }

 private:
  BrowserToolSpec spec_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace

int browserDimension(const base::Json& args, const char* key, int fallback) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_number()) return fallback;
  const double value = args[key].get<double>();
  // NaN has to go before the clamp, because std::clamp would let it through and casting it to int
  // is undefined.
  if (std::isnan(value)) return fallback;
  // Clamping happens in double, before the cast, so a huge number cannot overflow int: 390.7 gives
  // 390, 50 gives 100 and 1e12 gives 7680. The fallback returned above is not clamped, so callers
  // must pass one that is already in range.
  return static_cast<int>(std::clamp(std::trunc(value), 100.0, 7680.0));
}

// Builds the list directly from the specs, so the definitions can be published without a studio
// link or any tool object.
base::Json browserToolDefinitions() {
  base::Json list = base::Json::array();
  for (const BrowserToolSpec& spec : browserToolSpecs()) {
    list.push_back(toolDefinition(spec.name, spec.description, base::parseJson(spec.schema)));
  }
  return list;
}

std::vector<std::shared_ptr<AgentTool>> browserTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  // Each tool gets its own copy of the spec and a share of the same link, so all of them work on
  // the same studio.
  for (const BrowserToolSpec& spec : browserToolSpecs())
    tools.push_back(std::make_shared<BrowserTool>(spec, studio));
  return tools;
}

}  // namespace tovik::agent_tools
