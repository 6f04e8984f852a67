#include "analysis/validators/theme_token_validator.h"

#include <regex>
#include <string>

#include "analysis/source/text_offsets.h"

namespace tovik::analysis {

namespace {

// Whether the match at `start` sits after "//" or inside a quoted text of its line.
bool inCommentOrString(std::string_view text, std::size_t start) {
  const std::size_t lineBreak = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
  std::size_t i = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
  char quote = 0;
  for (; i < start; ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      return true;
    }
  }
  return quote != 0;
}

}  // namespace

void ThemeTokenValidator::validate(std::string_view text, const SourceMap& map,
                                   std::vector<Diagnostic>& diagnostics) const {
  if (catalog_.isEmpty()) return;
  static const std::regex kRef("\\$(theme|strings)((?:\\.[A-Za-z0-9_]+)+)", std::regex::ECMAScript);
  const TextOffsets offsets(text);
  const auto rangeOf = [&](std::size_t startByte, std::size_t endByte) {
    return SourceRange{map.locationForOffset(offsets.utf16FromByte(startByte)),
                       map.locationForOffset(offsets.utf16FromByte(endByte))};
  };
  const std::string owned(text);
  for (auto it = std::sregex_iterator(owned.begin(), owned.end(), kRef); it != std::sregex_iterator(); ++it) {
    const auto start = static_cast<std::size_t>(it->position(0));
    if (inCommentOrString(text, start)) continue;
    const std::string ns = (*it)[1].str();
    const std::string path = (*it)[2].str().substr(1);
    const std::size_t first = static_cast<std::size_t>(it->position(2)) + 1;
    struct Segment {
      std::string name;
      std::size_t start;
    };
    std::vector<Segment> segments;
    for (std::size_t from = 0, at = first;;) {
      const std::size_t dot = path.find('.', from);
      const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
      segments.push_back({name, at});
      if (dot == std::string::npos) break;
      at += name.size() + 1;
      from = dot + 1;
    }
    if (ns == "strings") {
      if (std::find(catalog_.strings.begin(), catalog_.strings.end(), path) != catalog_.strings.end()) continue;
      diagnostics.push_back(Diagnostic{DiagnosticSeverity::warning, rangeOf(first, first + path.size()),
                                       "Unknown string key '$strings." + path + "' — not in $strings.",
                                       "unknown_theme_token",
                                       "Ключа “$strings." + path + "” нет в $strings — на экране появится сам ключ."});
      continue;
    }
    std::string prefix;
    for (const Segment& segment : segments) {
      prefix += (prefix.empty() ? "" : ".") + segment.name;
      if (catalog_.themePathKnown(prefix)) continue;
      diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::warning, rangeOf(segment.start, segment.start + segment.name.size()),
          "Unknown theme token '$theme." + prefix + "' — not in $theme (call tovik_tokens for the real names).",
          "unknown_theme_token", "Токена “$theme." + prefix + "” нет в $theme — подставится значение по умолчанию."});
      break;
    }
  }
}

}  // namespace tovik::analysis
