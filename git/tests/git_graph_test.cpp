#include "git/models/git_graph.h"

#include <gtest/gtest.h>

namespace tovik::git {
namespace {

GitCommit commit(const std::string& oid, std::vector<std::string> parents) {
  GitCommit made;
  made.oid = oid;
  made.parents = std::move(parents);
  return made;
}

using Edges = std::vector<GitGraphEdge>;

TEST(GitGraph, LinearHistoryStaysInOneLane) {
  const auto rows =
      layoutGitGraph({commit("c", {"b"}), commit("b", {"a"}), commit("a", {"z"})}, {}, std::nullopt);
  ASSERT_EQ(rows.size(), 3u);
  for (const GitGraphRow& row : rows) {
    EXPECT_EQ(row.lane, 0);
    EXPECT_EQ(row.edges, (Edges{{0, 0}}));
    EXPECT_EQ(row.columns, 1);
    EXPECT_EQ(row.mainLane, -1);
  }
  EXPECT_TRUE(rows[0].incoming.empty());
  EXPECT_EQ(rows[1].incoming, (std::vector<int>{0}));
  EXPECT_TRUE(layoutGitGraph({commit("root", {})}, {}, std::nullopt)[0].edges.empty());
}

TEST(GitGraph, MergesBranchOutAndChildrenConverge) {
  // m merges a and b; a and b share the parent p; b comes after a in the log.
  const auto rows =
      layoutGitGraph({commit("m", {"a", "b"}), commit("a", {"p"}), commit("b", {"p"}), commit("p", {})},
                     {"m", "a", "p"}, std::string("m"));
  EXPECT_EQ(rows[0].edges, (Edges{{0, 0}, {0, 1}}));
  EXPECT_EQ(rows[1].lane, 0);
  EXPECT_EQ(rows[1].edges, (Edges{{0, 0}, {1, 1}}));
  EXPECT_EQ(rows[2].lane, 1);
  EXPECT_EQ(rows[3].lane, 0);
  EXPECT_EQ(rows[3].edges, (Edges{{1, 0}}));  // the second child's line converges into p
  EXPECT_EQ(rows[0].columns, 2);
  EXPECT_EQ(rows[0].mainLane, 0);
  EXPECT_EQ(rows[3].mainLane, 0);
  EXPECT_EQ(rows[1].incoming, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace tovik::git
