/*
 * Holds history as plain values: a log owns its commits, and each commit names its parents by id,
 * so the records can be copied or moved without links to repair.
 */
#pragma once

#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "git/models/git_time.h"

namespace tovik::git {

struct GitCommit {
  std::string oid;
  std::vector<std::string> parents;
  std::string authorName;
  GitTime time{};
  std::string summary;
  std::string body;
  std::vector<std::string> refs;

  // Moves the texts out of the result.
  static GitCommit fromJson(base::Json&& json);
  bool operator==(const GitCommit&) const = default;
};

struct GitLog {
  std::vector<GitCommit> commits;
  static GitLog fromJson(base::Json&& json);
};

}  // namespace tovik::git
