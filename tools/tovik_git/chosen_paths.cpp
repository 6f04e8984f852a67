/*
 * Turns the paths a request names into the files to commit and the nested repositories to skip.
 * Each entry is first brought to one spelling relative to the working tree, then compared with the
 * status rows, which are collected once before the loop. An entry that matches no row is looked up
 * on disk, then in the index and in HEAD, and is refused when none of them knows it. One bad entry
 * throws, so the caller gets no partial answer.
 */
#include "tools/tovik_git/chosen_paths.h"

#include <filesystem>
#include <set>

#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/status_collection.h"

namespace tovik_git {
namespace {

// The path relative to the top of the working tree, without "." parts or doubled slashes; ""
// is the whole tree.
std::string normalised(const std::string& root, const std::string& given) {
  std::string path = unquotedPath(given);
  if (!path.empty() && path.front() == '/') {
    if (path.rfind(root, 0) != 0) throw EngineError("invalid_request", path + " is outside the repository");
    path = path.substr(root.size());
  }
  // Rebuilt part by part: "src//./a.txt" gives "src/a.txt", and the empty part after a trailing
  // slash is dropped too. Any ".." is refused, even in "a/../b", which would stay inside.
  std::string out;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    if (part == "..") throw EngineError("invalid_request", given + " is outside the repository");
    if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
    at = end + 1;
  }
  return out;
}

// The character after the folder must be a slash: "src" covers "src/a.c" but not "src2/a.c". An
// empty folder covers everything.
bool under(const std::string& path, const std::string& folder) {
  return folder.empty() || path == folder || (path.size() > folder.size() && path.rfind(folder, 0) == 0 &&
                                              path[folder.size()] == '/');
}

// The index holds files only, so a folder is found by looking for an entry that starts with its
// name and a slash.
bool inIndex(git_repository* repo, const std::string& path) {
  IndexPtr index = repoIndex(repo);
  if (git_index_get_bypath(index.get(), path.c_str(), 0) != nullptr) return true;
  size_t at = 0;
  const std::string prefix = path + "/";
  return git_index_find_prefix(&at, index.get(), prefix.c_str()) == 0;
}

bool inTree(const git_commit* head, const std::string& path) {
  // No head commit means there is no tree to search.
  if (head == nullptr) return false;
  git_tree* rawTree = nullptr;
  check(git_commit_tree(&rawTree, head), "cannot read the tree of HEAD");
  TreePtr tree(rawTree);
  git_tree_entry* entry = nullptr;
  if (git_tree_entry_bypath(&entry, tree.get(), path.c_str()) != 0) return false;
  git_tree_entry_free(entry);
  return true;
}

}  // namespace

ChosenFiles chosenFiles(const OperationContext& context, git_repository* repo, const git_commit* head,
                        const Json& paths) {
  const std::string root = git_repository_workdir(repo);
  const std::vector<StatusRow> rows = collectStatus(context, repo, 0);
  // Sets, so overlapping entries such as "src" and "src/a.c" give each file once, in sorted order.
  std::set<std::string> files;
  std::set<std::string> leftOut;
  for (const Json& entry : paths) {
    if (!entry.is_string()) throw EngineError("invalid_request", "\"paths\" holds paths");
    const std::string path = normalised(root, entry.get<std::string>());
    bool matched = false;
    for (const StatusRow& row : rows) {
      const bool nestedRepo = !row.path.empty() && row.path.back() == '/';
      const std::string rowPath = nestedRepo ? row.path.substr(0, row.path.size() - 1) : row.path;
      // A nested repository also matches when the chosen path lies inside it: "vendor/lib/x.c"
      // falls under the row "vendor/lib/", which then goes to leftOut.
      if (!under(rowPath, path) && !(nestedRepo && under(path, rowPath))) continue;
      matched = true;
      (nestedRepo ? leftOut : files).insert(row.path);
    }
    if (matched) continue;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    const auto type = std::filesystem::symlink_status(std::filesystem::path(root) / path, error).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::directory) {
      files.insert(path);  // an unchanged or ignored file named by itself
    } else if (type == std::filesystem::file_type::not_found && !inIndex(repo, path) && !inTree(head, path)) {
      throw EngineError("invalid_request", quotedPath(path) + " is not in the working tree, the index or HEAD",
                        {{"path", quotedPath(path)}});
    }
  }
  return {{files.begin(), files.end()}, {leftOut.begin(), leftOut.end()}};
}

}  // namespace tovik_git
