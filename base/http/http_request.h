#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace base {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the transport sends it. Headers go out in this order.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaderList headers;
  std::optional<std::string> body;

  bool operator==(const HttpRequest&) const = default;
};

}  // namespace base
