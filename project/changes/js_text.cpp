/*
 * Small text helpers: trimming passed on to the base library, lower-casing of ASCII, and a path's
 * extension.
 */
#include "project/changes/js_text.h"

#include "base/text/whitespace.h"

namespace tovik::project {

std::string_view jsTrimStart(std::string_view text) { return base::trimStart(text); }
std::string_view jsTrimEnd(std::string_view text) { return base::trimEnd(text); }
std::string_view jsTrim(std::string_view text) { return base::trim(text); }

// Bytes outside A to Z stay as they are, so multi-byte UTF-8 characters survive.
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Cutting at the last slash first keeps dots in folder names out: "v1.2/README" gives "",
// "a/b.TAR.GZ" gives ".gz".
std::string lowerExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : asciiLower(name.substr(dot));
}

}  // namespace tovik::project
