/*
 * Builds and copies the client's error, whose what() text joins code and message while both stay
 * readable on their own. The detail sits behind a unique_ptr, so copies are written out by hand
 * and clone the JSON. No move is declared, so moving an error copies it too and detail_ is never
 * null.
 */
#include "git/protocol/git_error.h"

#include "base/json/json.h"

namespace tovik::git {

GitError::GitError(GitErrorCode code, std::string message)
    : GitError(code, std::move(message), base::Json::object()) {}

// The base class is built first, so its text uses message before message_ moves it away.
GitError::GitError(GitErrorCode code, std::string message, const base::Json& detail)
    : std::runtime_error("GitError(" + std::string(gitErrorName(code)) + ": " + message + ")"),
      code_(code),
      message_(std::move(message)),
      detail_(std::make_unique<base::Json>(detail.is_object() ? detail : base::Json::object())) {}

GitError::GitError(const GitError& other)
    : std::runtime_error(other),
      code_(other.code_),
      message_(other.message_),
      detail_(std::make_unique<base::Json>(*other.detail_)) {}

GitError& GitError::operator=(const GitError& other) {
  if (this != &other) {
    std::runtime_error::operator=(other);
    code_ = other.code_;
    message_ = other.message_;
    detail_ = std::make_unique<base::Json>(*other.detail_);
  }
  return *this;
}

GitError::~GitError() = default;

const base::Json& GitError::detail() const { return *detail_; }

std::string GitError::text() const { return what(); }

}  // namespace tovik::git
