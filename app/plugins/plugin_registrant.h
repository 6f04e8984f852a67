#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tovik::app {

// One package's registration in the program's fixed registration order.
struct PluginRegistration {
  std::string package;
  std::function<void()> registerWith;
};

// Runs the registrations before the program starts, in the order given. Each runs in its own
// guard: one that throws prints a single line naming the package and the error, and the next
// one runs.
class PluginRegistrant {
 public:
  static void registerAll(const std::vector<PluginRegistration>& registrations);
};

}  // namespace tovik::app
