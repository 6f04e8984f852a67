#include "tools/tovik_git/shallow_history.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <tuple>

#include "tools/tovik_git/git_handles.h"
#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

struct Node {
  git_time_t time = 0;
  std::vector<std::string> parents;
  int children = 0;
};

std::set<std::string> boundarySet(const std::string& boundary) {
  std::set<std::string> ids;
  std::istringstream lines(boundary);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) ids.insert(line);
  return ids;
}

}  // namespace

std::string shallowBoundary(git_repository* repo) {
  if (git_repository_is_shallow(repo) != 1) return "";
  std::ifstream file(std::filesystem::path(git_repository_commondir(repo)) / "shallow");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<git_oid> walkShallowHistory(git_repository* repo, const std::vector<git_oid>& tips,
                                        const std::string& boundary, const OperationContext& context) {
  const std::set<std::string> shallow = boundarySet(boundary);
  std::map<std::string, Node> nodes;
  std::vector<std::string> pending;
  for (const git_oid& tip : tips) pending.push_back(oidText(tip));
  while (!pending.empty()) {
    const std::string id = pending.back();
    pending.pop_back();
    if (nodes.count(id) > 0) continue;
    if (nodes.size() % 512 == 0) context.throwIfCancelled();
    CommitPtr commit = resolveCommit(repo, id);
    Node& node = nodes[id];
    node.time = git_commit_time(commit.get());
    if (shallow.count(id) > 0) continue;
    for (unsigned int i = 0; i < git_commit_parentcount(commit.get()); ++i) {
      node.parents.push_back(oidText(*git_commit_parent_id(commit.get(), i)));
      pending.push_back(node.parents.back());
    }
  }
  for (const auto& [id, node] : nodes)
    for (const std::string& parent : node.parents) ++nodes[parent].children;
  // A commit comes once all its children have: the newest of those ready first.
  std::priority_queue<std::tuple<git_time_t, std::string>> ready;
  for (const auto& [id, node] : nodes)
    if (node.children == 0) ready.emplace(node.time, id);
  std::vector<git_oid> order;
  while (!ready.empty()) {
    const std::string id = std::get<1>(ready.top());
    ready.pop();
    order.push_back(parseOid(id));
    for (const std::string& parent : nodes[id].parents)
      if (--nodes[parent].children == 0) ready.emplace(nodes[parent].time, parent);
  }
  return order;
}

}  // namespace tovik_git
