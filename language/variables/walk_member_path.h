#pragma once

#include <string>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::language {

// Follows member names through maps (entry by name) and lists (element by integer index);
// anything else, a missing entry or an index out of range gives none.
TovikValue walkMemberPath(const TovikValue& value, const std::vector<std::string>& path);

}  // namespace tovik::language
