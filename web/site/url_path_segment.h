#pragma once

#include <string>

namespace tovik::web {

// Whether a project file name can stand as one segment of a site address as it is: not empty,
// not "." or "..", and only characters a path segment holds unescaped (letters, digits,
// "-._~!$&'()*+,;=:@" and non-ASCII text). No "/", "\", "%", quote, angle bracket, space or
// control character.
bool isUrlPathSegment(const std::string& name);

}  // namespace tovik::web
