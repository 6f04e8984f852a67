#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "agents/http/turn_language.h"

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

  // What the person is shown, in Russian unless told otherwise.
  std::string userMessage(TurnLanguage language = TurnLanguage::russian) const;

  int statusCode;
  std::string body;
  DeepSeekErrorKind kind;
  std::optional<std::string> code;
  std::optional<double> balance;
  std::optional<std::chrono::seconds> retryAfter;
};

// A stream that answered 200 and then failed: the provider sent an error payload in it, the body
// ended before "[DONE]" and before any finish reason, it sent more than a line or an event may
// hold, or it sent nothing but keep-alive comments for too long.
class DeepSeekStreamException : public std::runtime_error {
 public:
  enum class Reason { providerError, interrupted, oversized, silent, notText };

  static DeepSeekStreamException providerError(std::string message);
  static DeepSeekStreamException interrupted();
  // A line or an event of the stream longer than its bound.
  static DeepSeekStreamException oversized();
  // Only keep-alive comments came for longer than the idle limit.
  static DeepSeekStreamException silent();
  // The body held bytes that are not UTF-8.
  static DeepSeekStreamException notText();

  std::string userMessage(TurnLanguage language) const;

  Reason reason;
  // The provider's own words; empty for an interrupted reply.
  std::string providerMessage;

 private:
  DeepSeekStreamException(Reason reason, std::string providerMessage);
};

// The token provider gave no platform session token.
class DeepSeekNotSignedInException : public std::runtime_error {
 public:
  DeepSeekNotSignedInException() : std::runtime_error("DeepSeekNotSignedInException: no platform session") {}
};

}  // namespace tovik::agents
