#include "base/files/root_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"

namespace base {
namespace {

std::optional<std::string> realPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

bool lexicallyInside(const std::string& root, const std::string& path) {
  return !relativePathInside(root, path).empty();
}

// The longest prefix of `path` (absolute, normalised) that exists, without following a
// link in its last segment.
std::string longestExistingPrefix(const std::string& path) {
  std::string prefix = path;
  for (;;) {
    struct stat info {};
    if (::lstat(prefix.c_str(), &info) == 0) return prefix;
    if (prefix == "/") return prefix;
    prefix = parentPath(prefix);
  }
}

enum class Refusal { none, outside, rootMissing };

Refusal check(const std::string& root, const std::string& path) {
  const std::string absoluteRoot = absolutePath(root);
  const std::string absolute = absolutePath(path);
  if (!lexicallyInside(absoluteRoot, absolute)) return Refusal::outside;
  const auto realRoot = realPath(absoluteRoot);
  if (!realRoot) return Refusal::rootMissing;
  const auto realExisting = realPath(longestExistingPrefix(absolute));
  // realpath fails on a dangling or looping link: where it would lead is unknown.
  if (!realExisting) return Refusal::outside;
  return lexicallyInside(*realRoot, *realExisting) ? Refusal::none : Refusal::outside;
}

}  // namespace

bool isInsideRoot(const std::string& root, const std::string& path) {
  try {
    return check(root, path) == Refusal::none;
  } catch (const FileError&) {
    return false;
  }
}

std::string resolveInsideRoot(const std::string& root, std::string_view relative) {
  const std::string given(relative);
  if (given.find('\0') != std::string::npos) {
    throw FileError("resolve", given, EINVAL, "path holds a NUL character");
  }
  if (isAbsolutePath(given))
    throw FileError("resolve", given, EACCES, "an absolute path where a relative one is required");
  const std::string normal = normalizePath(given);
  if (normal == ".." || normal.starts_with("../")) {
    throw FileError("resolve", given, EACCES, "path climbs out of " + root);
  }
  const std::string resolved = joinPath(absolutePath(root), normal);
  switch (check(root, resolved)) {
    case Refusal::none:
      return resolved;
    case Refusal::rootMissing:
      throw FileError("resolve", root, ENOENT);
    case Refusal::outside:
      break;
  }
  throw FileError("resolve", given, EACCES, "path leads out of " + root + " through a symbolic link");
}

}  // namespace base
