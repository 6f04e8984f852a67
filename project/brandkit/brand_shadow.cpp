/*
 * Reads, writes and hashes one shadow. The colour alone decides whether an entry is a shadow at
 * all.
 */
#include "project/brandkit/brand_shadow.h"

#include "project/manifest/hash_combine.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<BrandShadowSpec> BrandShadowSpec::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto color = json::nonEmptyText(json::present(value, "color"));
  if (!color) return std::nullopt;
  BrandShadowSpec shadow;
  shadow.color = std::move(*color);
  // Leaves the field at its default 0 when the key is absent or holds no number, so a blur given
  // as the text "4" reads as 0.
  auto readNumber = [&value](const char* key, BrandNumber& field) {
    if (const auto* number = json::present(value, key)) {
      if (auto read = BrandNumber::fromJson(*number)) field = *read;
    }
  };
  readNumber("x", shadow.x);
  readNumber("y", shadow.y);
  readNumber("blur", shadow.blur);
  readNumber("spread", shadow.spread);
  return shadow;
}

base::Json BrandShadowSpec::toJson() const {
  base::Json object = base::Json::object();
  object["x"] = x.toJson();
  object["y"] = y.toJson();
  object["blur"] = blur.toJson();
  object["spread"] = spread.toJson();
  object["color"] = color;
  return object;
}

// Whole 2 and real 2.0 hash alike but compare unequal, because equality also looks at the
// variant's type. Such a collision is allowed.
std::size_t BrandShadowSpec::hash() const {
  std::size_t seed = 0;
  for (const auto* number : {&x, &y, &blur, &spread}) hashCombine(seed, number->toDouble());
  hashCombine(seed, color);
  return seed;
}

}  // namespace tovik::project
