/*
 * Searches source text without regard to letter case and reports each hit with its line, its
 * column and the text as written. Text is lowered together with a map back to its original
 * positions, the term is searched in the lowered form, and hits inside a "//" comment are dropped.
 * A term with a line break is searched in the whole text, others line by line, and the relaxed
 * scan compares normalised lines. Lines and columns count from 1, and columns are in UTF-16 units,
 * not bytes.
 */
#include "agent_tools/mcp/source_scanning.h"

#include <algorithm>

#include "agent_tools/mcp/text_matching.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {
namespace {

bool isScanWhitespace(char32_t c) { return base::isJsWhitespace(c) || c == 0x85; }

// The lower-cased text in UTF-16 and, for each of its units, the unit of the text it came
// from, so positions found in the lower case stay exact where a lower case has another length.
struct LoweredText {
  std::u16string units;
  std::vector<std::size_t> origin;
  std::size_t originalLength = 0;

  // The end of a match may lie one past the last unit; it then maps to the end of the original
  // text.
  [[nodiscard]] std::size_t originalAt(std::size_t lowered) const {
    return lowered < origin.size() ? origin[lowered] : originalLength;
  }
};

LoweredText lowerForScan(std::string_view text) {
  LoweredText lowered;
  // In plain ASCII each byte is one unit before and after lowering, so the map is the identity and
  // no decoding is needed.
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    lowered.units.reserve(text.size());
    lowered.origin.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      lowered.units.push_back(static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
      lowered.origin.push_back(i);
    }
    lowered.originalLength = text.size();
    return lowered;
  }
  std::size_t unit = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = base::decodeCodePoint(text, at);
    // Lowering goes one character at a time so that each resulting unit knows its source. Where
    // the lower case takes two units, both point to the same original unit.
    const std::u16string lower = base::toUtf16(base::toLowerCase(text.substr(start, at - start)));
    for (char16_t each : lower) {
      lowered.units.push_back(each);
      lowered.origin.push_back(unit);
    }
    // A character above 0xFFFF takes two units in UTF-16, so the next origin moves on by two.
    unit += c > 0xFFFF ? 2 : 1;
  }
  lowered.originalLength = unit;
  return lowered;
}

std::string normalizedLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a "\r" directly before "\n" is dropped, so a term and a source with different line ends
    // still match. Columns do not shift, since the dropped character stood at the end of its line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::vector<SourceHit> scanSpan(std::string_view rawSource, std::string_view rawTerm, const std::string& file) {
  const std::string source = normalizedLineEnds(rawSource);
  const LoweredText lowered = lowerForScan(source);
  const std::u16string term = lowerForScan(normalizedLineEnds(rawTerm)).units;
  const std::u16string original = base::toUtf16(source);
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < original.size(); ++i)
    if (original[i] == u'\n') starts.push_back(i + 1);
  std::vector<SourceHit> hits;
  // The search resumes after the whole match, so hits do not overlap. The term must not be empty
  // or the loop would not advance; `scanSource` turns blank terms away first.
  for (std::size_t found = lowered.units.find(term); found != std::u16string::npos;
       found = lowered.units.find(term, found + term.size())) {
    const std::size_t at = lowered.originalAt(found), end = lowered.originalAt(found + term.size());
    const std::size_t line = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
    const std::size_t lineEnd = line + 1 < starts.size() ? starts[line + 1] - 1 : original.size();
    const std::string lineText = base::fromUtf16(std::u16string_view(original).substr(starts[line], lineEnd - starts[line]));
    // Only the line on which the match begins decides whether it is in a comment; that line is
    // also the one reported, while the matched text may run over several.
    if (isInComment(lineText, at - starts[line])) continue;
    hits.push_back({file, static_cast<int>(line + 1), static_cast<int>(at - starts[line] + 1), lineText,
                    base::fromUtf16(std::u16string_view(original).substr(at, end - at))});
  }
  return hits;
}

}  // namespace

std::string trimScanned(std::string_view text) {
  // Trimming works on code points, so a space of several bytes is removed whole.
  const std::u32string points = base::toCodePoints(text);
  std::size_t start = 0, end = points.size();
  while (start < end && isScanWhitespace(points[start])) ++start;
  while (end > start && isScanWhitespace(points[end - 1])) --end;
  return base::fromCodePoints(std::u32string_view(points).substr(start, end - start));
}

// The views point into `source`, which must outlive them. A final "\n" yields one more empty line,
// an empty source yields one empty line, and a "\r" stays at the end of its line.
std::vector<std::string_view> splitScannedLines(std::string_view source) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(source.substr(start));
      return lines;
    }
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
}

bool isInComment(std::string_view line, std::size_t position) {
  const std::u16string units = base::toUtf16(line);
  char16_t quote = 0;
  // `position` counts UTF-16 units, and just the units before it are looked at, so a match
  // starting on the first slash of "//" is not yet in the comment. Slashes inside quotes are
  // skipped, as in "a//b", and a backslash there hides the next unit, so an escaped quote does not
  // end the string. Quotes are tracked within this line alone.
  for (std::size_t i = 0; i < position && i < units.size(); ++i) {
    const char16_t c = units[i];
    if (quote) {
      if (c == u'\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'/' && i + 1 < units.size() && units[i + 1] == u'/') {
      return true;
    }
  }
  return false;
}

std::vector<SourceHit> scanSource(std::string_view source, std::string_view term, const std::string& file,
                                  bool firstPerLine) {
  if (trimScanned(term).empty()) return {};
  // No single line can contain such a term. `firstPerLine` applies only to the scan by line below.
  if (term.find('\n') != std::string_view::npos) return scanSpan(source, term, file);
  const std::u16string lowerTerm = lowerForScan(term).units;
  std::vector<SourceHit> hits;
  int number = 0;
  for (std::string_view line : splitScannedLines(source)) {
    ++number;
    const LoweredText lowered = lowerForScan(line);
    // Lines without the term are left before the second conversion, which only a hit needs.
    if (lowered.units.find(lowerTerm) == std::u16string::npos) continue;
    const std::u16string original = base::toUtf16(line);
    for (std::size_t found = lowered.units.find(lowerTerm); found != std::u16string::npos;
         found = lowered.units.find(lowerTerm, found + lowerTerm.size())) {
      const std::size_t at = lowered.originalAt(found), end = lowered.originalAt(found + lowerTerm.size());
      if (isInComment(line, at)) continue;
      hits.push_back({file, number, static_cast<int>(at + 1), std::string(line),
                      base::fromUtf16(std::u16string_view(original).substr(at, end - at))});
      if (firstPerLine) break;
    }
  }
  return hits;
}

std::vector<SourceHit> scanSourceRelaxed(std::string_view source, std::string_view term, const std::string& file,
                                         bool) {
  const std::string wanted = normalizeForMatch(term);
  // An empty term would be found in every line.
  if (wanted.empty()) return {};
  std::vector<SourceHit> hits;
  int number = 0;
  for (std::string_view line : splitScannedLines(source)) {
    ++number;
    // Only lines that are comments as a whole are left out; text in a comment after code can still
    // match.
    if (trimScanned(line).rfind("//", 0) == 0) continue;
    if (normalizeForMatch(line).find(wanted) == std::string::npos) continue;
    // A match in the normalised line has no exact place in the original, so the column is fixed at
    // 1 and the trimmed line stands as the matched text. Each line gives at most one hit, whatever
    // the unnamed flag says.
    hits.push_back({file, number, 1, std::string(line), trimScanned(line)});
  }
  return hits;
}

}  // namespace tovik::agent_tools
