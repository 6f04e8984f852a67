#pragma once

// Which input the inspector gives a parameter, which values it offers, and how a typed value
// is checked and turned into the text written into the document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {
class BuilderRegistry;
struct ParamDescriptor;
}  // namespace tovik::analysis

namespace tovik::editor {

enum class InspectorFieldType { text, number, boolean, colour, enumeration };

[[nodiscard]] std::string inspectorFieldTypeName(InspectorFieldType type);

// Exactly one of the two is set; `value` is the text to write.
struct ParamValueCheck {
  std::optional<std::string> error;
  std::optional<std::string> value;

  bool operator==(const ParamValueCheck&) const = default;
};

[[nodiscard]] std::vector<std::string> optionsFor(const analysis::BuilderRegistry* registry,
                                                  const analysis::ParamDescriptor* descriptor);
[[nodiscard]] InspectorFieldType fieldTypeOf(const analysis::ParamDescriptor& descriptor,
                                             const std::vector<std::string>& options);
[[nodiscard]] InspectorFieldType fieldTypeFor(const analysis::BuilderRegistry* registry,
                                              const analysis::ParamDescriptor& descriptor);
[[nodiscard]] ParamValueCheck checkParamValue(std::string_view input, const std::vector<std::string>& options,
                                              InspectorFieldType type);
[[nodiscard]] std::string displayParamValue(const std::string& raw, InspectorFieldType type);
// Typed text made ready for a double-quoted document string; escapes the user typed stay.
[[nodiscard]] std::string escapeForSource(std::string_view value);

}  // namespace tovik::editor
