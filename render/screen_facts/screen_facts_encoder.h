#pragma once

#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "render/screen_facts/screen_node.h"

namespace quillon {
class RenderObject;
}

namespace tovik::render {

// The screen facts document (wire version 1) for the nodes `collectScreenFacts` gave for `root`:
// {"v":1,"root":[w,h],"n":[...]}, keys in their fixed order.
base::Json encodeScreenFacts(const std::vector<ScreenNode>& nodes, const quillon::RenderObject& root);

// What is on screen below `root`, collected and encoded as compact JSON text.
std::string screenFactsJson(quillon::RenderObject& root);

// A text cut to its first 120 UTF-16 code units and "…" when longer; a pair is never split.
std::string screenFactsCutText(const std::string& text);

// Rounded to one decimal place, halves upwards, from the exact value of `value`.
double screenFactsOneDecimal(double value);

}  // namespace tovik::render
