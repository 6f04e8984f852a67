#pragma once

#include <string>

namespace tovik::app {

// The per-user folder of the studio's own data: $XDG_DATA_HOME/tovik, else ~/.local/share/tovik.
// Not created here.
std::string applicationSupportDirectory();

}  // namespace tovik::app
