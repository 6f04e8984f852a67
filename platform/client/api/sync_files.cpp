/*
 * Turns a directory listing into the sorted list of files to sync. Each listed path is made
 * relative to the root, then filtered by isSyncablePath, and what passes is paired with a deferred
 * read. An absolute path outside the root comes back unchanged from relativeSyncPath and is
 * dropped by that filter.
 */
#include "platform/client/api/sync_files.h"

#include <algorithm>

namespace tovik::platform {
namespace {

std::string forwardSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

base::Future<std::vector<SyncFile>> collectSyncFiles(std::string root, FileLister lister, ByteReader reader) {
  base::Future<std::vector<std::string>> listed = lister(root);
  const std::vector<std::string> paths = co_await listed;
  std::vector<SyncFile> files;
  for (const std::string& path : paths) {
    std::string relative = relativeSyncPath(root, path);
    if (!isSyncablePath(relative)) continue;
    // The read keeps its own copy of the reader and of the path as listed, not the relative one,
    // so it works after this function has ended.
    files.push_back({std::move(relative), [reader, path] { return reader(path); }});
  }
  std::sort(files.begin(), files.end(), [](const SyncFile& a, const SyncFile& b) { return a.path < b.path; });
  co_return files;
}

bool isSyncablePath(const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string::npos) return false;
  if (relative.size() >= 2 && isAsciiLetter(relative[0]) && relative[1] == ':') return false;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = relative.find('/', from);
    const std::string segment = relative.substr(from, end == std::string::npos ? std::string::npos : end - from);
    // A doubled or trailing slash gives an empty segment, so "a//b" and "a/" are both refused.
    if (segment.empty() || segment == "..") return false;
    // Applies at any depth: "docs/.git/config" fails at its second segment. A "." segment is
    // refused here too.
    if (segment.front() == '.' && segment != ".well-known") return false;
    if (end == std::string::npos) return true;
    from = end + 1;
  }
}

std::string relativeSyncPath(const std::string& root, const std::string& path) {
  std::string normalRoot = forwardSlashes(root);
  while (!normalRoot.empty() && normalRoot.back() == '/') normalRoot.pop_back();
  const std::string normalPath = forwardSlashes(path);
  // The closing slash keeps a root "/work" from matching "/work2/a". With root "C:\work\" the
  // prefix is "C:/work/", and "C:\work\a\b.txt" gives "a/b.txt".
  const std::string prefix = normalRoot + "/";
  if (normalPath.size() >= prefix.size() && normalPath.compare(0, prefix.size(), prefix) == 0)
    return normalPath.substr(prefix.size());
  return path;
}

}  // namespace tovik::platform
