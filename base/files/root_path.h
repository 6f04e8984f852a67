#pragma once

// Keeping paths inside a root folder: no absolute path where a relative one is wanted, no
// ".." that climbs out, and no symbolic link that leads out.

#include <string>
#include <string_view>

namespace base {

// True when `path` (absolute, or relative to the current folder) lies at or below `root`,
// both lexically and after following every symbolic link along the part of the path that
// exists. A dangling link on the way counts as outside, since writing through it would
// create its target wherever it points. False on any error (for example a missing root).
[[nodiscard]] bool isInsideRoot(const std::string& root, const std::string& path);

// `relative` joined below `root` and normalised, after checking that it is relative, that
// its ".." segments do not climb above the root, and that isInsideRoot holds. Throws
// FileError (EACCES for a refusal, with the reason) otherwise. An empty `relative` gives the
// root itself.
std::string resolveInsideRoot(const std::string& root, std::string_view relative);

}  // namespace base
