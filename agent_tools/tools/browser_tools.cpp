#include "agent_tools/tools/browser_tools.h"

#include <functional>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/tools/handler_tool.h"
#include "base/json/json.h"
#include "base/text/base64.h"
#include "base/text/utf8.h"

namespace tovik::agent_tools {

namespace {

constexpr const char* kNotAvailable = "Browser not available in this editor.";
constexpr const char* kNoSession = "No browser session — call `tovik_browser_open {url}` first.";

constexpr const char* kRealBrowser =
    "The session is a REAL browser (headless Chrome/Edge on this machine), separate from the editor preview: use it "
    "to look at ANOTHER site (a reference design, documentation, a competitor) or at your OWN compiled website the "
    "way a visitor sees it (real fonts, sticky header, a horizontal scrollbar the preview panel cannot show). For "
    "the editor's live preview use `tovik_screenshot_preview` instead.";
constexpr const char* kOneSession =
    "There is one session per project; it stays open until `tovik_browser_close`, so you can come back, scroll "
    "further and compare again.";

struct BrowserToolSpec {
  const char* name;
  const char* op;
  std::string description;
  const char* schema;
};

const std::vector<BrowserToolSpec>& browserToolSpecs() {
  static const std::vector<BrowserToolSpec> specs = {
      {"tovik_browser_open", "open",
       std::string("Open a web page in a browser session and report its title, final address and document height. ") +
           kRealBrowser + " " + kOneSession +
           " It accepts `http(s)://` addresses and `file://` paths INSIDE the project (an attached HTML lands under "
           "`.tovik/attachments/`). `preview:true` opens the project's OWN site — the page the web preview shows, "
           "served locally, with no address to know — to see the site as a visitor does (full height, with "
           "horizontal scroll and fixed layers the preview panel cannot show). Opening again replaces the session.",
       R"({"type":"object","properties":{"url":{"type":"string","description":"Address to open: https://… or file:///…/<project>/…"},"preview":{"type":"boolean","description":"Open the project's own site (what the web preview shows) instead of `url`."},"width":{"type":"integer","description":"Viewport width in CSS px. Default 1280."},"height":{"type":"integer","description":"Viewport height in CSS px. Default 900."}}})"},
      {"tovik_browser_navigate", "navigate",
       "Navigate the open browser session to another address (same rules as `tovik_browser_open`); reports the "
       "title, final address and document height.",
       R"({"type":"object","properties":{"url":{"type":"string"}},"required":["url"]})"},
      {"tovik_browser_resize", "resize",
       "Resize the browser session's viewport (e.g. 1280×900 for desktop, 390×844 for a phone) and report the page "
       "again. The page re-lays out as it would on that screen.",
       R"({"type":"object","properties":{"width":{"type":"integer"},"height":{"type":"integer"}},"required":["width","height"]})"},
      {"tovik_browser_scroll", "scroll",
       "Scroll the browser session's document to `y` (CSS px from the top) or to the bottom, then report where it "
       "ended up and how tall the document is. Scroll-driven effects (reveal on entering the viewport, sticky "
       "headers) react as they do for a visitor; take a screenshot after.",
       R"({"type":"object","properties":{"y":{"type":"integer","description":"Target offset from the top, CSS px."},"toBottom":{"type":"boolean","description":"Scroll to the end of the document."}}})"},
      {"tovik_browser_click", "click",
       "Click in the browser session — by CSS `selector` (scrolled into view first) or at `x`/`y` in viewport px. "
       "It is a REAL mouse press, so delegated handlers, ripples and pointer effects fire as they do for a visitor, "
       "where `element.click()` would skip them. This is how to check that an accordion opens, a menu unfolds or a "
       "tab switches: look with `tovik_browser_screenshot` or `tovik_browser_text` afterwards.",
       R"({"type":"object","properties":{"selector":{"type":"string","description":"CSS selector of what to press."},"x":{"type":"integer","description":"Viewport x in CSS px, when there is no selector."},"y":{"type":"integer","description":"Viewport y in CSS px, when there is no selector."}}})"},
      {"tovik_browser_screenshot", "screenshot",
       std::string("Screenshot of the browser session (PNG image): the current viewport, or the whole page with "
                   "`fullPage: true` (capped at 8000px). ") +
           kRealBrowser + " " + kOneSession,
       R"({"type":"object","properties":{"fullPage":{"type":"boolean","description":"Capture the whole document, not only the viewport."}}})"},
      {"tovik_browser_text", "text",
       "The visible text of the browser session's page (`innerText` of the body, or of the first element matching a "
       "CSS `selector`) — the copy of a reference page without reading its HTML. Long pages are cut at 20 000 "
       "characters.",
       R"({"type":"object","properties":{"selector":{"type":"string","description":"CSS selector; default the whole body."}}})"},
      {"tovik_browser_close", "close",
       "Close the browser session. It also closes by itself when the project or the agent session ends.",
       R"({"type":"object","properties":{}})"},
  };
  return specs;
}

bool isNumber(const base::Json& args, const char* key) {
  return args.contains(key) && args[key].is_number();
}

bool hasNonBlankText(const base::Json& args, const char* key) {
  return args.contains(key) && args[key].is_string() &&
         args[key].get<std::string>().find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

base::Json usageError(const std::string& error, const char* tool, const std::vector<std::string>& examples) {
  return mdResult(mdSections({mdError(error), mdUsage(tool, examples)}), true);
}

// The argument error of a tool, or none when its arguments may go to the handler.
std::optional<base::Json> argumentError(const std::string& op, const base::Json& args) {
  if (op == "open" && !(args.contains("preview") && args["preview"] == true) && !hasNonBlankText(args, "url")) {
    return usageError("`url` is required — or `preview:true` for the project's own site.", "tovik_browser_open",
                      {"{url, width?, height?}", "{preview:true, width?, height?}"});
  }
  if (op == "navigate" && !hasNonBlankText(args, "url")) {
    return usageError("`url` is required.", "tovik_browser_navigate", {"{url}"});
  }
  if (op == "resize" && !(isNumber(args, "width") && isNumber(args, "height"))) {
    return usageError("`width` and `height` are required.", "tovik_browser_resize", {"{width, height}"});
  }
  return std::nullopt;
}

std::string numberText(const base::Json& answer, const char* key) {
  if (!answer.contains(key) || !answer[key].is_number()) return "0";
  const base::Json& value = answer[key];
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return base::formatJsonReal(value.get<double>());
}

std::string textOr(const base::Json& answer, const char* key) {
  return answer.contains(key) && answer[key].is_string() ? answer[key].get<std::string>() : std::string();
}

std::string cutPageText(const std::string& text) {
  const std::size_t length = base::utf16Length(text);
  if (length <= kBrowserTextLimit) return text;
  std::size_t kept = kBrowserTextLimit;
  // A surrogate pair is never split: half of one is no text.
  const std::size_t end = base::byteOffsetOfUtf16Unit(text, kept);
  if (base::utf16IndexOfByte(text, end) != kept) kept = base::utf16IndexOfByte(text, end);
  return base::utf16Substring(text, 0, kept) + "…(+" + std::to_string(length - kept) + " characters)";
}

std::string renderAnswer(const std::string& op, const base::Json& answer) {
  if (op == "scroll") {
    return "Scrolled to y=" + numberText(answer, "scrollY") + "px; document height " +
           numberText(answer, "documentHeight") + "px, viewport " + numberText(answer, "viewportHeight") + "px.";
  }
  if (op == "click") {
    return "Clicked. Now at " + textOr(answer, "url") + "; document " + numberText(answer, "documentHeight") + "px.";
  }
  if (op == "text") return cutPageText(textOr(answer, "text"));
  if (op == "close") return "Closed.";
  return "Page: " + textOr(answer, "title") + " — " + textOr(answer, "url") + "\nViewport: " +
         numberText(answer, "width") + "×" + numberText(answer, "height") + ", document height: " +
         numberText(answer, "documentHeight") + "px";
}

base::Json imageResult(const std::vector<std::uint8_t>& png) {
  base::Json item = {{"type", "image"},
                     {"data", base::encodeBase64(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))},
                     {"mimeType", "image/png"}};
  return base::Json{{"content", base::Json::array({item})}, {"isError", false}};
}

base::Future<base::Json> callBrowser(BrowserToolSpec spec, std::shared_ptr<const LiveStudioLink> link,
                                     base::Json args) {
  if (std::optional<base::Json> error = argumentError(spec.op, args)) co_return *error;
  LiveStudio* studio = link->offering(StudioFeature::browser);
  if (!studio) co_return mdErrorResult(kNotAvailable);
  const std::optional<base::Json> answer = co_await studio->browserControl(spec.op, args);
  if (!answer || !answer->is_object()) co_return mdErrorResult(kNoSession);
  if (answer->contains("error")) {
    const base::Json& error = (*answer)["error"];
    co_return mdErrorResult(error.is_string() ? error.get<std::string>() : base::writeCompactJson(error));
  }
  if (std::string(spec.op) != "screenshot") co_return mdResult(renderAnswer(spec.op, *answer));
  if (!answer->contains("png") || !(*answer)["png"].is_binary()) co_return mdErrorResult("The browser returned no image.");
  co_return imageResult((*answer)["png"].get_binary());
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
    // The agent's arguments go to the handler unchanged.
    return callBrowser(spec_, studio_, args.is_object() ? args : base::Json::object());
  }

 private:
  BrowserToolSpec spec_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

}  // namespace

base::Json browserToolDefinitions() {
  base::Json list = base::Json::array();
  for (const BrowserToolSpec& spec : browserToolSpecs()) {
    list.push_back(toolDefinition(spec.name, spec.description, base::parseJson(spec.schema)));
  }
  return list;
}

std::vector<std::shared_ptr<AgentTool>> browserTools(std::shared_ptr<const LiveStudioLink> studio) {
  std::vector<std::shared_ptr<AgentTool>> tools;
  for (const BrowserToolSpec& spec : browserToolSpecs())
    tools.push_back(std::make_shared<BrowserTool>(spec, studio));
  return tools;
}

}  // namespace tovik::agent_tools
