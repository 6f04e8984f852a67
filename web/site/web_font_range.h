#pragma once

// Script ranges that text fonts are declared in, so that a browser fetches a font only for the
// characters a page uses.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik::web {

struct WebFontRange {
  std::string name;
  // Inclusive code point intervals, in the order given.
  std::vector<std::pair<char32_t, char32_t>> ranges;

  // The `unicode-range` text, such as "U+0131, U+0152-0153".
  std::string css() const;
  bool operator==(const WebFontRange&) const = default;
};

// Seven named ranges and "rest", which holds every other code point but the surrogates.
const std::vector<WebFontRange>& webFontRanges();

// The name of the range whose `unicode-range` text is exactly this one.
std::optional<std::string> chunkNamed(const std::string& unicodeRange);

// Font chunk tables: font address (as in the url of a rule) → range name → chunk address, and
// font address without a leading "/" + " #" + range name → the range the chunk really covers.
struct FontChunkTables {
  std::map<std::string, std::map<std::string, std::string>> chunks;
  std::map<std::string, std::string> chunkRanges;
};

// The style sheet with its text font rules pointed at chunk files; a range the font has no chunk
// for loses its rule.
std::string withCutTextFonts(const std::string& css, const FontChunkTables& tables);
// Font addresses with the chunk of the first range swapped in where there is one.
std::vector<std::string> preloadWithChunks(const std::vector<std::string>& fonts,
                                           const FontChunkTables& tables);

}  // namespace tovik::web
