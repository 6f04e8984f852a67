#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "base/json/json_fwd.h"
#include "git/protocol/git_error_code.h"

namespace tovik::git {

// The one failure of the git client and everything above it.
class GitError : public std::runtime_error {
 public:
  GitError(GitErrorCode code, std::string message);
  GitError(GitErrorCode code, std::string message, const base::Json& detail);
  GitError(const GitError&);
  GitError& operator=(const GitError&);
  ~GitError() override;

  GitErrorCode code() const { return code_; }
  const std::string& message() const { return message_; }
  // A string-keyed object; {} when there is none.
  const base::Json& detail() const;
  // "GitError(" + code + ": " + message + ")".
  std::string text() const;

 private:
  GitErrorCode code_;
  std::string message_;
  std::unique_ptr<base::Json> detail_;
};

}  // namespace tovik::git
