#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::analysis {

enum class JsonScalarType { string, number, boolean };

[[nodiscard]] std::string_view jsonScalarTypeName(JsonScalarType type);

// The inferred shape of a JSON value: unknown (null, an empty array's items, or values that
// disagree), a scalar, a list of one merged element shape, or an object of the union of fields.
struct JsonShape {
  enum class Kind { unknown, scalar, list, object };
  using Ptr = std::shared_ptr<const JsonShape>;

  Kind kind = Kind::unknown;
  JsonScalarType type = JsonScalarType::string;
  Ptr element;
  // Fields in the order first met, with an index by name.
  std::vector<std::pair<std::string, Ptr>> fields;
  std::unordered_map<std::string, std::size_t> fieldIndex;

  [[nodiscard]] const JsonShape* field(const std::string& name) const;
  [[nodiscard]] std::vector<std::string> fieldNames() const;

  [[nodiscard]] static Ptr unknown();
};

[[nodiscard]] JsonShape::Ptr inferJsonShape(const base::Json& value);
[[nodiscard]] JsonShape::Ptr mergeShapes(const JsonShape::Ptr& a, const JsonShape::Ptr& b);

}  // namespace tovik::analysis
