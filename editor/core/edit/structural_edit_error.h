#pragma once

#include <stdexcept>
#include <string>

namespace tovik::editor {

// The one failure of a structural edit; the caller keeps its text unchanged.
class StructuralEditError : public std::runtime_error {
 public:
  explicit StructuralEditError(std::string message)
      : std::runtime_error("StructuralEditError: " + message), message_(std::move(message)) {}

  [[nodiscard]] const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace tovik::editor
