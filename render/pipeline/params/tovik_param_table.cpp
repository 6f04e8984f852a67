#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

// Written out here rather than defaulted in the header: a variant holds parameter entries that
// hold variants again, and clang 16 recurses without end when it instantiates both comparisons
// inline.
bool TovikParamVariant::operator==(const TovikParamVariant& other) const {
  return tagOrType == other.tagOrType && allowedValues == other.allowedValues && params == other.params;
}

const TovikParamSpec* TovikParamTable::find(std::string_view name) const {
  for (const TovikParamSpec& spec : params) {
    if (!spec.index && spec.name == name) return &spec;
  }
  return nullptr;
}

const TovikParamSpec* TovikParamTable::findPositional(int index) const {
  for (const TovikParamSpec& spec : params) {
    if (spec.index == index) return &spec;
  }
  return nullptr;
}

TovikParamSpec tovikParamSpec(std::string name, std::string type, std::optional<std::string> defaultValue,
                              std::string summary, std::vector<std::string> allowedValues) {
  TovikParamSpec spec;
  spec.name = std::move(name);
  spec.type = std::move(type);
  spec.defaultValue = std::move(defaultValue);
  spec.summary = std::move(summary);
  spec.allowedValues = std::move(allowedValues);
  return spec;
}

TovikParamSpec tovikOutputParamSpec(std::string name, std::string summary) {
  TovikParamSpec spec = tovikParamSpec(std::move(name), "dynamic", std::nullopt, std::move(summary));
  spec.output = true;
  return spec;
}

}  // namespace tovik::render
