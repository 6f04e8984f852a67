#pragma once

#include <map>
#include <string>

namespace base {

// Throws std::invalid_argument when `url` is not a well-formed absolute URL.
void checkUrl(const std::string& url);

// `url` with its query replaced by the parameters, each name and value percent-encoded.
// Throws std::invalid_argument when `url` is not a well-formed absolute URL.
std::string replaceQuery(const std::string& url, const std::map<std::string, std::string>& parameters);

}  // namespace base
