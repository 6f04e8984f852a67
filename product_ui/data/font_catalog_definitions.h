#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/plugin/ai_font_entries.h"
#include "product_ui/data/product_data_element.h"

namespace tovik::product_ui {

// The host's font and icon font library, as the kit editor's pickers read it.
struct FontCatalogCallbacks {
  std::function<base::Future<std::vector<editor::AiFontEntry>>()> loadFontCatalog;
  // Whether the family can now be drawn.
  std::function<base::Future<bool>(const std::string& slug, const std::string& family)> ensureFontPreview;
  std::function<base::Future<std::vector<editor::AiIconFontEntry>>()> loadIconCatalog;
  // Up to 14 glyph names, or none.
  std::function<base::Future<std::optional<std::vector<std::string>>>(const std::string& slug,
                                                                      const std::string& family)>
      ensureIconPreview;
  // All glyph names, sorted, or none.
  std::function<base::Future<std::optional<std::vector<std::string>>>(const std::string& slug,
                                                                      const std::string& family)>
      loadIconNames;
};

// "FontCatalogData": the library's fonts passing "query", "category", "cyrillicOnly" and
// "variableOnly", with previews of the first "warm" families prepared in the background.
ProductDataDefinition fontCatalogDataDefinition(FontCatalogCallbacks callbacks);
// "IconFontCatalogData": the library's icon fonts passing "query", each with sample glyph names
// once its preview is ready.
ProductDataDefinition iconFontCatalogDataDefinition(FontCatalogCallbacks callbacks);
// "IconGlyphCatalogData": the glyph names of the icon font "font" (drawn as "family") that
// contain "query".
ProductDataDefinition iconGlyphCatalogDataDefinition(FontCatalogCallbacks callbacks);

// The trimmed, lower-cased query.
std::string catalogQueryOf(const std::string& text);
// Whether `text` in lower case contains the prepared query (always for an empty one).
bool catalogMatches(const std::string& text, const std::string& query);

}  // namespace tovik::product_ui
