#include "analysis/validators/interpolation/null_as_string_validator.h"

#include <optional>

#include "analysis/source/script_text.h"
#include "analysis/validators/interpolation/null_as_string_messages.h"

namespace tovik::analysis {

namespace {

struct NullComparison {
  std::size_t start = 0;
  std::size_t end = 0;
};

// A quoted "null" or 'null' at `at`: the byte just past it.
std::optional<std::size_t> quotedNullEnd(std::string_view text, std::size_t at) {
  if (at + 6 > text.size()) return std::nullopt;
  const char quote = text[at];
  if ((quote != '"' && quote != '\'') || text.substr(at + 1, 4) != "null" || text[at + 5] != quote) {
    return std::nullopt;
  }
  return at + 6;
}

bool isEqualityOperatorAt(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && (text[at] == '!' || text[at] == '=') && text[at + 1] == '=';
}

// The comparison that starts at `at`: an equality operator, white space and a quoted null, or
// the other way round. The two forms start with different characters, so at most one applies.
std::optional<NullComparison> nullComparisonAt(std::string_view text, std::size_t at) {
  if (isEqualityOperatorAt(text, at)) {
    const std::optional<std::size_t> end = quotedNullEnd(text, skipScriptWhitespace(text, at + 2));
    if (end) return NullComparison{at, *end};
    return std::nullopt;
  }
  if (const std::optional<std::size_t> literalEnd = quotedNullEnd(text, at)) {
    const std::size_t op = skipScriptWhitespace(text, *literalEnd);
    if (isEqualityOperatorAt(text, op)) return NullComparison{at, op + 2};
  }
  return std::nullopt;
}

// Every comparison from left to right, none overlapping, as a global search would find them;
// every character it decides on is ASCII, so a byte scan sees what a character scan would.
std::vector<NullComparison> nullComparisonsIn(std::string_view text) {
  std::vector<NullComparison> found;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c != '!' && c != '=' && c != '"' && c != '\'') {
      ++i;
      continue;
    }
    if (const std::optional<NullComparison> comparison = nullComparisonAt(text, i)) {
      found.push_back(*comparison);
      i = comparison->end;
    } else {
      ++i;
    }
  }
  return found;
}

}  // namespace

void NullAsStringValidator::validate(std::string_view text, const SourceMap& map,
                                     std::vector<Diagnostic>& diagnostics) const {
  if (text.find("null") == std::string_view::npos) return;
  const TextOffsets& offsets = map.offsets();
  for (const NullComparison& match : nullComparisonsIn(text)) {
    const std::size_t start = match.start;
    const std::size_t lineFeed = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    const std::string_view before = text.substr(lineStart, start - lineStart);
    const std::size_t open = before.rfind('{');
    if (open == std::string_view::npos || before.find('}', open) != std::string_view::npos) continue;
    diagnostics.push_back(diagnosticWithMessages(
        DiagnosticSeverity::warning,
        map.rangeForOffsets(offsets.utf16FromByte(match.start), offsets.utf16FromByte(match.end)),
        "null_as_string", nullAsStringMessages()));
  }
}

}  // namespace tovik::analysis
