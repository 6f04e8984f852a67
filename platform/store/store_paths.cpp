/*
 * Derives the default cache root from the environment and a folder name from a manifest base
 * address. The folder name pairs a readable text with a digest fragment, because the readable text
 * alone can be the same for different addresses.
 */
#include "platform/store/store_paths.h"

#include <cstdlib>
#include <span>

#include "base/crypto/sha256.h"

namespace tovik::platform {
namespace {

bool isScopeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

bool isSchemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return first ? letter : letter || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
}

std::string withoutScheme(const std::string& url) {
  std::size_t at = 0;
  while (at < url.size() && isSchemeCharacter(url[at], at == 0)) ++at;
  if (at > 0 && url.compare(at, 3, "://") == 0) return url.substr(at + 3);
  return url;
}

}  // namespace

std::string defaultStoreCacheRoot() {
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.tovik/store";
}

std::string manifestScopeForUrl(std::string url) {
  // One trailing slash goes before hashing, so both spellings of a base address share a folder.
  if (!url.empty() && url.back() == '/') url.pop_back();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(url.data());
  const std::string digits = base::crypto::hexOf(base::crypto::sha256Of({bytes, url.size()})).substr(0, 8);
  std::string readable;
  bool inRun = false;
  for (char c : withoutScheme(url)) {
    if (isScopeCharacter(c)) {
      readable += c;
      inRun = false;
    } else if (!inRun) {
      readable += '_';
      inRun = true;
    }
  }
  // The end is kept, since addresses on one host differ there.
  if (readable.size() > 60) readable = readable.substr(readable.size() - 60);
  return readable + "-" + digits;
}

}  // namespace tovik::platform
