/*
 * Matches paths against route patterns and splits query strings into maps. Both split on the raw
 * delimiters first and decode each piece afterwards, so an encoded slash or ampersand stays inside
 * its value.
 */
#include "quillon/routing/url_route.h"

namespace quillon {
namespace {

// Empty pieces are dropped: "/users//7/" gives "users" and "7", and "/" gives nothing. When no
// slash follows, the end of the path closes the last segment, and start then passes the size and
// ends the loop.
std::vector<std::string> segmentsOf(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A percent sign without two hex digits after it is kept as it stands. "%41" gives 4 * 16 + 1 =
// 65, the letter A.
std::string percentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> matchUrlPattern(const std::string& pattern, const std::string& path) {
  const std::vector<std::string> want = segmentsOf(pattern);
  const std::vector<std::string> have = segmentsOf(path);
  if (want.size() != have.size()) return std::nullopt;
  std::map<std::string, std::string> parameters;
  for (std::size_t i = 0; i < want.size(); ++i) {
    // segmentsOf yields no empty segment, so front() has a character to read.
    if (want[i].front() == ':') {
      parameters[want[i].substr(1)] = percentDecode(have[i]);
    } else if (want[i] != have[i]) {
      return std::nullopt;
    }
  }
  return parameters;
}

std::map<std::string, std::string> parseUrlQuery(const std::string& query) {
  std::map<std::string, std::string> parameters;
  std::size_t start = 0;
  while (start < query.size()) {
    const std::size_t amp = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, amp - start);
    if (!pair.empty()) {
      const std::size_t equals = pair.find('=');
      if (equals == std::string::npos) {
        parameters[percentDecode(pair)] = "";
      } else {
        // Only the first equals sign splits, so "a=b=c" gives a the value "b=c". A repeated key
        // keeps its last value.
        parameters[percentDecode(pair.substr(0, equals))] = percentDecode(pair.substr(equals + 1));
      }
    }
    start = amp + 1;
  }
  return parameters;
}

}  // namespace quillon
