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
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_text.h"

namespace tovik::analysis {

namespace {

constexpr int kFormatMaxDepth = 999;

// Depth in the tree: the root's children are 0. A line that never entered the tree (under an
// object parameter) counts from the element it was attached under.
int formatTreeDepth(const language::TovikElement& element, std::unordered_map<const void*, int>& memo) {
  if (element.kind() == language::TovikElementKind::root) return -1;
  if (auto it = memo.find(&element); it != memo.end()) return it->second;
  const language::TovikElement* up = element.parent ? element.parent : element.parseParent;
  memo[&element] = -1;  // a cycle of back references ends here
  const int depth = up ? std::min(formatTreeDepth(*up, memo) + 1, kFormatMaxDepth + 1) : -1;
  memo[&element] = depth;
  return depth;
}

std::vector<std::string_view> formatSplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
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
  const auto left = formatSplitLines(a);
  const auto right = formatSplitLines(b);
  std::size_t i = 0;
  while (i < left.size() && i < right.size() && left[i] == right[i]) ++i;
  return i;
}

}  // namespace

std::string FormatProvider::format(std::string_view text) const {
  const AnalysisResult parsed = AnalyzingParser::parse(text);

  std::unordered_map<std::int64_t, int> depthByLine;
  std::unordered_map<const void*, int> memo;
  for (const auto& [element, range] : parsed.elements()) {
    if (!element) continue;
    const int depth = std::clamp(formatTreeDepth(*element, memo), 0, kFormatMaxDepth);
    depthByLine.try_emplace(range.start.line, depth);
  }

  const std::vector<std::string_view> lines = formatSplitLines(text);
  const std::vector<bool> insideValue = linesStartingInsideValue(text);
  bool seenElement = false;
  std::size_t lastIndent = 0;
  int lastDepth = 0;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    const std::string_view line = lines[i];
    if (i < insideValue.size() && insideValue[i]) {
      out += line;
      continue;
    }
    const auto lineDepth = depthByLine.find(static_cast<std::int64_t>(i));
    const std::size_t indent = formatIndentLength(line);
    const std::string_view content = line.substr(indent);
    if (lineDepth == depthByLine.end() && formatIsBlankLine(line)) continue;
    int depth = 0;
    if (lineDepth != depthByLine.end()) {
      depth = lineDepth->second;
      seenElement = true;
      lastIndent = indent;
      lastDepth = depth;
    } else if (seenElement && indent > lastIndent) {
      depth = lastDepth + 1;
    } else {
      depth = static_cast<int>(std::min<std::size_t>(indent / 2, kFormatMaxDepth));
      if (seenElement) depth = std::min(depth, lastDepth);
    }
    out.append(static_cast<std::size_t>(2 * depth), ' ');
    out += content;
  }

  const auto before = tree_equivalence::documentDump(*parsed.tree());
  const auto after = tree_equivalence::documentDump(*language::TovikElementParser::fromString(out));
  if (before != after) {
    throw FormatError("Formatting would change the document's meaning from line " +
                      std::to_string(formatFirstDifferentLine(text, out) + 1) + " on");
  }
  return out;
}

}  // namespace tovik::analysis
