#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/edit_canvas/switcher_pin.h"

namespace tovik::editor {

// A state to compare: the plain screen (empty label) or one variant of a state container.
struct SnapshotState {
  std::string label;
  // "added", "removed", "same" or "changed".
  std::string state;
  std::optional<ArtboardPin> beforePin;
  std::optional<ArtboardPin> afterPin;
  bool operator==(const SnapshotState&) const = default;
};

// One variant of a side: the pin that shows it and the canonical text of its content.
struct SideVariant {
  ArtboardPin pin;
  std::string text;
};

// The variants of a screen's state containers in document order, labelled container, " → ",
// variant id; those found before a failure when the source does not parse through.
std::vector<std::pair<std::string, SideVariant>> screenVariants(const std::string& source,
                                                                const std::string& path);

// The plain screen first, then the before side's variants in order, then the after side's new
// ones. Without a before side only the plain screen, as "added".
std::vector<SnapshotState> pairSnapshotStates(const std::optional<std::string>& beforeSource,
                                              const std::string& afterSource, const std::string& path);

}  // namespace tovik::editor
