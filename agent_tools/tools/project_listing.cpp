#include "agent_tools/tools/project_listing.h"

#include <algorithm>
#include <set>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::agent_tools {

namespace {

// Folders whose documents the disk scan never lists: version control, build output, downloaded
// packages.
const std::set<std::string>& scanSkippedFolders() {
  static const std::set<std::string> kSkipped{".git", ".gradle", "build", "node_modules", ".cache"};
  return kSkipped;
}

// Version control's own files are never the project's documents, whoever lists the tree.
const std::set<std::string>& treeSkippedFolders() {
  static const std::set<std::string> kSkipped{".git"};
  return kSkipped;
}

bool hasSegmentIn(const std::string& path, const std::set<std::string>& names) {
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (names.count(path.substr(start, slash - start))) return true;
    start = slash + 1;
  }
  return false;
}

std::size_t countPictures(const std::string& root) {
  const std::string data = root + "/data";
  if (!base::isDirectory(data)) return 0;
  std::size_t count = 0;
  for (const base::DirectoryEntry& entry : base::listDirectory(data, base::Recursion::recursive)) {
    if (entry.type == base::FileType::file && project::isTovikRenderableImage(entry.path)) ++count;
  }
  return count;
}

}  // namespace

std::string relativeWithSlashes(const std::string& root, const std::string& path) {
  std::string relative = base::relativePathInside(base::normalizePath(root), base::normalizePath(path));
  return relative.empty() ? path : relative;
}

bool sameListing(const ProjectListingSource& a, const ProjectListingSource& b) {
  return a.root == b.root && a.followsDisk == b.followsDisk && a.treeMaker == b.treeMaker && !a.tree == !b.tree;
}

bool listingCanShow(const ProjectListingSource& source, const std::string& path) {
  const std::string relative = base::relativePathInside(base::normalizePath(source.root), base::normalizePath(path));
  if (relative.empty() || relative == "data" || relative.starts_with("data/")) return true;
  return !hasSegmentIn(relative, source.tree ? treeSkippedFolders() : scanSkippedFolders());
}

ProjectListing takeProjectListing(const ProjectListingSource& source) {
  ProjectListing listing;
  listing.root = source.root;
  if (source.tree) {
    for (const std::string& file : source.tree()) {
      std::string relative = relativeWithSlashes(source.root, file);
      if (!hasSegmentIn(relative, treeSkippedFolders())) listing.documents.push_back(std::move(relative));
    }
  } else {
    // Only the path inside the project counts: a project may itself lie below a "build" folder.
    for (const std::string& file : walkProjectFolder(source.root, source.root)) {
      if (!file.ends_with(".tovik")) continue;
      std::string relative = relativeWithSlashes(source.root, file);
      if (!hasSegmentIn(relative, scanSkippedFolders())) listing.documents.push_back(std::move(relative));
    }
  }
  std::sort(listing.documents.begin(), listing.documents.end());
  listing.pictures = countPictures(source.root);
  return listing;
}

base::Json projectListingAnswer(const ProjectListing& listing) {
  const std::string tail = listing.pictures > 0 ? "\n\n" + std::to_string(listing.pictures) +
                                                      " picture(s) in `data/` — call `tovik_assets`."
                                                : "";
  if (listing.documents.empty()) return mdResult("No `.tovik` files in the project." + tail);
  std::vector<std::string> items;
  items.reserve(listing.documents.size());
  for (const std::string& document : listing.documents) items.push_back(mdCodeSpan(document));
  return mdResult(mdH("Files (" + std::to_string(listing.documents.size()) + ")") + "\n" + mdBullets(items) + tail);
}

}  // namespace tovik::agent_tools
