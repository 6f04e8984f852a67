#pragma once

// The value types that builder parameter tables may name besides the primitives, each with what
// a document writes for it. The metadata generator publishes them with the builders' tables.

#include <string>
#include <vector>

#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

struct TovikValueTypeSpec {
  std::string name;
  std::string summary;
  std::vector<std::string> allowedValues;
  // Fields of an object value.
  std::vector<TovikParamSpec> params;
  bool operator==(const TovikValueTypeSpec&) const = default;
};

// In a fixed order, each name once.
const std::vector<TovikValueTypeSpec>& tovikValueTypes();

}  // namespace tovik::render
