#pragma once

// Lexical path operations on forward-slash paths. Nothing here touches the file system, so
// ".." is folded away textually; see root_path.h for checks that follow symbolic links.

#include <string>
#include <string_view>

namespace base {

// Folds repeated slashes, "." segments and "a/.." pairs; drops a trailing slash. ".." at the
// start of a relative path is kept; above "/" it is dropped. An empty result is ".".
std::string normalizePath(std::string_view path);

// `base` and `child` joined with one slash, then normalised. An absolute `child` is still
// appended below `base` (it does not replace it), so joining cannot jump to another tree.
std::string joinPath(std::string_view base, std::string_view child);

bool isAbsolutePath(std::string_view path);

// The normalised path without its last segment: "a/b" → "a", "a" → ".", "/a" → "/", "/" → "/".
std::string parentPath(std::string_view path);
// The last segment of the normalised path: "a/b.txt" → "b.txt", "/" → "".
std::string fileName(std::string_view path);
// The extension of the last segment including its dot ("b.tar.gz" → ".gz"); a leading dot
// alone (".hidden") is no extension.
std::string fileExtension(std::string_view path);

// `path` relative to `base` when it lies at or below it (lexically, both normalised):
// ("a/b", "a/b/c/d") → "c/d"; ("a", "a") → "."; otherwise the empty string.
std::string relativePathInside(std::string_view base, std::string_view path);

}  // namespace base
