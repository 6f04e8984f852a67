/*
 * Finds `$theme.` and `$strings.` references in the raw source text and checks them against the
 * catalogue. One scanning pass tracks quotes and comments and hands each reference to validate(),
 * which splits its path into segments. A string key is looked up whole, while a theme path is
 * tested prefix by prefix to locate the first segment that fails. Positions are byte offsets until
 * a finding needs a source range.
 */
#include "analysis/validators/theme_token_validator.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/source/text_offsets.h"
#include "analysis/validators/theme_token_messages.h"

namespace tovik::analysis {

namespace {

bool isReferenceChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One `$theme.a.b` or `$strings.key` reference.
struct Reference {
  std::string ns;
  std::size_t pathStart = 0;  // after the first dot
  // One past the last byte of the path; both offsets count from the start of the whole text.
  std::size_t end = 0;
};

// The reference that starts at the `$` at `at`, if one does: the namespace, then one or more
// dotted names; a trailing dot without a name stays outside.
std::optional<Reference> referenceAt(std::string_view text, std::size_t at) {
  for (const std::string_view ns : {std::string_view("theme"), std::string_view("strings")}) {
    if (text.substr(at + 1, ns.size()) != ns) continue;
    std::size_t end = at + 1 + ns.size();
    const std::size_t dot = end;
    // In "$theme.color." the first dot is at 6 and the loop stops with `end` at 12, giving the
    // path "color". In "$themes.a" no dot follows the namespace, so `end` stays at `dot` and there
    // is no reference.
    while (end + 1 < text.size() && text[end] == '.' && isReferenceChar(text[end + 1])) {
      end += 2;
      while (end < text.size() && isReferenceChar(text[end])) ++end;
    }
    if (end == dot) return std::nullopt;
    return Reference{std::string(ns), dot + 1, end};
  }
  return std::nullopt;
}

// Each reference outside "//" comments and quoted texts, in one pass over the text.
template <class Visit>
void forEachReference(std::string_view text, Visit visit) {
  char quote = 0;
  bool comment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A line break ends both states, so an unclosed quote hides references only up to the end of
    // its line. The quote branch comes before the "//" test, which keeps "//" inside quoted text
    // from starting a comment.
    if (c == '\n') {
      quote = 0;
      comment = false;
    } else if (comment) {
    } else if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      comment = true;
    } else if (c == '$') {
      if (const std::optional<Reference> reference = referenceAt(text, i)) {
        visit(*reference);
        // The loop's own increment then lands on the first byte after the reference.
        i = reference->end - 1;
      }
    }
  }
}

}  // namespace

void ThemeTokenValidator::validate(std::string_view text, const SourceMap& map,
                                   std::vector<Diagnostic>& diagnostics) const {
  // With an empty catalogue every reference would be reported as unknown.
  if (catalog_.isEmpty()) return;
  const TextOffsets& offsets = map.offsets();
  const auto rangeOf = [&](std::size_t startByte, std::size_t endByte) {
    // The source map counts in UTF-16 units while the scan counts bytes, and the two differ after
    // any non-ASCII character.
    return SourceRange{map.locationForOffset(offsets.utf16FromByte(startByte)),
                       map.locationForOffset(offsets.utf16FromByte(endByte))};
  };
  forEachReference(text, [&](const Reference& reference) {
    const std::string& ns = reference.ns;
    const std::string path(text.substr(reference.pathStart, reference.end - reference.pathStart));
    const std::size_t first = reference.pathStart;
    struct Segment {
      std::string name;
      std::size_t start;
    };
    std::vector<Segment> segments;
    // `from` walks within the path and `at` within the text. For "color.primary" starting at 7 the
    // segments are "color" at 7 and "primary" at 13.
    for (std::size_t from = 0, at = first;;) {
      const std::size_t dot = path.find('.', from);
      const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
      segments.push_back({name, at});
      if (dot == std::string::npos) break;
      at += name.size() + 1;
      from = dot + 1;
    }
    if (ns == "strings") {
      // Dots in a string key are part of the key, so it must match in full and the finding covers
      // the whole path.
      if (std::find(catalog_.strings.begin(), catalog_.strings.end(), path) != catalog_.strings.end()) return;
      diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::warning,
                                                   rangeOf(first, first + path.size()), "unknown_theme_token",
                                                   unknownThemeTokenMessages(path)));
      return;
    }
    std::string prefix;
    for (const Segment& segment : segments) {
      prefix += (prefix.empty() ? "" : ".") + segment.name;
      if (catalog_.themePathKnown(prefix)) continue;
      diagnostics.push_back(diagnosticWithMessages(
          DiagnosticSeverity::warning, rangeOf(segment.start, segment.start + segment.name.size()),
          "unknown_theme_token", unknownThemePrefixMessages(prefix)));
      // Longer prefixes would fail for the same reason, so one finding is enough. If "color" is
      // known and "color.foo" is not, only "foo" is marked.
      break;
    }
  });
}

}  // namespace tovik::analysis
