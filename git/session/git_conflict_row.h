#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/merge/conflict_proposal.h"
#include "project/merge/conflict_region.h"

namespace tovik::editor {

// One conflicted file of a stopped pull, from the user's point of view: "mine" is the work of
// this studio's branch, also while a rebase replays it (when the engine calls it "theirs").
struct GitConflictRow {
  std::string path;
  std::string kind;                              // "both", "deletedByUs" or "deletedByThem"
  std::vector<project::ConflictRegion> regions;  // at most 3, ours = mine
  std::optional<project::ConflictProposal> proposal;
  bool resolved = false;
  bool operator==(const GitConflictRow&) const = default;
};

}  // namespace tovik::editor
