#pragma once

// Finds the state containers of a parsed screen (a Switcher, or a data element whose builder is a
// variant container) and lists their states, so the board can show each state as an artboard.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_canvas/switcher_pin.h"

namespace tovik::language {
class TovikElement;
class TovikMultiChildElement;
}  // namespace tovik::language

namespace tovik::editor {

struct SwitcherInfo {
  std::shared_ptr<language::TovikMultiChildElement> element;
  std::int64_t offset = 0;
  // For a Switcher, the text after the word on its source line; empty otherwise.
  std::string stateText;
  // Pins of the enclosing containers, outermost first, that lead to this container.
  std::vector<SwitcherPin> pins;
  std::string name;
};

struct ScreenVariant {
  int index = 0;
  std::string id;

  bool operator==(const ScreenVariant&) const = default;
};

// The containers in document order, an outer container before those nested in it. `source` is the
// text the root was parsed from. Container names come from the default register.
std::vector<SwitcherInfo> findScreenStateContainers(language::TovikElement& root, std::string_view source);
// The same, with the container names given.
std::vector<SwitcherInfo> findScreenStateContainers(language::TovikElement& root, std::string_view source,
                                                    const std::vector<std::string>& containerNames);

// One variant per child, in child order: the child's "id" as text, else "default" for the first
// child and "#" + index for the others.
std::vector<ScreenVariant> containerVariants(const language::TovikMultiChildElement& container);

// The argument after "Switcher" on the container's source line, or empty.
std::string switcherStateArg(std::string_view source, std::int64_t offset, const std::string& name);

}  // namespace tovik::editor
