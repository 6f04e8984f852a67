#pragma once

#include <string>

namespace tovik::app {

// What the manager prints of an error caught in a handler: its message and, since C++
// exceptions carry no stack, the error's type in place of a trace.
struct PluginFailure {
  std::string message;
  std::string trace;

  // Describes the exception being handled; call only inside a catch block.
  static PluginFailure current();
};

}  // namespace tovik::app
