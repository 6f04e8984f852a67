/*
 * Reads a page of history from JSON, moving the texts out so that long commit bodies need no copy.
 * The source value must not be read for those texts afterwards.
 */
#include "git/models/git_log.h"

#include "git/models/record_reading.h"

namespace tovik::git {

GitCommit GitCommit::fromJson(base::Json&& json) {
  GitCommit commit;
  commit.oid = record::takeText(json, "oid");
  commit.parents = record::takeTexts(json, "parents");
  commit.authorName = record::takeText(json, "authorName");
  // The email goes through an expectation only; the commit has no field for it.
  record::expect(json, "authorEmail", base::Json::value_t::string);
  commit.time = record::time(json, "time");
  record::expect(json, "tz", base::Json::value_t::number_integer);
  commit.summary = record::takeText(json, "summary");
  commit.body = record::takeText(json, "body");
  commit.refs = record::takeTexts(json, "refs");
  return commit;
}

GitLog GitLog::fromJson(base::Json&& json) {
  GitLog log;
  std::vector<base::Json*> commits = record::takeObjects(json, "commits");
  log.commits.reserve(commits.size());
  // The pointers come from the JSON value, which therefore has to outlive this loop.
  for (base::Json* commit : commits) log.commits.push_back(GitCommit::fromJson(std::move(*commit)));
  record::expect(json, "hasMore", base::Json::value_t::boolean);
  return log;
}

}  // namespace tovik::git
