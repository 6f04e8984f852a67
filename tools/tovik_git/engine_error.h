#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace tovik_git {

using Json = nlohmann::ordered_json;

// A failure answered to the studio: a wire code from the protocol's table, a sentence for people
// and an optional detail object.
class EngineError : public std::runtime_error {
 public:
  EngineError(std::string code, std::string message, Json detail = Json::object())
      : std::runtime_error(message), code_(std::move(code)), detail_(std::move(detail)) {}

  const std::string& code() const { return code_; }
  const Json& detail() const { return detail_; }

 private:
  std::string code_;
  Json detail_;
};

// The wire code for a libgit2 return value and its last error, so that callers need not
// classify each failure by hand.
std::string codeForLibgit2(int result);

// Throws an EngineError for a negative libgit2 result; `what` starts the message.
void check(int result, const std::string& what);

// Throws an EngineError with the given code for a negative libgit2 result.
void checkAs(int result, const std::string& code, const std::string& what);

}  // namespace tovik_git
