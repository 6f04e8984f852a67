/*
 * Reads and writes one text style. An unfit font size drops the style and an unfit other number is
 * left unset, while a font family or colour of the wrong type fails the whole read.
 */
#include "project/brandkit/brand_text_style.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {
namespace {

std::optional<BrandNumber> optionalNumber(const base::Json& object, const char* key) {
  const auto* value = json::present(object, key);
  return value == nullptr ? std::nullopt : BrandNumber::fromJson(*value);
}

}  // namespace

std::optional<BrandTextStyle> BrandTextStyle::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto* fontSizeValue = json::present(value, "fontSize");
  // The size is checked before the strict reads below, so an entry without one is skipped even if
  // its colour has the wrong type.
  if (fontSizeValue == nullptr) return std::nullopt;
  auto fontSize = BrandNumber::fromJson(*fontSizeValue);
  if (!fontSize) return std::nullopt;
  BrandTextStyle style;
  style.fontSize = *fontSize;
  // A weight written as text, such as "700", is left unset.
  if (const auto* weight = json::present(value, "fontWeight"); weight != nullptr && weight->is_number()) {
    style.fontWeight = json::integerValue(*weight);
  }
  style.lineHeight = optionalNumber(value, "lineHeight");
  style.letterSpacing = optionalNumber(value, "letterSpacing");
  style.fontFamily =
      json::strictOptionalText(value, "fontFamily", "brandkit.json", "typography.styles.fontFamily");
  style.color = json::strictOptionalText(value, "color", "brandkit.json", "typography.styles.color");
  return style;
}

base::Json BrandTextStyle::toJson() const {
  base::Json object = base::Json::object();
  // Written unconditionally, since fromJson would drop a style without it on the next read.
  object["fontSize"] = fontSize.toJson();
  if (fontWeight) object["fontWeight"] = *fontWeight;
  if (lineHeight) object["lineHeight"] = lineHeight->toJson();
  if (letterSpacing) object["letterSpacing"] = letterSpacing->toJson();
  if (fontFamily) object["fontFamily"] = *fontFamily;
  if (color) object["color"] = *color;
  return object;
}

}  // namespace tovik::project
