/*
 * Scans the text once and warns about plain string literals that hold a name in braces. Line
 * comments, `$`-prefixed templates and plain literals are each jumped over whole, so the scan
 * stands outside strings whenever it tests a character. That keeps `//` inside a literal from
 * being taken for a comment.
 */
#include "analysis/validators/interpolation/flat_interpolation_validator.h"

#include "analysis/diagnostics/expression_call.h"
#include "analysis/source/script_text.h"
#include "analysis/validators/interpolation/flat_interpolation_messages.h"
#include "base/text/utf8.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// Past a template literal: placeholders are skipped by brace depth, their literals whole.
std::size_t skipTemplate(std::string_view text, std::size_t q) {
  const char quote = text[q];
  std::size_t i = q + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      i += 2;
    } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
      // The brace of `${` is already counted, so `${ {a} }` runs through depths 1, 2, 1, 0 and
      // only the last brace leads back to the template's own text.
      std::size_t depth = 1;
      i += 2;
      while (i < text.size() && depth > 0) {
        if (text[i] == '{') {
          ++depth;
          ++i;
        } else if (text[i] == '}') {
          --depth;
          ++i;
        } else if (base::isQuote(text[i])) {
          i = skipStringLiteral(text, i);
        } else {
          ++i;
        }
      }
    } else if (c == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return text.size();
}

// A brace, optional white space, an optional "$", then a name start.
bool holdsHole(std::string_view literal) {
  for (std::size_t brace = literal.find('{'); brace != std::string_view::npos;
       brace = literal.find('{', brace + 1)) {
    // In `"{ $user}"` the brace is at 1, white space ends at 3, the `$` moves `i` to 4 and the `u`
    // there decides; `{}` is no hole.
    std::size_t i = skipScriptWhitespace(literal, brace + 1);
    if (i < literal.size() && literal[i] == '$') ++i;
    if (i < literal.size() && base::isNameStart(literal[i])) return true;
  }
  return false;
}

}  // namespace

void FlatInterpolationValidator::validate(std::string_view text, const SourceMap& map,
                                          std::vector<Diagnostic>& diagnostics) const {
  const TextOffsets& offsets = map.offsets();
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      const std::size_t lineFeed = text.find('\n', i);
      if (lineFeed == std::string_view::npos) return;
      i = lineFeed;
      continue;
    }
    if (!base::isQuote(c)) {
      ++i;
      continue;
    }
    if (i > 0 && text[i - 1] == '$') {
      i = skipTemplate(text, i);
      continue;
    }
    const std::size_t end = skipStringLiteral(text, i);
    if (holdsHole(text.substr(i, end - i))) {
      // Ranges are built from UTF-16 offsets while the scan counts bytes: a Cyrillic letter is two
      // bytes but one unit.
      diagnostics.push_back(
          diagnosticWithMessages(DiagnosticSeverity::warning,
                                 map.rangeForOffsets(offsets.utf16FromByte(i), offsets.utf16FromByte(end)),
                                 "flat_interpolation", flatInterpolationMessages()));
    }
    i = end;
  }
}

}  // namespace tovik::analysis
