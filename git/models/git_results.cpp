/*
 * Converts the engine's JSON answers into typed results, one conversion per kind of answer. Most
 * fields go through the shared record helpers, while a few are checked by hand so that an absent
 * or wrongly typed value leaves a default. Some fields are only passed to an expectation and have
 * no place in the result.
 */
#include "git/models/git_results.h"

#include "git/models/git_status.h"
#include "git/models/record_reading.h"

namespace tovik::git {

GitBranch GitBranch::fromJson(const base::Json& json) {
  GitBranch branch;
  branch.name = record::text(json, "name");
  branch.oid = record::optionalText(json, "oid");
  branch.isHead = record::flag(json, "isHead");
  branch.upstream = record::optionalText(json, "upstream");
  // The count is narrowed to int, so it has to fit that range.
  branch.ahead = static_cast<int>(record::integer(json, "ahead"));
  branch.behind = static_cast<int>(record::integer(json, "behind"));
  branch.time = record::optionalTime(json, "time");
  return branch;
}

GitBranches GitBranches::fromJson(const base::Json& json) {
  GitBranches branches;
  for (const base::Json* branch : record::objects(json, "local"))
    branches.local.push_back(GitBranch::fromJson(*branch));
  for (const base::Json* branch : record::objects(json, "remote")) {
    // A remote branch keeps its name only, although its id is expected in the answer.
    record::expect(*branch, "oid", base::Json::value_t::string);
    branches.remote.push_back(GitRemoteBranch{record::text(*branch, "name")});
  }
  record::expect(json, "defaultRemoteHead", base::Json::value_t::string);
  return branches;
}

GitRemote GitRemote::fromJson(const base::Json& json) {
  GitRemote remote;
  remote.name = record::text(json, "name");
  remote.fetchUrl = record::optionalText(json, "fetchUrl");
  record::expect(json, "pushUrl", base::Json::value_t::string);
  return remote;
}

GitCommitResult GitCommitResult::fromJson(const base::Json& json) {
  GitCommitResult result{record::text(json, "oid"), static_cast<int>(record::integer(json, "filesChanged")), {}};
  // This list may be missing or of another type, which leaves it empty; entries that are not
  // strings are skipped one by one.
  if (auto leftOut = json.find("leftOut"); leftOut != json.end() && leftOut->is_array()) {
    for (const base::Json& folder : *leftOut)
      if (folder.is_string()) result.leftOut.push_back(folder.get<std::string>());
  }
  return result;
}

GitNameStatus GitNameStatus::fromJson(const base::Json& json) {
  return GitNameStatus{record::text(json, "status"), record::text(json, "path"),
                       record::optionalText(json, "origPath")};
}

GitBlob GitBlob::fromJson(const base::Json& json) {
  GitBlob blob;
  // Size and binary are independent: if either is missing or has the wrong type, it stays at 0 or
  // false and the other is still read.
  if (const auto found = json.find("size"); found != json.end() && found->is_number_integer())
    blob.size = found->get<std::int64_t>();
  if (const auto found = json.find("binary"); found != json.end() && found->is_boolean())
    blob.binary = found->get<bool>();
  // With another encoding the content stays absent, which callers can tell apart from an empty
  // file's empty text.
  if (record::text(json, "encoding") == "utf8") blob.content = record::optionalText(json, "content");
  return blob;
}

GitMergeOutcome GitMergeOutcome::fromJson(const base::Json& json) {
  GitMergeOutcome outcome;
  outcome.result = record::text(json, "result", "unknown");
  // Two engine words are renamed to the spelling used here, so "fast_forward" becomes
  // "fastForward"; other words, such as "merged", pass through unchanged.
  if (outcome.result == "up_to_date") outcome.result = "upToDate";
  if (outcome.result == "fast_forward") outcome.result = "fastForward";
  outcome.changedPaths = record::texts(json, "changedPaths");
  // Each conflict is converted and the value dropped. The outcome holds no conflict list, and
  // isConflict() looks at the result word alone.
  for (const base::Json* conflict : record::objects(json, "conflicts")) GitConflictEntry::fromJson(*conflict);
  return outcome;
}

GitPushResult GitPushResult::fromJson(const base::Json& json) {
  return GitPushResult{record::text(json, "ref")};
}

GitCheckoutResult GitCheckoutResult::fromJson(const base::Json& json) {
  return GitCheckoutResult{record::text(json, "name")};
}

GitFetchResult GitFetchResult::fromJson(const base::Json& json) {
  GitFetchResult result;
  for (const base::Json* update : record::objects(json, "updated")) {
    record::expect(*update, "ref", base::Json::value_t::string);
    // The update type has no fields, so the list tells only how many refs were updated, not which:
    // two entries in the answer give a size of 2.
    result.updated.push_back(GitRefUpdate{});
  }
  result.defaultRemoteHead = record::optionalText(json, "defaultRemoteHead");
  return result;
}

}  // namespace tovik::git
