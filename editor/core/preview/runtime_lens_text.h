#pragma once

#include <string>

#include "editor/core/preview/preview_tree.h"

namespace tovik::editor {

// The runtime lens of a rendered screen as compact JSON, {"count":…,"nodes":[…]}, written
// straight to text: a screen of thousands of elements would otherwise be built as a value tree
// only to be written out once.
std::string runtimeLensText(const PreviewTree& tree);

}  // namespace tovik::editor
