#pragma once

#include <stdexcept>
#include <string>

namespace tovik::platform {

// The one error of the content cryptography and of revision downloads.
class ContentCryptoException : public std::runtime_error {
 public:
  explicit ContentCryptoException(const std::string& message)
      : std::runtime_error("ContentCryptoException: " + message), message_(message) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace tovik::platform
