/*
 * Reads, writes and converts kit numbers, and maps of them, without losing whether each was whole
 * or real. Map entries that are not numbers are dropped.
 */
#include "project/brandkit/brand_number.h"

#include <limits>

#include "base/json/json.h"

namespace tovik::project {

std::optional<BrandNumber> BrandNumber::fromJson(const base::Json& value) {
  // Tested first because is_number_integer also accepts unsigned values. 9223372036854775808 is
  // one too large for int64, so it becomes a real instead of turning negative.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return real(static_cast<double>(number));
    }
    return whole(static_cast<std::int64_t>(number));
  }
  if (value.is_number_integer()) return whole(value.get<std::int64_t>());
  if (value.is_number_float()) return real(value.get<double>());
  return std::nullopt;
}

base::Json BrandNumber::toJson() const {
  return std::visit([](auto number) { return base::Json(number); }, value);
}

// Whole numbers beyond 2^53 may be rounded here, so use this for arithmetic and toJson for saving.
double BrandNumber::toDouble() const {
  return std::visit([](auto number) { return static_cast<double>(number); }, value);
}

BrandNumberMap readBrandNumberMap(const base::Json& value) {
  BrandNumberMap map;
  if (!value.is_object()) return map;
  for (const auto& [key, entry] : value.items()) {
    if (auto number = BrandNumber::fromJson(entry)) map.emplace_back(key, *number);
  }
  return map;
}

base::Json brandNumberMapToJson(const BrandNumberMap& map) {
  base::Json object = base::Json::object();
  for (const auto& [key, number] : map) object[key] = number.toJson();
  return object;
}

}  // namespace tovik::project
