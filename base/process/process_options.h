#pragma once

#include <map>
#include <string>
#include <vector>

namespace base {

enum class EnvironmentMode {
  // The parent's environment as a child inherits it (child_environment.h), with `environment`
  // laid over it.
  inheritParent,
  // Only `environment`.
  replace,
};

// How to start a program. The arguments go to the program as they are: no shell sees them.
struct ProcessOptions {
  // A path, or a name looked up on the parent's PATH.
  std::string program{};
  std::vector<std::string> arguments{};
  std::map<std::string, std::string> environment{};
  EnvironmentMode environmentMode = EnvironmentMode::inheritParent;
  // Empty: the parent's working folder.
  std::string workingDirectory{};
  // The child is killed (SIGKILL) when the thread that started it ends, also when this process
  // is killed and cannot clean up. Start such a child from a thread that lives as long as the
  // child should: the loop's thread.
  bool endsWithParent = false;
  // Descriptors the child gets beside its standard streams: child number → the parent's open
  // descriptor to give it there (numbers above 2; the parent keeps its own and closes it).
  std::map<int, int> passedDescriptors{};

  bool operator==(const ProcessOptions&) const = default;
};

}  // namespace base
