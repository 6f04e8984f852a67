#pragma once

// What "tovik_list_files" answers, in two halves: the listing, taken from the disk by whatever
// thread may wait for a walk, and the answer written from it, so that a listing taken once can
// answer many calls.

#include <cstddef>
#include <functional>
#include <string>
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
};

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
