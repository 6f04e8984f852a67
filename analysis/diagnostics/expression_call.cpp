/*
 * Finds calls of the form name(…) in expression source by one forward scan, without building a
 * syntax tree. The scan skips plain strings and line comments, but enters the ${…} parts of
 * strings prefixed with '$', where it calls itself. It works in byte offsets, and a last step
 * converts them to the UTF-16 offsets of the results.
 */
#include "analysis/diagnostics/expression_call.h"

#include "analysis/source/text_offsets.h"

namespace tovik::analysis {
namespace {

bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Calls with byte offsets into the whole text; every character the scanner decides on is ASCII.
struct RawCall {
  std::string name;
  bool isMember;
  std::optional<std::string> receiver;
  std::size_t start;
  std::size_t nameEnd;
  std::size_t openParen;
};

// Returns the index of the brace that closes the one at `open`, or nothing if `limit` comes first.
// For "{a{b}c}" with open = 0 the result is 6. Quoted strings are skipped whole, so a brace inside
// one does not change the depth.
std::optional<std::size_t> matchingBrace(std::string_view source, std::size_t open, std::size_t limit) {
  int depth = 0;
  for (std::size_t i = open; i < limit;) {
    const char c = source[i];
    if (c == '\\') {
      i += 2;
    } else if (c == '"' || c == '\'') {
      i = skipStringLiteral(source, i);
    } else if (c == '{') {
      ++depth;
      ++i;
    } else if (c == '}') {
      if (depth == 1) return i;
      --depth;
      ++i;
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// Finds the end of a '$' string. An interpolation is jumped over as a unit, because a quote inside
// it, as in $"${m["k"]}", does not close the outer string.
std::size_t skipTemplateLiteral(std::string_view source, std::size_t q) {
  const char quote = source[q];
  for (std::size_t i = q + 1; i < source.size();) {
    if (source[i] == '\\') {
      i += 2;
    } else if (source[i] == '$' && i + 1 < source.size() && source[i + 1] == '{') {
      const auto close = matchingBrace(source, i + 1, source.size());
      if (!close) return source.size();
      i = *close + 1;
    } else if (source[i] == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return source.size();
}

// Requires a '.' directly before nameIndex. For `foo.bar()` it gives "foo". For `a.b.c()` the
// receiver of c is itself a member, and for `f().g()` no identifier precedes the dot, so both give
// nothing.
std::optional<std::string> receiverBefore(std::string_view source, std::size_t nameIndex) {
  const std::size_t dot = nameIndex - 1;
  std::size_t r = dot;
  while (r > 0 && isIdentChar(source[r - 1])) --r;
  if (r == dot) return std::nullopt;
  if (r > 0 && source[r - 1] == '.') return std::nullopt;
  return std::string(source.substr(r, dot - r));
}

void scan(std::string_view source, std::size_t base, std::vector<RawCall>& calls);

void callsInterpolatedIn(std::string_view source, std::size_t q, std::size_t end, std::size_t base,
                         std::vector<RawCall>& calls) {
  for (std::size_t i = q + 1; i + 1 < end;) {
    if (source[i] == '\\') {
      i += 2;
    } else if (source[i] == '$' && i + 1 < end && source[i + 1] == '{') {
      const auto close = matchingBrace(source, i + 1, end);
      if (!close) return;
      // The inner text starts two bytes after the '$', and base grows by the same amount to keep
      // offsets absolute. In $"a ${f(1)}" the '$' of the interpolation is at 4, so f is reported
      // at 6.
      scan(source.substr(i + 2, *close - (i + 2)), base + i + 2, calls);
      i = *close + 1;
    } else {
      ++i;
    }
  }
}

void scan(std::string_view source, std::size_t base, std::vector<RawCall>& calls) {
  for (std::size_t i = 0; i < source.size();) {
    const char c = source[i];
    if (c == '"' || c == '\'') {
      if (i > 0 && source[i - 1] == '$') {
        const std::size_t end = skipTemplateLiteral(source, i);
        callsInterpolatedIn(source, i, end, base, calls);
        i = end;
      } else {
        i = skipStringLiteral(source, i);
      }
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      const std::size_t feed = source.find('\n', i);
      if (feed == std::string_view::npos) return;
      i = feed;
    } else if (isIdentStart(c)) {
      const char prev = i > 0 ? source[i - 1] : '\0';
      std::size_t j = i + 1;
      while (j < source.size() && isIdentChar(source[j])) ++j;
      std::size_t k = j;
      while (k < source.size() && (source[k] == ' ' || source[k] == '\t')) ++k;
      // Names are consumed whole, so an identifier character before this one can only be a digit:
      // `2f(` is no call, and neither is `$f(`. Blanks before the parenthesis are allowed:
      // `foo.bar (x)` gives start 4, nameEnd 7 and openParen 8.
      if (k < source.size() && source[k] == '(' && prev != '$' && !(i > 0 && isIdentChar(prev))) {
        const bool member = prev == '.';
        calls.push_back(RawCall{std::string(source.substr(i, j - i)), member,
                                member ? receiverBefore(source, i) : std::nullopt, base + i, base + j, base + k});
      }
      // Continuing right after the name, not after the call, lets the arguments be scanned too:
      // `f(g())` yields f, then g.
      i = j;
    } else {
      ++i;
    }
  }
}

}  // namespace

bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

// Returns the index after the closing quote, or the source size when the string is not closed,
// which ends a caller's loop. A backslash skips the next character, so \" does not close the
// string.
std::size_t skipStringLiteral(std::string_view source, std::size_t quoteIndex) {
  const char quote = source[quoteIndex];
  for (std::size_t i = quoteIndex + 1; i < source.size();) {
    if (source[i] == '\\') {
      i += 2;
    } else if (source[i] == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return source.size();
}

namespace {

// `units` must be built from the same text that was scanned. `offset` is added after conversion,
// so it is in UTF-16 units too.
std::vector<ExpressionCall> placedExpressionCalls(std::vector<RawCall> raw, const TextOffsets& units, std::int64_t offset) {
  std::vector<ExpressionCall> calls;
  calls.reserve(raw.size());
  for (RawCall& call : raw) {
    calls.push_back(ExpressionCall{std::move(call.name), call.isMember, std::move(call.receiver),
                                   offset + units.utf16FromByte(call.start), offset + units.utf16FromByte(call.nameEnd),
                                   offset + units.utf16FromByte(call.openParen)});
  }
  return calls;
}

}  // namespace

std::vector<ExpressionCall> expressionCallsIn(std::string_view source, std::int64_t offset) {
  std::vector<RawCall> raw;
  scan(source, 0, raw);
  // Without calls the offset table is not built at all.
  if (raw.empty()) return {};
  return placedExpressionCalls(std::move(raw), TextOffsets(source), offset);
}

std::vector<ExpressionCall> expressionCallsIn(std::string_view source, const TextOffsets& units) {
  std::vector<RawCall> raw;
  scan(source, 0, raw);
  return placedExpressionCalls(std::move(raw), units, 0);
}

std::string ExpressionCall::toString() const {
  // A member call without a simple receiver prints its name alone, so `a.b.c()` becomes "c()".
  return (receiver ? *receiver + "." : std::string()) + name + "()";
}

}  // namespace tovik::analysis
