#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::language {
class TovikElement;
class TovikValue;
}  // namespace tovik::language

namespace tovik::analysis {

// What the tree validators read of an element, in one place.
[[nodiscard]] const language::TovikValue* namedParam(const language::TovikElement& element,
                                                     std::string_view key);
[[nodiscard]] bool hasNamedParam(const language::TovikElement& element, std::string_view key);
// A parameter's text form: its text, or how the value prints; none when absent.
[[nodiscard]] std::optional<std::string> paramText(const language::TovikElement& element,
                                                   std::string_view key);
// The parameter's value when it is a text; none otherwise.
[[nodiscard]] std::optional<std::string> textParam(const language::TovikElement& element,
                                                   std::string_view key);
// The parameter's value when it is an element (an object parameter on its own `#` line).
[[nodiscard]] const language::TovikElement* elementParam(const language::TovikElement& element,
                                                         std::string_view key);

[[nodiscard]] bool isMacroDefinition(const language::TovikElement& element);
// Object parameters, imports, pending macro uses and macro definitions are no children.
[[nodiscard]] bool countsAsChild(const language::TovikElement& element);

// The children of each parent among `elements`, parents in the order first met.
struct ChildGroup {
  const language::TovikElement* parent = nullptr;
  std::vector<std::size_t> children;  // indexes into the element sequence
};
template <typename Sequence>
[[nodiscard]] std::vector<ChildGroup> groupByParent(const Sequence& elements);
// The same for the parents that `keep` accepts, asked once per parent.
template <typename Sequence, typename Keep>
[[nodiscard]] std::vector<ChildGroup> groupByParent(const Sequence& elements, Keep keep);

}  // namespace tovik::analysis

#include "analysis/validators/element_fields_inl.h"
