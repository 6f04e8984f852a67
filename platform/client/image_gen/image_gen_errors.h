#pragma once

#include <stdexcept>
#include <string>

namespace tovik::platform {

enum class ImageGenErrorKind {
  unauthorized,
  outOfCredits,
  rateLimited,
  upstream,
  billingUnavailable,
  badRequest,
  forbidden,
  other
};

std::string textOf(ImageGenErrorKind kind);

// The image service answered with a failure.
class ImageGenApiException : public std::runtime_error {
 public:
  ImageGenApiException(int statusCode, std::string body);

  int statusCode() const { return statusCode_; }
  const std::string& body() const { return body_; }
  ImageGenErrorKind kind() const { return kind_; }
  // What the user is told, in Russian.
  std::string userMessage() const;

 private:
  int statusCode_;
  std::string body_;
  ImageGenErrorKind kind_;
};

// There is no platform session to authenticate with.
class ImageGenNotSignedInException : public std::runtime_error {
 public:
  ImageGenNotSignedInException() : std::runtime_error("ImageGenNotSignedInException: no platform session") {}
};

// A request refused before it was sent.
class ImageGenArgumentError : public std::invalid_argument {
 public:
  explicit ImageGenArgumentError(const std::string& message)
      : std::invalid_argument("ImageGenArgumentError: " + message), message_(message) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace tovik::platform
