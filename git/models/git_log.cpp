#include "git/models/git_log.h"

namespace tovik::git {

GitCommit GitCommit::fromJson(const base::Json& json) {
  GitCommit commit;
  commit.oid = record::text(json, "oid");
  commit.parents = record::texts(json, "parents");
  commit.authorName = record::text(json, "authorName");
  record::expect(json, "authorEmail", base::Json::value_t::string);
  commit.time = record::time(json, "time");
  record::expect(json, "tz", base::Json::value_t::number_integer);
  commit.summary = record::text(json, "summary");
  commit.body = record::text(json, "body");
  commit.refs = record::texts(json, "refs");
  return commit;
}

GitLog GitLog::fromJson(const base::Json& json) {
  GitLog log;
  for (const base::Json* commit : record::objects(json, "commits"))
    log.commits.push_back(GitCommit::fromJson(*commit));
  record::expect(json, "hasMore", base::Json::value_t::boolean);
  return log;
}

}  // namespace tovik::git
