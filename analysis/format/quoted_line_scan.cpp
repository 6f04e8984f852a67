/*
 * Walks the text once, byte by byte, and records for each line whether it starts inside a quoted
 * text, template or expression. The state holds what is open now, and a stack keeps the
 * expressions that nested templates interrupt. The checks run from comment to quoted text,
 * template text and expression, so a character is read by the innermost construct that is open.
 */
#include "analysis/format/quoted_line_scan.h"

#include <cstddef>
#include <vector>

#include "base/text/ascii.h"

namespace tovik::analysis {

namespace {

// The reader's value state between characters.
struct QuotedLineScanState {
  char quote = 0;  // inside a plain quoted text
  bool inTemplate = false;
  char templateQuote = 0;
  bool inExpression = false;
  int braceDepth = 0;
  struct Suspended {
    char quote;  // 0: the template was entered from outside any template
    int braceDepth;
  };
  std::vector<Suspended> stack;

  [[nodiscard]] bool insideValue() const { return quote != 0 || inTemplate || inExpression; }
};

}  // namespace

std::vector<bool> linesStartingInsideValue(std::string_view text) {
  // The first line starts outside any value and each line feed adds one entry, so a quoted text
  // broken once over two lines gives false, true.
  std::vector<bool> lines{false};
  QuotedLineScanState s;
  bool inComment = false;
  auto next = [&](std::size_t i) { return i + 1 < text.size() ? text[i + 1] : '\0'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      inComment = false;
      lines.push_back(s.insideValue());
      if (!s.insideValue()) continue;
    }
    if (inComment) {
      if (c == '\r') inComment = false;
      continue;
    }
    if (s.quote != 0) {
      if (c == '\\') {
        ++i;
        // The escaped character is skipped, so the line feed branch above never sees it; without
        // this entry all later lines would be off by one.
        if (i < text.size() && text[i] == '\n') lines.push_back(true);
      } else if (c == s.quote) {
        s.quote = 0;
      }
      continue;
    }
    if (s.inTemplate && !s.inExpression) {
      if (c == '$' && next(i) == '{') {
        s.inExpression = true;
        s.braceDepth = 0;
        ++i;
      } else if (c == s.templateQuote) {
        if (!s.stack.empty()) {
          // Closing a nested template resumes the expression around it with its saved brace depth.
          // A saved quote of 0 means that expression stood outside any template.
          const auto suspended = s.stack.back();
          s.stack.pop_back();
          if (suspended.quote == 0) s.inTemplate = false;
          s.templateQuote = suspended.quote;
          s.inExpression = true;
          s.braceDepth = suspended.braceDepth;
        } else {
          s.inTemplate = false;
          s.templateQuote = 0;
        }
      }
      continue;
    }
    // A quoted text inside an expression leaves the expression's state untouched, and its braces
    // are not counted.
    if (base::isQuote(c)) {
      s.quote = c;
      continue;
    }
    if (s.inExpression) {
      if (c == '{') {
        ++s.braceDepth;
      } else if (c == '}') {
        if (s.braceDepth > 0) {
          --s.braceDepth;
        } else {
          // In `{ {a} }` the first closing brace lowers the depth from 1 to 0 and the second ends
          // the expression. After `${` the template is still open, so its text goes on.
          s.inExpression = false;
        }
      } else if (c == '$' && base::isQuote(next(i))) {
        s.stack.push_back({s.inTemplate ? s.templateQuote : '\0', s.braceDepth});
        s.inTemplate = true;
        s.templateQuote = next(i);
        s.inExpression = false;
        ++i;
      }
      continue;
    }
    if (c == '{') {
      s.inExpression = true;
      s.braceDepth = 0;
    } else if (c == '/' && next(i) == '/') {
      inComment = true;
    } else if (c == '$' && base::isQuote(next(i))) {
      s.inTemplate = true;
      s.templateQuote = next(i);
      ++i;
    }
  }
  return lines;
}

}  // namespace tovik::analysis
