/*
 * Walks the text once, outside string literals and line comments, and hints at brace blocks that
 * hold nothing but a variable path. At each opening brace it finds the matching close, checks the
 * characters on both sides and the content, then jumps past the whole block, so blocks nested
 * inside another are not looked at.
 */
#include "analysis/validators/interpolation/redundant_braces_validator.h"

#include <optional>
#include <string>
#include "analysis/validators/interpolation/redundant_braces_messages.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// The closing brace of the block at `start`; literals end only at their own quote here.
std::optional<std::size_t> matchBrace(std::string_view text, std::size_t start) {
  // `start` must be the index of an opening brace, which takes the depth to 1 at once; in `{a{b}}`
  // the brace at 4 lowers 2 to 1 and the one at 5 is returned.
  std::size_t depth = 0;
  char quote = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (base::isQuote(c)) {
      quote = c;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth == 1) return i;
      --depth;
    }
  }
  return std::nullopt;
}

// A name, or names joined by single dots.
bool isBareVariablePath(std::string_view inside) {
  std::size_t i = 0;
  while (true) {
    // Checked at the start and after each dot, so an empty block, `user.` and `a..b` are all
    // refused while `user.name` passes.
    if (i >= inside.size() || !base::isNameStart(inside[i])) return false;
    while (i < inside.size() && base::isNameChar(inside[i])) ++i;
    if (i == inside.size()) return true;
    if (inside[i] != '.') return false;
    ++i;
  }
}

}  // namespace

void RedundantBracesValidator::validate(std::string_view text, const SourceMap& map,
                                        std::vector<Diagnostic>& diagnostics) const {
  const TextOffsets& offsets = map.offsets();
  char quote = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (quote != 0) {
      if (c == quote) quote = 0;
      ++pos;
    } else if (base::isQuote(c)) {
      quote = c;
      ++pos;
    } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') {
      const std::size_t lineFeed = text.find('\n', pos);
      if (lineFeed == std::string_view::npos) return;
      pos = lineFeed + 1;
    } else if (c == '{') {
      const bool wellPlaced = pos == 0 || text[pos - 1] == '\t' || text[pos - 1] == '\n' ||
                              text[pos - 1] == ' ' || text[pos - 1] == ':';
      const std::optional<std::size_t> close = matchBrace(text, pos);
      // Without a matching close the rest of the text cannot be split into blocks, so the scan
      // stops here and keeps what it has already reported.
      if (!close) return;
      const std::size_t end = *close + 1;
      // White space or the end must follow, since `{name}s` rewritten as `$names` would read
      // another variable.
      const bool spaceAfter = end == text.size() || text[end] == '\t' || text[end] == '\n' ||
                              text[end] == '\r' || text[end] == ' ';
      const std::string_view inside = text.substr(pos + 1, *close - pos - 1);
      // The three literals are spelled like names and would pass the path test, so they are ruled
      // out by hand.
      if (wellPlaced && spaceAfter && inside != "true" && inside != "false" && inside != "null" &&
          isBareVariablePath(inside)) {
        const std::string path(inside);
        diagnostics.push_back(diagnosticWithMessages(
            DiagnosticSeverity::hint,
            map.rangeForOffsets(offsets.utf16FromByte(pos), offsets.utf16FromByte(end)), "redundant_braces",
            redundantBracesMessages(path)));
      }
      pos = end;
    } else {
      ++pos;
    }
  }
}

}  // namespace tovik::analysis
