#pragma once

// What "tovik_list_files" answers, in two halves: the listing, taken from the disk by whatever
// thread may wait for a walk, and the answer written from it, so that a listing taken once can
// answer many calls.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

// Where a listing comes from, taken on the studio's loop: the tool root and the editor's tree as
// work for another thread (none: the disk scan of the root).
struct ProjectListingSource {
  std::string root;
  std::function<std::vector<std::string>()> tree;
  // Whether the tree is read from the disk below the root alone, so that a watch of the root sees
  // every change of the listing.
  bool followsDisk = true;
  // The kind of provider that made the tree: trees of one kind for one root list the same files
  // while the disk stays as it is. None for the disk scan.
  std::optional<std::type_index> treeMaker;
};

// Whether two sources list the same files from the same disk.
bool sameListing(const ProjectListingSource& a, const ProjectListingSource& b);
// False for a path below the root that no change of could alter the source's listing: inside a
// folder its documents are never listed from (version control, and for the disk scan build
// output and packages), outside `data/`, whose pictures are all counted.
bool listingCanShow(const ProjectListingSource& source, const std::string& path);

struct ProjectListing {
  std::string root;
  // Relative to the root, sorted by code units.
  std::vector<std::string> documents;
  std::size_t pictures = 0;
};

// Reads only the disk (and what the tree reads): any thread may call it.
ProjectListing takeProjectListing(const ProjectListingSource& source);
base::Json projectListingAnswer(const ProjectListing& listing);

// `path` relative to `root` with "/", or `path` itself when it is not inside.
std::string relativeWithSlashes(const std::string& root, const std::string& path);

}  // namespace tovik::agent_tools
