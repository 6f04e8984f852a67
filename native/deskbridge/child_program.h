#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::deskbridge {

struct ChildOutput {
  int exitCode = -1;
  std::string standardOutput;
};

// The first executable of that name in a folder of PATH; none when there is none.
std::optional<std::string> findOnPath(const std::string& program);

// Runs a program by argument vector (never through a shell), waits for it and gives what it
// wrote to standard output. None when it could not be started.
std::optional<ChildOutput> runChildProgram(const std::string& executable, const std::vector<std::string>& arguments);

}  // namespace tovik::deskbridge
