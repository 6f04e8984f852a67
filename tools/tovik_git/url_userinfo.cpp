#include "tools/tovik_git/url_userinfo.h"

#include <algorithm>
#include <cctype>

namespace tovik_git {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<UrlUserInfo> userInfoOf(const std::string& url) {
  const size_t marker = url.find("://");
  if (marker == std::string::npos) return std::nullopt;
  const size_t start = marker + 3;
  const size_t end = std::min(url.find_first_of("/?#", start), url.size());
  // The last "@" ends the user information: a password may hold an unescaped "@".
  const size_t at = url.rfind('@', end - 1);
  if (at == std::string::npos || at < start) return std::nullopt;
  const std::string info = url.substr(start, at - start);
  UrlUserInfo parts;
  const size_t colon = info.find(':');
  parts.user = info.substr(0, colon);
  if (colon != std::string::npos) parts.password = info.substr(colon + 1);
  return parts;
}

std::string percentDecoded(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace tovik_git
