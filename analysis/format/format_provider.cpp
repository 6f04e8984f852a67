#include "analysis/format/format_provider.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "analysis/format/quoted_line_scan.h"
#include "analysis/format/tree_equivalence.h"
#include "analysis/parser/analyzing_parser.h"
#include "base/text/text_lines.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "language/values/tovik_text.h"

namespace tovik::analysis {

namespace {

constexpr int kFormatMaxDepth = 999;
constexpr int kFormatMaxPasses = 4;

// How the reader opens a line: the depth it gives it, and whether the line is a comment.
struct FormatLineStart {
  int depth = 0;
  bool comment = false;
};

// Follows the reader's indentation rules: spaces count two to a level after the last single
// slash, a line that starts with digits gives its depth as a number, "//" makes a comment.
FormatLineStart formatReadLineStart(std::string_view line) {
  int spaces = 0;
  int sinceSlash = 0;
  int slashRun = 0;
  bool onlyDigits = true;
  std::int64_t digits = 0;
  FormatLineStart start;
  for (const char c : line) {
    if (c == '\r' || c == '^') {
      spaces = sinceSlash = slashRun = 0;
      onlyDigits = true;
      digits = 0;
      start.depth = 0;
      continue;
    }
    if (c == ' ') {
      ++spaces;
      ++sinceSlash;
      slashRun = 0;
      onlyDigits = false;
    } else if (c == '/') {
      if (++slashRun >= 2) {
        start.comment = true;
        return start;
      }
      sinceSlash = 0;
      onlyDigits = false;
    } else if (c >= '0' && c <= '9') {
      slashRun = 0;
      digits = std::min<std::int64_t>(digits * 10 + (c - '0'), 1 << 20);
    } else {
      break;
    }
    start.depth = onlyDigits ? static_cast<int>(digits) : sinceSlash / 2;
  }
  return start;
}

bool formatIsBlankLine(std::string_view line) {
  std::size_t offset = 0;
  while (offset < line.size()) {
    if (!language::tovikIsWhitespace(base::decodeCodePoint(line, offset))) return false;
  }
  return true;
}

// What the reader counts as a line's indentation: leading spaces, and the digits of a packed
// depth mark. A tab or a no-break space already belongs to the first token.
std::size_t formatIndentLength(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || (line[i] >= '0' && line[i] <= '9'))) ++i;
  return i;
}

std::size_t formatFirstDifferentLine(std::string_view a, std::string_view b) {
  const auto left = base::splitLines(a);
  const auto right = base::splitLines(b);
  std::size_t i = 0;
  while (i < left.size() && i < right.size() && left[i] == right[i]) ++i;
  return i;
}

// One re-indenting pass over a text and its parse.
std::string formatReindentOnce(std::string_view text, const AnalysisResult& parsed) {
  // Lines that start elements, with how many tree levels a chain on the line adds.
  std::unordered_map<std::int64_t, std::pair<int, int>> levelsByLine;
  for (const auto& [element, range] : parsed.elements()) {
    if (!element) continue;
    auto [it, added] = levelsByLine.try_emplace(range.start.line, element->level, element->level);
    it->second.first = std::min(it->second.first, element->level);
    it->second.second = std::max(it->second.second, element->level);
  }

  const std::vector<std::string_view> lines = base::splitLines(text);
  const std::vector<bool> insideValue = linesStartingInsideValue(text);
  bool seenElement = false;
  std::size_t lastIndent = 0;
  int lastDepth = 0;
  // The element lines still open, as the reader walks back up them: its depth for each and
  // the depth written for what nests under it.
  std::vector<std::pair<int, int>> open;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    const std::string_view line = lines[i];
    if (i < insideValue.size() && insideValue[i]) {
      out += line;
      continue;
    }
    const auto levels = levelsByLine.find(static_cast<std::int64_t>(i));
    const bool elementLine = levels != levelsByLine.end();
    if (!elementLine && formatIsBlankLine(line)) continue;
    const std::size_t indent = formatIndentLength(line);
    const std::string_view content = line.substr(indent);
    const FormatLineStart start = formatReadLineStart(line);
    int depth = 0;
    if (!start.comment) {
      while (!open.empty() && open.back().first >= start.depth) open.pop_back();
    }
    // Written one below what the line attaches to, so it reads back under the same element.
    const int attached = open.empty() ? 0 : std::min(open.back().second + 1, kFormatMaxDepth);
    if (elementLine) {
      depth = attached;
      const int chain = levels->second.second - levels->second.first;
      open.emplace_back(start.depth, std::min(depth + chain, kFormatMaxDepth));
      seenElement = true;
      lastIndent = indent;
      lastDepth = depth;
    } else if (!start.comment) {
      depth = attached;
    } else if (seenElement && indent > lastIndent) {
      depth = lastDepth + 1;
    } else {
      depth = static_cast<int>(std::min<std::size_t>(indent / 2, kFormatMaxDepth));
      if (seenElement) depth = std::min(depth, lastDepth);
    }
    out.append(static_cast<std::size_t>(2 * depth), ' ');
    out += content;
  }

  return out;
}

}  // namespace

std::string FormatProvider::format(std::string_view text) const {
  std::optional<AnalysisResult> parsed(AnalyzingParser::parse(text));
  const std::string meaning = tree_equivalence::documentDump(*parsed->tree());
  std::string current(text);
  // A pass can move a line that the next pass moves again (a shallow line under a deeper
  // chain); passes repeat until the text settles, so formatting a formatted text changes nothing.
  for (int pass = 0; pass < kFormatMaxPasses; ++pass) {
    std::string next = formatReindentOnce(current, *parsed);
    if (next == current) return current;
    parsed.emplace(AnalyzingParser::parse(next));
    if (tree_equivalence::documentDump(*parsed->tree()) != meaning) {
      throw FormatError("Formatting would change the document's meaning from line " +
                        std::to_string(formatFirstDifferentLine(text, next) + 1) + " on");
    }
    current = std::move(next);
  }
  throw FormatError("Formatting does not settle on this document; it is left as it is");
}

}  // namespace tovik::analysis
