#pragma once

#include <string>

namespace tovik::editor {

// The folder ".tovik" of the user: below HOME, else USERPROFILE, else the current folder ("."),
// joined with the host's separator.
std::string tovikUserFolder();

}  // namespace tovik::editor
