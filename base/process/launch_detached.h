#pragma once

#include <map>
#include <string>
#include <vector>

namespace base {

// Starts a program in a session of its own that outlives this process and is never waited for;
// its standard streams are /dev/null.
// The environment is this process's as a child inherits it (child_environment.h) with
// `environment` laid over it. False when it did not start.
[[nodiscard]] bool launchDetached(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::map<std::string, std::string>& environment);

}  // namespace base
