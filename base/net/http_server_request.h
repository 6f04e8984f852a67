#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace base {

// One request as the server read it: the request line, the headers (names lower-cased) and
// the query string decoded. Requests carry no body.
struct HttpServerRequest {
  std::string method;
  std::string target;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that (lower-case) name.
  [[nodiscard]] const std::string* header(const std::string& name) const;
  // The last query parameter of that name, as a decoded form reads it.
  [[nodiscard]] const std::string* param(const std::string& name) const;
};

struct HttpServerResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  // Runs once the answer is written and the connection closed.
  std::function<void()> afterSent;
};

// Parses the head of a request (everything before the blank line). None when it is malformed,
// not HTTP/1.x, or announces a body.
[[nodiscard]] std::optional<HttpServerRequest> parseHttpRequestHead(std::string_view head);
// "%41" and "+" decoded; none for a malformed escape.
[[nodiscard]] std::optional<std::string> decodeQueryComponent(std::string_view text);

}  // namespace base
