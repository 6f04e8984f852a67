#pragma once

#include <stdexcept>
#include <string>

namespace tovik::editor {

// A project command refused or failed; the message is meant for the user.
class ProjectCommandException : public std::runtime_error {
 public:
  explicit ProjectCommandException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tovik::editor
