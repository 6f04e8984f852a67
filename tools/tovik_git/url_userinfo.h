#pragma once

#include <optional>
#include <string>

namespace tovik_git {

// The user information of a "scheme://user:password@host/…" address, as written (still
// percent-encoded); none for an address without "://" or without "@" before its path.
struct UrlUserInfo {
  std::string user;
  std::optional<std::string> password;
};
std::optional<UrlUserInfo> userInfoOf(const std::string& url);

// "%40" and the like turned back into their bytes; a malformed escape stays as it is.
std::string percentDecoded(const std::string& text);

}  // namespace tovik_git
