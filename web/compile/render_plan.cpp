#include "web/compile/render_plan.h"

#include <cctype>
#include <string_view>

#include "base/text/whitespace.h"
#include "language/values/tovik_json.h"
#include "web/compile/script_fragments.h"

namespace tovik::web {

CompiledPage RenderPlan::toPage() const {
  CompiledPage page;
  page.html = html;
  page.css = css;
  page.iconNames = iconNames;
  page.preloadFonts = preloadFonts;
  page.sharedCss = sharedCss;
  page.pageCss = pageCss;
  page.script = script;
  page.description = description;
  page.title = title;
  page.lang = lang;
  page.jsonLd = jsonLd;
  page.warnings = warnings;
  page.data = data;
  page.localeRuntime = localeRuntime;
  return page;
}

namespace {

std::string escapeTitle(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

bool isLineSeparator(const std::string& text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xE2 && i + 2 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) == 0x80 &&
         (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9);
}

// JSON inside a script element: "<" cannot close it, and the two line separators are escaped
// as well so the text stays one script line wherever it is pasted.
std::string scriptSafeJson(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '<') {
      out += "\\u003c";
    } else if (isLineSeparator(json, i)) {
      out += static_cast<unsigned char>(json[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += json[i];
    }
  }
  return out;
}

bool startsWithNoCase(const std::string& text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return true;
}

// Inline script text: a "</script" or "<!--" inside it would end the element or bend how the
// browser finds its end. Their "<" becomes "\x3C", which means "<" in every place JavaScript can
// hold one (strings, templates, regular expressions), so the script means what it meant. A
// backslash that already escaped the "<" is folded into the new escape.
std::string scriptSafeText(const std::string& script) {
  std::string out;
  out.reserve(script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    const bool breaks = script[i] == '<' &&
                        (startsWithNoCase(script, i + 1, "/script") || script.compare(i + 1, 3, "!--") == 0);
    if (!breaks) {
      out += script[i];
      continue;
    }
    std::size_t slashes = 0;
    while (slashes < out.size() && out[out.size() - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 1) out.pop_back();
    out += "\\x3C";
  }
  return out;
}

// Style sheet text: nothing in it may close the style element.
std::string styleSafeText(const std::string& css) {
  std::string out;
  out.reserve(css.size());
  for (std::size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "</") == 0) {
      out += "<\\/";
      ++i;
    } else {
      out += css[i];
    }
  }
  return out;
}

std::string encodeData(const PageData& data) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : data) {
    auto encodedValue = language::tovikJsonEncode(value);
    auto encodedKey = language::tovikJsonEncode(language::TovikValue(key));
    // A value without a JSON form is left out rather than failing the page.
    if (!encodedValue.ok || !encodedKey.ok) continue;
    if (!first) out += ",";
    first = false;
    out += encodedKey.value.asText() + ":" + encodedValue.value.asText();
  }
  return out + "}";
}

}  // namespace

std::string fontMimeType(const std::string& address) {
  std::string path = address.substr(0, address.find_first_of("?#"));
  auto dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "woff2") return "font/woff2";
  if (extension == "woff") return "font/woff";
  if (extension == "ttf") return "font/ttf";
  if (extension == "otf") return "font/otf";
  return "application/octet-stream";
}

std::string jsonLdScript(const std::string& json) {
  return "\n<script type=\"application/ld+json\">" + scriptSafeJson(json) + "</script>";
}

std::string CompiledPage::toDocument(const std::string& headExtra, ThemeSwitching theme,
                                     const std::string& fallbackTitle, const DocumentOptions& options) const {
  std::string out = "<!doctype html>\n<html";
  if (lang && !lang->empty()) out += " lang=\"" + escapeAttr(*lang) + "\"";
  out +=
      "><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\"><title>";
  out += escapeTitle(title.value_or(fallbackTitle));
  out += "</title>";
  if (description) {
    std::string trimmed(base::trim(*description));
    if (!trimmed.empty()) out += "<meta name=\"description\" content=\"" + escapeTitle(trimmed) + "\">";
  }
  out += headExtra;
  for (const std::string& font : options.preloadFonts ? *options.preloadFonts : preloadFonts) {
    out += "\n<link rel=\"preload\" as=\"font\" type=\"" + fontMimeType(font) + "\" href=\"" +
           escapeAttr(safeUrl(font)) + "\" crossorigin>";
  }
  if (theme == ThemeSwitching::switchable && css.find("[data-theme=") != std::string::npos) {
    out +=
        "\n<script>try{var "
        "_t=localStorage.getItem('tovik-theme');if(_t)document.documentElement.dataset.theme=_t}"
        "catch(e){}</script>";
  }
  if (options.cssLinks) {
    for (const std::string& link : *options.cssLinks) {
      out += "\n<link rel=\"stylesheet\" href=\"" + escapeAttr(safeUrl(link)) + "\">";
    }
  } else if (!css.empty()) {
    out += "\n<style>\n" + styleSafeText(css) + "\n</style>";
  }
  if (!localeRuntime.empty()) out += "\n<script>" + scriptSafeText(localeRuntime) + "</script>";
  for (const std::string& block : jsonLd) out += jsonLdScript(block);
  out += "</head>\n<body>\n";
  out += html;
  // Data and the page script close the body: after it they would be stray tags.
  if (!data.empty()) {
    out += "\n<script type=\"application/json\" id=\"tovik-data\">" + scriptSafeJson(encodeData(data)) +
           "</script>";
  }
  if (!script.empty()) out += "\n<script>\n" + scriptSafeText(script) + "\n</script>";
  out += "\n</body>\n</html>\n";
  return out;
}

}  // namespace tovik::web
