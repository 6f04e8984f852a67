#include "base/files/file_error.h"

#include <cstring>

namespace base {
namespace {

std::string errnoText(int errorNumber) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not be placed in the buffer.
  return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

// Built with append rather than operator+, which trips a false -Wrestrict in GCC 12.
std::string composeMessage(const std::string& operation, const std::string& path, const std::string& reason) {
  std::string message;
  message.reserve(operation.size() + path.size() + reason.size() + 3);
  message.append(operation).append(" ").append(path).append(": ").append(reason);
  return message;
}

}  // namespace

FileError::FileError(std::string operation, std::string path, int errorNumber)
    : FileError(std::move(operation), std::move(path), errorNumber, errnoText(errorNumber)) {}

FileError::FileError(std::string operation, std::string path, int errorNumber, const std::string& reason)
    : std::runtime_error(composeMessage(operation, path, reason)),
      operation_(std::move(operation)),
      path_(std::move(path)),
      errorNumber_(errorNumber),
      reason_(reason) {}

}  // namespace base
