#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// The pane order an "order" text asks for: the known identifiers it names (trimmed, any case,
// first occurrence wins) followed by the remaining defaults in default order.
std::vector<std::string> parseStudioPaneOrder(const std::optional<std::string>& text,
                                              const std::vector<std::string>& defaults);

}  // namespace tovik::editor
