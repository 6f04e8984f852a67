#pragma once

#include <optional>
#include <string>

namespace tovik::app {

// Why the X server of a display name does not take a client now, in its own words ("Maximum
// number of clients reached", "Authorization required…") or the socket's ("Connection refused");
// none when it takes one. Asks once, with the user's X authority, as any client's start does.
// Only displays of this machine are asked; another host's gives none.
std::optional<std::string> xServerRefusal(const std::string& display);
// Whether the display name is one of this machine's X servers, which `xServerRefusal` asks.
bool isLocalXDisplay(const std::string& display);

}  // namespace tovik::app
