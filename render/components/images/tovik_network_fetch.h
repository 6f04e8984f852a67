#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

using TovikRequestHeaders = std::vector<std::pair<std::string, std::string>>;

// GETs an address through the host's HTTP client. Throws when there is no client, the request fails, the
// status is not a success or the body is larger than `maxBytes`.
base::Future<std::vector<std::uint8_t>> tovikFetchBytes(std::string url, TovikRequestHeaders headers,
                                                         std::int64_t maxBytes);

}  // namespace tovik::render
