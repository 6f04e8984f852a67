// The character-map reader behind font coverage: synthetic tables for each rule, real Debian
// fonts against fontconfig, and damaged files.

#include "analysis/catalog/font_coverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/process/run_process.h"

namespace tovik::analysis {
namespace {

namespace font_coverage_test {

using Bytes = std::vector<std::uint8_t>;

// Keeps the low 16 bits, high byte first, because font tables are big-endian: 0x0141 becomes 01
// 41. A count or length above 65535 would lose its upper part without any error.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
// Splits the value into two 16-bit halves, upper half first, so 0x00010000 is written as 00 01 00
// 00.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}

// A font file with one "cmap" table holding the given subtables.
Bytes fontWith(const std::vector<Bytes>& subtables, std::uint32_t version = 0x00010000) {
  // Byte positions matter here, since the offset test patches them by number: the header takes
  // bytes 0 to 11 and the single table record bytes 12 to 27, with its offset field at 20 to 23.
  // The character map therefore starts at byte 28.
  Bytes font;
  put32(font, version);
  put16(font, 1);
  put16(font, 16);
  put16(font, 0);
  put16(font, 0);
  put32(font, 0x636D6170);  // "cmap"
  put32(font, 0);
  put32(font, 28);
  // The table's length is left at 0, and the cases below still expect scripts, so coverage must
  // not depend on this field.
  put32(font, 0);
  Bytes cmap;
  put16(cmap, 0);
  put16(cmap, static_cast<std::uint32_t>(subtables.size()));
  // Offsets count from the start of the character map, past its 4-byte header and one 8-byte
  // record per subtable. With two subtables the first lies at 20; if that one is 24 bytes long,
  // the second lies at 44.
  std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(subtables.size());
  for (const Bytes& subtable : subtables) {
    put16(cmap, 3);
    put16(cmap, 1);
    put32(cmap, offset);
    offset += static_cast<std::uint32_t>(subtable.size());
  }
  // The bodies must follow in the same order as the records above, or each offset would point at
  // the wrong subtable.
  for (const Bytes& subtable : subtables) cmap.insert(cmap.end(), subtable.begin(), subtable.end());
  font.insert(font.end(), cmap.begin(), cmap.end());
  return font;
}

// Builds a segment subtable from inclusive ranges. The fixed part is 14 bytes, the pad word 2, and
// each segment adds four 16-bit values, hence 16 + 8n: two segments give 32 bytes. Codes above
// 0xFFFF do not fit and would be cut to 16 bits.
Bytes format4(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& segments) {
  Bytes t;
  put16(t, 4);
  put16(t, static_cast<std::uint32_t>(16 + 8 * segments.size()));
  put16(t, 0);
  // The format stores twice the segment count, which is also the byte size of each of the four
  // arrays.
  put16(t, static_cast<std::uint32_t>(2 * segments.size()));
  put16(t, 0);
  put16(t, 0);
  put16(t, 0);
  // All end codes come first, then a pad word, then all start codes; a reader finds a segment's
  // start by stepping over the whole first array.
  for (const auto& [start, end] : segments) put16(t, end);
  put16(t, 0);
  for (const auto& [start, end] : segments) put16(t, start);
  for (std::size_t i = 0; i < segments.size(); ++i) put16(t, 0);
  for (std::size_t i = 0; i < segments.size(); ++i) put16(t, 0);
  return t;
}

// Builds a subtable of 32-bit groups with inclusive ends. Its header is 16 bytes and each group
// 12, so a single group makes 28 bytes.
Bytes format12(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& groups) {
  Bytes t;
  put16(t, 12);
  put16(t, 0);
  put32(t, static_cast<std::uint32_t>(16 + 12 * groups.size()));
  put32(t, 0);
  put32(t, static_cast<std::uint32_t>(groups.size()));
  for (const auto& [start, end] : groups) {
    put32(t, start);
    put32(t, end);
    // The first glyph of the group is 1, because glyph 0 stands for a missing character.
    put32(t, 1);
  }
  return t;
}

using Scripts = std::optional<std::vector<std::string>>;
Scripts scriptsOf(const Bytes& bytes) { return FontCoverage::scriptsOf(bytes); }

// fontconfig's view of a file: whether it maps each sample character.
std::vector<std::string> fontconfigScripts(const std::string& path) {
  base::EventLoop loop;
  const base::ProcessResult result = base::waitFor(
      base::runProcess({.program = "fc-query", .arguments = {"--index=0", "--format=%{charset}", path}},
                       std::chrono::seconds(60)));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  std::istringstream words(result.standardOutput);
  for (std::string word; words >> word;) {
    // A word is either a hexadecimal range such as 20-7e or a single code such as a0. Without a
    // dash, the position is npos and the substring below takes the whole word, which then serves
    // as both start and end.
    const std::size_t dash = word.find('-');
    const std::uint32_t start = std::stoul(word.substr(0, dash), nullptr, 16);
    const std::uint32_t end =
        dash == std::string::npos ? start : std::stoul(word.substr(dash + 1), nullptr, 16);
    ranges.emplace_back(start, end);
  }
  std::vector<std::string> covered;
  // Walking the scripts rather than the ranges gives the result in the table's order, which the
  // vector comparison with the reader relies on. The break adds a script once even if several
  // ranges hold its sample.
  for (const FontCoverage::Script& script : FontCoverage::scripts()) {
    for (const auto& [start, end] : ranges) {
      if (start <= script.sample && script.sample <= end) {
        covered.emplace_back(script.id);
        break;
      }
    }
  }
  return covered;
}

// Lists single-face files only, since a collection gives no answer and would fail the comparison.
// Folders that are not installed are skipped, and sorting removes the directory iterator's
// unspecified order.
std::vector<std::string> singleFontFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                             "/usr/share/fonts/truetype/droid"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string path = entry.path().string();
      if (path.ends_with(".ttf") || path.ends_with(".otf")) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace font_coverage_test

using font_coverage_test::Bytes;
using font_coverage_test::fontWith;
using font_coverage_test::format12;
using font_coverage_test::format4;
using font_coverage_test::Scripts;

TEST(FontCoverage, CharacterMapRules) {
  using V = std::vector<std::string>;
  // The expected value separates two outcomes: nullopt when no usable character map is found, and
  // an empty list when one is found but no script can be credited from it.
  struct Case {
    std::string what;
    Bytes bytes;
    Scripts expected;
  };
  Bytes collection = fontWith({format4({{0x41, 0x5A}})}, 0x74746366);  // "ttcf"
  Bytes woff = fontWith({format4({{0x41, 0x5A}})}, 0x774F4646);        // "wOFF"
  Bytes format6{0, 6, 0, 10, 0, 0, 0, 0x41, 0, 1};
  Bytes truncated12 = fontWith({format12({{0x41, 0x5A}})});
  // Cuts the glyph field off the only group. Its start and end codes are still there, yet an
  // incomplete group must not count.
  truncated12.resize(truncated12.size() - 4);
  Bytes truncated4 = fontWith({format4({{0x41, 0x5A}, {0xFFFF, 0xFFFF}})});
  // Leaves 22 of the subtable's 32 bytes: the 14-byte head, both end codes, the pad and the first
  // start code. Even the Latin segment, whose two bounds survive, must not be reported.
  truncated4.resize(truncated4.size() - 10);
  const std::vector<Case> cases = {
      {"shorter than 12 bytes", Bytes{0, 1, 0, 0}, std::nullopt},
      {"a collection", collection, std::nullopt},
      {"a compressed web font", woff, std::nullopt},
      {"only format 6", fontWith({format6}), std::nullopt},
      {"format 4 latin and cyrillic", fontWith({format4({{0x20, 0x7E}, {0x400, 0x4FF}, {0xFFFF, 0xFFFF}})}),
       V{"latin", "cyrillic"}},
      {"format 4 with only the final segment", fontWith({format4({{0xFFFF, 0xFFFF}})}), V{}},
      {"format 12 cjk", fontWith({format12({{0x4E00, 0x9FFF}})}), V{"cjk"}},
      {"format 12 wins over format 4", fontWith({format4({{0x41, 0x5A}}), format12({{0x5D0, 0x5EA}})}),
       V{"hebrew"}},
      {"the first format 4 counts", fontWith({format4({{0x391, 0x3A9}}), format4({{0x41, 0x5A}})}),
       V{"greek"}},
      {"a truncated format 12", truncated12, V{}},
      {"a truncated format 4", truncated4, V{}},
      {"OpenType outlines", fontWith({format4({{0x627, 0x627}})}, 0x4F54544F), V{"arabic"}},
  };
  for (const Case& c : cases) EXPECT_EQ(font_coverage_test::scriptsOf(c.bytes), c.expected) << c.what;
}

TEST(FontCoverage, OffsetsNearTheTopOfTheRangeDoNotWrap) {
  Bytes font = fontWith({format12({{0x41, 0x5A}})});
  // The cmap record's offset points 16 bytes short of 2^32.
  font[20] = 0xFF;
  // Together these bytes make 0xFFFFFFF0. In 32-bit arithmetic, adding 16 would give 0 and pass a
  // naive bounds check.
  font[21] = 0xFF;
  font[22] = 0xFF;
  font[23] = 0xF0;
  EXPECT_EQ(font_coverage_test::scriptsOf(font), std::nullopt);
  Bytes subtable = fontWith({format12({{0x41, 0x5A}})});
  // The subtable offset of the first encoding record, near 2^32 as well.
  for (int i = 0; i < 4; ++i) subtable[28 + 8 + i] = 0xFF;
  EXPECT_EQ(font_coverage_test::scriptsOf(subtable), std::nullopt);
  Bytes groups = fontWith({format12({{0x41, 0x5A}})});
  // The subtable begins at 28 + 12 = 40 and its group count sits 12 bytes in, at 52 to 55. A count
  // of 2^32 - 1 times 12 overflows 32 bits; the subtable is still recognised, so the answer is an
  // empty list rather than nullopt.
  for (int i = 0; i < 4; ++i) groups[28 + 12 + 12 + i] = 0xFF;
  EXPECT_EQ(font_coverage_test::scriptsOf(groups), std::vector<std::string>{});
}

TEST(FontCoverage, AgreesWithFontconfigOnInstalledFonts) {
  const std::vector<std::string> files = font_coverage_test::singleFontFiles();
  // With no fonts installed the loop would compare nothing and the test would pass vacuously.
  ASSERT_FALSE(files.empty());
  for (const std::string& path : files) {
    const Scripts ours = FontCoverage::scriptsOf(base::readFileBytes(path));
    ASSERT_TRUE(ours.has_value()) << path;
    EXPECT_EQ(*ours, font_coverage_test::fontconfigScripts(path)) << path;
  }
}

TEST(FontCoverage, CollectionsAndCompressedFilesGiveNone) {
  const std::string collection = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  ASSERT_TRUE(std::filesystem::exists(collection));
  EXPECT_EQ(FontCoverage::scriptsOf(base::readFileBytes(collection)), std::nullopt);
  base::TempDir temp;
  // The compressor's output is read from beside its input, so the font is copied into the
  // temporary folder first.
  const std::string source = base::joinPath(temp.path(), "DejaVuSans.ttf");
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", source);
  base::EventLoop loop;
  const base::ProcessResult result = base::waitFor(
      base::runProcess({.program = "woff2_compress", .arguments = {source}}, std::chrono::seconds(120)));
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  EXPECT_EQ(FontCoverage::scriptsOf(base::readFileBytes(base::joinPath(temp.path(), "DejaVuSans.woff2"))),
            std::nullopt);
}

TEST(FontCoverage, DamagedFilesNeverCrash) {
  const Bytes original = base::readFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const std::set<std::string> known{"latin", "cyrillic", "greek", "arabic", "hebrew", "cjk"};
  // Damage may change the answer, so no exact result is required: either nullopt or a list made
  // only of known script names will do.
  const auto plausible = [&](const Scripts& scripts) {
    if (!scripts) return true;
    return std::all_of(scripts->begin(), scripts->end(),
                       [&](const std::string& s) { return known.contains(s); });
  };
  // Starts at length 0, so the empty file is covered too; the step of 97 lands cuts at varied
  // alignments within the tables.
  for (std::size_t length = 0; length < original.size(); length += 97) {
    const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_TRUE(plausible(FontCoverage::scriptsOf(cut))) << length;
  }
  // The fixed seed repeats the same flips on each run, so a failure can be reproduced.
  std::mt19937 random(35);
  for (int round = 0; round < 200; ++round) {
    Bytes flipped = original;
    for (int flip = 0; flip < 8; ++flip)
      flipped[random() % flipped.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    EXPECT_TRUE(plausible(FontCoverage::scriptsOf(flipped)));
  }
}

}  // namespace
}  // namespace tovik::analysis
