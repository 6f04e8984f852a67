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

// The words a `clipBehavior` row allows.
inline const std::vector<std::string>& tovikClipWords() {
  static const std::vector<std::string> words = {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"};
  return words;
}

// The `key` row nearly every element's table ends with.
inline TovikParamSpec tovikKeyParam() {
  return tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key.");
}

// The table of an element with one child and no positional argument: its rows and the key.
inline TovikParamTable tovikOneChildTable(std::string summary, std::vector<TovikParamSpec> rows) {
  rows.push_back(tovikKeyParam());
  return TovikParamTable{std::move(summary), std::move(rows), {{std::nullopt, false}}, false};
}

}  // namespace tovik::render
