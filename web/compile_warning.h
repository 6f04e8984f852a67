#pragma once

#include <string>

namespace tovik::web {

// A problem that does not stop a page: a wire code and a human-readable message.
struct CompileWarning {
  std::string code;
  std::string message;
  bool operator==(const CompileWarning&) const = default;
};

}  // namespace tovik::web
