#pragma once

#include <optional>
#include <string>

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

// A parameter that a builder reads from its child whose `id` is `id`.
struct ChildParamDescriptor {
  std::string id;
  std::string name;

  friend bool operator==(const ChildParamDescriptor&, const ChildParamDescriptor&) = default;
  [[nodiscard]] static ChildParamDescriptor fromTovikElement(const language::TovikElement& element);
};

// A named child slot of a builder; no name means the unnamed slot.
struct ChildMacroDescriptor {
  std::optional<std::string> name;
  bool required = false;

  friend bool operator==(const ChildMacroDescriptor&, const ChildMacroDescriptor&) = default;
  [[nodiscard]] static ChildMacroDescriptor fromTovikElement(const language::TovikElement& element);
};

}  // namespace tovik::analysis
