/*
 * Lists the character sequences that a font replaces with ligature glyphs. The table directory
 * locates "cmap" and "GSUB"; the first is inverted into a map from glyph to character, which must
 * exist before the second is walked, because ligatures are stored as glyph indexes. Every read
 * goes through a bounds-checked reader, and the readers of one font share a read budget. A failed
 * read ends the whole run with an empty list, even if names were already collected.
 */
#include "project/icons/icon_font_glyphs.h"

#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/text/utf8.h"

namespace tovik::project {
namespace {

// Thrown by the readers and the collector, and caught in ligatureNames, so callers see an empty
// list instead.
struct FontReadError {};

// Big-endian reads confined to one table: a font from outside cannot make a read, or a loop
// driven by its counts, run past the table's real extent.
class TableReader {
 public:
  TableReader(std::span<const uint8_t> data, std::size_t start, std::size_t length, std::size_t& budget)
      : data_(data), start_(start), end_(start + length), budget_(budget) {
    // Comparing length with the room left after start avoids the sum start + length, which could
    // wrap around where size_t has 32 bits.
    if (start > data.size() || length > data.size() - start) throw FontReadError{};
  }

  std::size_t size() const { return end_ - start_; }

  uint16_t u16(std::size_t at) const {
    check(at, 2);
    return static_cast<uint16_t>(data_[start_ + at] << 8 | data_[start_ + at + 1]);
  }
  uint32_t u32(std::size_t at) const {
    check(at, 4);
    const uint8_t* p = &data_[start_ + at];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
  }
  uint8_t u8(std::size_t at) const {
    check(at, 1);
    return data_[start_ + at];
  }

 private:
  void check(std::size_t at, std::size_t width) const {
    if (at > size() || width > size() - at) throw FontReadError{};
    // Offsets inside a table may point at the same data over and over; the budget bounds
    // the total work to a multiple of the table sizes.
    if (budget_ == 0) throw FontReadError{};
    // A read costs one unit whatever its width.
    --budget_;
  }

  std::span<const uint8_t> data_;
  std::size_t start_;
  std::size_t end_;
  // A reference, so that the directory, "cmap" and "GSUB" readers all draw on the same count.
  std::size_t& budget_;
};

struct TableEntry {
  std::size_t offset = 0;
  std::size_t length = 0;
};

std::map<std::string, TableEntry> readDirectory(const TableReader& file) {
  std::map<std::string, TableEntry> tables;
  const uint16_t count = file.u16(4);
  for (std::size_t i = 0; i < count; ++i) {
    // The records follow a 12-byte header and take 16 bytes each, so record 2 starts at 44. A
    // repeated tag keeps its last entry.
    const std::size_t record = 12 + 16 * i;
    std::string tag;
    for (std::size_t k = 0; k < 4; ++k) tag += static_cast<char>(file.u8(record + k));
    tables[tag] = {file.u32(record + 8), file.u32(record + 12)};
  }
  return tables;
}

// Glyph index to the first character code that maps to it.
std::unordered_map<uint16_t, char16_t> readCharacterMap(const TableReader& cmap) {
  const uint16_t records = cmap.u16(2);
  std::optional<std::size_t> subtable;
  for (std::size_t i = 0; i < records && !subtable; ++i) {
    const std::size_t record = 4 + 8 * i;
    const uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
    const uint32_t offset = cmap.u32(record + 4);
    // Accepts the first Unicode subtable (platform 0, or platform 3 with encoding 1) in format 4,
    // which maps 16-bit codes by segments.
    if ((platform == 0 || (platform == 3 && encoding == 1)) && cmap.u16(offset) == 4) subtable = offset;
  }
  std::unordered_map<uint16_t, char16_t> glyphToCode;
  if (!subtable) return glyphToCode;
  const std::size_t s = *subtable;
  // The field holds twice the segment count. The extra 2 in startCodes skips a padding word after
  // the end codes: with 3 segments the arrays begin at s + 14, s + 22, s + 28 and s + 34.
  const std::size_t segments = cmap.u16(s + 6) / 2;
  const std::size_t endCodes = s + 14, startCodes = endCodes + 2 * segments + 2;
  const std::size_t deltas = startCodes + 2 * segments, rangeOffsets = deltas + 2 * segments;
  // A code belongs to the first segment that covers it; a later overlapping segment is never
  // consulted for it, which also keeps the work at one pass over the 65,536 codes.
  auto covered = std::make_unique<std::bitset<65536>>();
  for (std::size_t i = 0; i < segments; ++i) {
    const uint16_t start = cmap.u16(startCodes + 2 * i), end = cmap.u16(endCodes + 2 * i);
    if (start == 0xFFFF) continue;
    const uint16_t delta = cmap.u16(deltas + 2 * i);
    const std::size_t rangeEntry = rangeOffsets + 2 * i;
    const uint16_t rangeOffset = cmap.u16(rangeEntry);
    // The counter is wider than 16 bits because a segment may end at 0xFFFF, where a 16-bit
    // counter would wrap to 0 and never finish.
    for (uint32_t c = start; c <= end; ++c) {
      if (covered->test(c)) continue;
      covered->set(c);
      uint16_t glyph;
      if (rangeOffset == 0) {
        // Adding modulo 65,536 lets the delta act as a negative number: code 0x61 with delta
        // 0xFFA3 gives glyph 4.
        glyph = static_cast<uint16_t>((c + delta) & 0xFFFF);
      } else {
        // The range offset counts from the position of its own entry, not from the start of the
        // table. A raw 0 means no glyph, so the delta is not applied to it.
        const uint16_t raw = cmap.u16(rangeEntry + rangeOffset + 2 * (c - start));
        glyph = raw == 0 ? 0 : static_cast<uint16_t>((raw + delta) & 0xFFFF);
      }
      // Glyph 0 stands for a missing character and is never mapped, which the ligature walk relies
      // on. emplace keeps the first code when several share a glyph.
      if (glyph != 0) glyphToCode.emplace(glyph, static_cast<char16_t>(c));
    }
  }
  return glyphToCode;
}

// Names come out in the order they are first met, without duplicates. The glyph map is held by
// reference and must outlive the collector.
class LigatureCollector {
 public:
  LigatureCollector(const std::unordered_map<uint16_t, char16_t>& glyphToCode) : glyphToCode_(glyphToCode) {}

  void readGsub(const TableReader& gsub) {
    const std::size_t lookupList = gsub.u16(8);
    const uint16_t lookups = gsub.u16(lookupList);
    for (std::size_t l = 0; l < lookups; ++l) {
      const std::size_t lookup = lookupList + gsub.u16(lookupList + 2 + 2 * l);
      const uint16_t type = gsub.u16(lookup);
      const uint16_t subtables = gsub.u16(lookup + 4);
      for (std::size_t s = 0; s < subtables; ++s) {
        std::size_t subtable = lookup + gsub.u16(lookup + 6 + 2 * s);
        uint16_t realType = type;
        // Type 7 is a wrapper that holds the real type and a 32-bit offset counted from the
        // wrapper itself, so the type must be read before subtable moves on.
        if (type == 7) {
          realType = gsub.u16(subtable + 2);
          subtable += gsub.u32(subtable + 4);
        }
        if (realType == 4) readLigatureSubtable(gsub, subtable);
      }
    }
  }

  std::vector<std::string> take() { return std::move(names_); }

 private:
  void readLigatureSubtable(const TableReader& gsub, std::size_t subtable) {
    if (gsub.u16(subtable) != 1) return;
    const std::size_t coverage = subtable + gsub.u16(subtable + 2);
    const std::size_t sets = gsub.u16(subtable + 4);
    std::vector<uint16_t> firstGlyphs;
    const uint16_t format = gsub.u16(coverage);
    if (format == 1) {
      const uint16_t count = gsub.u16(coverage + 2);
      // Coverage lists the first glyph of each ligature set, so fewer glyphs than sets means
      // broken data.
      if (count < sets) throw FontReadError{};
      for (std::size_t i = 0; i < sets; ++i) firstGlyphs.push_back(gsub.u16(coverage + 4 + 2 * i));
    } else if (format == 2) {
      // Sets that no range covers keep glyph 0, which has no character, so they yield no names.
      firstGlyphs.assign(sets, 0);
      const uint16_t ranges = gsub.u16(coverage + 2);
      for (std::size_t r = 0; r < ranges; ++r) {
        // A range of glyphs 40 to 42 with start index 5 supplies the first glyphs of sets 5, 6 and
        // 7.
        const std::size_t range = coverage + 4 + 6 * r;
        const uint16_t startGlyph = gsub.u16(range), endGlyph = gsub.u16(range + 2);
        const std::size_t startIndex = gsub.u16(range + 4);
        // Indexes grow with the glyph, so the walk ends at the last ligature set.
        for (uint32_t g = startGlyph; g <= endGlyph && startIndex + (g - startGlyph) < sets; ++g) {
          firstGlyphs[startIndex + (g - startGlyph)] = static_cast<uint16_t>(g);
        }
      }
    } else {
      return;
    }
    for (std::size_t i = 0; i < sets; ++i) {
      const std::size_t set = subtable + gsub.u16(subtable + 6 + 2 * i);
      const uint16_t ligatures = gsub.u16(set);
      for (std::size_t k = 0; k < ligatures; ++k) {
        const std::size_t ligature = set + gsub.u16(set + 2 + 2 * k);
        const uint16_t components = gsub.u16(ligature + 2);
        std::u16string name;
        bool complete = appendCharacter(firstGlyphs[i], name);
        // The component count includes the first glyph, which is not stored here. A four-glyph
        // ligature such as "home" stores three, at ligature + 4, + 6 and + 8. One glyph without a
        // character drops the whole name.
        for (std::size_t c = 1; complete && c < components; ++c) {
          complete = appendCharacter(gsub.u16(ligature + 4 + 2 * (c - 1)), name);
        }
        if (complete && !name.empty()) add(base::fromUtf16(name));
      }
    }
  }

  bool appendCharacter(uint16_t glyph, std::u16string& name) const {
    auto it = glyphToCode_.find(glyph);
    if (it == glyphToCode_.end()) return false;
    name += it->second;
    return true;
  }

  void add(std::string name) {
    if (seen_.insert(name).second) names_.push_back(std::move(name));
  }

  const std::unordered_map<uint16_t, char16_t>& glyphToCode_;
  std::unordered_set<std::string> seen_;
  std::vector<std::string> names_;
};

}  // namespace

std::vector<std::string> IconFontGlyphs::ligatureNames(std::span<const uint8_t> font) {
  // Grows with the font, and the fixed part leaves room for a pass over all 65,536 codes, at no
  // more than one read per code, even in a tiny font.
  std::size_t budget = 16 * font.size() + 65536 * 4;
  try {
    const TableReader file(font, 0, font.size(), budget);
    const auto tables = readDirectory(file);
    auto cmapEntry = tables.find("cmap"), gsubEntry = tables.find("GSUB");
    if (cmapEntry == tables.end() || gsubEntry == tables.end()) return {};
    const TableReader cmap(font, cmapEntry->second.offset, cmapEntry->second.length, budget);
    const auto glyphToCode = readCharacterMap(cmap);
    // Without characters no ligature could be spelled out, so "GSUB" need not be read.
    if (glyphToCode.empty()) return {};
    const TableReader gsub(font, gsubEntry->second.offset, gsubEntry->second.length, budget);
    LigatureCollector collector(glyphToCode);
    collector.readGsub(gsub);
    return collector.take();
  } catch (const FontReadError&) {
    return {};
  }
}

}  // namespace tovik::project
