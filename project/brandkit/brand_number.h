#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "base/json/json_fwd.h"
#include "project/manifest/ordered_entries.h"

namespace tovik::project {

// A number of a brand kit, kept as read: a whole number stays whole, a real stays real.
struct BrandNumber {
  std::variant<std::int64_t, double> value;

  static BrandNumber whole(std::int64_t number) { return BrandNumber{number}; }
  static BrandNumber real(double number) { return BrandNumber{number}; }

  // Absent when the value is not a number.
  static std::optional<BrandNumber> fromJson(const base::Json& value);
  base::Json toJson() const;
  double toDouble() const;

  bool operator==(const BrandNumber&) const = default;
};

using BrandNumberMap = OrderedEntries<BrandNumber>;

// The entries whose value is a number; a value that is not an object gives an empty map.
BrandNumberMap readBrandNumberMap(const base::Json& value);
base::Json brandNumberMapToJson(const BrandNumberMap& map);

}  // namespace tovik::project
