#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/async/future.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {

// What a published site says about itself.
struct SiteFacts {
  std::set<std::string> domains;  // lower-cased
  bool operator==(const SiteFacts&) const = default;
};

// Asks the site at `address` (its "/.well-known/tovik-site") which domains it serves, within
// 4 seconds. None for an empty address, any answer but 200 with a JSON object whose "domains" is
// a list, and any failure. `client` is used when given, else a new default one.
base::Future<std::optional<SiteFacts>> probeSiteFacts(std::optional<std::string> address,
                                                      std::shared_ptr<base::HttpClient> client = nullptr);

}  // namespace tovik::platform
