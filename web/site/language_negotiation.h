#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::web {

// The available locale that best meets an Accept-Language style preference text: ranges in
// falling quality order, each matched first exactly (ignoring case, "_" taken as "-") and then by
// its primary language. "*" gives `wildcard`. None when nothing matches.
std::optional<std::string> negotiateLanguage(const std::optional<std::string>& preference,
                                             const std::vector<std::string>& available,
                                             const std::optional<std::string>& wildcard);

}  // namespace tovik::web
