/*
 * Walks a line from left to right and appends a token for each piece it can classify. The main
 * loop decides from the characters at the current column which helper finds the end of the piece,
 * then resumes there. Helpers return the column just past their piece, and an unclosed quote or
 * template runs to the end of the line. The line is only viewed, so its buffer must outlive the
 * scanner.
 */
#include "analysis/highlighting/semantic_line_scanner.h"

namespace tovik::analysis {

namespace {

constexpr std::size_t kScanNotFound = static_cast<std::size_t>(-1);

bool isScanQuote(char16_t c) { return c == u'"' || c == u'\''; }
bool isScanDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void SemanticLineScanner::add(std::size_t start, std::size_t end, SemanticTokenType type) {
  if (end <= start) return;
  SemanticToken token;
  const auto line = static_cast<std::int32_t>(lineIndex_);
  token.range.start = {0, line, static_cast<std::int32_t>(start)};
  token.range.end = {0, line, static_cast<std::int32_t>(end)};
  token.type = type;
  out_.push_back(token);
}

// `open` must be the column of a "{", so the depth is at least 1 before any "}" is met. Braces
// inside quotes count too. For {a{b}} from column 0 the result is 6.
std::size_t SemanticLineScanner::matchingBrace(std::size_t open) const {
  int depth = 0;
  for (std::size_t i = open; i < line_.size(); ++i) {
    if (line_[i] == u'{') {
      ++depth;
    } else if (line_[i] == u'}' && --depth == 0) {
      return i + 1;
    }
  }
  return kScanNotFound;
}

// Needs a quote right after the dollar sign. An interpolation is skipped whole, so a quote inside
// it does not end the template: $"a${"b"}c" ends at column 11, not at the inner quote.
std::size_t SemanticLineScanner::templateEnd(std::size_t dollar) const {
  const char16_t quote = line_[dollar + 1];
  std::size_t i = dollar + 2;
  while (i < line_.size()) {
    if (line_[i] == quote) return i + 1;
    if (line_[i] == u'$' && i + 1 < line_.size() && line_[i + 1] == u'{') {
      const std::size_t end = matchingBrace(i + 1);
      if (end != kScanNotFound) {
        i = end;
        continue;
      }
      // Unclosed: the "{" is an ordinary character.
      i += 1;
      continue;
    }
    ++i;
  }
  return line_.size();
}

std::size_t SemanticLineScanner::quotedEnd(std::size_t quote) const {
  const std::size_t close = line_.find(line_[quote], quote + 1);
  return close == std::u16string_view::npos ? line_.size() : close + 1;
}

// A blank ends the token, except inside a quoted, template or braced value that follows a colon:
// title:"a b" x ends at column 11. A colon in first place does not count as a separator.
std::size_t SemanticLineScanner::bareTokenEnd(std::size_t start) const {
  std::size_t i = start;
  while (i < line_.size()) {
    const char16_t c = line_[i];
    if (c == u' ' || c == u'\t') return i;
    if (c == u':' && i > start && i + 1 < line_.size()) {
      const char16_t next = line_[i + 1];
      if (isScanQuote(next)) return quotedEnd(i + 1);
      if (next == u'$' && i + 2 < line_.size() && isScanQuote(line_[i + 2])) return templateEnd(i + 1);
      if (next == u'{') {
        const std::size_t end = matchingBrace(i + 1);
        // With no closing brace the token stops just after the colon, and the main loop takes up
        // the "{" as the start of a new token.
        return end == kScanNotFound ? i + 1 : end;
      }
    }
    ++i;
  }
  return i;
}

// The first character decides nearly everything, so 12px counts as a number. $Card is a macro and
// $card a variable. A # needs three more characters, as in #fff, and a sign needs a digit after
// it. Other text, apart from true and false, gets no token.
void SemanticLineScanner::classifyValue(std::size_t start, std::size_t end) {
  if (start >= end || start >= line_.size()) return;
  const char16_t first = line_[start];
  const std::size_t length = end - start;
  if (isScanQuote(first)) return add(start, end, SemanticTokenType::string);
  if (first == u'$' && length > 1) {
    const char16_t next = line_[start + 1];
    if (isScanQuote(next)) return add(start, end, SemanticTokenType::string);
    return add(start, end, next >= u'A' && next <= u'Z' ? SemanticTokenType::macro : SemanticTokenType::variable);
  }
  if (first == u'{') return add(start, end, SemanticTokenType::expression);
  if (isScanDigit(first)) return add(start, end, SemanticTokenType::number);
  if (first == u'#' && length >= 4) return add(start, end, SemanticTokenType::number);
  if ((first == u'+' || first == u'-') && length > 1 && isScanDigit(line_[start + 1])) {
    return add(start, end, SemanticTokenType::number);
  }
  const std::u16string_view value = line_.substr(start, length);
  if (value == u"true" || value == u"false") add(start, end, SemanticTokenType::keyword);
}

void SemanticLineScanner::scanFrom(std::size_t column) {
  std::size_t i = column;
  while (i < line_.size()) {
    const char16_t c = line_[i];
    if (c == u' ' || c == u'\t') {
      ++i;
      continue;
    }
    // Tested only where a token starts, so two slashes inside a bare token such as a:b//c do not
    // begin a comment.
    if (c == u'/' && i + 1 < line_.size() && line_[i + 1] == u'/') {
      add(i, line_.size(), SemanticTokenType::comment);
      return;
    }
    // An unclosed brace falls through and is read as a bare token, which ends at the next blank.
    if (c == u'{') {
      const std::size_t end = matchingBrace(i);
      if (end != kScanNotFound) {
        add(i, end, SemanticTokenType::expression);
        i = end;
        continue;
      }
    }
    if (c == u'$' && i + 1 < line_.size() && isScanQuote(line_[i + 1])) {
      const std::size_t end = templateEnd(i);
      add(i, end, SemanticTokenType::string);
      i = end;
      continue;
    }
    if (isScanQuote(c)) {
      const std::size_t end = quotedEnd(i);
      add(i, end, SemanticTokenType::string);
      i = end;
      continue;
    }
    const std::size_t end = bareTokenEnd(i);
    if (end == i) {
      ++i;
      continue;
    }
    // The first colon splits name from value: width:12 gives a parameter over columns 0 to 5 and a
    // number over 6 to 8. A token that begins with a colon gets no colour.
    const std::size_t colon = line_.substr(i, end - i).find(u':');
    if (colon == std::u16string_view::npos) {
      classifyValue(i, end);
    } else if (colon > 0) {
      add(i, i + colon, SemanticTokenType::parameter);
      classifyValue(i + colon + 1, end);
    }
    i = end;
  }
}

}  // namespace tovik::analysis
