/*
 * Splits a URL into a host and a path by cutting the text down in steps. Escapes are checked over
 * the whole URL first, then the scheme, the query and the fragment are dropped, and an authority
 * is split off if "//" follows. A bad escape or authority gives none instead of a partial result.
 */
#include "app/http/mock_url_parts.h"

#include <cctype>
#include <cstdio>

namespace tovik::app {

namespace {

bool isSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The length of a leading "scheme:", or 0 when there is none.
std::size_t schemeLength(const std::string& url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  std::size_t i = 1;
  while (i < url.size() && isSchemeCharacter(url[i])) ++i;
  return i < url.size() && url[i] == ':' ? i + 1 : 0;
}

bool hasValidEscapes(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // The bound is tested first, so an escape cut short at the end, as in "a%4", fails without
    // reading past the text.
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> hostOf(std::string authority) {
  // The last "@" ends the user part, so an earlier one inside it does not leak into the host.
  const std::size_t at = authority.rfind('@');
  if (at != std::string::npos) authority = authority.substr(at + 1);
  std::string host = authority;
  std::string port;
  // An IPv6 address contains colons itself, so its port is looked for only after the bracket:
  // "[::1]:8080" gives the host "::1" and the port "8080".
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    const std::string rest = authority.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  // The port is checked for digits only, not for its range, and then discarded; an empty one
  // passes, so "Host:" gives "host".
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  for (char& c : host) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || c == '[' || c == ']') return std::nullopt;
    c = static_cast<char>(std::tolower(byte));
  }
  return host;
}

std::string encodePath(const std::string& path) {
  std::string encoded;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // "%" is printable and stays as it is, so existing escapes are not encoded twice: "/a b" and
    // "/a%20b" both give "/a%20b".
    if (byte <= ' ' || byte >= 0x7f) {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    } else {
      encoded += c;
    }
  }
  return encoded;
}

}  // namespace

std::optional<MockUrlParts> MockUrlParts::parse(const std::string& url) {
  if (!hasValidEscapes(url)) return std::nullopt;
  std::string rest = url.substr(schemeLength(url));
  const std::size_t end = rest.find_first_of("?#");
  rest = rest.substr(0, end);
  MockUrlParts parts;
  // Without "//" the host stays empty and everything left is the path: "/v1/a?x=1" gives "/v1/a".
  if (rest.rfind("//", 0) == 0) {
    const std::size_t slash = rest.find('/', 2);
    std::optional<std::string> host =
        hostOf(rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2));
    if (!host) return std::nullopt;
    parts.host = *host;
    rest = slash == std::string::npos ? "" : rest.substr(slash);
  }
  parts.path = encodePath(rest);
  return parts;
}

}  // namespace tovik::app
