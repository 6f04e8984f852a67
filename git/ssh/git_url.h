#pragma once

#include <optional>
#include <string>

namespace tovik::git {

// The parts of a "scheme://user:password@host:port/path" address; none for text without "://".
struct GitUrlParts {
  std::string scheme;  // lower case
  std::optional<std::string> userInfo;
  std::string host;
  std::string rest;  // ":port/path…", as written
};
std::optional<GitUrlParts> splitGitUrl(const std::string& url);

// The address without the password of its user information, so that it can be stored, shown and
// logged; a user name that is an access token ("https://ghp_…@host/…") goes with it. Other
// addresses come back as they are.
std::string withoutPassword(const std::string& url);
// The password of the address's user information, or the access token written as its user
// name, or none.
std::optional<std::string> passwordOf(const std::string& url);

// An "ssh://" address, or one of the form user@host:path.
bool isSshGitUrl(const std::string& url);
// An http, https or ssh address.
bool isNetworkGitUrl(const std::string& url);

}  // namespace tovik::git
