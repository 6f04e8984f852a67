/*
 * Finds variable reads and declarations by walking raw text, without building a syntax tree.
 * skipString and skipPlaceholder call each other, so quotes inside a placeholder and placeholders
 * inside a quote are stepped over as units, and the span collectors rest on them. Declarations are
 * found separately: declaredNames gathers a flat set of names, while declarationScopes uses
 * IndentTable to turn indentation into the byte range where a name is visible. The scanner holds
 * only a view, so the text must outlive it, and scanning keeps no state between calls.
 */
#include "analysis/validators/expressions/variable_scanner.h"

#include <limits>

#include "analysis/source/text_lines.h"
#include "base/text/utf8.h"
#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// The rule's white space: ECMAScript's, and U+0085 besides.
bool isRuleWhitespace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Differs from the rule's set at U+0085 alone: trimRule cuts that character off, but it does not
// count as the gap between a name and its colon.
bool isEcmaWhitespace(char32_t c) { return c != 0x85 && isRuleWhitespace(c); }

// The ASCII part of the rule's white space, decided without decoding.
bool isAsciiRuleWhitespace(unsigned char byte) { return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D); }

// Leading white-space characters, and the byte where the rest begins.
std::pair<std::size_t, std::size_t> indentOf(std::string_view line) {
  // The two results use different units: count is in characters and offset in bytes. A no-break
  // space followed by a plain space gives count 2 and offset 3, and a tab counts as one.
  std::size_t count = 0;
  std::size_t offset = 0;
  while (offset < line.size()) {
    const auto byte = static_cast<unsigned char>(line[offset]);
    if (byte < 0x80) {
      if (!isAsciiRuleWhitespace(byte)) break;
      ++offset;
      ++count;
      continue;
    }
    std::size_t next = offset;
    // Decoding advances `next`, and offset follows only when the character was white space, so
    // offset still points at the first character of the rest when the loop breaks.
    if (!isRuleWhitespace(base::decodeCodePoint(line, next))) break;
    offset = next;
    ++count;
  }
  return {count, offset};
}

std::string_view trimRule(std::string_view text) {
  const std::size_t start = indentOf(text).second;
  // An ASCII byte is a code point of its own: trailing ASCII white space is cut from the back.
  std::size_t back = text.size();
  while (back > start && isAsciiRuleWhitespace(static_cast<unsigned char>(text[back - 1]))) --back;
  // If the last remaining byte is ASCII, nothing more can be trimmed. Otherwise it ends a
  // multi-byte character that may itself be white space, so the text is decoded forwards and end
  // is moved past each character that is not. For `a`, a no-break space and a space, the back scan
  // stops after the no-break space and this pass sets end to 1.
  if (back == start || static_cast<unsigned char>(text[back - 1]) < 0x80) return text.substr(start, back - start);
  std::size_t end = start;
  for (std::size_t offset = start; offset < text.size();) {
    if (!isRuleWhitespace(base::decodeCodePoint(text, offset))) end = offset;
  }
  return text.substr(start, end - start);
}

// Returns `from` itself when no name character stands there; checking that a name may start at
// that point is left to the caller.
std::size_t nameEnd(std::string_view text, std::size_t from, std::size_t limit) {
  while (from < limit && base::isNameChar(text[from])) ++from;
  return from;
}

// "#", or a lower-case name and a colon: a parameter line rather than an element line.
bool isContinuationLine(std::string_view trimmed) {
  // Expects text that is already trimmed. `width : 4` counts as a continuation, while `Row(` fails
  // on its capital and `a.b:` fails because the dot ends the name before the colon.
  if (trimmed.starts_with('#')) return true;
  if (trimmed.empty() || !((trimmed[0] >= 'a' && trimmed[0] <= 'z') || trimmed[0] == '_')) return false;
  std::size_t i = nameEnd(trimmed, 0, trimmed.size());
  while (i < trimmed.size()) {
    std::size_t next = i;
    if (!isEcmaWhitespace(base::decodeCodePoint(trimmed, next))) break;
    i = next;
  }
  return i < trimmed.size() && trimmed[i] == ':';
}

// Lines with their indentation and, for skipping whole subtrees, the nearest non-blank line on
// either side indented strictly less.
class IndentTable {
 public:
  static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

  explicit IndentTable(std::string_view text) : lines_(text) {
    const std::size_t n = lines_.size();
    indent_.resize(n);
    blank_.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
      const auto [count, rest] = indentOf(lines_.line(j));
      indent_[j] = count;
      blank_[j] = rest == lines_.line(j).size();
    }
    prevSmaller_.assign(n, none);
    nextSmaller_.assign(n, none);
    std::vector<std::size_t> stack;
    for (std::size_t j = 0; j < n; ++j) {
      if (blank_[j]) continue;
      while (!stack.empty() && indent_[stack.back()] >= indent_[j]) stack.pop_back();
      prevSmaller_[j] = stack.empty() ? none : stack.back();
      stack.push_back(j);
    }
    stack.clear();
    for (std::size_t j = n; j-- > 0;) {
      if (blank_[j]) continue;
      while (!stack.empty() && indent_[stack.back()] >= indent_[j]) stack.pop_back();
      nextSmaller_[j] = stack.empty() ? none : stack.back();
      stack.push_back(j);
    }
    // The extra entry stays `none`, so nextAtMost may look at j + 1 even when j is the last line.
    nextNonBlank_.assign(n + 1, none);
    prevNonBlank_.assign(n, none);
    for (std::size_t j = n; j-- > 0;) nextNonBlank_[j] = blank_[j] ? nextNonBlank_[j + 1] : j;
    for (std::size_t j = 0; j < n; ++j)
      prevNonBlank_[j] = blank_[j] ? (j > 0 ? prevNonBlank_[j - 1] : none) : j;
  }

  [[nodiscard]] const TextLines& lines() const { return lines_; }
  [[nodiscard]] std::size_t indent(std::size_t j) const { return indent_[j]; }

  // The first non-blank line after `j` indented at most `limit`.
  [[nodiscard]] std::size_t nextAtMost(std::size_t j, std::size_t limit) const {
    // Each hop jumps over a whole subtree. That loses nothing, because the skipped lines are blank
    // or indented at least as far as line k, which is already beyond the limit.
    std::size_t k = nextNonBlank_[j + 1];
    while (k != none && indent_[k] > limit) k = nextSmaller_[k];
    return k;
  }
  // The last non-blank line at or before `j` indented less than `limit`.
  [[nodiscard]] std::size_t previousBelow(std::size_t j, std::size_t limit) const {
    // Accepts `none` as a starting line and passes it through. The hops mirror nextAtMost, in the
    // other direction and with a strict limit.
    std::size_t k = j == none ? none : prevNonBlank_[j];
    while (k != none && indent_[k] >= limit) k = prevSmaller_[k];
    return k;
  }

 private:
  TextLines lines_;
  std::vector<std::size_t> indent_;
  std::vector<bool> blank_;
  std::vector<std::size_t> prevSmaller_;
  std::vector<std::size_t> nextSmaller_;
  std::vector<std::size_t> nextNonBlank_;
  std::vector<std::size_t> prevNonBlank_;
};

// Gives the indent of the element a declaration belongs to. A declaration on a parameter line
// belongs to the element above it: for `value: @x` at indent 4 under `Row` at indent 2 the answer
// is 2, so the scope takes in Row's other children. Further parameter lines met on the way up are
// passed over, and if no element line is found the line's own indent is used.
std::size_t ownerIndent(const IndentTable& table, std::size_t j) {
  const std::size_t indent = table.indent(j);
  if (!isContinuationLine(trimRule(table.lines().line(j)))) return indent;
  for (std::size_t k = j == 0 ? IndentTable::none : table.previousBelow(j - 1, indent);
       k != IndentTable::none; k = k == 0 ? IndentTable::none : table.previousBelow(k - 1, indent)) {
    if (!isContinuationLine(trimRule(table.lines().line(k)))) return table.indent(k);
  }
  return indent;
}

}  // namespace

// Expects q to be on the opening quote and returns the index just past the closing one, or the
// text size if the literal never closes.
std::size_t VariableScanner::skipString(std::size_t q) const {
  const char quote = text_[q];
  std::size_t i = q + 1;
  while (i < text_.size()) {
    const char c = text_[i];
    if (c == '\\') {
      // May step past the end when the backslash is the last byte. The loop condition catches
      // that, and the final return gives the text size rather than i.
      i += 2;
    } else if (c == '$' && i + 1 < text_.size() && text_[i + 1] == '{') {
      // A quote inside `${...}` belongs to the nested expression and must not end this literal, as
      // in `"a ${f("k")} b"`.
      i = skipPlaceholder(i + 1);
    } else if (c == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return text_.size();
}

// Expects i to be on the opening brace, which raises depth to 1 before any closing brace is met;
// starting elsewhere would let the unsigned depth wrap. Returns the index past the matching brace,
// or the text size when there is none.
std::size_t VariableScanner::skipPlaceholder(std::size_t i) const {
  std::size_t depth = 0;
  while (i < text_.size()) {
    const char c = text_[i];
    if (base::isQuote(c)) {
      i = skipString(i);
      continue;
    }
    ++i;
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth == 1) return i;
      --depth;
    }
  }
  return text_.size();
}

void VariableScanner::placeholderSpans(std::size_t q, std::size_t end, std::vector<Span>& out) const {
  for (std::size_t i = q; i + 1 < end;) {
    if (text_[i] == '$' && text_[i + 1] == '{') {
      // c is one past the closing brace, so the inside ends at c - 1: for `${ab}` at byte 5, c is
      // 10 and the span is 7 to 9. The max keeps the span empty, not reversed, when the text ends
      // right after `${`. Scanning resumes at c, so spans taken from one literal do not overlap.
      const std::size_t c = skipPlaceholder(i + 1);
      // An unclosed placeholder ends where its brace would have stood.
      out.push_back(Span{i + 2, std::max(i + 2, c - 1), true});
      i = c;
    } else {
      ++i;
    }
  }
}

// Placeholders in a block's literals are pushed before the block itself: `{ a + "${b}" }` yields
// the span of `b` first, then the whole inside. The overlap does not report `b` twice, because
// identifiersIn skips literals when it reads the block.
std::vector<VariableScanner::Span> VariableScanner::expressionSpans() const {
  std::vector<Span> spans;
  std::size_t i = 0;
  while (i < text_.size()) {
    const char c = text_[i];
    if (base::isQuote(c)) {
      const std::size_t s = skipString(i);
      placeholderSpans(i, s, spans);
      i = s;
    } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '/') {
      // Quotes are tested first, so a `//` inside a literal does not start a comment. A comment on
      // the last line ends the scan.
      const std::size_t lineFeed = text_.find('\n', i);
      if (lineFeed == std::string_view::npos) break;
      i = lineFeed;
    } else if (c == '{') {
      // Nested braces only change the depth, so one span covers an outermost block with everything
      // in it.
      std::size_t j = i + 1;
      std::size_t depth = 1;
      while (j < text_.size() && depth > 0) {
        if (base::isQuote(text_[j])) {
          const std::size_t s = skipString(j);
          placeholderSpans(j, s, spans);
          j = s;
          continue;
        }
        if (text_[j] == '{') ++depth;
        if (text_[j] == '}') --depth;
        ++j;
      }
      // The max covers a `{` that is the last byte: j is then i + 1 and j - 1 would fall before
      // the span's start.
      spans.push_back(Span{i + 1, std::max(i + 1, j - 1), false});
      i = j;
    } else {
      ++i;
    }
  }
  return spans;
}

// Skips literals whole; their placeholders arrive as spans of their own.
std::vector<VariableScanner::Span> VariableScanner::identifiersIn(Span span) const {
  std::vector<Span> reads;
  const std::size_t end = std::min(span.end, text_.size());
  std::size_t i = span.start;
  while (i < end) {
    const char c = text_[i];
    if (base::isQuote(c)) {
      i = skipString(i);
      continue;
    }
    if (!base::isNameStart(c)) {
      ++i;
      continue;
    }
    const std::size_t e = nameEnd(text_, i, end);
    const char prev = i > 0 ? text_[i - 1] : '\0';
    // After a dot the name is a member, after `$` it is reported by dollarRefs, and after a digit
    // it is the tail of a number, such as the `e5` of `1e5`.
    bool read = prev != '.' && prev != '$' && !base::isAsciiDigit(prev);
    std::size_t j = e;
    while (j < end && text_[j] == ' ') ++j;
    if (read && j < end) {
      const char next = text_[j];
      // A following `(` marks a call, `:` a named argument and a single `=` an assignment target.
      // The second character of `==` is checked so that `a` in `a == b` still counts as a read.
      if (next == '(' || next == ':' || (next == '=' && j + 1 < end && text_[j + 1] != '=')) read = false;
    }
    if (read) reads.push_back(Span{i, e, false});
    i = e;
  }
  return reads;
}

// Walks like expressionSpans but gives braces no meaning, so `$` reads inside blocks are found
// too. Within a literal only `${...}` counts; a bare `$name` there is skipped with the string.
std::vector<VariableScanner::Span> VariableScanner::dollarRefs() const {
  std::vector<Span> spans;
  std::size_t i = 0;
  while (i < text_.size()) {
    const char c = text_[i];
    if (base::isQuote(c)) {
      const std::size_t s = skipString(i);
      placeholderSpans(i, s, spans);
      i = s;
    } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '/') {
      const std::size_t lineFeed = text_.find('\n', i);
      if (lineFeed == std::string_view::npos) break;
      i = lineFeed;
    } else if (c == '$' && i + 1 < text_.size() && base::isNameStart(text_[i + 1])) {
      const std::size_t e = nameEnd(text_, i + 1, text_.size());
      // The span leaves out the `$` and any members: `$a.b` gives just `a`.
      spans.push_back(Span{i + 1, e, false});
      i = e;
    } else {
      ++i;
    }
  }
  return spans;
}

// Expects i to be on the opening bracket and returns the index of its partner, not the one after
// it. Brackets inside literals are ignored, and a line feed outside a literal ends the search
// without a match.
std::optional<std::size_t> VariableScanner::matchBracket(std::size_t i) const {
  std::size_t depth = 0;
  while (i < text_.size()) {
    const char c = text_[i];
    if (base::isQuote(c)) {
      i = skipString(i);
      continue;
    }
    if (c == '\n') return std::nullopt;
    if (c == '[') ++depth;
    if (c == ']') {
      if (depth == 1) return i;
      --depth;
    }
    ++i;
  }
  return std::nullopt;
}

// Errs towards accepting names, since an extra entry can only silence an unknown-name finding.
// Scope plays no part here.
std::set<std::string> VariableScanner::declaredNames() const {
  std::set<std::string> names;
  const std::string_view text = text_;
  // Callback parameter lists: "(a, b) {".
  for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
    std::size_t i = open + 1;
    if (i >= text.size() || !base::isNameStart(text[i])) continue;
    // Only names, commas and white space may stand in the list, so `(a + b) {` is rejected at the
    // plus sign. The closing parenthesis must also lead to a `{`, which tells a parameter list
    // from a call.
    while (i < text.size()) {
      std::size_t next = i;
      if (base::isNameChar(text[i]) || text[i] == ',') {
        ++i;
      } else if (isEcmaWhitespace(base::decodeCodePoint(text, next))) {
        i = next;
      } else {
        break;
      }
    }
    if (i >= text.size() || text[i] != ')') continue;
    std::size_t k = i + 1;
    while (k < text.size()) {
      std::size_t next = k;
      if (!isEcmaWhitespace(base::decodeCodePoint(text, next))) break;
      k = next;
    }
    if (k >= text.size() || text[k] != '{') continue;
    const std::string_view list = text.substr(open + 1, i - open - 1);
    // The last part has no comma, so comma becomes the list's size and from ends one past it,
    // which stops the loop. For `a, b` of size 4, from goes 0, 2, 5, and the parts are `a` and
    // `b`.
    for (std::size_t from = 0; from <= list.size();) {
      const std::size_t comma = std::min(list.find(',', from), list.size());
      const std::string_view part = trimRule(list.substr(from, comma - from));
      if (!part.empty()) names.emplace(part);
      from = comma + 1;
    }
  }
  // "@name", and after a macro's name the parameter names of its line.
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at + 1 >= text.size() || !base::isNameStart(text[at + 1])) continue;
    const std::size_t e = nameEnd(text, at + 1, text.size());
    names.emplace(text.substr(at + 1, e - at - 1));
    const char first = text[at + 1];
    // A capital or an underscore marks a macro name; for other names the rest of the line is not
    // searched.
    if (!((first >= 'A' && first <= 'Z') || first == '_')) continue;
    const std::size_t lineEnd = std::min(text.find('\n', e), text.size());
    for (std::size_t p = e; p < lineEnd;) {
      if (!base::isNameStart(text[p])) {
        ++p;
        continue;
      }
      const std::size_t q = nameEnd(text, p, lineEnd);
      std::size_t k = q;
      while (k < lineEnd) {
        std::size_t next = k;
        if (!isEcmaWhitespace(base::decodeCodePoint(text, next))) break;
        k = next;
      }
      // Only a word directly followed by a colon, white space aside, is taken as a parameter:
      // `@Card title: x` adds `title` but not `x`.
      if (k < lineEnd && text[k] == ':') names.emplace(text.substr(p, q - p));
      p = q;
    }
  }
  return names;
}

// Judges only lines that start at the margin: the first one that is neither blank, a comment nor
// an `@` line settles the answer as no. Indented lines pass as bodies, and a document with no `@`
// line at the margin is not a library.
bool VariableScanner::isMacroLibrary() const {
  const TextLines lines(text_);
  bool sawMacro = false;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    if (line.empty() || line[0] == ' ' || line[0] == '\t' || trimRule(line).empty() || line.starts_with("//"))
      continue;
    if (line[0] != '@') return false;
    sawMacro = true;
  }
  return sawMacro;
}

bool VariableScanner::hasImportLine() const {
  const TextLines lines(text_);
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    std::size_t i = 0;
    while (i < line.size()) {
      if (line[i] == ' ') {
        ++i;
        continue;
      }
      std::size_t next = i;
      if (!isEcmaWhitespace(base::decodeCodePoint(line, next))) break;
      i = next;
    }
    if (line.substr(i).starts_with("import")) {
      // White space must follow the six letters of `import`, so a line starting with `imports`
      // does not count.
      const std::size_t after = i + 6;
      if (after == line.size()) {
        if (j + 1 < lines.size()) return true;  // the line feed is the white space
        continue;
      }
      std::size_t next = after;
      if (isEcmaWhitespace(base::decodeCodePoint(line, next))) return true;
    }
  }
  return false;
}

std::unordered_map<std::string, VariableScanner::Scope> VariableScanner::declarationScopes() const {
  const IndentTable table(text_);
  const TextLines& lines = table.lines();
  std::unordered_map<std::string, Scope> scopes;
  std::set<std::string> seen;
  // One past the line's last byte, which suits the half-open scopes.
  const auto lineEnd = [&](std::size_t j) { return lines.startOf(j) + lines.line(j).size(); };
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string_view line = lines.line(j);
    for (std::size_t at = line.find('@'); at != std::string_view::npos; at = line.find('@', at + 1)) {
      if (at + 1 >= line.size() || !((line[at + 1] >= 'a' && line[at + 1] <= 'z') || line[at + 1] == '_'))
        continue;
      const std::size_t e = nameEnd(line, at + 1, line.size());
      std::string name(line.substr(at + 1, e - at - 1));
      // A second declaration removes the scope, and the name stays in `seen` so that a third
      // cannot bring it back. Reads of such a name get no scope finding.
      if (!seen.insert(name).second) {
        scopes.erase(name);
        continue;
      }
      // A declaration at the margin is visible in the whole document, including the text above it.
      if (table.indent(j) == 0 && line.starts_with("@" + name)) {
        scopes[name] = Scope{0, text_.size()};
        continue;
      }
      const std::size_t owner = ownerIndent(table, j);
      const std::size_t stop = table.nextAtMost(j, owner);
      // Blank lines before the stop neither end nor extend the scope.
      std::size_t last = stop == IndentTable::none ? lines.size() - 1 : stop - 1;
      while (last > j && trimRule(lines.line(last)).empty()) --last;
      scopes[name] = Scope{lines.startOf(j), lineEnd(last)};
    }
  }
  return scopes;
}

}  // namespace tovik::analysis
