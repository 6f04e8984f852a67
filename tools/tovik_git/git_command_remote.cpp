/*
 * Runs fetch, push, clone and ls-remote as git commands with the environment from
 * remoteEnvironment, and turns their outcome into the engine's results or errors. A fetch learns
 * what changed by comparing the remote-tracking references before and after the command, not by
 * reading its output. A failed transfer goes through throwTransferFailure, which redacts git's
 * message, picks an error code from its wording and throws.
 */
#include "tools/tovik_git/git_command_remote.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "tools/tovik_git/git_command_env.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/secret_redaction.h"

namespace tovik_git {
namespace {

// The cast matters: std::tolower is undefined for a negative char, which a byte of UTF-8 text can
// be.
std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool saysAny(const std::string& lower, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

// The first group that matches wins, so the order carries meaning. A refused push prints both
// "[rejected]" and "failed to push some refs", and has to be caught as non_fast_forward before the
// remote_rejected group sees it. In the same way ssh's "Permission denied" comes with "Could not
// read from remote repository" and must become auth_failed, not network. Text that fits no group
// gives "internal".
std::string transferCode(const std::string& said) {
  const std::string lower = lowerCase(said);
  if (saysAny(lower, {"host key verification failed", "remote host identification has changed"}))
    return "host_key_rejected";
  if (saysAny(lower, {"terminal prompts disabled", "could not read username", "could not read password"}))
    return "auth_required";
  if (saysAny(lower, {"authentication failed", "permission denied", "invalid username or password"}))
    return "auth_failed";
  if (saysAny(lower, {"non-fast-forward", "fetch first", "[rejected]"})) return "non_fast_forward";
  if (saysAny(lower, {"[remote rejected]", "pre-push hook", "failed to push some refs"}))
    return "remote_rejected";
  if (saysAny(lower, {"repository not found", "does not appear to be a git repository", "not found"}))
    return "remote_not_found";
  if (saysAny(lower, {"could not resolve host", "connection refused", "unable to access", "timed out",
                      "network is unreachable", "could not read from remote"}))
    return "network";
  return "internal";
}

using RefTips = std::map<std::string, std::string>;

int collectTip(git_reference* ref, void* payload) {
  // Takes ownership of the reference, so the loop that calls this must not free it.
  RefPtr owned(ref);
  const git_oid* oid = git_reference_target(ref);
  // A symbolic reference such as origin/HEAD has no direct target, and is left out so that it does
  // not repeat the branch it names.
  if (oid != nullptr) (*static_cast<RefTips*>(payload))[git_reference_name(ref)] = oidText(*oid);
  return 0;
}

RefTips remoteTips(git_repository* repo, const std::string& remote) {
  RefTips tips;
  git_reference_iterator* raw = nullptr;
  const std::string glob = "refs/remotes/" + remote + "/*";
  if (git_reference_iterator_glob_new(&raw, repo, glob.c_str()) == 0) {
    RefIterPtr iterator(raw);
    git_reference* ref = nullptr;
    while (git_reference_next(&ref, iterator.get()) == 0) collectTip(ref, &tips);
  }
  // Drops any error libgit2 recorded here, so it does not surface later as the cause of something
  // else.
  git_error_clear();
  return tips;
}

// A null "old" marks a new reference and a null "new" one that is gone. From {a:1, b:2} to {a:3,
// c:4} the rows are a 1 to 3, c null to 4, then b 2 to null; unchanged references give no row.
Json updatedBetween(const RefTips& before, const RefTips& after) {
  Json updated = Json::array();
  const auto row = [](const std::string& ref, const Json& old, const Json& now) {
    return Json{{"ref", ref}, {"old", old}, {"new", now}};
  };
  for (const auto& [ref, oid] : after) {
    const auto was = before.find(ref);
    if (was == before.end()) updated.push_back(row(ref, nullptr, oid));
    else if (was->second != oid) updated.push_back(row(ref, was->second, oid));
  }
  for (const auto& [ref, oid] : before)
    if (after.count(ref) == 0) updated.push_back(row(ref, oid, nullptr));
  return updated;
}

// The remote's HEAD branch, from the symbolic ref it advertises.
Json defaultRemoteHead(const OperationContext& context, git_repository* repo, const std::string& remote) {
  const GitCommandRun run =
      runGitCommand(context, {workingTreeOf(repo), {"ls-remote", "--symref", "--", remote, "HEAD"}, "",
                              remoteEnvironment(context)});
  const std::string mark = "ref: refs/heads/";
  const std::size_t at = run.out.find(mark);
  // Null also stands for a failed command, so a fetch that has already succeeded is not reported
  // as failed because this question went unanswered.
  if (!run.ok() || at == std::string::npos) return nullptr;
  const std::size_t end = run.out.find('\t', at);
  // For "ref: refs/heads/main<TAB>HEAD" the mark is 16 characters long and the tab is at 20, which
  // leaves the four of "main".
  return run.out.substr(at + mark.size(), end == std::string::npos ? std::string::npos : end - at - mark.size());
}

}  // namespace

// Returns the very reference it was given, so the argument must outlive the use of the result; the
// callers here copy it into their argument list at once.
const std::string& gitArgument(const std::string& value, const std::string& what) {
  if (value.empty() || value.front() == '-')
    throw EngineError("invalid_request", "\"" + value + "\" is not a valid " + what);
  return value;
}

void throwTransferFailure(const GitCommandRun& run, const std::string& what) {
  // Redaction comes first because the text goes into both the message and the "said" detail.
  const std::string said = withoutUrlPasswords(gitSaid(run));
  throw EngineError(transferCode(said), what + ": " + said, {{"said", said}});
}

Json gitCommandFetch(const OperationContext& context, git_repository* repo, const std::string& remote, bool prune,
                     bool askDefaultHead) {
  // Has to be read before the command runs, since the fetch overwrites these references.
  const RefTips before = remoteTips(repo, remote);
  std::vector<std::string> arguments = {"fetch", "--quiet", prune ? "--prune" : "--no-prune", "--",
                                        gitArgument(remote, "remote")};
  const GitCommandRun run = runGitCommand(context, {workingTreeOf(repo), arguments, "", remoteEnvironment(context)});
  if (!run.ok()) throwTransferFailure(run, "cannot fetch from " + remote);
  Json result = Json::object();
  result["updated"] = updatedBetween(before, remoteTips(repo, remote));
  // A fixed value: the objects received are not counted here.
  result["receivedObjects"] = 0;
  result["defaultRemoteHead"] = askDefaultHead ? defaultRemoteHead(context, repo, remote) : Json(nullptr);
  return result;
}

Json gitCommandPush(const OperationContext& context, git_repository* repo, const std::string& remote,
                    const std::string& branch, bool remove, bool force, bool setUpstream) {
  const std::string ref = "refs/heads/" + branch;
  git_oid local{};
  // A deletion needs no local branch, so the lookup is skipped and local stays zero. Otherwise a
  // missing branch is reported before git contacts the remote, with "unborn" when HEAD has no
  // commit yet.
  if (!remove && git_reference_name_to_id(&local, repo, ref.c_str()) < 0)
    throw EngineError(git_repository_head_unborn(repo) == 1 ? "unborn" : "branch_missing",
                      "there is no commit on " + branch + " to push");
  std::vector<std::string> arguments = {"push", "--porcelain"};
  if (setUpstream && !remove) arguments.push_back("--set-upstream");
  // For main this gives "refs/heads/main:refs/heads/main", with a leading "+" when forced. An
  // empty left side, ":refs/heads/main", asks the remote to delete the branch; force and the
  // upstream setting do not apply to that.
  std::string refspec = remove ? ":" + ref : ref + ":" + ref;
  if (force && !remove) refspec = "+" + refspec;
  arguments.insert(arguments.end(), {"--", gitArgument(remote, "remote"), refspec});
  const GitCommandRun run = runGitCommand(context, {workingTreeOf(repo), arguments, "", remoteEnvironment(context)});
  if (!run.ok()) throwTransferFailure(run, "cannot push to " + remote);
  Json result = Json::object();
  result["ref"] = ref;
  result["oid"] = remove ? Json(nullptr) : Json(oidText(local));
  result["upstreamSet"] = setUpstream && !remove;
  result["deleted"] = remove;
  return result;
}

void gitCommandClone(const OperationContext& context, const std::string& url, const std::string& root,
                     const std::optional<std::string>& branch) {
  std::filesystem::path target = std::filesystem::path(root).lexically_normal();
  // A root with a trailing slash, "/a/b/", has an empty file name; going up one step gives "/a/b",
  // whose last part names the folder to clone into.
  if (target.filename().empty()) target = target.parent_path();
  std::vector<std::string> arguments = {"clone", "--quiet"};
  if (branch) arguments.insert(arguments.end(), {"--branch", gitArgument(*branch, "branch name")});
  arguments.insert(arguments.end(), {"--", url, target.filename().string()});
  std::error_code error;
  const bool existed = std::filesystem::exists(target, error);
  // The command runs in the parent folder and is given just the last part of the path, so the
  // parent has to exist first.
  std::filesystem::create_directories(target.parent_path(), error);
  const GitCommandRun run =
      runGitCommand(context, {target.parent_path().string(), arguments, "", remoteEnvironment(context)});
  if (run.ok()) return;
  if (existed) {
    for (const auto& entry : std::filesystem::directory_iterator(target, error))
      std::filesystem::remove_all(entry.path(), error);
  } else {
    std::filesystem::remove_all(target, error);
  }
  throwTransferFailure(run, "cannot clone " + withoutUrlPasswords(url));
}

}  // namespace tovik_git
