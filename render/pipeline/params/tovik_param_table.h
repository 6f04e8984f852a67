#pragma once

// What a builder says about its element: each parameter with its type, default and allowed
// values, its child slots and a one-line summary. The builder reads its parameters through this
// table (tovik_table_params.h), and the metadata generator writes the analyzer's vocabulary from
// it, so the two cannot drift apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::render {

struct TovikParamSpec;

// One accepted shape of a parameter: a tag (an element or value type name) with its own values
// and fields.
struct TovikParamVariant {
  std::string tagOrType;
  std::vector<std::string> allowedValues;
  std::vector<TovikParamSpec> params;
  bool operator==(const TovikParamVariant&) const;
};

struct TovikParamSpec {
  // Empty for a positional argument, which has an index instead.
  std::string name;
  std::optional<int> index;
  // A primitive ("double", "int", "bool", "String", "dynamic", "Function") or a value type name
  // ("Color", "EdgeInsets", "TovikLength"); a trailing "?" marks a nullable one.
  std::string type;
  // The default as document text ("0", "true", "start"); none when the toolkit's own applies.
  std::optional<std::string> defaultValue;
  std::vector<std::string> allowedValues;
  std::vector<TovikParamVariant> variants;
  // Fields of an object parameter.
  std::vector<TovikParamSpec> params;
  std::string summary;
  // The parameter takes the variable the element writes into: anything else fails the build.
  bool output = false;
  bool operator==(const TovikParamSpec&) const = default;
};

// A child slot: unnamed for the plain children, else the `id` a slot child carries.
struct TovikChildSlot {
  std::optional<std::string> name;
  bool required = false;
  bool operator==(const TovikChildSlot&) const = default;
};

struct TovikParamTable {
  std::string summary;
  std::vector<TovikParamSpec> params;
  std::vector<TovikChildSlot> childSlots;
  // Yes: the element also takes parameters the table does not list.
  bool dynamicParams = false;

  // The named parameter, or null.
  const TovikParamSpec* find(std::string_view name) const;
  // The positional parameter at the index, or null.
  const TovikParamSpec* findPositional(int index) const;
  bool operator==(const TovikParamTable&) const = default;
};

// One named row of a builder's table.
TovikParamSpec tovikParamSpec(std::string name, std::string type, std::optional<std::string> defaultValue,
                              std::string summary, std::vector<std::string> allowedValues = {});
// One output row: the variable the element publishes into.
TovikParamSpec tovikOutputParamSpec(std::string name, std::string summary);

}  // namespace tovik::render
