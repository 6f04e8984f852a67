/*
 * Checks each `fontFamily:` value in a document against the project's font catalogue. The text is
 * searched for references, those in comments, those holding substitutions and system families are
 * dropped, and a family the catalogue lacks is reported as unknown. For a known family, the
 * fallbacks listed on the deeper-indented lines below are collected, and missingScripts works out
 * which of the project's writing scripts neither the family nor those fallbacks cover. At most one
 * finding is added for each reference.
 */
#include "analysis/validators/fonts/font_family_validator.h"

#include <algorithm>
#include <array>

#include "analysis/catalog/font_coverage.h"
#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/fonts/font_family_messages.h"
#include "base/text/utf8.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// One `fontFamily:` reference: where it starts and ends, and the family as written.
struct FontFamilyReference {
  // start is the first byte of the key, not of the value, and end is one past the value, including
  // its closing quote. The quotes are left out of family.
  std::size_t start = 0;
  std::size_t end = 0;
  std::string family;
};

constexpr std::string_view kFontFamilyKey = "fontFamily:";

// The hyphen lets unquoted names such as `sans-serif` be read whole.
bool isFontNameChar(char c) { return base::isNameChar(c) || c == '-'; }

// The reference whose key is at `at`: after white space, a non-empty double- or single-quoted
// text (which may run over lines) or a name of letters, digits, "_" and "-" that starts with a
// letter.
std::optional<FontFamilyReference> fontFamilyReferenceAt(std::string_view text, std::size_t at) {
  const std::size_t value = skipScriptWhitespace(text, at + kFontFamilyKey.size());
  if (value >= text.size()) return std::nullopt;
  const char first = text[value];
  if (first == '"' || first == '\'') {
    // The value ends at the next quote of the same kind, and a backslash has no special meaning.
    // An unclosed or empty literal gives no reference.
    const std::size_t close = text.find(first, value + 1);
    if (close == std::string_view::npos || close == value + 1) return std::nullopt;
    return FontFamilyReference{at, close + 1, std::string(text.substr(value + 1, close - value - 1))};
  }
  if (!base::isAsciiLetter(first)) return std::nullopt;
  std::size_t end = value + 1;
  while (end < text.size() && isFontNameChar(text[end])) ++end;
  return FontFamilyReference{at, end, std::string(text.substr(value, end - value))};
}

// Every reference from left to right, none overlapping; the key must not continue a word.
std::vector<FontFamilyReference> fontFamilyReferencesIn(std::string_view text) {
  std::vector<FontFamilyReference> found;
  for (std::size_t at = text.find(kFontFamilyKey); at != std::string_view::npos;
       at = text.find(kFontFamilyKey, at + 1)) {
    // Rejects a key that is the tail of a longer word, such as `myfontFamily:`.
    if (at > 0 && isScriptWordChar(static_cast<unsigned char>(text[at - 1]))) continue;
    if (std::optional<FontFamilyReference> reference = fontFamilyReferenceAt(text, at)) {
      // The loop adds one before searching again, so the next search starts exactly at the
      // reference's end and a key quoted inside a value is not found a second time. When no
      // reference was read, `at` stays and the search goes on just after the key's first byte.
      at = reference->end - 1;
      found.push_back(std::move(*reference));
    }
  }
  return found;
}

constexpr std::string_view kFallbackKey = "#fontFamilyFallback";

bool isScriptWhitespaceAt(std::string_view text, std::size_t at, std::size_t& next) {
  // next ends up past the decoded character whether or not it is white space; fallbackNamesIn
  // relies on this to step over the characters of a name.
  next = at;
  return isScriptWhitespace(base::decodeCodePoint(text, next));
}

// What follows the key on a `#fontFamilyFallback` line: the line is white space, the key, and
// a rest that does not continue the key's word and holds no line terminator.
std::optional<std::string_view> fallbackListOf(std::string_view line) {
  const std::size_t key = skipScriptWhitespace(line, 0);
  if (line.substr(key, kFallbackKey.size()) != kFallbackKey) return std::nullopt;
  const std::string_view rest = line.substr(key + kFallbackKey.size());
  if (!rest.empty() && isScriptWordChar(static_cast<unsigned char>(rest[0]))) return std::nullopt;
  for (std::size_t offset = 0; offset < rest.size();) {
    if (isScriptLineTerminator(base::decodeCodePoint(rest, offset))) return std::nullopt;
  }
  return rest;
}

// The names of the list: a non-empty double-quoted text, or else a run of non-white characters.
std::vector<std::string> fallbackNamesIn(std::string_view rest) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < rest.size();) {
    std::size_t next = i;
    if (isScriptWhitespaceAt(rest, i, next)) {
      i = next;
      continue;
    }
    if (rest[i] == '"') {
      // `"A B" C` gives `A B` and `C`. An unclosed or empty quote falls through to the plain run
      // below and keeps its quote marks, so `"A B` gives `"A` and `B`.
      const std::size_t close = rest.find('"', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        names.emplace_back(rest.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
    }
    std::size_t end = i;
    while (end < rest.size() && !isScriptWhitespaceAt(rest, end, next)) end = next;
    names.emplace_back(rest.substr(i, end - i));
    i = end;
  }
  return names;
}

std::string fontNamesJoined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : std::string(separator)) + item;
  return out;
}

bool contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

Diagnostic unknownFamily(const std::string& family, SourceRange range) {
  FindingMessages messages = unknownFontFamilyMessages(family);
  return Diagnostic{DiagnosticSeverity::warning, range, std::move(messages.english), "unknown_font_family",
                    std::move(messages.russian)};
}

Diagnostic missingScript(const std::string& family, const std::vector<std::string>& missing,
                         const std::vector<std::string>& fallbacks, SourceRange range) {
  std::vector<std::string> russian;
  for (const std::string& script : missing) russian.push_back(FontCoverage::russianNameOf(script));
  // No fallbacks are passed as nullopt, not as an empty string, because the message adds its
  // fallback note whenever a value is present.
  FindingMessages messages = fontMissingScriptMessages(
      family, fontNamesJoined(missing, ", "), fontNamesJoined(russian, ", "),
      fallbacks.empty() ? std::nullopt : std::optional<std::string>(fontNamesJoined(fallbacks, ", ")));
  return Diagnostic{DiagnosticSeverity::warning, range, std::move(messages.english), "font_missing_script",
                    std::move(messages.russian)};
}

}  // namespace

// The comparison is exact and case-sensitive, so `roboto` is not taken for a system family.
bool FontFamilyValidator::isSystemFamily(std::string_view family) {
  static constexpr std::array<std::string_view, 7> kSystem{
      "sans-serif", "serif", "monospace", "system-ui", "Roboto", ".SF Pro Text", ".SF Pro Display"};
  return std::find(kSystem.begin(), kSystem.end(), family) != kSystem.end();
}

// Reads the lines below the reference for as long as they are indented deeper than its own line;
// the first non-blank line at the same indent or less ends the search. Names from several fallback
// lines are joined in document order, and duplicates are kept.
std::vector<std::string> FontFamilyValidator::fallbacksOf(const TextLines& lines, std::size_t lineIndex) {
  const std::size_t indent = scriptIndentOf(lines.line(lineIndex));
  std::vector<std::string> names;
  for (std::size_t j = lineIndex + 1; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    if (isBlankScriptLine(line)) continue;
    if (scriptIndentOf(line) <= indent) break;
    const std::optional<std::string_view> rest = fallbackListOf(line);
    if (!rest) continue;
    for (std::string& name : fallbackNamesIn(*rest)) names.push_back(std::move(name));
  }
  return names;
}

// Returns the writing scripts that neither the family nor a fallback covers, in the catalogue's
// order. A family without coverage data yields nothing, since no gap can be shown for it.
std::vector<std::string> FontFamilyValidator::missingScripts(
    const std::string& family, const std::vector<std::string>& fallbacks) const {
  const auto covered = catalog_.coverage.find(family);
  if (covered == catalog_.coverage.end()) return {};
  std::vector<std::string> missing;
  for (const std::string& script : catalog_.writingScripts) {
    if (!contains(covered->second, script)) missing.push_back(script);
  }
  for (const std::string& fallback : fallbacks) {
    if (missing.empty()) break;
    const auto fallbackCoverage = catalog_.coverage.find(fallback);
    // What such a fallback covers is not known, so it might supply the missing glyphs. The whole
    // finding is dropped rather than guessed at.
    if (!catalog_.families.contains(fallback) || isSystemFamily(fallback) ||
        fallbackCoverage == catalog_.coverage.end()) {
      missing.clear();
      break;
    }
    // Each fallback strikes off the scripts it covers. If the project writes in Latin and Cyrillic
    // and the family has only Latin, Cyrillic is left until a fallback covering it empties the
    // list.
    std::erase_if(missing,
                  [&](const std::string& script) { return contains(fallbackCoverage->second, script); });
  }
  return missing;
}

void FontFamilyValidator::validate(std::string_view text, const SourceMap& map,
                                   std::vector<Diagnostic>& diagnostics) const {
  // With an empty catalogue each non-system family would look unknown, so nothing is checked.
  if (catalog_.isEmpty()) return;
  const TextLines lines(text);
  const TextOffsets& offsets = map.offsets();
  for (const FontFamilyReference& reference : fontFamilyReferencesIn(text)) {
    const std::size_t startByte = reference.start;
    const std::size_t lineIndex = lines.lineAt(startByte);
    const std::string_view before =
        text.substr(lines.startOf(lineIndex), startByte - lines.startOf(lineIndex));
    // A `//` anywhere earlier on the same line makes the reference count as commented out.
    if (before.find("//") != std::string_view::npos) continue;
    const std::string& family = reference.family;
    // An unquoted value must begin with a letter, so the `$` and `{` tests concern quoted values,
    // whose family is only known once the substitution is made. System families leave here too,
    // before the catalogue could call them unknown.
    if (family.starts_with('$') || family.starts_with('{') || isSystemFamily(family)) continue;
    // The range starts after the key.
    const SourceRange range = map.rangeForOffsets(offsets.utf16FromByte(startByte + kFontFamilyKey.size()),
                                                  offsets.utf16FromByte(reference.end));
    // An unknown family ends here, so it does not also get a missing-script finding.
    if (!catalog_.families.contains(family)) {
      diagnostics.push_back(unknownFamily(family, range));
      continue;
    }
    const std::vector<std::string> fallbacks = fallbacksOf(lines, lineIndex);
    const std::vector<std::string> missing = missingScripts(family, fallbacks);
    if (!missing.empty()) diagnostics.push_back(missingScript(family, missing, fallbacks, range));
  }
}

}  // namespace tovik::analysis
