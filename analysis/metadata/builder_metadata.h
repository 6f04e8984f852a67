#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/metadata/builder_type.h"
#include "analysis/metadata/child_descriptors.h"
#include "analysis/metadata/content_block.h"
#include "analysis/metadata/param_descriptor.h"

namespace tovik::analysis {

// One builder of the element vocabulary, as a metadata document declares it.
struct BuilderMetadata {
  std::string name;
  BuilderType type = BuilderType::widget;
  std::vector<ParamDescriptor> params;
  std::vector<ChildMacroDescriptor> childMacros;
  std::vector<ChildParamDescriptor> childParams;
  bool navigationSource = false;
  std::vector<ContentBlock> content;
  // Accepts parameters the metadata does not declare.
  bool dynamicParams = false;
  // Its children are alternative screen states.
  bool variantContainer = false;
  bool sliver = false;
  bool viewport = false;
  std::optional<std::int64_t> since;
  std::vector<std::string> seeAlso;

  [[nodiscard]] std::optional<std::string> summary() const { return summaryOf(content); }

  friend bool operator==(const BuilderMetadata&, const BuilderMetadata&) = default;

  [[nodiscard]] static BuilderMetadata fromTovikElement(const language::TovikElement& element);
};

}  // namespace tovik::analysis
