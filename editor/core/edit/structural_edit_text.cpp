/*
 * Finds lines, nested blocks, parameters and arguments in raw text by indentation and quoting,
 * without the parser. Line functions turn an offset into a range; nestedLinesRange and
 * findBlockLine build on them to walk down into blocks. Within one line, scanLineTokens splits the
 * text, with skipValue deciding where each value ends, and scanParams and scanArguments pick their
 * tokens from that one scan. Nothing here keeps state: ranges are half-open and refer to the text
 * passed in, so they must be computed again after that text changes.
 */
#include "editor/core/edit/structural_edit_text.h"

#include "base/text/whitespace.h"

namespace tovik::editor::structural_text {

namespace {

bool isStructuralTokenStop(char c) { return c == ' ' || c == '"' || c == ':' || c == '{' || c == '}'; }

// From an opening quote to just after its closing quote; a backslash skips one character.
std::size_t skipQuoted(std::string_view s, std::size_t quote, std::size_t end) {
  // A quote that never closes runs to `end`, so a caller still gets a position within its range.
  for (std::size_t i = quote + 1; i < end; ++i) {
    if (s[i] == '\\') {
      ++i;
      continue;
    }
    if (s[i] == '"') return i + 1;
  }
  return end;
}

std::size_t skipBraced(std::string_view s, std::size_t open, std::size_t end) {
  int depth = 0;
  for (std::size_t i = open; i < end;) {
    char c = s[i];
    // Strings are skipped whole, so a brace inside quotes does not change the depth: `{"}"}` ends
    // at its last character.
    if (c == '"') {
      i = skipQuoted(s, i, end);
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) return i + 1;
    ++i;
  }
  return end;
}

// Expects a text that begins with a quote. The first unescaped quote after it decides: `"a" b`
// closes at index 2 of 5 characters, so it is more than one value.
bool quoteClosesAtEnd(std::string_view v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] == '\\') {
      ++i;
      continue;
    }
    if (v[i] == '"') return i == v.size() - 1;
  }
  return false;
}

bool braceClosesAtEnd(std::string_view v) {
  int depth = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c == '"') {
      std::size_t close = i + 1;
      while (close < v.size() && v[close] != '"') close += v[close] == '\\' ? 2 : 1;
      // A string left open inside the braces swallows the rest, so the braces cannot close.
      if (close >= v.size()) return false;
      i = close;
      continue;
    }
    if (c == '{') ++depth;
    // The first return to depth 0 decides, so `{a}{b}` is refused: it closes at index 2, not at
    // its last character.
    if (c == '}' && --depth == 0) return i == v.size() - 1;
  }
  return false;
}

// The tokens of a line as the parameter scan reads them; `named` is set for a parameter.
struct LineToken {
  std::size_t start = 0;
  std::size_t end = 0;
  bool named = false;
  std::size_t valueStart = 0;
};

// Visits tokens from left to right until `visit` returns false. In `Box "hi" width:10` the tokens
// are 0 to 3, 4 to 8, and the named one from 9 to 17 with its value at 15.
template <class Visit>
void scanLineTokens(std::string_view s, std::size_t start, std::size_t end, Visit visit) {
  std::size_t i = start;
  while (i < end) {
    char c = s[i];
    if (c == ' ') {
      ++i;
      continue;
    }
    LineToken token{i, i, false, i};
    if (c == '"' || c == ':' || c == '{' || c == '}') {
      token.end = skipValue(s, i, end);
    } else {
      std::size_t j = i;
      while (j < end && !isStructuralTokenStop(s[j])) ++j;
      // Only a colon directly after the word makes a name. The value must follow at once: `a: 5`
      // gives `a` an empty value and leaves 5 as a token of its own.
      if (j < end && s[j] == ':') {
        token.named = true;
        token.valueStart = j + 1;
        token.end = skipValue(s, j + 1, end);
      } else {
        token.end = skipValue(s, i, end);
      }
    }
    if (token.end <= i) token.end = i + 1;
    if (!visit(token)) return;
    i = token.end;
  }
}

}  // namespace

std::size_t lineStart(std::string_view s, std::size_t i) {
  // An offset past the text is clamped to its end. An offset on a line feed belongs to the line
  // which that line feed ends.
  i = std::min(i, s.size());
  while (i > 0 && s[i - 1] != '\n') --i;
  return i;
}

std::size_t lineEnd(std::string_view s, std::size_t i) {
  std::size_t found = s.find('\n', std::min(i, s.size()));
  return found == std::string_view::npos ? s.size() : found;
}

std::size_t afterLineEnd(std::string_view s, std::size_t i) {
  std::size_t end = lineEnd(s, i);
  return end < s.size() ? end + 1 : s.size();
}

LineRange headerLineRange(std::string_view s, std::size_t offset) { return {lineStart(s, offset), lineEnd(s, offset)}; }

int leadingSpaces(std::string_view line) {
  int count = 0;
  while (static_cast<std::size_t>(count) < line.size() && line[static_cast<std::size_t>(count)] == ' ') ++count;
  return count;
}

int indentOf(std::string_view s, std::size_t offset) {
  std::size_t start = lineStart(s, offset);
  return leadingSpaces(s.substr(start, lineEnd(s, start) - start));
}

bool isCommentLine(std::string_view line) { return base::trimStart(line).substr(0, 2) == "//"; }

bool isBlankLine(std::string_view line) { return base::trim(line).empty(); }

// Climbs while the line directly above is a comment. A blank line ends the climb, so a comment
// separated by one stays behind.
std::size_t blockStart(std::string_view s, std::size_t offset) {
  std::size_t start = lineStart(s, offset);
  while (start > 0) {
    std::size_t above = lineStart(s, start - 1);
    if (!isCommentLine(s.substr(above, start - 1 - above))) break;
    start = above;
  }
  return start;
}

// Depth is counted in spaces only. The end moves just past each deeper line, so blank lines
// between nested lines are inside the range and those after the last are not. An empty range,
// start equal to end, means nothing is nested.
LineRange nestedLinesRange(std::string_view s, std::size_t lineStartOffset) {
  int anchor = indentOf(s, lineStartOffset);
  std::size_t start = afterLineEnd(s, lineStartOffset);
  LineRange range{start, start};
  for (std::size_t i = start; i < s.size();) {
    std::size_t end = lineEnd(s, i);
    std::string_view line = s.substr(i, end - i);
    std::size_t next = end < s.size() ? end + 1 : s.size();
    if (!isBlankLine(line)) {
      if (leadingSpaces(line) <= anchor) break;
      range.end = next;
    }
    i = next;
  }
  return range;
}

std::optional<LineRange> findBlockLine(std::string_view s, std::string_view name, std::size_t lineStartOffset) {
  int wanted = indentOf(s, lineStartOffset) + 2;
  LineRange nested = nestedLinesRange(s, lineStartOffset);
  for (std::size_t i = nested.start; i < nested.end;) {
    std::size_t end = lineEnd(s, i);
    std::string_view line = s.substr(i, end - i);
    if (leadingSpaces(line) == wanted) {
      std::string_view text = base::trimStart(line);
      // The name must end the line or be followed by a space, so `#style` does not match
      // `#styles`. Among equal names the first line wins.
      if (text == name || (text.size() > name.size() && text.substr(0, name.size()) == name && text[name.size()] == ' ')) {
        return LineRange{i, end};
      }
    }
    i = end < s.size() ? end + 1 : s.size();
  }
  return std::nullopt;
}

std::size_t skipValue(std::string_view s, std::size_t start, std::size_t end) {
  if (start >= end) return start;
  char c = s[start];
  if (c == '"') return skipQuoted(s, start, end);
  if (c == '$' && start + 1 < end && s[start + 1] == '"') return skipQuoted(s, start + 1, end);
  if (c == '{') return skipBraced(s, start, end);
  // The search for a space may run past `end`, so its result is cut back to it.
  std::size_t space = s.find(' ', start);
  return space == std::string_view::npos || space > end ? end : space;
}

std::vector<ParamSpan> scanParams(std::string_view s, std::size_t start, std::size_t end) {
  std::vector<ParamSpan> spans;
  scanLineTokens(s, start, end, [&](const LineToken& token) {
    if (token.named) {
      spans.push_back({std::string(s.substr(token.start, token.valueStart - 1 - token.start)), token.start,
                       token.valueStart, token.end});
    }
    return true;
  });
  return spans;
}

// The first token is the name of the element or block and is left out. The scan stops at the first
// named parameter, so `Text "a" x:1 "b"` gives only `"a"`.
std::vector<ArgumentSpan> scanArguments(std::string_view s, std::size_t start, std::size_t end) {
  std::vector<ArgumentSpan> arguments;
  bool first = true;
  scanLineTokens(s, start, end, [&](const LineToken& token) {
    if (token.named) return false;
    if (!first) arguments.push_back({token.start, token.end});
    first = false;
    return true;
  });
  return arguments;
}

bool isWholeValue(std::string_view v) {
  if (v.empty()) return false;
  std::string_view rest = v;
  // Drops the `$` of a `$"…"` string so the quote check sees the quote first.
  if (rest.size() > 1 && rest[0] == '$' && rest[1] == '"') rest.remove_prefix(1);
  if (rest[0] == '"') return quoteClosesAtEnd(rest);
  if (rest[0] == '{') return braceClosesAtEnd(rest);
  return v.find(' ') == std::string_view::npos && v.find('\t') == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) { return base::trim(text); }

std::string_view trimmedStart(std::string_view text) { return base::trimStart(text); }

std::string reindent(std::string_view text, int delta) {
  if (delta == 0) return std::string(text);
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (true) {
    std::size_t end = text.find('\n', i);
    std::string_view line = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    if (isBlankLine(line)) {
      out += line;
    } else if (delta > 0) {
      out.append(static_cast<std::size_t>(delta), ' ');
      out += line;
    } else {
      // A line with fewer spaces than asked loses only those it has: with delta -4, a line
      // indented by 2 moves to column 0 and no text is cut.
      int drop = std::min(-delta, leadingSpaces(line));
      out += line.substr(static_cast<std::size_t>(drop));
    }
    if (end == std::string_view::npos) break;
    out += '\n';
    i = end + 1;
  }
  return out;
}

std::string spaces(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

}  // namespace tovik::editor::structural_text
