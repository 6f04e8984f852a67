#pragma once

#include <stdexcept>
#include <string>

namespace base {

// A failed file operation: what was tried, on which path, and the system's reason.
class FileError : public std::runtime_error {
 public:
  // From an errno value: the message reads "<operation> <path>: <strerror text>".
  FileError(std::string operation, std::string path, int errorNumber);
  // With a reason of our own (for refusals that are not system errors); errorNumber still
  // says which errno best describes it.
  FileError(std::string operation, std::string path, int errorNumber, const std::string& reason);

  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }
  int errorNumber() const { return errorNumber_; }
  // The reason alone, without operation and path.
  const std::string& reason() const { return reason_; }

 private:
  std::string operation_;
  std::string path_;
  int errorNumber_;
  std::string reason_;
};

}  // namespace base
