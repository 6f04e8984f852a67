#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovik::guesthost {

// The port after the first "--bridge-port=" anywhere in the raw command line: leading white
// space skipped, digits up to the first other character. None outside 1 to 65535, which means
// the process is no guest.
std::optional<uint16_t> bridgePortFromCommandLine(std::u16string_view commandLine);

}  // namespace tovik::guesthost
