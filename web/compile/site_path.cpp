/*
 * Normalises site paths and recognises links that name another host.
 */
#include "web/compile/site_path.h"

#include <cctype>

namespace tovik::web {

std::string sitePath(const std::string& path) {
  std::string out = "/";
  for (char c : path) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    const char slash = c == '\\' ? '/' : c;
    // Leading slashes collapse into one, because a browser reads "//host" as another site:
    // "/\host/a" becomes "/host/a".
    if (slash == '/' && out.size() == 1) continue;
    out += slash;
  }
  return out;
}

bool isExternalHref(const std::optional<std::string>& href) {
  if (!href) return false;
  if (href->starts_with("//")) return true;
  const std::size_t colon = href->find("://");
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>((*href)[0])))
    return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = (*href)[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace tovik::web
