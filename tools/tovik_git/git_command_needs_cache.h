#pragma once

// What each repository needs the git command for, read once and kept until one of the files the
// reading looked at changes (a hook made executable, a setting written, the index rewritten in
// another format, an attribute file edited): a refresh does not read the index and every
// attribute file again to learn what it learnt the last time.

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/tovik_git/git_command_needs.h"

namespace tovik_git {

struct OperationContext;

class GitCommandNeedsCache {
 public:
  static constexpr std::size_t kMaxRepositories = 32;

  GitCommandNeeds needsOf(git_repository* repo);

 private:
  // One file as it stood: its identity, size and times, or that it was missing.
  struct Stamp {
    std::string path;
    std::string state;
    bool operator==(const Stamp&) const = default;
  };
  struct Kept {
    std::string key;
    std::vector<Stamp> stamps;
    GitCommandNeeds needs;
  };
  static std::vector<Stamp> stampsOf(const std::vector<std::string>& paths);
  static bool unchanged(const std::vector<Stamp>& stamps);

  std::mutex mutex_;
  std::list<Kept> kept_;
};

// The repository's needs through the request's cache; read afresh where it has none.
GitCommandNeeds gitCommandNeeds(const OperationContext& context, git_repository* repo);

}  // namespace tovik_git
