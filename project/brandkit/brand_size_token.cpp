/*
 * Reads and writes size tokens and the named maps of them, dropping entries that do not form a
 * token.
 */
#include "project/brandkit/brand_size_token.h"

#include "base/json/json.h"

namespace tovik::project {

std::optional<BrandSizeToken> BrandSizeToken::fromJson(const base::Json& value) {
  // 8 becomes a single number, and {"sm": 8, "lg": "x"} a map with only sm. An object left without
  // numbers is rejected.
  if (auto number = BrandNumber::fromJson(value)) return BrandSizeToken{*number};
  if (value.is_object()) {
    BrandNumberMap perSizeClass = readBrandNumberMap(value);
    if (!perSizeClass.empty()) return BrandSizeToken{std::move(perSizeClass)};
  }
  return std::nullopt;
}

base::Json BrandSizeToken::toJson() const {
  // A third alternative in the variant would need its own branch, as the line below takes
  // everything else for a map.
  if (const auto* number = std::get_if<BrandNumber>(&value)) return number->toJson();
  return brandNumberMapToJson(std::get<BrandNumberMap>(value));
}

BrandSizeTokenMap readBrandSizeTokenMap(const base::Json& value) {
  BrandSizeTokenMap map;
  if (!value.is_object()) return map;
  for (const auto& [key, entry] : value.items()) {
    if (auto token = BrandSizeToken::fromJson(entry)) map.emplace_back(key, std::move(*token));
  }
  return map;
}

base::Json brandSizeTokenMapToJson(const BrandSizeTokenMap& map) {
  base::Json object = base::Json::object();
  for (const auto& [key, token] : map) object[key] = token.toJson();
  return object;
}

}  // namespace tovik::project
