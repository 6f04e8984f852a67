#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "git/models/git_log.h"

namespace tovik::git {

struct GitGraphEdge {
  int from = 0;
  int to = 0;
  bool operator==(const GitGraphEdge&) const = default;
};

// One commit of the history graph: its lane, the line pieces of its row, the lanes entering
// from above, the graph's width and the lane of the main line (-1 when none).
struct GitGraphRow {
  GitCommit commit;
  int lane = 0;
  std::vector<GitGraphEdge> edges;
  std::vector<int> incoming;
  int columns = 1;
  int mainLane = -1;
};

std::vector<GitGraphRow> layoutGitGraph(const std::vector<GitCommit>& commits,
                                        const std::set<std::string>& mainChain,
                                        const std::optional<std::string>& mainTip);

}  // namespace tovik::git
