#pragma once

// Paths on the wire. A name that is not UTF-8 cannot travel in a JSON string as it is, so it goes
// out the way `git status --porcelain` prints it: in double quotes with its bad bytes as octal
// escapes ("caf\351.txt"). A name that itself starts with a double quote is quoted too, so a path
// coming back in a request that starts with one is always the quoted form.

#include <string>
#include <string_view>

namespace tovik_git {

std::string quotedPath(std::string_view path);

// The file name a path in a request stands for.
std::string unquotedPath(std::string_view path);

}  // namespace tovik_git
