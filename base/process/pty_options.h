#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/process/process_options.h"

namespace base {

// How to start a program in a pseudo-terminal. The arguments go to the program as they are: no
// shell sees them. `environment` is laid over the terminal defaults TERM "xterm-256color" and
// LANG "en_US.UTF-8", and, unless `environmentMode` says replace, over the parent's environment.
struct PtyOptions {
  // A path, or a name looked up on the parent's PATH.
  std::string program{};
  std::vector<std::string> arguments{};
  std::map<std::string, std::string> environment{};
  EnvironmentMode environmentMode = EnvironmentMode::inheritParent;
  // Empty: the parent's working folder.
  std::string workingDirectory{};
  int rows = 24;
  int columns = 80;

  bool operator==(const PtyOptions&) const = default;
};

}  // namespace base
