/*
 * Splits Unicode into named ranges and uses their CSS text to point @font-face rules at chunk
 * files. The range list is built once, and the text that css() writes is also the key by which
 * chunkNamed recognises a rule's range, so both sides must agree to the character.
 * withCutTextFonts rewrites the rules of a style sheet, and preloadWithChunks makes a similar swap
 * in a list of font addresses. Both return their input unchanged when there are no chunks.
 */
#include "web/site/web_font_range.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tovik::web {

namespace {

// Pads to at least four digits, so 0x0 becomes "0000", while 0x10FFFF keeps its six.
std::string hex(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(codePoint));
  return text;
}

using Pairs = std::vector<std::pair<char32_t, char32_t>>;

// Adds the gap [from, to], leaving the surrogates out.
void addGap(Pairs& out, char32_t from, char32_t to) {
  // A gap that spans the surrogates is cut in two: 0xA800 to 0xFE2D becomes 0xA800 to 0xD7FF and
  // 0xE000 to 0xFE2D.
  if (from > 0xD800 || to < 0xDFFF) {
    out.emplace_back(from, to);
  } else {
    out.emplace_back(from, 0xD7FF);
    out.emplace_back(0xE000, to);
  }
}

// Sweeps the sorted intervals with cursor on the first code point not yet covered, and records a
// gap whenever the next interval starts beyond it.
WebFontRange rest(const std::vector<WebFontRange>& named) {
  Pairs all;
  for (const auto& range : named) all.insert(all.end(), range.ranges.begin(), range.ranges.end());
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Pairs gaps;
  char32_t cursor = 0;
  for (const auto& [first, last] : all) {
    if (first > cursor) addGap(gaps, cursor, first - 1);
    // The maximum keeps cursor from moving back on overlaps: after 0x2190 to 0x27BF it is 0x27C0,
    // and the single 0x2191 from latin must not lower it to 0x2192.
    cursor = std::max<char32_t>(cursor, last + 1);
  }
  if (cursor < 0x110000) addGap(gaps, cursor, 0x10FFFF);
  return {"rest", gaps};
}

}  // namespace

std::string WebFontRange::css() const {
  std::string out;
  for (const auto& [first, last] : ranges) {
    if (!out.empty()) out += ", ";
    out += "U+" + hex(first);
    if (last != first) out += "-" + hex(last);
  }
  return out;
}

const std::vector<WebFontRange>& webFontRanges() {
  static const std::vector<WebFontRange> ranges = [] {
    std::vector<WebFontRange> named{
        {"latin", {{0x0000, 0x00FF}, {0x0131, 0x0131}, {0x0152, 0x0153}, {0x02BB, 0x02BC}, {0x02C6, 0x02C6},
                   {0x02DA, 0x02DA}, {0x02DC, 0x02DC}, {0x0304, 0x0304}, {0x0308, 0x0308}, {0x0329, 0x0329},
                   {0x2000, 0x206F}, {0x2074, 0x2074}, {0x20A0, 0x20C0}, {0x2122, 0x2122}, {0x2191, 0x2191},
                   {0x2193, 0x2193}, {0x2212, 0x2212}, {0x2215, 0x2215}, {0xFEFF, 0xFEFF}, {0xFFFD, 0xFFFD}}},
        {"latin-ext",
         {{0x0100, 0x02BA},
          {0x02BD, 0x02C5},
          {0x02C7, 0x02CC},
          {0x02CE, 0x02D7},
          {0x02DD, 0x02FF},
          {0x0304, 0x0304},
          {0x0308, 0x0308},
          {0x0329, 0x0329},
          {0x1D00, 0x1DBF},
          {0x1E00, 0x1E9F},
          {0x1EF2, 0x1EFF},
          {0x2020, 0x2020},
          {0x2113, 0x2113},
          {0x2C60, 0x2C7F},
          {0xA720, 0xA7FF}}},
        {"cyrillic",
         {{0x0301, 0x0301}, {0x0400, 0x045F}, {0x0490, 0x0491}, {0x04B0, 0x04B1}, {0x2116, 0x2116}}},
        {"cyrillic-ext",
         {{0x0460, 0x052F},
          {0x1C80, 0x1C88},
          {0x20B4, 0x20B4},
          {0x2DE0, 0x2DFF},
          {0xA640, 0xA69F},
          {0xFE2E, 0xFE2F}}},
        {"greek", {{0x0370, 0x03FF}}},
        {"greek-ext", {{0x1F00, 0x1FFF}}},
        {"symbols", {{0x2190, 0x27BF}}},
    };
    // Computed from the ranges above, so it has to be added last. A new named range is then left
    // out of "rest" without further work.
    named.push_back(rest(named));
    return named;
  }();
  return ranges;
}

// Compares text and not sets of code points: the same intervals in another order or with other
// spacing give none.
std::optional<std::string> chunkNamed(const std::string& unicodeRange) {
  for (const auto& range : webFontRanges()) {
    if (range.css() == unicodeRange) return range.name;
  }
  return std::nullopt;
}

namespace {

// The text between `open` and the first `close` after it (at least one character, none of
// them `close`'s first character), searched from the left; none when no such run exists.
std::optional<std::string> fontRuleField(const std::string& text, const std::string& open,
                                         const std::string& close) {
  std::size_t at = 0;
  while ((at = text.find(open, at)) != std::string::npos) {
    const std::size_t from = at + open.size();
    const std::size_t stop = text.find(close.front(), from);
    if (stop != std::string::npos && stop > from && text.compare(stop, close.size(), close) == 0)
      return text.substr(from, stop - from);
    // A failed match resumes one character further on, so a later occurrence of open can still
    // give the field.
    ++at;
  }
  return std::nullopt;
}

}  // namespace

std::string withCutTextFonts(const std::string& css, const FontChunkTables& tables) {
  if (tables.chunks.empty() || css.empty()) return css;
  // Plain scans: the style sheet carries project text, and a recursive pattern engine can
  // overflow the stack on a long run of it.
  static const std::string ruleOpen = "@font-face {";
  std::string out;
  std::size_t last = 0;
  std::size_t ruleStart = 0;
  while ((ruleStart = css.find(ruleOpen, last)) != std::string::npos) {
    const std::size_t close = css.find('}', ruleStart + ruleOpen.size());
    // An unfinished rule ends the scan, and the append after the loop copies it as it stands.
    if (close == std::string::npos) break;
    std::size_t ruleEnd = close + 1;
    // The newline goes with its rule, so a dropped rule leaves no blank line.
    if (ruleEnd < css.size() && css[ruleEnd] == '\n') ++ruleEnd;
    out.append(css, last, ruleStart - last);
    // Moved past the rule before the branches below, so each of them decides only whether to write
    // text; not writing it drops the rule.
    last = ruleEnd;
    std::string text = css.substr(ruleStart, ruleEnd - ruleStart);
    auto url = fontRuleField(text, "url('", "')");
    auto range = fontRuleField(text, "unicode-range: ", ";");
    if (!url || !range) {
      out += text;
      continue;
    }
    const std::string font = *url;
    const std::string rangeText = *range;
    auto chunks = tables.chunks.find(font);
    auto name = chunkNamed(rangeText);
    if (chunks == tables.chunks.end() || !name) {
      out += text;
      continue;
    }
    auto chunk = chunks->second.find(*name);
    // The font has chunks but none for this range, so the rule is left out. Rules with an unknown
    // font or range were copied unchanged above.
    if (chunk == chunks->second.end()) continue;
    const std::string oldUrl = "url('" + font + "')";
    // oldUrl is put together from the field read out of this same text, so find cannot fail here.
    text.replace(text.find(oldUrl), oldUrl.size(), "url('" + chunk->second + "')");
    // Keys of chunkRanges have no leading slash: "/fonts/a.woff2" with latin is looked up as
    // "fonts/a.woff2 #latin".
    const std::string bare = font.rfind('/', 0) == 0 ? font.substr(1) : font;
    auto covered = tables.chunkRanges.find(bare + " #" + *name);
    const std::string oldRange = "unicode-range: " + rangeText + ";";
    text.replace(
        text.find(oldRange), oldRange.size(),
        "unicode-range: " + (covered != tables.chunkRanges.end() ? covered->second : rangeText) + ";");
    out += text;
  }
  out.append(css, last, std::string::npos);
  return out;
}

std::vector<std::string> preloadWithChunks(const std::vector<std::string>& fonts,
                                           const FontChunkTables& tables) {
  if (tables.chunks.empty()) return fonts;
  // This is latin. A font without a latin chunk keeps its own address, so the result has the
  // length and order of the input.
  const std::string& first = webFontRanges().front().name;
  std::vector<std::string> out;
  for (const auto& font : fonts) {
    auto chunks = tables.chunks.find(font);
    const std::string* chunk = nullptr;
    if (chunks != tables.chunks.end()) {
      if (auto found = chunks->second.find(first); found != chunks->second.end()) chunk = &found->second;
    }
    out.push_back(chunk ? *chunk : font);
  }
  return out;
}

}  // namespace tovik::web
