#include "git/session/git_remote_info.h"

#include <algorithm>
#include <cctype>

#include "git/ssh/git_url.h"

namespace tovik::editor {

std::string GitRemoteInfo::kind() const {
  if (url.empty()) return "";
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ? "https" : "ssh";
}

std::string GitRemoteInfo::host() const {
  if (url.empty()) return "";
  if (const auto parts = git::splitGitUrl(url); parts && !parts->host.empty()) return parts->host;
  const size_t at = url.find('@');
  const size_t colon = url.find(':');
  if (at != std::string::npos && colon != std::string::npos && at < colon)
    return url.substr(at + 1, colon - at - 1);
  std::string last;
  std::string segment;
  for (const char c : url + "/") {
    if (c == '/' || c == '\\') {
      if (!segment.empty()) last = segment;
      segment.clear();
    } else {
      segment += c;
    }
  }
  return last.empty() ? url : last;
}

}  // namespace tovik::editor
