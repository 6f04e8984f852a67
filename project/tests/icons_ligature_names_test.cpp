/*
 * Builds tiny fonts byte by byte and checks which icon names are read from their ligatures. A
 * ligature subtable is made first, gsub wraps one or more of them in lookups, and font puts the
 * finished tables behind a directory. Offsets inside a table count from that table or one of its
 * parts, so the pieces can be joined without being rewritten. The last test compares the result
 * for a real installed font with the name list shipped beside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/regex/js_regex.h"
#include "project/icons/icon_font_glyphs.h"
#include "project/tests/support/process_run.h"

namespace tovik::project {
namespace {

// A small font builder, so each table shape can be tested on its own.
class FontBuilder {
 public:
  using Bytes = std::vector<uint8_t>;
  // Fonts store numbers with the high byte first. Bits above the low 16 are dropped.
  static void u16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
  }
  static void u32(Bytes& b, uint32_t v) {
    u16(b, v >> 16);
    u16(b, v & 0xFFFF);
  }
  // Overwrites two bytes that must already exist. It fills in offsets that were written as 0
  // because their target had no position yet.
  static void at16(Bytes& b, std::size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
  }

  // Format 4 cmap mapping 'a'..'z' to glyphs 1..26 (one segment) under the given platform.
  static Bytes cmapFormat4(uint16_t platform, uint16_t encoding) {
    Bytes b;
    u16(b, 0);
    u16(b, 1);
    u16(b, platform);
    u16(b, encoding);
    // The subtable starts after the 4-byte header and this one 8-byte record: 4 + 8 = 12.
    u32(b, 12);
    // subtable: format, length, language, segCountX2, searchRange, entrySelector, rangeShift
    for (uint32_t v : {4u, 32u, 0u, 4u, 0u, 0u, 0u}) u16(b, v);
    // The second segment, 0xFFFF to 0xFFFF, is the end marker that format 4 requires.
    for (uint32_t v : {uint32_t('z'), 0xFFFFu}) u16(b, v);  // end codes
    u16(b, 0);
    for (uint32_t v : {uint32_t('a'), 0xFFFFu}) u16(b, v);          // start codes
    // Glyph = code + delta, modulo 65536. For 'a' (97) the delta is -96, stored as 0xFFA0, which
    // gives glyph 1; 'z' (122) gives 26. The end marker wraps to glyph 0.
    for (uint32_t v : {uint32_t(1 - 'a') & 0xFFFF, 1u}) u16(b, v);  // deltas
    // A range offset of 0 means the delta alone gives the glyph.
    for (uint32_t v : {0u, 0u}) u16(b, v);                          // range offsets
    return b;
  }

  // Ends right after the format number and a reserved zero, with no character groups.
  static Bytes cmapFormat12Only() {
    Bytes b;
    u16(b, 0);
    u16(b, 1);
    u16(b, 3);
    u16(b, 10);
    u32(b, 12);
    for (uint32_t v : {12u, 0u}) u16(b, v);
    return b;
  }

  // A ligature substitution subtable; `ligatures` lists, per first glyph, the component lists.
  static Bytes ligatureSubtable(
      const std::vector<std::pair<uint16_t, std::vector<std::vector<uint16_t>>>>& sets, bool rangeCoverage) {
    Bytes b;
    u16(b, 1);
    u16(b, 0);  // coverage offset, patched
    u16(b, static_cast<uint32_t>(sets.size()));
    // Position of the set offsets, which stay 0 until each set is written.
    const std::size_t offsetsAt = b.size();
    for (std::size_t i = 0; i < sets.size(); ++i) u16(b, 0);
    for (std::size_t i = 0; i < sets.size(); ++i) {
      // Set offsets count from the start of the subtable, while the ligature offsets below count
      // from the start of their set.
      at16(b, offsetsAt + 2 * i, static_cast<uint32_t>(b.size()));
      const std::size_t set = b.size();
      u16(b, static_cast<uint32_t>(sets[i].second.size()));
      const std::size_t ligOffsets = b.size();
      for (std::size_t k = 0; k < sets[i].second.size(); ++k) u16(b, 0);
      for (std::size_t k = 0; k < sets[i].second.size(); ++k) {
        at16(b, ligOffsets + 2 * k, static_cast<uint32_t>(b.size() - set));
        u16(b, 999);
        // The count includes the first glyph, although that glyph is named only in the coverage
        // table. "home" writes 4 and then lists o, m, e; an empty list writes 1.
        u16(b, static_cast<uint32_t>(sets[i].second[k].size() + 1));
        for (uint16_t g : sets[i].second[k]) u16(b, g);
      }
    }
    // Coverage comes last, so its offset is known only here. With one set holding one two-letter
    // ligature it is 18.
    at16(b, 2, static_cast<uint32_t>(b.size()));
    // Both coverage forms say the same thing: format 2 gives ranges, here one glyph wide with
    // their coverage index, and format 1 a plain list. Set i belongs to the i-th covered glyph, so
    // callers pass first glyphs in ascending order.
    if (rangeCoverage) {
      u16(b, 2);
      u16(b, static_cast<uint32_t>(sets.size()));
      for (std::size_t i = 0; i < sets.size(); ++i) {
        u16(b, sets[i].first);
        u16(b, sets[i].first);
        u16(b, static_cast<uint32_t>(i));
      }
    } else {
      u16(b, 1);
      u16(b, static_cast<uint32_t>(sets.size()));
      for (const auto& s : sets) u16(b, s.first);
    }
    return b;
  }

  // GSUB with one lookup per subtable; `extension` wraps each in a type 7 lookup.
  static Bytes gsub(const std::vector<Bytes>& subtables, bool extension) {
    Bytes b;
    u32(b, 0x00010000);
    u16(b, 0);
    u16(b, 0);
    // The lookup list follows the 10-byte header directly; script and feature lists are left at
    // offset 0.
    u16(b, 10);  // lookup list
    const std::size_t list = b.size();
    u16(b, static_cast<uint32_t>(subtables.size()));
    for (std::size_t i = 0; i < subtables.size(); ++i) u16(b, 0);
    for (std::size_t i = 0; i < subtables.size(); ++i) {
      at16(b, list + 2 + 2 * i, static_cast<uint32_t>(b.size() - list));
      const std::size_t lookup = b.size();
      u16(b, extension ? 7 : 4);
      u16(b, 0);
      u16(b, 1);
      // The lookup header is 8 bytes long, so its single subtable starts right behind it.
      u16(b, 8);
      // The wrapper names the real lookup type, 4, and a 32-bit offset counted from the wrapper's
      // start, which is again 8 for its own size.
      if (extension) {
        u16(b, 1);
        u16(b, 4);
        u32(b, 8);
      }
      (void)lookup;
      b.insert(b.end(), subtables[i].begin(), subtables[i].end());
    }
    return b;
  }

  static Bytes font(const std::vector<std::pair<std::string, Bytes>>& tables) {
    Bytes b;
    u32(b, 0x00010000);
    u16(b, static_cast<uint32_t>(tables.size()));
    for (int i = 0; i < 3; ++i) u16(b, 0);
    // Data begins after the 12-byte header and one 16-byte record per table, so at 44 with two
    // tables. Checksums are 0 and there is no padding between tables.
    std::size_t offset = 12 + 16 * tables.size();
    for (const auto& [tag, data] : tables) {
      // Tags must be four characters long, or the records that follow shift.
      for (char c : tag) b.push_back(uint8_t(c));
      u32(b, 0);
      u32(b, static_cast<uint32_t>(offset));
      u32(b, static_cast<uint32_t>(data.size()));
      offset += data.size();
    }
    // Must keep the order of the loop above, which worked out the offsets.
    for (const auto& [tag, data] : tables) b.insert(b.end(), data.begin(), data.end());
    return b;
  }
};

// Matches the mapping in cmapFormat4, so 'h' is 8. Lower-case letters only.
uint16_t g(char c) { return static_cast<uint16_t>(c - 'a' + 1); }

using Names = std::vector<std::string>;

TEST(IconLigatures, ReadsDirectAndExtensionLookups) {
  // "home" and "hot" share a set; glyph 500 has no character, so "hx?" is left out.
  const auto sub1 =
      FontBuilder::ligatureSubtable({{g('h'), {{g('o'), g('m'), g('e')}, {g('o'), g('t')}, {g('x'), 500}}},
                                     {g('s'), {{g('t'), g('a'), g('r')}}}},
                                    false);
  // Repeats "hot", which must still be returned once, and adds a ligature with no further
  // components, which gives the one-letter name "z".
  const auto sub2 = FontBuilder::ligatureSubtable({{g('h'), {{g('o'), g('t')}}}, {g('z'), {{}}}}, true);
  for (bool extension : {false, true}) {
    const auto font = FontBuilder::font(
        {{"GSUB", FontBuilder::gsub({sub1, sub2}, extension)}, {"cmap", FontBuilder::cmapFormat4(3, 1)}});
    EXPECT_EQ(IconFontGlyphs::ligatureNames(font), (Names{"home", "hot", "star", "z"}));
  }
}

TEST(IconLigatures, NeedsGsubAndAFormat4UnicodeMap) {
  const auto sub = FontBuilder::ligatureSubtable({{g('o'), {{g('k')}}}}, false);
  const auto gsub = FontBuilder::gsub({sub}, false);
  // Platform 0 and the pair (3, 1) are Unicode maps; the pair (3, 0) below is the symbol encoding
  // and yields no names.
  EXPECT_EQ(IconFontGlyphs::ligatureNames(
                FontBuilder::font({{"GSUB", gsub}, {"cmap", FontBuilder::cmapFormat4(0, 3)}})),
            Names{"ok"});
  EXPECT_TRUE(IconFontGlyphs::ligatureNames(
                  FontBuilder::font({{"GSUB", gsub}, {"cmap", FontBuilder::cmapFormat4(3, 0)}}))
                  .empty());
  EXPECT_TRUE(IconFontGlyphs::ligatureNames(
                  FontBuilder::font({{"GSUB", gsub}, {"cmap", FontBuilder::cmapFormat12Only()}}))
                  .empty());
  EXPECT_TRUE(
      IconFontGlyphs::ligatureNames(FontBuilder::font({{"cmap", FontBuilder::cmapFormat4(3, 1)}})).empty());
}

TEST(IconLigatures, TruncatedOrOverlongDataGivesNothing) {
  const auto sub = FontBuilder::ligatureSubtable({{g('o'), {{g('k')}}}}, false);
  const auto font = FontBuilder::font(
      {{"GSUB", FontBuilder::gsub({sub}, false)}, {"cmap", FontBuilder::cmapFormat4(3, 1)}});
  // The font is 44 + 46 + 44 = 134 bytes, so the cuts run from 0 to 133 and the last one lacks a
  // single byte.
  for (std::size_t cut = 0; cut < font.size(); cut += 7) {
    EXPECT_TRUE(IconFontGlyphs::ligatureNames(std::span(font).first(cut)).empty()) << cut;
  }
  // A table whose contents point past its own declared length is not read beyond it.
  auto shortGsub = font;
  // Patches the low half of the length in the first directory record: 12 bytes of file header, 12
  // to the length field, 2 past its high half. GSUB then claims 12 bytes, which end right after
  // its lookup count.
  FontBuilder::at16(shortGsub, 12 + 12 + 2, 12);
  EXPECT_TRUE(IconFontGlyphs::ligatureNames(shortGsub).empty());
  EXPECT_TRUE(IconFontGlyphs::ligatureNames({}).empty());
}

// The icon names Debian's package lists beside the font (its stylesheet's code point map) are
// the words the font's ligatures form.
TEST(IconLigaturesPeer, AgreeWithTheMaterialIconsPackage) {
  const std::filesystem::path fontPath =
      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
  const std::filesystem::path namesPath =
      "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";
  if (!std::filesystem::exists(fontPath) || !std::filesystem::exists(namesPath)) {
    GTEST_SKIP() << "fonts-material-design-icons-iconfont is not installed";
  }
  const std::string bytes = testing::readFile(fontPath);
  const auto names =
      IconFontGlyphs::ligatureNames(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  const std::set<std::string> found(names.begin(), names.end());
  // A set drops repeats, so equal sizes mean that no name was returned twice.
  EXPECT_EQ(found.size(), names.size());

  std::set<std::string> listed;
  const std::string scss = testing::readFile(namesPath);
  const auto entry = base::JsRegex::compile("\"([a-z0-9_]+)\": ([0-9a-f]{4,5}),");
  for (const base::JsMatch& match : entry.matchAll(scss)) listed.insert(match.group(1).value_or(""));
  // Stops here if the pattern no longer finds the entries, before the comparison floods the output
  // with differences.
  ASSERT_GT(listed.size(), 2000u);
  std::vector<std::string> missing, extra;
  // set_difference needs sorted input, which std::set provides.
  std::set_difference(listed.begin(), listed.end(), found.begin(), found.end(), std::back_inserter(missing));
  std::set_difference(found.begin(), found.end(), listed.begin(), listed.end(), std::back_inserter(extra));
  // The streamed part runs only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(missing.empty()) << missing.size() << " listed names without a ligature, first "
                               << missing.front();
  EXPECT_TRUE(extra.empty()) << extra.size() << " ligatures not listed, first " << extra.front();
}

}  // namespace
}  // namespace tovik::project
