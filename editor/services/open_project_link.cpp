/*
 * Reads and writes the links that open a project folder. Reading cuts the link into scheme, action
 * and query and decodes only the path value; writing escapes each byte the reader would treat
 * specially, so an absolute folder comes back unchanged.
 */
#include "editor/services/open_project_link.h"

#include "base/text/ascii.h"
#include "editor/core/project/editor_paths.h"

namespace tovik::editor {
namespace {

int openLinkHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Query decoding: "%XX" escapes and "+" as a space; a broken escape makes the whole value none.
std::optional<std::string> openLinkDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Two characters must follow the percent sign: "%4" at the end is refused, while "%41" gives
      // 4 * 16 + 1 = 65, the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = openLinkHexValue(text[i + 1]);
      const int low = openLinkHexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> openProjectPathFrom(std::string_view link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  if (base::asciiLowercase(std::string(link.substr(0, colon))) != "tovik") return std::nullopt;
  std::string_view rest = link.substr(colon + 1);
  // The fragment goes first, so a question mark inside it cannot start a query.
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const std::size_t question = rest.find('?');
  std::string_view action = rest.substr(0, question);
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
  while (!action.empty() && action.front() == '/') action.remove_prefix(1);
  while (!action.empty() && action.back() == '/') action.remove_suffix(1);
  if (action != "open") return std::nullopt;
  std::optional<std::string> path;
  std::size_t start = 0;
  // The last pair ends at the query's size, which puts start one past it and ends the loop; an
  // empty query takes one harmless pass.
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (pair.substr(0, equals) == "path" && equals != std::string_view::npos) {
      path = openLinkDecode(pair.substr(equals + 1));
      // The first path parameter decides, even when its escapes are broken; later ones are not
      // tried.
      break;
    }
    start = end + 1;
  }
  if (!path || path->empty() || !isAbsolutePath(*path)) return std::nullopt;
  return path;
}

std::string openProjectLink(std::string_view folder) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string link = "tovik://open?path=";
  for (const char c : folder) {
    // A plain char may be signed, and a negative value would give a wrong index into the digits.
    // "/" is 0x2F and becomes "%2F".
    const auto byte = static_cast<unsigned char>(c);
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alphanumeric || c == '-' || c == '_' || c == '.' || c == '*') {
      link += c;
    } else if (c == ' ') {
      link += '+';
    } else {
      link += '%';
      link += kHex[byte >> 4];
      link += kHex[byte & 15];
    }
  }
  return link;
}

}  // namespace tovik::editor
