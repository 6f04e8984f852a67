#include "analysis/format/format_provider.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/format/format_element_levels.h"
#include "analysis/format/quoted_line_scan.h"
#include "analysis/format/tree_equivalence.h"
#include "base/text/split_lines.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "language/values/tovik_text_reading.h"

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

// What the reader counts as a line's indentation, all of which the written depth replaces:
// spaces, the digits of a packed depth mark, single slashes, and the breaks `^` and carriage
// return that start the line over (the spaces after such a break set the depth, not those
// before it). A tab or a no-break space already belongs to the first token. A comment keeps
// what follows its leading spaces and digits.
std::size_t formatIndentLength(std::string_view line, bool comment) {
  const auto indentation = [comment](char c) {
    return c == ' ' || (c >= '0' && c <= '9') || (!comment && (c == '/' || c == '^' || c == '\r'));
  };
  std::size_t i = 0;
  while (i < line.size() && indentation(line[i])) ++i;
  return i;
}

std::size_t formatFirstDifferentLine(std::string_view a, std::string_view b) {
  const auto left = base::splitLines(a);
  const auto right = base::splitLines(b);
  std::size_t i = 0;
  while (i < left.size() && i < right.size() && left[i] == right[i]) ++i;
  return i;
}

// One re-indenting pass over a text, given the element levels of its parse, written into `out`
// (whose storage the passes share).
void formatReindentInto(std::string_view text, const FormatElementLevels& levelsByLine,
                        const std::vector<bool>& insideValue, std::string& out) {
  bool seenElement = false;
  std::size_t lastIndent = 0;
  int lastDepth = 0;
  // The element lines still open, as the reader walks back up them: its depth for each and
  // the depth written for what nests under it.
  std::vector<std::pair<int, int>> open;
  out.clear();
  out.reserve(text.size() + text.size() / 8);
  std::size_t lineStart = 0;
  for (std::size_t i = 0; lineStart <= text.size(); ++i) {
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (i > 0) out += '\n';
    if (i < insideValue.size() && insideValue[i]) {
      out += line;
      continue;
    }
    const FormatLineLevels levels = i < levelsByLine.size() ? levelsByLine[i] : FormatLineLevels{};
    const bool elementLine = levels.lowest >= 0;
    if (!elementLine && formatIsBlankLine(line)) continue;
    const FormatLineStart start = formatReadLineStart(line);
    const std::size_t indent = formatIndentLength(line, start.comment);
    const std::string_view content = line.substr(indent);
    int depth = 0;
    if (!start.comment) {
      while (!open.empty() && open.back().first >= start.depth) open.pop_back();
    }
    // Written one below what the line attaches to, so it reads back under the same element.
    const int attached = open.empty() ? 0 : std::min(open.back().second + 1, kFormatMaxDepth);
    if (elementLine) {
      depth = attached;
      const int chain = levels.highest - levels.lowest;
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
}

// The meaning of the input and a buffer for the dumps of changed texts, both sized for the
// input once: a dump is about as long as its text.
struct FormatMeaning {
  std::string input;
  std::string changed;
  // How much a changed text's macros may copy as it is read back.
  std::size_t readBackLimit = language::kTovikMaxExpandedElements;
};

// Reads a changed text back: it must mean what the input meant. Only the level table is kept,
// so one parse tree is alive at a time.
[[noreturn]] void refuseChangedMeaning(std::string_view input, std::string_view changed) {
  throw FormatError("Formatting would change the document's meaning from line " +
                    std::to_string(formatFirstDifferentLine(input, changed) + 1) + " on");
}

// A changed text the reader cannot read at all means something else too: a line that a `^`
// inside it starts over keeps its own depth while the lines above it move, and may then read a
// name as a value that does not convert.
FormatElementLevels formatCheckedLevels(std::string_view input, std::string_view changed, FormatMeaning& meaning) {
  std::optional<FormatParse> parsed;
  try {
    parsed.emplace(parseForFormat(changed, meaning.readBackLimit));
  } catch (const std::exception&) {
    refuseChangedMeaning(input, changed);
  }
  meaning.changed.clear();
  tree_equivalence::appendDocumentDump(*parsed->tree, meaning.changed);
  if (meaning.changed != meaning.input) refuseChangedMeaning(input, changed);
  return std::move(parsed->levels);
}

}  // namespace

std::string FormatProvider::format(std::string_view text) const {
  // Which lines start inside a quoted text, template or expression: a pass changes only spaces
  // and depth marks outside those, which the scan passes over, so one scan serves every pass.
  const std::vector<bool> insideValue = linesStartingInsideValue(text);
  FormatMeaning meaning;
  FormatElementLevels levels;
  std::string next;
  {
    FormatParse parsed = parseForFormat(text);
    // Each pass would read the text back and copy the macros up to the cap again, and a tree
    // cut short at the cap cannot vouch for what the rest would mean.
    if (parsed.tree->expansionBudgetRefused()) {
      throw FormatError("This document's macros expand past the element limit; it is left as it is");
    }
    levels = std::move(parsed.levels);
    formatReindentInto(text, levels, insideValue, next);
    if (next == text) return next;
    meaning.input.reserve(text.size() + text.size() / 4);
    meaning.changed.reserve(meaning.input.capacity());
    tree_equivalence::appendDocumentDump(*parsed.tree, meaning.input);
    meaning.readBackLimit = tree_equivalence::readBackExpansionLimit(*parsed.tree);
  }
  // A pass can move a line that the next pass moves again (a shallow line under a deeper
  // chain); passes repeat until the text settles, so formatting a formatted text changes nothing.
  std::string following;
  for (int pass = 1; pass < kFormatMaxPasses; ++pass) {
    levels = formatCheckedLevels(text, next, meaning);
    formatReindentInto(next, levels, insideValue, following);
    if (following == next) return following;
    next.swap(following);
  }
  (void)formatCheckedLevels(text, next, meaning);
  throw FormatError("Formatting does not settle on this document; it is left as it is");
}

}  // namespace tovik::analysis
