#pragma once

#include <vector>

#include "render/screen_facts/screen_node.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// Every inspector tag below `root` (never the root itself), depth first in child order, with
// its geometry, accumulated clip and opacity, offstage flag and container kinds. Reads only.
std::vector<ScreenNode> collectScreenFacts(quillon::RenderObject& root);

}  // namespace tovik::render
