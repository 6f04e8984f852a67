#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/metadata/content_block.h"

namespace tovik::analysis {

struct ParamDescriptor;

// One variant of a parameter's value. At most one of `tag` and `typeKind` is set. Declared
// beside ParamDescriptor because each holds the other.
struct VariantDescriptor {
  std::optional<std::string> tag;
  std::optional<std::string> typeKind;
  std::vector<ParamDescriptor> params;
  // Never an empty list.
  std::optional<std::vector<std::string>> allowedValues;

  friend bool operator==(const VariantDescriptor&, const VariantDescriptor&);
  [[nodiscard]] static VariantDescriptor fromElement(const language::TovikElement& element);
};

// Defaults handed down from an enclosing group of a metadata document.
struct InheritedParamSettings {
  std::optional<std::string> listRaw;
  std::optional<std::string> resolver;
  std::optional<std::int64_t> since;
};

// One parameter or positional argument of a builder or a value type.
struct ParamDescriptor {
  std::string name;
  // The declared value type; a trailing "?" marks an optional value.
  std::string orvoType;
  std::optional<std::int64_t> since;
  bool isPositional = false;
  std::optional<std::int64_t> index;
  std::optional<std::string> access;
  std::optional<std::vector<std::string>> allowedValues;
  std::optional<std::vector<VariantDescriptor>> variants;
  // The argument whose variants this parameter takes.
  std::shared_ptr<const ParamDescriptor> variantArgument;
  std::optional<std::vector<ParamDescriptor>> params;
  std::vector<ContentBlock> content;
  std::optional<std::int64_t> positionalAlias;
  std::optional<std::string> defaultValue;
  std::optional<std::string> resolver;
  bool isList = false;
  std::optional<std::string> listItemType;
  // The element writes into the variable this parameter is bound to ("output: true").
  bool isOutput = false;

  [[nodiscard]] std::optional<std::string> summary() const { return summaryOf(content); }

  friend bool operator==(const ParamDescriptor&, const ParamDescriptor&);

  [[nodiscard]] static ParamDescriptor fromParamElement(const language::TovikElement& element,
                                                        const InheritedParamSettings& inherited = {});
  [[nodiscard]] static ParamDescriptor fromArgumentElement(const language::TovikElement& element,
                                                           std::int64_t defaultIndex);
};

}  // namespace tovik::analysis
