#pragma once

#include <string>
#include <vector>

namespace tovik::deskbridge {

// The arguments of a Windows command line (program name included) that begin with "tovik:", the
// links the system hands to the studio on its command line.
std::vector<std::string> deepLinkArguments(const std::string& commandLine);

}  // namespace tovik::deskbridge
