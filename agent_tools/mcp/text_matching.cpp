/*
 * Folds two texts to a common form and scores how alike they are. Normalising drops emoji and
 * arrows, unifies dashes, lowers case, collapses white space and trims punctuation at the ends;
 * the result is cut into trigram sets, whose overlap gives the score. It keeps no state between
 * calls.
 */
#include "agent_tools/mcp/text_matching.h"

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {
namespace {

// Joiners, variation selectors and the keycap mark go along with the symbols, or they would stay
// behind as invisible leftovers. A keycap "1" keeps its plain digit.
bool isDroppedForMatch(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2190 && c <= 0x21FF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x20E3;
}

char32_t replacedForMatch(char32_t c) {
  switch (c) {
    case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x201E: case 0x201F:
    case 0x2018: case 0x2019: case 0x201A: case 0x0060: case 0x00B4:
      return U'"';
    case 0x2013: case 0x2014: case 0x2212: case 0x2010: case 0x2011:
      return U'-';
    case 0x00A0:
      return U' ';
    default:
      return c;
  }
}

bool isEdgePunctuation(char32_t c) {
  if (base::isJsWhitespace(c) || c == 0x85) return true;
  return std::u32string_view(U"\"'!?.,:;()[]{}<>*_~-").find(c) != std::u32string_view::npos;
}

}  // namespace

std::string normalizeForMatch(std::string_view text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    // Decoding moves the position forward, so the loop has no step of its own.
    const char32_t c = base::decodeCodePoint(text, at);
    if (!isDroppedForMatch(c)) base::appendCodePoint(kept, replacedForMatch(c));
  }
  const std::u32string lower = base::toCodePoints(base::toLowerCase(kept));
  std::u32string folded;
  bool inSpace = false;
  for (char32_t c : lower) {
    if (base::isJsWhitespace(c)) {
      inSpace = true;
      continue;
    }
    // A space is written only when a further character follows, so none leads or trails. As
    // symbols are dropped earlier, the two spaces around an emoji become one.
    if (inSpace && !folded.empty()) folded.push_back(U' ');
    inSpace = false;
    folded.push_back(c);
  }
  std::size_t start = 0, end = folded.size();
  while (start < end && isEdgePunctuation(folded[start])) ++start;
  while (end > start && isEdgePunctuation(folded[end - 1])) --end;
  return base::fromCodePoints(std::u32string_view(folded).substr(start, end - start));
}

std::set<std::u16string> trigramsOf(std::string_view normalized) {
  std::set<std::u16string> grams;
  // Without this return the padding alone would form a trigram, and two empty texts would count as
  // equal.
  if (normalized.empty()) return grams;
  const std::u16string padded = u"  " + base::toUtf16(normalized) + u" ";
  for (std::size_t at = 0; at + 3 <= padded.size(); ++at) grams.insert(padded.substr(at, 3));
  return grams;
}

// "Save" and "Safe!" have five trigrams each and share two, so the score is 2 * 2 / 10 = 0.4.
// Texts that fold to nothing score 0.0, even against themselves.
double trigramSimilarity(std::string_view a, std::string_view b) {
  const std::set<std::u16string> first = trigramsOf(normalizeForMatch(a));
  const std::set<std::u16string> second = trigramsOf(normalizeForMatch(b));
  if (first.empty() || second.empty()) return 0.0;
  std::size_t shared = 0;
  for (const std::u16string& gram : first) shared += second.count(gram);
  return 2.0 * static_cast<double>(shared) / static_cast<double>(first.size() + second.size());
}

}  // namespace tovik::agent_tools
