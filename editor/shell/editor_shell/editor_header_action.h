#pragma once

#include <functional>
#include <string>

namespace tovik::editor {

// The header's "mode:" and "studio:" actions, handed whole to `handler`; false for any other text.
bool handleEditorHeaderAction(const std::string& action, const std::function<void(const std::string&)>& handler);

}  // namespace tovik::editor
