#pragma once

#include <optional>
#include <string>

namespace tovik::web {

// A path of this site as the browser will read it. Browsers take "\" for "/" in a web address
// and drop tabs and line breaks, so "/\host" or "\\host" would name another host; here a
// backslash is a slash too and the slashes at the start become one, so the path always stays
// on the site. Starts with "/".
std::string sitePath(const std::string& path);

// Whether an address names another site: a scheme with "//" ("https://…") or a leading "//".
bool isExternalHref(const std::optional<std::string>& href);

}  // namespace tovik::web
