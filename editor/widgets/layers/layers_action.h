#pragma once

#include <functional>
#include <string>

namespace tovik::editor {

// The layers document's "layers:select:<id>" and "layers:open:<id>" actions, handed whole to
// the shell's `handler`; false for anything else.
bool handleLayersAction(const std::string& action, const std::function<void(const std::string&)>& handler);

}  // namespace tovik::editor
