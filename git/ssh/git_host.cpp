#include "git/ssh/git_host.h"

#include <algorithm>
#include <cctype>

#include "git/ssh/git_url.h"

namespace tovik::git {

std::optional<GitHost> GitHost::fromUrl(const std::string& url) {
  const std::optional<GitUrlParts> parts = splitGitUrl(url);
  if (!parts || (parts->scheme != "https" && parts->scheme != "http") || parts->host.empty())
    return std::nullopt;
  GitHost host;
  host.host = parts->host;
  std::transform(host.host.begin(), host.host.end(), host.host.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  host.user = parts->userInfo ? parts->userInfo->substr(0, parts->userInfo->find(':')) : "x-access-token";
  if (host.user.empty()) host.user = "x-access-token";
  return host;
}

}  // namespace tovik::git
