#pragma once

// Runtime pieces mark optional members with comment lines "//+name" and "//-name"; a page
// carries only the members it calls.

#include <set>
#include <string>
#include <string_view>

namespace tovik::web {

// The piece without the blocks whose name is not in `used`; the marker lines go too.
std::string runtimeWithMembers(std::string_view text, const std::set<std::string>& used);

}  // namespace tovik::web
