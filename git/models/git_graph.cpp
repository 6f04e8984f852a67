/*
 * Assigns commits to lanes and records the line pieces between rows. Each lane holds the id of the
 * commit it waits for, and a free one holds nothing. One pass over the commits fills lanes and
 * edges; a second finds the graph's width, and a third derives what enters each row from the row
 * above. Children must come before their parents, because a lane waiting for a commit already
 * passed would never be released.
 */
#include "git/models/git_graph.h"

#include <algorithm>

namespace tovik::git {
namespace {

using Lanes = std::vector<std::optional<std::string>>;

// The first free lane, or a new one at the right.
int takeFreeLane(Lanes& lanes, const std::string& waitFor) {
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (!lanes[i]) {
      lanes[i] = waitFor;
      return static_cast<int>(i);
    }
  }
  lanes.emplace_back(waitFor);
  return static_cast<int>(lanes.size() - 1);
}

int firstWaiting(const Lanes& lanes, const std::string& oid) {
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (lanes[i] == oid) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::vector<GitGraphRow> layoutGitGraph(const std::vector<GitCommit>& commits,
                                        const std::set<std::string>& mainChain,
                                        const std::optional<std::string>& mainTip) {
  std::vector<GitGraphRow> rows;
  Lanes lanes;
  int main = -1;
  for (const GitCommit& commit : commits) {
    std::vector<int> waiting;
    for (size_t i = 0; i < lanes.size(); ++i) {
      if (lanes[i] == commit.oid) waiting.push_back(static_cast<int>(i));
    }
    // A commit nobody waits for is a tip and takes a free lane. Otherwise the leftmost waiting
    // lane wins and the others join it.
    const int lane = waiting.empty() ? takeFreeLane(lanes, commit.oid) : waiting.front();
    if (main == -1 && mainTip && commit.oid == *mainTip) main = lane;
    GitGraphRow row;
    row.commit = commit;
    row.lane = lane;
    row.mainLane = main;
    std::set<int> touched = {lane};
    for (size_t i = 1; i < waiting.size(); ++i) {
      row.edges.push_back({waiting[i], lane});
      // Freed before the parents are placed, so a second parent may reuse this lane in the same
      // row.
      lanes[static_cast<size_t>(waiting[i])].reset();
      touched.insert(waiting[i]);
    }
    if (commit.parents.empty()) {
      lanes[static_cast<size_t>(lane)].reset();
    } else {
      // The first parent continues in the commit's own lane. A merge in lane 0 with parents A and
      // B leaves lane 0 waiting for A and, if no lane is free, opens lane 1 for B, with edges 0 to
      // 0 and 0 to 1.
      lanes[static_cast<size_t>(lane)] = commit.parents.front();
      row.edges.push_back({lane, lane});
      for (size_t p = 1; p < commit.parents.size(); ++p) {
        const std::string& parent = commit.parents[p];
        const int existing = firstWaiting(lanes, parent);
        // A parent already awaited elsewhere gets a line to that lane and no lane of its own.
        if (existing >= 0) {
          if (existing != lane) row.edges.push_back({lane, existing});
          continue;
        }
        const int fresh = takeFreeLane(lanes, parent);
        row.edges.push_back({lane, fresh});
        touched.insert(fresh);
      }
    }
    // Untouched lanes pass straight through. A lane opened in this row is excluded because nothing
    // enters it from above.
    for (size_t j = 0; j < lanes.size(); ++j) {
      if (lanes[j] && touched.count(static_cast<int>(j)) == 0) {
        row.edges.push_back({static_cast<int>(j), static_cast<int>(j)});
      }
    }
    while (!lanes.empty() && !lanes.back()) lanes.pop_back();
    // The row keeps the main lane it started with; later rows lose it once the lane waits for a
    // commit outside the main chain.
    if (main >= 0) {
      const bool stays = main < static_cast<int>(lanes.size()) && lanes[static_cast<size_t>(main)] &&
                         mainChain.count(*lanes[static_cast<size_t>(main)]) > 0;
      if (!stays) main = -1;
    }
    rows.push_back(std::move(row));
  }
  int columns = 1;
  for (const GitGraphRow& row : rows) {
    columns = std::max(columns, row.lane + 1);
    for (const GitGraphEdge& edge : row.edges) columns = std::max({columns, edge.from + 1, edge.to + 1});
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].columns = columns;
    if (i == 0) continue;
    const GitGraphRow& above = rows[i - 1];
    for (const GitGraphEdge& edge : above.edges) {
      // Lines that joined the commit from other lanes end at it, so they do not reach the next
      // row.
      if (edge.to == above.lane && edge.from != above.lane) continue;
      if (std::find(rows[i].incoming.begin(), rows[i].incoming.end(), edge.to) == rows[i].incoming.end()) {
        rows[i].incoming.push_back(edge.to);
      }
    }
  }
  return rows;
}

}  // namespace tovik::git
