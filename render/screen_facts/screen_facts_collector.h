#pragma once

#include <vector>

#include "render/screen_facts/screen_node.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// How much a walk finds out about each tag: everything, or all but the container kinds, which
// take a second look at every object under the tag and only the screen checks read.
enum class ScreenWalkDetail { full, withoutKinds };

// Every inspector tag below `root` (never the root itself), depth first in child order, with
// its geometry, accumulated clip and opacity, offstage flag and container kinds. Reads only.
std::vector<ScreenNode> collectScreenFacts(quillon::RenderObject& root,
                                           ScreenWalkDetail detail = ScreenWalkDetail::full);

}  // namespace tovik::render
