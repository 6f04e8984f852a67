#include "analysis/completion/completion_scope.h"

#include <algorithm>
#include <vector>

#include "base/text/ascii.h"
#include "base/text/utf8.h"

namespace tovik::analysis {

namespace {

// How the line reader nests a line: not at all (blank or a comment), by its leading spaces, or
// by a rule this scope does not follow.
struct CompletionScopeDepth {
  enum class Kind { none, spaces, unknown } kind = Kind::none;
  int depth = 0;
};

CompletionScopeDepth completionScopeDepthOf(std::string_view line) {
  if (line.find('^') != std::string_view::npos) return {CompletionScopeDepth::Kind::unknown};
  std::size_t spaces = 0;
  while (spaces < line.size() && line[spaces] == ' ') ++spaces;
  std::size_t first = spaces;
  while (first < line.size() && (line[first] == '\t' || line[first] == '\r')) ++first;
  if (first == line.size()) return {};
  if (line.substr(first).starts_with("//")) return {};
  const char c = line[first];
  if (c == '/' || base::isAsciiDigit(c)) return {CompletionScopeDepth::Kind::unknown};
  return {CompletionScopeDepth::Kind::spaces, static_cast<int>(spaces / 2)};
}

bool completionScopeIsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || base::isAsciiDigit(c) || c == '_';
}

// Variables and macro names are looked up over the whole document.
bool completionScopeAtReference(std::string_view line, std::size_t cursorByte) {
  std::size_t start = cursorByte;
  while (start > 0 && completionScopeIsIdentifierChar(line[start - 1])) --start;
  return start > 0 && line[start - 1] == '$';
}

// The lines above `line` it nests under: each the nearest line above that is shallower than the
// last.
CompletionScopeParents completionScopeParentsOf(const CompletionScopeLine& lineAt, std::size_t line,
                                                int cursorDepth) {
  CompletionScopeParents found{line, cursorDepth, std::vector<std::size_t>{}, line};
  int threshold = cursorDepth;
  for (std::size_t i = line; i > 0 && threshold > 0; --i) {
    found.readFrom = i - 1;
    const CompletionScopeDepth depth = completionScopeDepthOf(lineAt(i - 1));
    if (depth.kind == CompletionScopeDepth::Kind::unknown) {
      found.lines.reset();
      return found;
    }
    if (depth.kind == CompletionScopeDepth::Kind::none || depth.depth >= threshold) continue;
    found.lines->push_back(i - 1);
    threshold = depth.depth;
  }
  return found;
}

}  // namespace

std::optional<CompletionScope> completionScopeAt(const CompletionScopeLine& lineAt, std::size_t lineCount,
                                                 std::size_t line, std::size_t column,
                                                 CompletionScopeParents* parents) {
  if (line >= lineCount) return std::nullopt;
  const std::string_view cursorLine = lineAt(line);
  if (completionScopeAtReference(cursorLine, base::byteOffsetOfUtf16Unit(cursorLine, column))) return std::nullopt;
  if (cursorLine.find('^') != std::string_view::npos) return std::nullopt;
  std::size_t spaces = 0;
  while (spaces < cursorLine.size() && cursorLine[spaces] == ' ') ++spaces;
  const int cursorDepth = static_cast<int>(spaces / 2);

  CompletionScopeParents found;
  if (parents && parents->line == line && parents->depth == cursorDepth) {
    found = *parents;
  } else {
    found = completionScopeParentsOf(lineAt, line, cursorDepth);
    if (parents) *parents = found;
  }
  if (!found.lines) return std::nullopt;
  std::vector<std::size_t> kept{line};
  kept.insert(kept.end(), found.lines->begin(), found.lines->end());
  std::optional<std::size_t> parent;
  int parentDepth = -1;
  if (!found.lines->empty()) {
    parent = found.lines->front();
    parentDepth = completionScopeDepthOf(lineAt(*parent)).depth;
  }
  // Its own nested lines, the first ones only: where its parameters and first children stand.
  // A line that wraps the whole document costs no more than one that wraps a few.
  for (std::size_t i = line + 1, nested = 0; i < lineCount && nested < kCompletionScopeNestedLines; ++i) {
    const CompletionScopeDepth depth = completionScopeDepthOf(lineAt(i));
    if (depth.kind == CompletionScopeDepth::Kind::unknown) return std::nullopt;
    if (depth.kind == CompletionScopeDepth::Kind::none) continue;
    if (depth.depth <= cursorDepth) break;
    kept.push_back(i);
    ++nested;
  }
  // Of its parent's other lines at its depth or above, only those near: the first ones, where the
  // parent's parameters stand, and those around the cursor. A parent with thousands of children
  // costs no more than one with a few.
  if (parent) {
    const auto keepSibling = [&](std::size_t s) -> std::optional<bool> {
      const CompletionScopeDepth depth = completionScopeDepthOf(lineAt(s));
      if (depth.kind == CompletionScopeDepth::Kind::unknown) return std::nullopt;
      if (depth.kind == CompletionScopeDepth::Kind::none) return true;
      if (depth.depth <= parentDepth) return false;
      if (depth.depth <= cursorDepth && s != line) kept.push_back(s);
      return true;
    };
    const std::size_t leadingEnd = std::min(line, *parent + 1 + kCompletionScopeLeadingLines);
    for (std::size_t s = *parent + 1; s < leadingEnd; ++s) {
      if (!keepSibling(s).has_value()) return std::nullopt;
    }
    const std::size_t nearStart =
        std::max(leadingEnd, line > kCompletionScopeNearLines ? line - kCompletionScopeNearLines : 0);
    for (std::size_t s = nearStart; s < line; ++s) {
      if (!keepSibling(s).has_value()) return std::nullopt;
    }
    for (std::size_t s = line + 1; s < lineCount && s <= line + kCompletionScopeNearLines; ++s) {
      const std::optional<bool> more = keepSibling(s);
      if (!more) return std::nullopt;
      if (!*more) break;
    }
  }

  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  CompletionScope scope;
  std::int64_t units = 0;
  for (const std::size_t n : kept) {
    if (n != kept.front()) {
      scope.text.push_back('\n');
      ++units;
    }
    const std::string_view text = lineAt(n);
    if (n == line) {
      scope.offset = units + static_cast<std::int64_t>(std::min(column, base::utf16Length(text)));
    }
    scope.text.append(text);
    units += static_cast<std::int64_t>(base::utf16Length(text));
  }
  return scope;
}

}  // namespace tovik::analysis
