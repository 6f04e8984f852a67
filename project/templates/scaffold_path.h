#pragma once

#include <string_view>

namespace tovik::project {

// Whether a file path of a template or scaffold plan may be written below a project folder:
// non-empty and relative, with no ".." segment, no backslash, no drive letter and no NUL.
// Such paths come from files a user may have downloaded, so they are checked before any
// file is written.
bool isSafeScaffoldPath(std::string_view path);

}  // namespace tovik::project
