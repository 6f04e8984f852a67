#pragma once

#include <map>
#include <string>
#include <vector>

#include "git/sidecar/sidecar_io.h"

namespace tovik::git {

// Starts the program with pipes; throws base::ProcessError when it cannot start.
std::unique_ptr<SidecarIo> startProcessSidecar(const std::string& executable,
                                               const std::vector<std::string>& arguments = {},
                                               const std::map<std::string, std::string>& environment = {});

}  // namespace tovik::git
