#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

// Table rows of the text and publisher elements.
inline TovikParamSpec tovikNamedParam(std::string name, std::string type, std::string summary,
                                      std::optional<std::string> defaultValue = std::nullopt,
                                      std::vector<std::string> allowedValues = {}) {
  TovikParamSpec spec;
  spec.name = std::move(name);
  spec.type = std::move(type);
  spec.summary = std::move(summary);
  spec.defaultValue = std::move(defaultValue);
  spec.allowedValues = std::move(allowedValues);
  return spec;
}

inline TovikParamSpec tovikPositionalParam(int index, std::string type, std::string summary,
                                           std::optional<std::string> defaultValue = std::nullopt) {
  TovikParamSpec spec;
  spec.index = index;
  spec.type = std::move(type);
  spec.summary = std::move(summary);
  spec.defaultValue = std::move(defaultValue);
  return spec;
}

}  // namespace tovik::render
