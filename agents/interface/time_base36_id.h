#pragma once

#include <string>

namespace tovik::agents {

// `prefix` + the present time in microseconds, base 36: ids that sort by creation.
std::string timeBase36Id(const std::string& prefix);

}  // namespace tovik::agents
