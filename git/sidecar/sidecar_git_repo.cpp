/*
 * Translates typed repository operations into engine requests and their answers back into models.
 * Each method builds a JSON object of arguments and passes it to `call`, which adds the
 * repository's root and hands it to the shared `SidecarClient`. Errors are not handled here: a
 * failed request or an answer that cannot be read reaches the caller through the future. If the
 * engine dies during a request, the client repeats it only when it is one of its listed reads, so
 * a commit or a push is not sent twice.
 */
#include "git/sidecar/sidecar_git_repo.h"

#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
#include "git/models/record_reading.h"
#include "git/protocol/git_error.h"
#include "git/sidecar/sidecar_client.h"

namespace tovik::git {

// The names the engine expects for `pull` and `merge`. Rebase leaves the switch so that the
// function has a return on every path, while the switch still lists each case without a default.
std::string wireName(PullStrategy strategy) {
  switch (strategy) {
    case PullStrategy::merge:
      return "merge";
    case PullStrategy::ffOnly:
      return "ff_only";
    case PullStrategy::rebase:
      break;
  }
  return "rebase";
}

namespace {

void addAuth(base::Json& args, const std::optional<GitAuth>& auth) {
  if (auth) args["auth"] = auth->toJson();
}

}  // namespace

base::Future<base::Json> SidecarGitRepo::call(const std::string& op, base::Json args) {
  // The repository does not own the client, so it may outlive it. The lock keeps the client alive
  // while the request is handed over, and a client that is gone gives a failed future, not a
  // throw.
  const std::shared_ptr<SidecarClient> client = client_.lock();
  if (!client)
    return base::makeFailedFuture<base::Json>(
        std::make_exception_ptr(GitError(GitErrorCode::engineMissing, "the git engine was shut down")));
  return client->call(op, root_, std::move(args));
}

base::Future<GitStatus> SidecarGitRepo::status(std::optional<std::size_t> listed) {
  base::Json args = {{"includeIgnored", false}};
  // Without `listed` no limit is sent, so the answer can be as long as the tree has changes.
  if (listed) args["limit"] = *listed;
  auto awaited15 = call("status", std::move(args));
  base::Json answer = co_await awaited15;
  const auto entries = answer.find("entries");
  // A short list, or an answer without a list, is decoded right here, where a trip to a worker
  // would cost more than it saves. Exactly `kGitListedChanges` entries still count as short.
  if (entries == answer.end() || !entries->is_array() || entries->size() <= kGitListedChanges)
    co_return GitStatus::fromJson(answer);
  // Every file of a large tree (the agent asks for all of them) is read into rows off the loop.
  auto decoded = base::runOnWorker([answer = std::move(answer)] { return GitStatus::fromJson(answer); });
  co_return co_await decoded;
}

base::Future<GitLog> SidecarGitRepo::log(int limit, std::vector<std::string> from) {
  base::Json args = {{"from", from}, {"limit", limit}, {"skip", 0}};
  auto awaited16 = call("log", std::move(args));
  co_return GitLog::fromJson(co_await awaited16);
}

base::Future<GitBranches> SidecarGitRepo::branches() {
  auto awaited17 = call("branches", base::Json::object());
  co_return GitBranches::fromJson(co_await awaited17);
}

base::Future<std::vector<GitRemote>> SidecarGitRepo::remotes() {
  auto awaited18 = call("remote_list", base::Json::object());
  // Kept in a local because the loop below works with pointers to the objects inside it.
  const base::Json result = co_await awaited18;
  std::vector<GitRemote> remotes;
  for (const base::Json* remote : record::objects(result, "remotes"))
    remotes.push_back(GitRemote::fromJson(*remote));
  co_return remotes;
}

base::Future<void> SidecarGitRepo::remoteAdd(std::string url) {
  // The remote is called "origin" throughout this class: `fetch`, `pull` and `push` use the same
  // name, so a remote added here is the one they reach.
  base::Json args = {{"name", "origin"}, {"url", url}};
  auto awaited19 = call("remote_add", std::move(args));
  co_await awaited19;
}

base::Future<void> SidecarGitRepo::remoteSetUrl(std::string url) {
  base::Json args = {{"name", "origin"}, {"url", url}};
  auto set = call("remote_set_url", std::move(args));
  co_await set;
}

base::Future<void> SidecarGitRepo::remoteRemove() {
  base::Json args = {{"name", "origin"}};
  auto removed = call("remote_remove", std::move(args));
  co_await removed;
}

base::Future<void> SidecarGitRepo::headSet(std::string branch) {
  base::Json args = {{"branch", branch}};
  auto set = call("head_set", std::move(args));
  co_await set;
}

base::Future<void> SidecarGitRepo::resetMixed(std::string target) {
  // The mode is fixed to "mixed", which in git moves the branch and resets the index but leaves
  // the files in the working tree alone.
  base::Json args = {{"target", target}, {"mode", "mixed"}};
  auto reset = call("reset", std::move(args));
  co_await reset;
}

base::Future<void> SidecarGitRepo::discardPaths(std::vector<std::string> restore, std::vector<std::string> remove) {
  // One request carries both lists: `restore` names paths to bring back from HEAD, and `remove`
  // names paths to delete, such as new files that HEAD does not have.
  base::Json args = {{"rev", "HEAD"}, {"paths", restore}, {"remove", remove}};
  auto restored = call("checkout_paths", std::move(args));
  co_await restored;
}

base::Future<void> SidecarGitRepo::setUpstream(std::string branch, std::optional<std::string> upstream) {
  base::Json args = base::Json::object();
  args["name"] = branch;
  // The key is sent even without an upstream: null asks to clear it, whereas a missing key would
  // not say so.
  args["upstream"] = upstream ? base::Json(*upstream) : base::Json(nullptr);
  auto set = call("branch_set_upstream", std::move(args));
  co_await set;
}

base::Future<GitFetchResult> SidecarGitRepo::fetch(std::optional<GitAuth> auth) {
  // Pruning also drops remote-tracking branches whose branch is gone from the remote.
  base::Json args = {{"remote", "origin"}, {"prune", true}};
  addAuth(args, auth);
  auto awaited20 = call("fetch", std::move(args));
  co_return GitFetchResult::fromJson(co_await awaited20);
}

base::Future<GitMergeOutcome> SidecarGitRepo::pull(std::optional<GitAuth> auth, PullStrategy strategy) {
  base::Json args = {{"remote", "origin"}, {"strategy", wireName(strategy)}};
  addAuth(args, auth);
  auto awaited21 = call("pull", std::move(args));
  co_return GitMergeOutcome::fromJson(co_await awaited21);
}

base::Future<GitPushResult> SidecarGitRepo::push(std::optional<GitAuth> auth,
                                                 std::optional<std::string> branch, bool remove) {
  base::Json args = base::Json::object();
  args["remote"] = "origin";
  // Without a branch the key is left out and the choice is the engine's.
  if (branch) args["branch"] = *branch;
  args["setUpstream"] = true;
  args["force"] = false;
  // `remove` turns the push into the deletion of the branch on the remote. `force` stays false in
  // both cases, so a push that is not a fast-forward is not forced through.
  args["delete"] = remove;
  addAuth(args, auth);
  auto awaited22 = call("push", std::move(args));
  co_return GitPushResult::fromJson(co_await awaited22);
}

base::Future<GitCheckoutResult> SidecarGitRepo::createBranch(std::string name, std::string target) {
  // The new branch is checked out in the same request, and "carry" asks to take uncommitted
  // changes along, as `checkout` does.
  base::Json args = {{"name", name}, {"target", target}, {"checkout", true}, {"dirty", "carry"}};
  auto awaited23 = call("branch_create", std::move(args));
  co_return GitCheckoutResult::fromJson(co_await awaited23);
}

base::Future<GitCheckoutResult> SidecarGitRepo::checkout(std::string branch) {
  // With `createFromRemote`, a branch known only from the remote can be checked out by its name.
  base::Json args = {{"branch", branch}, {"dirty", "carry"}, {"createFromRemote", true}};
  auto awaited24 = call("checkout", std::move(args));
  co_return GitCheckoutResult::fromJson(co_await awaited24);
}

base::Future<void> SidecarGitRepo::deleteBranch(std::string name) {
  // Forced, so a branch with unmerged commits is deleted too; a caller that wants to warn about
  // that must do so before this call.
  base::Json args = {{"name", name}, {"force", true}};
  auto awaited25 = call("branch_delete", std::move(args));
  co_await awaited25;
}

base::Future<GitCommitResult> SidecarGitRepo::commit(std::string message,
                                                     std::optional<std::vector<std::string>> paths) {
  base::Json args = base::Json::object();
  args["message"] = message;
  // Null and an empty list are different requests: null means that no paths were chosen, `[]` that
  // the choice is empty.
  args["paths"] = paths ? base::Json(*paths) : base::Json(nullptr);
  args["author"] = nullptr;
  args["allowEmpty"] = false;
  auto awaited26 = call("commit", std::move(args));
  co_return GitCommitResult::fromJson(co_await awaited26);
}

base::Future<GitMergeOutcome> SidecarGitRepo::merge(std::string branch, PullStrategy strategy) {
  base::Json args = {{"branch", branch}, {"strategy", wireName(strategy)}};
  auto awaited27 = call("merge", std::move(args));
  co_return GitMergeOutcome::fromJson(co_await awaited27);
}

base::Future<GitMergeOutcome> SidecarGitRepo::rebase(std::string onto) {
  base::Json args = {{"onto", onto}};
  auto rebased = call("rebase", std::move(args));
  co_return GitMergeOutcome::fromJson(co_await rebased);
}

base::Future<std::vector<GitNameStatus>> SidecarGitRepo::diffNameStatus(std::string from, std::string to) {
  base::Json args = {{"from", from}, {"to", to}};
  auto listed = call("diff_name_status", std::move(args));
  const base::Json result = co_await listed;
  std::vector<GitNameStatus> entries;
  // A missing `entries`, or one that is not a list, gives an empty result and not an error.
  if (const auto found = result.find("entries"); found != result.end() && found->is_array())
    for (const base::Json& entry : *found) entries.push_back(GitNameStatus::fromJson(entry));
  co_return entries;
}

base::Future<GitMergeOutcome> SidecarGitRepo::continueOperation() {
  auto awaited28 = call("continue", base::Json::object());
  co_return GitMergeOutcome::fromJson(co_await awaited28);
}

base::Future<GitMergeOutcome> SidecarGitRepo::abortOperation() {
  auto awaited29 = call("abort", base::Json::object());
  co_return GitMergeOutcome::fromJson(co_await awaited29);
}

base::Future<int> SidecarGitRepo::markResolved(std::string path, std::optional<std::string> content,
                                               bool remove) {
  base::Json args = base::Json::object();
  args["path"] = path;
  // Content is sent only when given, so an empty string, which stands for an empty file, stays
  // distinct from no content.
  if (content) args["content"] = *content;
  args["remove"] = remove;
  auto awaited30 = call("mark_resolved", std::move(args));
  const base::Json result = co_await awaited30;
  // The number of conflicts still open, as the engine counts them after this one.
  co_return static_cast<int>(record::integer(result, "remaining"));
}

base::Future<std::optional<std::map<std::string, std::string>>> SidecarGitRepo::configGet(
    std::vector<std::string> keys, bool all) {
  base::Json args = {{"keys", keys}, {"scope", all ? "all" : "repo"}};
  auto awaited31 = call("config_get", std::move(args));
  const base::Json result = co_await awaited31;
  const base::Json* values = base::getObject(result, "values");
  std::map<std::string, std::string> out;
  for (const std::string& key : keys) {
    if (values == nullptr) continue;
    // Keys without a string value are left out. Asking for `user.name` and `user.email` when only
    // the first is set gives a map with one entry, and an answer without `values` gives an empty
    // map, not `nullopt`.
    if (auto text = base::getString(*values, key)) out[key] = *text;
  }
  co_return out;
}

base::Future<void> SidecarGitRepo::configSet(std::map<std::string, std::string> values) {
  // Starts as an object so that an empty map is sent as `{}`; a default JSON value would be null.
  base::Json map = base::Json::object();
  for (const auto& [key, value] : values) map[key] = value;
  base::Json args = {{"values", map}};
  auto awaited32 = call("config_set", std::move(args));
  co_await awaited32;
}

base::Future<GitBlob> SidecarGitRepo::showBlob(std::string revision, std::string path) {
  base::Json args = {{"rev", revision}, {"path", path}, {"force", false}};
  auto shown = call("show_blob", std::move(args));
  co_return GitBlob::fromJson(co_await shown);
}

base::Future<std::optional<std::string>> SidecarGitRepo::showBlobText(std::string revision,
                                                                      std::string path) {
  auto shown = showBlob(std::move(revision), std::move(path));
  co_return (co_await shown).content;
}

base::Future<std::map<std::string, std::string>> SidecarGitRepo::readTree(std::string revision,
                                                                          std::vector<std::string> prefixes) {
  // Both limits go with the request so that the engine can bound the answer, which comes back as a
  // single line.
  base::Json args = {
      {"rev", revision}, {"prefixes", prefixes}, {"maxBytes", kTreeMaxBytes}, {"maxFiles", kTreeMaxFiles}};
  auto read = call("read_tree", std::move(args));
  const base::Json result = co_await read;
  std::map<std::string, std::string> files;
  const auto list = result.find("files");
  if (list == result.end() || !list->is_array()) co_return files;
  for (const base::Json& file : *list) {
    if (!file.is_object()) continue;
    const auto path = file.find("path");
    const auto text = file.find("text");
    // An entry without a text is skipped, not fatal, so a path missing from the result does not
    // prove that the file is missing from the revision.
    if (path == file.end() || text == file.end() || !path->is_string() || !text->is_string()) continue;
    files[path->get<std::string>()] = text->get<std::string>();
  }
  co_return files;
}

base::Future<std::optional<std::string>> SidecarGitRepo::blobText(std::string oid) {
  // Names the blob by its object id, where `showBlob` uses the same operation with a revision and
  // a path.
  base::Json args = {{"oid", oid}};
  auto shown = call("show_blob", std::move(args));
  const base::Json result = co_await shown;
  // Content in another encoding is not plain text, so the caller gets `nullopt` and not the
  // encoded form.
  if (record::text(result, "encoding") != "utf8") co_return std::nullopt;
  co_return record::optionalText(result, "content");
}

base::Future<std::string> SidecarGitRepo::mergeFile(GitConflictEntry entry, std::string favor) {
  base::Json args = base::Json::object();
  args["path"] = entry.path;
  // A side that does not exist is sent as null. When both sides added the same file, for instance,
  // there is no ancestor.
  args["ancestor"] = entry.ancestor ? base::Json(*entry.ancestor) : base::Json(nullptr);
  args["ours"] = entry.ours ? base::Json(*entry.ours) : base::Json(nullptr);
  args["theirs"] = entry.theirs ? base::Json(*entry.theirs) : base::Json(nullptr);
  args["favor"] = favor;
  args["labels"] = {{"ours", "ours"}, {"theirs", "theirs"}};
  auto merged = call("merge_file", std::move(args));
  const base::Json result = co_await merged;
  // Returns the merged text only; nothing in this method marks the path as resolved, which is the
  // work of `markResolved`.
  co_return record::text(result, "content");
}

}  // namespace tovik::git
