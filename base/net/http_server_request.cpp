/*
 * Turns the head of an HTTP/1.x request into an HttpServerRequest, or into nothing at the first
 * rule it breaks. The request line is cut and checked first, then its query is split and decoded,
 * then the header lines are read, and last the headers that announce a body are judged. The two
 * lookups return pointers into the request's own lists, null when the name is absent.
 * announcedBodyLength relies on the digits check made here, so it belongs after a successful
 * parse.
 */
#include "base/net/http_server_request.h"

#include <algorithm>

#include "base/text/ascii.h"
#include "base/text/whitespace.h"

namespace base {

namespace {

int queryHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isHttpTokenChar(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Splits before decoding, so an escaped "%26" or "%3D" stays part of its key or value. "a=1&&b"
// gives (a, 1) and (b, empty): empty parts are skipped and a missing '=' means an empty value. One
// bad escape rejects the whole query.
std::optional<std::vector<std::pair<std::string, std::string>>> parseQueryString(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    // Only the first '=' separates, so "k=a=b" has the value "a=b".
    std::size_t eq = part.find('=');
    auto key = decodeQueryComponent(part.substr(0, eq));
    auto value = decodeQueryComponent(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    out.emplace_back(std::move(*key), std::move(*value));
  }
  return out;
}

}  // namespace

const std::string* HttpServerRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return &value;
  }
  return nullptr;
}

const std::string* HttpServerRequest::param(std::string_view name) const {
  const std::string* found = nullptr;
  for (const auto& [key, value] : query) {
    if (key == name) found = &value;
  }
  return found;
}

std::optional<std::string> decodeQueryComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" fails here, while "%41" gives 4 * 16 + 1 = 65,
      // the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = queryHexValue(text[i + 1]);
      int low = queryHexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Steps over the two digits; the loop's own increment steps over the '%'.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<HttpServerRequest> parseHttpRequestHead(std::string_view head, bool allowBody) {
  HttpServerRequest request;
  std::size_t lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  std::size_t firstSpace = requestLine.find(' ');
  std::size_t lastSpace = requestLine.rfind(' ');
  // The target lies between the first and the last space, so a line with fewer than two spaces has
  // none.
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return std::nullopt;
  request.method = std::string(requestLine.substr(0, firstSpace));
  request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
  std::string_view version = requestLine.substr(lastSpace + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return std::nullopt;
  request.version = std::string(version);
  if (request.method.empty() || !std::all_of(request.method.begin(), request.method.end(), isHttpTokenChar)) {
    return std::nullopt;
  }
  if (request.target.empty() || request.target.front() != '/') return std::nullopt;
  std::size_t question = request.target.find('?');
  // The path is kept as it was sent, escapes included; only the query is decoded.
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) {
    auto query = parseQueryString(std::string_view(request.target).substr(question + 1));
    if (!query) return std::nullopt;
    request.query = std::move(*query);
  }
  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
  // Room for every line at once: a client's dozen headers would otherwise move the list four times.
  request.headers.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')));
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    if (line.empty()) continue;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string name = asciiLowercase(std::string(line.substr(0, colon)));
    // A space is no token character, so "Name : x" and a continuation line that starts with a
    // space are refused.
    if (!std::all_of(name.begin(), name.end(), isHttpTokenChar)) return std::nullopt;
    request.headers.emplace_back(std::move(name), std::string(trim(line.substr(colon + 1))));
  }
  // Refused even when bodies are allowed, since the body's length is taken from Content-Length
  // alone.
  if (request.header("transfer-encoding")) return std::nullopt;
  // A length of "0" passes even where bodies are not allowed. Otherwise at most 18 digits are
  // taken, which keeps the value below 10^18, so the std::stoull in announcedBodyLength can
  // neither overflow nor meet a non-digit.
  if (const std::string* length = request.header("content-length"); length && *length != "0") {
    if (!allowBody || length->empty() || length->size() > 18 ||
        !std::all_of(length->begin(), length->end(), isAsciiDigit))
      return std::nullopt;
  }
  return request;
}

std::size_t announcedBodyLength(const HttpServerRequest& request) {
  const std::string* length = request.header("content-length");
  return length ? static_cast<std::size_t>(std::stoull(*length)) : 0;
}

}  // namespace base
