#pragma once

#include <chrono>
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
  // The whole exchange must end within this; none: no limit.
  std::optional<std::chrono::milliseconds> totalTimeout;
  // Abandoned when no byte arrives for this long; none: no limit.
  std::optional<std::chrono::seconds> stallTimeout;
  // Off: a redirect answer is returned as it is.
  bool followRedirects = true;

  bool operator==(const HttpRequest&) const = default;
};

}  // namespace base
