#pragma once

#include <string>

#include "web/web_node.h"

namespace tovik::web {

// A style map as one declaration list sorted by property name; equal lists share a class.
std::string canonStyle(const StyleMap& styles);
// Whether the node keeps its styles inline: the script toggles its display there.
bool keepsInlineStyles(const WebNode& node);

}  // namespace tovik::web
