#pragma once

#include <string>

namespace tovik::editor {

// Where the window shows a text: a JSON list of {"x","y","w","h"} boxes in logical pixels of the
// window, one for each text view whose text equals `text` and that is laid out with a size.
// Scripts that drive the window click what they find here instead of guessing coordinates.
std::string debugFindText(const std::string& text);

}  // namespace tovik::editor
