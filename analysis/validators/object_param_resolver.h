#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/metadata/param_descriptor.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

class BuilderRegistry;

// Finds the descriptor of an object parameter (`#decoration`, `#0`) by walking up to the element
// that owns the chain and back down through its metadata.
class ObjectParamResolver {
 public:
  explicit ObjectParamResolver(const BuilderRegistry& registry) : registry_(registry) {}

  [[nodiscard]] std::optional<ParamDescriptor> resolve(const language::TovikElement& object) const;
  // The descriptors the object may contain: resolver states, nested fields, or its variant's.
  [[nodiscard]] std::optional<std::vector<ParamDescriptor>> childParams(const ParamDescriptor& descriptor,
                                                                        const language::TovikElement& object) const;

  // The first descriptor of `list` that the object element's name selects.
  [[nodiscard]] static std::optional<ParamDescriptor> select(const std::vector<ParamDescriptor>& list,
                                                             const language::TovikElement& object);
  [[nodiscard]] static bool isObjectElement(const language::TovikElement& element);
  [[nodiscard]] static bool isPositionalObject(const language::TovikElement& element);
  // The object's first positional value as written, when it has one.
  [[nodiscard]] static std::optional<std::string> tagOf(const language::TovikElement& object);

 private:
  const BuilderRegistry& registry_;
};

}  // namespace tovik::analysis
