#include "git/ssh/git_url.h"

#include <algorithm>
#include <cctype>

namespace tovik::git {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A user name that is an access token: the hosts' token prefixes, or a long run of token
// characters no one takes for a name.
bool isTokenUser(const std::string& user) {
  static const char* const kPrefixes[] = {"ghp_", "gho_", "ghu_", "ghs_", "ghr_", "github_pat_", "glpat-", "glptt-"};
  for (const char* prefix : kPrefixes)
    if (user.rfind(prefix, 0) == 0) return true;
  const bool tokenCharacters = std::all_of(user.begin(), user.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '_' || c == '-';
  });
  return user.size() >= 32 && tokenCharacters;
}

}  // namespace

std::optional<GitUrlParts> splitGitUrl(const std::string& url) {
  const size_t marker = url.find("://");
  if (marker == std::string::npos || marker == 0) return std::nullopt;
  GitUrlParts parts;
  parts.scheme = lower(url.substr(0, marker));
  const size_t start = marker + 3;
  const size_t end = std::min(url.find_first_of("/?#", start), url.size());
  std::string authority = url.substr(start, end - start);
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) {
    parts.userInfo = authority.substr(0, at);
    authority = authority.substr(at + 1);
  }
  size_t hostEnd = authority.size();
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    hostEnd = close == std::string::npos ? authority.size() : close + 1;
  } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
    hostEnd = colon;
  }
  parts.host = authority.substr(0, hostEnd);
  parts.rest = authority.substr(hostEnd) + url.substr(end);
  return parts;
}

std::string withoutPassword(const std::string& url) {
  const std::optional<GitUrlParts> parts = splitGitUrl(url);
  if (!parts || !parts->userInfo) return url;
  const size_t colon = parts->userInfo->find(':');
  const std::string user = parts->userInfo->substr(0, colon);
  const size_t marker = url.find("://");
  if (isTokenUser(user)) return url.substr(0, marker + 3) + parts->host + parts->rest;
  if (colon == std::string::npos) return url;
  return url.substr(0, marker + 3) + user + "@" + parts->host + parts->rest;
}

std::optional<std::string> passwordOf(const std::string& url) {
  const std::optional<GitUrlParts> parts = splitGitUrl(url);
  if (!parts || !parts->userInfo) return std::nullopt;
  const size_t colon = parts->userInfo->find(':');
  if (colon == std::string::npos) {
    if (isTokenUser(*parts->userInfo)) return *parts->userInfo;
    return std::nullopt;
  }
  return parts->userInfo->substr(colon + 1);
}

bool isSshGitUrl(const std::string& url) {
  const std::string text = lower(url);
  if (text.rfind("ssh://", 0) == 0) return true;
  const size_t at = text.find('@');
  const size_t colon = text.find(':');
  return at != std::string::npos && at > 0 && colon != std::string::npos && at < colon &&
         text.find("://") == std::string::npos;
}

bool isNetworkGitUrl(const std::string& url) {
  const std::string text = lower(url);
  return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0 || isSshGitUrl(url);
}

}  // namespace tovik::git
