#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tovik::editor {

// The dotted paths of every leaf one theme layer file defines, so a token can be traced to the
// layer it comes from. "brightness" and "mode" name the layer, not a token, and are left out; a
// path under "colors." also counts without that prefix, as documents may write either. Text that
// is no JSON object defines nothing.
[[nodiscard]] std::set<std::string> themeLayerLeaves(std::string_view text);

}  // namespace tovik::editor
