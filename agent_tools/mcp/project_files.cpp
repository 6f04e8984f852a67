/*
 * Turns the paths an agent names into files of the open project, reads them, and lists documents
 * and data files. Named paths and the documents of the provider's tree are made canonical and must
 * pass `staysInsideProject`; folder walks and data listings check links against the root instead.
 * `readProjectFile` makes no inside test of its own, so its path has to be checked beforehand.
 * Listings leave out tooling paths only where documents are collected, not in the walk itself.
 */
#include "agent_tools/mcp/project_files.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <filesystem>

#include "agent_tools/mcp/tovik_content_provider.h"
#include "app/storage/studio_own_files.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"

namespace tovik::agent_tools {

namespace {

std::string withForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Empty segments are kept: "a//b" gives "a", "", "b", and "a/" ends with "". Even an empty path
// gives one segment, so `front()` on the result is valid.
std::vector<std::string> splitSegments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

// The path as written comes before the completed one: "pages/home" gives "pages/home", then
// "pages/home.tovik". An empty path leaves one empty candidate, which the resolver skips.
std::vector<std::string> resolutionCandidates(const std::string& path) {
  std::string normalised = withForwardSlashes(path);
  if (normalised.rfind("./", 0) == 0) normalised.erase(0, 2);
  std::vector<std::string> candidates{normalised};
  if (base::fileExtension(normalised).empty() && !normalised.empty()) candidates.push_back(normalised + ".tovik");
  return candidates;
}

// The file tree's order: inside each folder its folders first, then its files, each by name.
bool comesFirstInTree(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (true) {
    const std::size_t aEnd = a.find('/', i);
    const std::size_t bEnd = b.find('/', i);
    const std::string aName = a.substr(i, aEnd == std::string::npos ? std::string::npos : aEnd - i);
    const std::string bName = b.substr(i, bEnd == std::string::npos ? std::string::npos : bEnd - i);
    const bool aFolder = aEnd != std::string::npos;
    const bool bFolder = bEnd != std::string::npos;
    // Kind decides before name, so "b/x" comes before the file "a", while "a/x" comes before
    // "b/x".
    if (aName != bName || aFolder != bFolder) {
      if (aFolder != bFolder) return aFolder;
      return aName < bName;
    }
    // Both paths end here with the same name, so they are equal; `std::sort` needs false for equal
    // elements.
    if (!aFolder) return false;
    // Everything up to this slash is the same in both paths, so one index serves both.
    i = aEnd + 1;
  }
}

std::string relativeTo(const std::string& root, const std::string& path) {
  return base::relativePathInside(root, path);
}

}  // namespace

std::string canonicalPath(const std::string& path) { return base::absolutePath(path); }

std::string projectRoot(const std::string& fallbackRoot, const std::shared_ptr<TovikContentProvider>& provider) {
  if (provider) {
    // A provider with no folder open may answer with nothing or with an empty string; both lead to
    // the fallback.
    if (std::optional<std::string> root = provider->workspaceRoot(); root && !root->empty()) return canonicalPath(*root);
  }
  return canonicalPath(fallbackRoot.empty() ? "." : fallbackRoot);
}

namespace {

// The part of the path that exists is resolved and the rest is kept, so this also works for a file
// yet to be created. On an error the path comes back unchanged and is judged as written.
std::string linkFollowed(const std::string& path) {
  std::error_code error;
  const std::filesystem::path followed = std::filesystem::weakly_canonical(path, error);
  return error ? path : followed.string();
}

}  // namespace

bool isGitInternal(const std::string& root, const std::string& path) {
  const std::string relative = base::relativePathInside(root, path);
  for (size_t at = 0; at <= relative.size();) {
    size_t end = relative.find_first_of("/\\", at);
    if (end == std::string::npos) end = relative.size();
    // In any case: a folder on a case-blind file system answers to ".GIT" as well.
    if (end - at == 4 && std::equal(relative.begin() + static_cast<std::ptrdiff_t>(at),
                                    relative.begin() + static_cast<std::ptrdiff_t>(end), std::string_view(".git").begin(),
                                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return true;
    at = end + 1;
  }
  return false;
}

// The path as written catches ".git" when it is itself a link to another place; the followed path
// catches a link such as "docs" that leads into ".git". The root is followed as well, since a
// linked root would no longer be a prefix of the path's real place.
bool reachesGitInternal(const std::string& root, const std::string& path) {
  return isGitInternal(root, path) || isGitInternal(linkFollowed(root), linkFollowed(path));
}

std::string gitInternalRefusal(const std::string& requested) {
  return requested + " is inside `.git/`, the repository's own files (its settings, its hooks and its remote's "
                     "credentials): agent tools neither read nor write them. Use the `tovik_git_*` tools.";
}

// Callers here pass a canonical path, so that "a/../../x" is judged by where it ends and not by
// how it begins.
bool staysInsideProject(const std::string& root, const std::string& path) {
  return !base::relativePathInside(root, path).empty() && base::isInsideRoot(root, path) &&
         !reachesGitInternal(root, path) &&
         !app::isStudioOwnPath(path);
}

base::Future<std::optional<std::string>> resolveProjectFile(std::string path, std::string root,
                                                            std::shared_ptr<TovikContentProvider> provider) {
  const std::vector<std::string> candidates = resolutionCandidates(path);
  if (provider) {
    std::vector<std::string> files = provider->projectFiles();
    // Without this, the "/" put before a candidate would not match a tree listed with backslashes.
    for (std::string& file : files) file = withForwardSlashes(file);
    // The order of the candidates outranks path length: the completed name is tried only when no
    // accepted document matches the name as written.
    for (const std::string& candidate : candidates) {
      if (candidate.empty()) continue;
      std::vector<std::string> found;
      for (const std::string& file : files) {
        if (file == candidate || file.ends_with("/" + candidate)) found.push_back(file);
      }
      // The shortest path is the one nearest the root: for "home.tovik", "/p/home.tovik" beats
      // "/p/old/home.tovik". The sort is stable, so equal lengths keep the provider's order.
      std::stable_sort(found.begin(), found.end(),
                       [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
      for (const std::string& match : found) {
        const std::string canonical = canonicalPath(match);
        // A match that leads outside is passed over and the next longer one is tried. No check on
        // disk is made, so the returned document may exist in the editor alone.
        if (staysInsideProject(root, canonical)) co_return canonical;
      }
    }
  }
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    // An absolute path is taken as it is, and must lie inside like any other.
    const std::string joined =
        canonicalPath(base::isAbsolutePath(candidate) ? candidate : root + "/" + candidate);
    if (!staysInsideProject(root, joined)) continue;
    if (base::isFile(joined)) co_return joined;
  }
  co_return std::nullopt;
}

base::Future<std::optional<std::string>> readProjectFile(std::string path,
                                                         std::shared_ptr<TovikContentProvider> provider) {
  if (provider) {
    // An empty text is still an answer: a document emptied in the editor is not replaced by its
    // older text on disk.
    if (std::optional<std::string> text = provider->getFileContent(path)) co_return text;
  }
  try {
    co_return base::readTextFile(path);
  } catch (const base::FileError&) {
    co_return std::nullopt;
  }
}

std::vector<std::string> walkProjectFolder(const std::string& root, const std::string& folder) {
  std::vector<std::string> files;
  if (!base::isDirectory(folder) || !base::isInsideRoot(root, folder)) return files;
  std::vector<std::string> relative;
  for (const base::DirectoryEntry& entry : base::listDirectory(folder, base::Recursion::recursive)) {
    const std::string path = folder + "/" + entry.path;
    if (entry.type == base::FileType::file) {
      relative.push_back(entry.path);
    } else if (entry.type == base::FileType::symlink && base::isFile(path) && base::isInsideRoot(root, path)) {
      relative.push_back(entry.path);
    }
  }
  std::sort(relative.begin(), relative.end(), comesFirstInTree);
  // The results are `folder` plus the entry, hence absolute only when `folder` is.
  for (const std::string& entry : relative) files.push_back(folder + "/" + entry);
  return files;
}

base::Future<std::vector<std::string>> projectTovikFiles(std::string root,
                                                         std::shared_ptr<TovikContentProvider> provider) {
  std::vector<std::string> out;
  if (provider) {
    std::vector<std::string> files = provider->projectFiles();
    // An empty tree falls through to the walk here, unlike in `projectContentFilesIn`, where an
    // empty tree lists nothing.
    if (!files.empty()) {
      for (const std::string& file : files) {
        const std::string canonical = canonicalPath(file);
        // A document of the tree that leads out of the project through a link is not read.
        if (staysInsideProject(root, canonical) && !isToolingPath(relativeTo(root, canonical)))
          out.push_back(canonical);
      }
      co_return out;
    }
  }
  for (const std::string& file : walkProjectFolder(root, root)) {
    if (file.ends_with(".tovik") && !isToolingPath(relativeTo(root, file))) out.push_back(canonicalPath(file));
  }
  co_return out;
}

std::vector<std::string> projectDataFiles(const std::string& root, const std::string& folder,
                                          const std::string& suffix) {
  std::vector<std::string> out;
  const std::string path = root + "/" + folder;
  if (!base::isDirectory(path) || !base::isInsideRoot(root, path)) return out;
  for (const base::DirectoryEntry& entry : base::listDirectory(path)) {
    const std::string file = path + "/" + entry.path;
    // Subfolders fail the file test and are not entered. The inside test is repeated for each
    // entry, because a file in a folder inside the root may still be a link that leads out.
    if (entry.path.ends_with(suffix) && base::isFile(file) && base::isInsideRoot(root, file))
      out.push_back(folder + "/" + entry.path);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> projectDataFilesDeep(const std::string& root) {
  std::vector<std::string> out;
  for (const std::string& file : walkProjectFolder(root, root + "/data")) {
    if (file.ends_with(".json")) out.push_back(relativeTo(root, file));
  }
  // Plain order by text replaces the folders-first order of the walk.
  std::sort(out.begin(), out.end());
  return out;
}

bool hasHiddenSegment(const std::string& relativePath) {
  std::size_t start = 0;
  while (start < relativePath.size()) {
    // `start` is at the beginning of a segment, so "a.b" does not count while "src/.cache/a" does.
    // A "." or ".." segment counts too, unlike in `isToolingPath`.
    if (relativePath[start] == '.') return true;
    const std::size_t slash = relativePath.find('/', start);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return false;
}

bool isToolingPath(const std::string& relativePath) {
  const std::vector<std::string> segments = splitSegments(withForwardSlashes(relativePath));
  static const std::vector<std::string> kToolFolders{"data", "analyzer", "skills", "project_templates"};
  // These names count only as the first folder: "data/x.tovik" is tooling, "pages/data/x.tovik" is
  // not, and neither is a file named just "data".
  if (segments.size() >= 2 &&
      std::find(kToolFolders.begin(), kToolFolders.end(), segments.front()) != kToolFolders.end())
    return true;
  // The last segment is the file's own name and is left out, so a file called ".env" or "build" at
  // the root is not tooling. "." and ".." are no hidden folders either.
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    const std::string& segment = segments[i];
    if (segment.size() > 1 && segment[0] == '.' && segment != "..") return true;
    if (segment == "build" || segment == "node_modules") return true;
  }
  return false;
}

}  // namespace tovik::agent_tools
