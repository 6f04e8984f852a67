/*
 * Recognises ASCII identifiers with forward and backward scans over string views. Two character
 * tests define the alphabet and the other functions build on them. Names are returned as views
 * into the caller's text, which must outlive them.
 */
#include "analysis/source/identifier_text.h"

namespace tovik::analysis {

bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

bool isIdentifier(std::string_view text) {
  if (text.empty() || !isIdentifierStart(text.front())) return false;
  for (const char c : text) {
    if (!isIdentifierPart(c)) return false;
  }
  return true;
}

std::optional<std::string_view> trailingIdentifier(std::string_view text) {
  std::size_t run = text.size();
  while (run > 0 && isIdentifierPart(text[run - 1])) --run;
  while (run < text.size() && !isIdentifierStart(text[run])) ++run;
  // The run was first widened to the left, then stripped of leading digits: "a-12bc" gives "bc",
  // while "x 42" has nothing left.
  if (run == text.size()) return std::nullopt;
  return text.substr(run);
}

std::optional<KeyMatch> nextKey(std::string_view line, std::size_t from) {
  std::size_t at = from;
  while (at < line.size()) {
    if (!isIdentifierStart(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && isIdentifierPart(line[end])) ++end;
    // Digits before a name are skipped, so "12ab:" yields "ab" at 2.
    if (end < line.size() && line[end] == ':') return KeyMatch{at, line.substr(at, end - at)};
    // Every later start inside this run ends at the same place, so none of them is a key either.
    at = end;
  }
  return std::nullopt;
}

}  // namespace tovik::analysis
