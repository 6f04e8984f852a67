#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace tovik::agents {

enum class DeepSeekErrorKind { unauthorized, outOfBalance, rateLimited, upstream, billingUnavailable, other };

std::string nameOf(DeepSeekErrorKind kind);

// An answer other than 200 that was not retried, or whose retries ran out.
class DeepSeekApiException : public std::runtime_error {
 public:
  DeepSeekApiException(int statusCode, std::string body, std::optional<std::chrono::seconds> retryAfter);

  // The kind by the body's code first, then by the status.
  static DeepSeekErrorKind classify(int statusCode, const std::optional<std::string>& code);
  // The body's `code` text and `balance` number, when the body is a JSON object that has them.
  static std::optional<std::string> codeIn(const std::string& body);
  static std::optional<double> balanceIn(const std::string& body);

  // What the person is shown.
  std::string userMessage() const;

  int statusCode;
  std::string body;
  DeepSeekErrorKind kind;
  std::optional<std::string> code;
  std::optional<double> balance;
  std::optional<std::chrono::seconds> retryAfter;
};

// The token provider gave no platform session token.
class DeepSeekNotSignedInException : public std::runtime_error {
 public:
  DeepSeekNotSignedInException() : std::runtime_error("DeepSeekNotSignedInException: no platform session") {}
};

}  // namespace tovik::agents
