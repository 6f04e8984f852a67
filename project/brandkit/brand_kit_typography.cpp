/*
 * Reads and writes the typography section of brandkit.json. Reading is strict about the two font
 * families, where a wrong type fails the read, and lenient about the named styles and assets,
 * where an unfit entry is dropped alone. Writing omits whatever is empty, so dropped entries are
 * gone after the next save.
 */
#include "project/brandkit/brand_kit_typography.h"

#include "base/text/whitespace.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<BrandKitTypography> BrandKitTypography::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  BrandKitTypography typography;
  typography.fontFamily =
      json::strictOptionalText(value, "fontFamily", "brandkit.json", "typography.fontFamily");
  typography.fontFamilyMono =
      json::strictOptionalText(value, "fontFamilyMono", "brandkit.json", "typography.fontFamilyMono");
  if (const auto* scale = base::getMember(value, "scale")) typography.scale = readBrandNumberMap(*scale);
  if (const auto* styles = base::getObject(value, "styles")) {
    for (const auto& [name, entry] : styles->items()) {
      if (auto style = BrandTextStyle::fromJson(entry))
        typography.styles.emplace_back(name, std::move(*style));
    }
  }
  if (const auto* assets = base::getObject(value, "fontAssets")) {
    for (const auto& [name, entry] : assets->items()) {
      // A blank path is skipped, but a kept one is stored untrimmed.
      if (entry.is_string() && !base::trim(entry.get_ref<const std::string&>()).empty()) {
        typography.fontAssets.emplace_back(name, entry.get<std::string>());
      }
    }
  }
  return typography;
}

// An empty typography becomes {}, which fromJson reads back as present but empty, not as absent.
base::Json BrandKitTypography::toJson() const {
  base::Json object = base::Json::object();
  if (fontFamily) object["fontFamily"] = *fontFamily;
  if (fontFamilyMono) object["fontFamilyMono"] = *fontFamilyMono;
  if (!scale.empty()) object["scale"] = brandNumberMapToJson(scale);
  if (!styles.empty()) {
    base::Json stylesObject = base::Json::object();
    for (const auto& [name, style] : styles) stylesObject[name] = style.toJson();
    object["styles"] = std::move(stylesObject);
  }
  if (!fontAssets.empty()) {
    base::Json assets = base::Json::object();
    for (const auto& [name, path] : fontAssets) assets[name] = path;
    object["fontAssets"] = std::move(assets);
  }
  return object;
}

// A field added to the struct must be tested here too, or a typography holding only that field
// would count as empty.
bool BrandKitTypography::isEmpty() const {
  return !fontFamily && !fontFamilyMono && scale.empty() && styles.empty() && fontAssets.empty();
}

}  // namespace tovik::project
