/*
 * Builds the whole failure document as one string, with its style inline so that it needs no other
 * request. The language code selects a set of texts, whose title and explanation are escaped
 * before being joined with the fixed markup. The error text is escaped too and shown in a
 * preformatted block below them.
 */
#include "web/site/serving/render_failure_page.h"

#include "web/site/serving/render_failure_texts.h"

namespace tovik::web {

namespace {

std::string escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Inserted into the style element unescaped, so it must never contain a closing style tag. The
// adjacent literals join without line breaks.
constexpr const char* kStyle =
    ":root { color-scheme: light dark; }"
    "body { margin: 0; min-height: 100vh; display: flex; align-items: center; justify-content: center; "
    "font: 15px/1.5 system-ui, -apple-system, \"Segoe UI\", Roboto, sans-serif; background: #f6f6f8; "
    "color: #1f2430; padding: 24px; }"
    "@media (prefers-color-scheme: dark) { body { background: #16181d; color: #e6e8ee; } }"
    "main { max-width: 520px; text-align: center; }"
    "h1 { margin: 0 0 8px; font-size: 19px; font-weight: 600; }"
    "p { margin: 0; opacity: .72; }"
    "pre { margin: 20px 0 0; padding: 12px; text-align: left; overflow: auto; border-radius: 10px; "
    "background: rgba(127,127,127,.14); font-size: 12px; }";

}  // namespace

std::string renderFailurePage(const std::string& error, const std::string& languageCode) {
  const RenderFailureTexts& texts = renderFailureTexts(languageCode);
  const std::string title = escape(texts.title);
  const std::string explanation = escape(texts.explanation);
  std::string out = "<!doctype html>\n";
  // This one is markup, the opening html tag with its language, so it goes in unescaped, unlike
  // the other texts.
  out += texts.htmlOpen;
  out +=
      "<head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<meta name=\"robots\" content=\"noindex\">";
  // The robots tag above asks search engines not to index the failure document in place of the
  // real page.
  out += "<title>" + title + "</title><style>" + kStyle + "</style></head>";
  out += "<body><main><h1>" + title + "</h1><p>" + explanation + "</p><pre>" + escape(error) +
         "</pre></main></body></html>\n";
  return out;
}

}  // namespace tovik::web
