#include "editor/preview/web/component_browser_captures.h"

#include <cmath>
#include <exception>

#include "agent_tools/studio/browser_session_control.h"
#include "agent_tools/studio/preview_session.h"
#include "agent_tools/tools/browser_tools.h"
#include "agent_tools/tools/preview_session_json.h"
#include "base/json/json.h"

namespace tovik::editor {

namespace {

constexpr const char* kNoWebsiteToCapture =
    "No website is being served: open a `kind:website` configuration in the web preview first.";
constexpr const char* kNoSiteForComponent =
    "No site is being served: open a `kind:website` configuration in the web preview first.";

std::string captureErrorText(const base::Json& error) {
  return error.is_string() ? error.get<std::string>() : base::writeCompactJson(error);
}

// The panel's error, the fallback when there is no answer, or none when it answered well.
std::optional<std::string> pageFailureOf(const std::optional<base::Json>& answer, const char* fallback) {
  if (!answer || !answer->is_object()) return std::string(fallback);
  if (answer->contains("error") && !(*answer)["error"].is_null()) return captureErrorText((*answer)["error"]);
  return std::nullopt;
}

std::optional<long long> truncatedPageWidth(double width) {
  if (!std::isfinite(width)) return std::nullopt;
  return static_cast<long long>(std::trunc(width));
}

std::optional<long long> truncatedPageWidth(const base::Json& value) {
  if (!value.is_number()) return std::nullopt;
  return truncatedPageWidth(value.get<double>());
}

std::optional<std::string> servedSite(const agent_tools::PreviewSessionHub& previews) {
  agent_tools::PreviewSession* preview = previews.current();
  return preview ? preview->siteUrl() : std::nullopt;
}

// The panel's answer to a page registration or removal; none without a panel.
std::optional<base::Json> registerVirtualPage(const agent_tools::PreviewSessionHub& previews,
                                              const base::Json& page) {
  agent_tools::PreviewSession* preview = previews.current();
  if (!preview) return std::nullopt;
  return agent_tools::setVirtualPageFromTool(*preview, page);
}

// The site's root ("scheme://host/") of an address of one of its pages; the address itself, with
// a "/" after it, when it has no path.
std::string siteRoot(const std::string& address) {
  const std::size_t scheme = address.find("://");
  const std::size_t path = scheme == std::string::npos ? std::string::npos : address.find('/', scheme + 3);
  if (path == std::string::npos) return address + "/";
  return address.substr(0, path + 1);
}

// The reply's error, the fallback when there is no reply, or none when it answered well.
template <typename T>
std::optional<std::string> captureFailureOf(const std::optional<agent_tools::StudioReply<T>>& reply,
                                            const char* fallback) {
  if (!reply) return std::string(fallback);
  if (const auto* error = std::get_if<agent_tools::StudioError>(&*reply)) return error->message;
  return std::nullopt;
}

agent_tools::BrowserOpenRequest openRequest(const base::Json& open) {
  agent_tools::BrowserOpenRequest request;
  request.url = open["url"].get<std::string>();
  request.width = agent_tools::browserDimension(open, "width", 1280);
  request.height = agent_tools::browserDimension(open, "height", 900);
  return request;
}

// Opens the page, takes the whole page and answers the picture, or the step's error.
base::Future<base::Json> capturePage(agent_tools::BrowserSessionControl* browser, base::Json open) {
  auto opening = browser->open(openRequest(open));
  const auto opened = co_await opening;
  if (std::optional<std::string> failed = captureFailureOf(opened, "the browser did not open"))
    co_return base::Json{{"error", *failed}};
  auto shooting = browser->screenshot(true);
  auto shot = co_await shooting;
  if (std::optional<std::string> failed = captureFailureOf(shot, "no image"))
    co_return base::Json{{"error", *failed}};
  co_return base::Json{{"png", base::Json::binary(std::move(std::get<std::vector<std::uint8_t>>(*shot)))}};
}

// The capture, then the browser closed (and `cleanUp` run) whether it answered or threw.
base::Future<base::Json> captureThenClose(agent_tools::BrowserSessionControl* browser, base::Json open,
                                          std::function<base::Future<void>()> cleanUp) {
  base::Json result;
  std::exception_ptr failure;
  try {
    base::Future<base::Json> captured = capturePage(browser, std::move(open));
    result = co_await captured;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    auto closed = browser->close();
    (void)co_await closed;
  } catch (...) {
  }
  if (cleanUp) {
    try {
      base::Future<void> cleaned = cleanUp();
      co_await cleaned;
    } catch (...) {
    }
  }
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

}  // namespace

base::Future<base::Json> screenshotPreviewFullPage(const agent_tools::PreviewSessionHub& previews,
                                                   agent_tools::BrowserSessionControl* browser,
                                                   base::Json args) {
  const std::optional<std::string> site = servedSite(previews);
  if (!site || site->empty()) co_return base::Json{{"error", kNoWebsiteToCapture}};
  std::optional<long long> width =
      args.is_object() && args.contains("width") ? truncatedPageWidth(args["width"]) : std::nullopt;
  if (!width) {
    if (const agent_tools::PreviewSession* preview = previews.current())
      if (const std::optional<double> shown = preview->state().width) width = truncatedPageWidth(*shown);
  }
  base::Json open{{"url", *site}, {"height", 900}};
  if (width) open["width"] = *width;
  const int used = agent_tools::browserDimension(open, "width", 1280);
  base::Future<base::Json> captured = captureThenClose(browser, std::move(open), nullptr);
  base::Json result = co_await captured;
  if (!result.contains("error")) result["width"] = used;
  co_return result;
}

base::Future<base::Json> previewComponentPage(const agent_tools::PreviewSessionHub& previews,
                                              agent_tools::BrowserSessionControl* browser, base::Json args) {
  const std::optional<std::string> site = servedSite(previews);
  if (!site || site->empty()) co_return base::Json{{"error", kNoSiteForComponent}};
  const base::Json name = args.is_object() && args.contains("name") ? args["name"] : base::Json();
  const base::Json source = args.is_object() && args.contains("source") ? args["source"] : base::Json();
  const base::Json page{{"name", name}, {"source", source}};
  const std::optional<base::Json> registered = registerVirtualPage(previews, page);
  if (std::optional<std::string> failed = pageFailureOf(registered, "the web preview is not running"))
    co_return base::Json{{"error", *failed}};
  const std::string address = siteRoot(*site) + (name.is_string() ? name.get<std::string>() : "");
  base::Json open{{"url", address}};
  for (const char* key : {"width", "height"})
    if (args.contains(key) && !args[key].is_null()) open[key] = args[key];
  const agent_tools::PreviewSessionHub* hub = &previews;
  const base::Json removal{{"name", name}, {"source", nullptr}};
  std::function<base::Future<void>()> removePage = [hub, removal] {
    (void)registerVirtualPage(*hub, removal);
    return base::makeReadyFuture();
  };
  base::Future<base::Json> captured = captureThenClose(browser, std::move(open), std::move(removePage));
  base::Json result = co_await captured;
  if (!result.contains("error")) result["url"] = address;
  co_return result;
}

}  // namespace tovik::editor
