/*
 * Decides which scripts a font covers by looking up one sample character for each in the font's
 * "cmap" table. The bytes are wrapped in a bounds-checked reader, a subtable is picked, and its
 * format's function returns a predicate that reads the font again on each call. Finding no map
 * gives nullopt, while a chosen subtable that is cut short gives a map covering nothing, and so an
 * empty list. The bytes are viewed, not copied, so they must outlive the map.
 */
#include "analysis/catalog/font_coverage.h"

#include <array>
#include <functional>

namespace tovik::analysis {

namespace {

constexpr std::array<FontCoverage::Script, 6> kScripts{{{"latin", 0x41},
                                                        {"cyrillic", 0x416},
                                                        {"greek", 0x391},
                                                        {"arabic", 0x627},
                                                        {"hebrew", 0x5D0},
                                                        {"cjk", 0x4E00}}};

// Big-endian reads that refuse to look past the end; every bound is computed in 64 bits so an
// offset near 2^32 cannot wrap.
class FontBytes {
 public:
  explicit FontBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] bool holds(std::uint64_t length) const { return length <= bytes_.size(); }
  // A read past the end gives 0, which looks like a stored zero, so callers test `holds` first
  // where the difference matters.
  [[nodiscard]] std::uint32_t u16(std::uint64_t at) const {
    return holds(at + 2) ? (std::uint32_t{bytes_[at]} << 8) | bytes_[at + 1] : 0;
  }
  [[nodiscard]] std::uint32_t u32(std::uint64_t at) const {
    return holds(at + 4) ? (u16(at) << 16) | u16(at + 2) : 0;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Packs four characters in the order u32 reads them, so the two compare directly: "cmap" is
// 0x636D6170. The fifth array element is the terminating zero.
constexpr std::uint32_t tag(const char (&text)[5]) {
  return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16) |
         (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

using CharacterMap = std::function<bool(char32_t)>;

CharacterMap format12(const FontBytes& font, std::uint64_t s) {
  const std::uint64_t groups = font.u32(s + 12);
  // The group count comes from the file, so this check also bounds the loop below by the file's
  // size.
  if (!font.holds(s + 16 + 12 * groups)) return [](char32_t) { return false; };
  return [font, s, groups](char32_t c) {
    for (std::uint64_t g = 0; g < groups; ++g) {
      const std::uint64_t at = s + 16 + 12 * g;
      if (font.u32(at) <= c && c <= font.u32(at + 4)) return true;
    }
    return false;
  };
}

CharacterMap format4(const FontBytes& font, std::uint64_t s) {
  const std::uint64_t doubled = font.u16(s + 6);
  const std::uint64_t segments = doubled / 2;
  if (!font.holds(s + 16 + 2 * doubled)) return [](char32_t) { return false; };
  return [font, s, doubled, segments](char32_t c) {
    if (c > 0xFFFF) return false;
    for (std::uint64_t i = 0; i < segments; ++i) {
      // Segments are sorted by their end, so the first whose end reaches the character decides.
      // With two segments `doubled` is 4: the ends lie at s + 14 and s + 16, two padding bytes at
      // s + 18, and the starts from s + 20.
      if (font.u16(s + 14 + 2 * i) < c) continue;
      const std::uint32_t start = font.u16(s + 16 + doubled + 2 * i);
      // A start of 0xFFFF belongs to the closing segment, which maps no real character.
      return c >= start && start != 0xFFFF;
    }
    return false;
  };
}

std::optional<CharacterMap> characterMap(const FontBytes& font) {
  if (!font.holds(12)) return std::nullopt;
  const std::uint32_t version = font.u32(0);
  if (version != 0x00010000 && version != tag("OTTO") && version != tag("true")) return std::nullopt;
  const std::uint64_t tables = font.u16(4);
  std::optional<std::uint64_t> cmap;
  for (std::uint64_t i = 0; i < tables && !cmap; ++i) {
    const std::uint64_t record = 12 + 16 * i;
    if (!font.holds(record + 16)) return std::nullopt;
    if (font.u32(record) == tag("cmap")) cmap = font.u32(record + 8);
  }
  if (!cmap) return std::nullopt;
  const std::uint64_t c = *cmap;
  if (!font.holds(c + 4)) return std::nullopt;
  const std::uint64_t subtables = font.u16(c + 2);
  std::optional<std::uint64_t> first12;
  std::optional<std::uint64_t> first4;
  for (std::uint64_t i = 0; i < subtables; ++i) {
    const std::uint64_t record = c + 4 + 8 * i;
    if (!font.holds(record + 8)) return std::nullopt;
    const std::uint64_t s = c + font.u32(record + 4);
    // A subtable outside the file is passed over, whereas a record cut short ends the whole read.
    if (!font.holds(s + 4)) continue;
    const std::uint32_t format = font.u16(s);
    if (format == 12 && !first12) first12 = s;
    if (format == 4 && !first4) first4 = s;
  }
  // Format 12 goes first because it can map characters above 0xFFFF, which format 4 cannot.
  if (first12) return format12(font, *first12);
  if (first4) return format4(font, *first4);
  return std::nullopt;
}

}  // namespace

std::span<const FontCoverage::Script> FontCoverage::scripts() { return kScripts; }

std::optional<std::vector<std::string>> FontCoverage::scriptsOf(std::span<const std::uint8_t> bytes) {
  const std::optional<CharacterMap> map = characterMap(FontBytes(bytes));
  if (!map) return std::nullopt;
  std::vector<std::string> covered;
  for (const Script& script : kScripts) {
    if ((*map)(script.sample)) covered.emplace_back(script.id);
  }
  return covered;
}

std::string FontCoverage::russianNameOf(std::string_view script) {
  // The identifiers repeat those of kScripts; a script added there without a name here comes back
  // as its bare identifier.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNames{{
      {"latin", "латиницы"},
      {"cyrillic", "кириллицы"},
      {"greek", "греческого письма"},
      {"arabic", "арабского письма"},
      {"hebrew", "иврита"},
      {"cjk", "иероглифов"},
  }};
  for (const auto& [id, name] : kNames) {
    if (id == script) return std::string(name);
  }
  return std::string(script);
}

}  // namespace tovik::analysis
