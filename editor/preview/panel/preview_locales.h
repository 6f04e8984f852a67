#pragma once

#include <string>
#include <vector>

namespace tovik::editor {

// The locale codes of the string tables in a folder ("app_en.arb" gives "en", "ru.json" gives
// "ru"), unique and sorted; empty when the folder does not exist.
std::vector<std::string> previewLocalesIn(const std::string& folder);

}  // namespace tovik::editor
