/*
 * Makes a uniquely named folder and deletes it with its contents when the owning object ends.
 * Construction creates the missing parents, then lets mkdtemp pick the name. The stored path
 * doubles as the mark of ownership: an empty one means there is nothing to remove.
 */
#include "base/files/temp_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/files/file_error.h"
#include "base/files/path.h"

namespace base {

namespace {

std::string temporaryParent() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

void makePrivateParents(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  const std::string parent = parentPath(folder);
  // Works up until a folder exists or parentPath gives its argument back, then creates downwards,
  // so /a/b/c with only /a present makes /a/b first.
  if (parent != folder) makePrivateParents(parent);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw FileError("make folder", folder, errno);
}

}  // namespace

TempDir::TempDir(std::string_view prefix) : TempDir(prefix, temporaryParent()) {}

TempDir::TempDir(std::string_view prefix, const std::string& folder) {
  makePrivateParents(folder);
  std::string pattern = joinPath(folder, std::string(prefix) + "-XXXXXX");
  // mkdtemp overwrites the X characters in place, so it needs a writable, terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw FileError("make temporary folder", pattern, errno);
  path_ = buffer.data();
  if (!isAbsolutePath(path_)) path_ = normalizePath(std::filesystem::absolute(path_).string());
}

// A moved-from string need not be empty; without the clear, both objects could remove the same
// folder.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) {
    removeNow();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TempDir::~TempDir() { removeNow(); }

std::string TempDir::file(std::string_view relative) const { return joinPath(path_, relative); }

void TempDir::removeNow() noexcept {
  if (path_.empty()) return;
  std::error_code ignored;
  // A folder made read-only by a test would stop the removal; give the owner write access back.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace base
