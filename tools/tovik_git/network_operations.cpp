// fetch, push, pull, clone and ls_remote.
#include <filesystem>

#include "tools/tovik_git/empty_clone_head.h"
#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/git_command_integration.h"
#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/git_command_remote.h"
#include "tools/tovik_git/integration.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/remote_session.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/secret_redaction.h"

namespace tovik_git {
namespace {

// An unknown name and a malformed one both become remote_missing; other failures go through
// check() with libgit2's error.
RemotePtr lookupRemote(git_repository* repo, const std::string& name) {
  git_remote* raw = nullptr;
  const int result = git_remote_lookup(&raw, repo, name.c_str());
  if (result == GIT_ENOTFOUND || result == GIT_EINVALIDSPEC) {
    throw EngineError("remote_missing", "the remote " + name + " is not configured");
  }
  check(result, "cannot read the remote " + name);
  return RemotePtr(raw);
}

// The address a transfer in that direction goes to.
std::string remoteAddress(git_remote* remote, git_direction direction) {
  // A separate push address wins for a push; otherwise both directions use the remote's one
  // address.
  const char* push = direction == GIT_DIRECTION_PUSH ? git_remote_pushurl(remote) : nullptr;
  const char* address = push != nullptr ? push : git_remote_url(remote);
  return address != nullptr ? address : "";
}

// Fetches with the remote's configured refspecs and reports what moved. Both fetchOp and pullOp
// use it, so the "prune" argument counts for a pull too and is on unless turned off.
Json fetchInto(git_repository* repo, OperationContext& context, const std::string& remoteName) {
  RemotePtr remote = lookupRemote(repo, remoteName);
  RemoteSession session(context, remoteAddress(remote.get(), GIT_DIRECTION_FETCH));
  git_fetch_options options = GIT_FETCH_OPTIONS_INIT;
  options.callbacks = session.callbacks();
  options.prune = argBool(context, "prune", true) ? GIT_FETCH_PRUNE : GIT_FETCH_NO_PRUNE;
  options.download_tags = GIT_REMOTE_DOWNLOAD_TAGS_AUTO;
  session.check(git_remote_fetch(remote.get(), nullptr, &options, "fetch"),
                "cannot fetch from " + remoteName);
  Json result = Json::object();
  result["updated"] = session.updatedRefs;
  result["receivedObjects"] = git_remote_stats(remote.get())->received_objects;
  // Stays null when the remote names no default branch, as an empty one does. libgit2 answers from
  // what the remote advertised on connecting, so the question comes after the fetch.
  result["defaultRemoteHead"] = nullptr;
  GitBuf head;
  if (git_remote_default_branch(&head.value, remote.get()) == 0) {
    std::string name(head.value.ptr, head.value.size);
    const std::string prefix = "refs/heads/";
    // refs/heads/main is shortened to main; a name outside refs/heads/ is kept whole.
    result["defaultRemoteHead"] = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
  }
  return result;
}

// libgit2 here walks past a shallow clone's boundary to commits it does not hold, and would fail
// half-way with a misleading message: it says so before anything is sent.
void refuseShallow(git_repository* repo, const std::string& verb) {
  if (git_repository_is_shallow(repo) != 1) return;
  throw EngineError("unsupported_op", "this is a shallow clone, which the studio cannot " + verb +
                                          "; run `git fetch --unshallow` in a terminal, then try again",
                    {{"reason", "shallow"}});
}

Json fetchOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree))
    return gitCommandFetch(context, repo.get(), argStringOr(context, "remote", "origin"),
                           argBool(context, "prune", true), true);
  // Stands after the choice of route, so only libgit2's fetch is held back by a shallow clone.
  refuseShallow(repo.get(), "fetch into");
  return fetchInto(repo.get(), context, argStringOr(context, "remote", "origin"));
}

// For origin and main it writes branch.main.remote = origin and branch.main.merge =
// refs/heads/main. The remote branch is taken to have the local one's name, as it does in pushOp's
// refspec.
void setUpstream(git_repository* repo, const std::string& remote, const std::string& branch) {
  git_config* raw = nullptr;
  check(git_repository_config(&raw, repo), "cannot read the configuration");
  ConfigPtr config(raw);
  const std::string section = "branch." + branch;
  check(git_config_set_string(config.get(), (section + ".remote").c_str(), remote.c_str()),
        "cannot set the upstream");
  check(git_config_set_string(config.get(), (section + ".merge").c_str(), ("refs/heads/" + branch).c_str()),
        "cannot set the upstream");
}

Json pushOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string remoteName = argStringOr(context, "remote", "origin");
  // Looked up before the route is chosen, so a remote that is not configured gives remote_missing
  // on either route.
  RemotePtr remote = lookupRemote(repo.get(), remoteName);
  std::string branch = argStringOr(context, "branch", "");
  if (branch.empty()) branch = currentBranch(repo.get());
  // A detached HEAD is an error only when the request named no branch.
  if (branch.empty()) throw EngineError("detached_head", "HEAD is detached; name the branch to push");
  const bool remove = argBool(context, "delete", false);
  // Asks for the push need, where the other operations here look at the worktree need.
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).push))
    return gitCommandPush(context, repo.get(), remoteName, branch, remove, argBool(context, "force", false),
                          argBool(context, "setUpstream", true));
  refuseShallow(repo.get(), "push from");
  const std::string ref = "refs/heads/" + branch;
  git_oid local{};
  // A delete needs no local branch, so the lookup is skipped and the answer's oid is null.
  if (!remove && git_reference_name_to_id(&local, repo.get(), ref.c_str()) < 0) {
    throw EngineError(git_repository_head_unborn(repo.get()) == 1 ? "unborn" : "branch_missing",
                      "there is no commit on " + branch + " to push");
  }
  // For main this is refs/heads/main:refs/heads/main, or :refs/heads/main to delete, the empty
  // source telling the remote to drop the ref. Force puts + in front and is ignored for a delete.
  std::string refspec = remove ? ":" + ref : ref + ":" + ref;
  if (argBool(context, "force", false) && !remove) refspec = "+" + refspec;
  // The push reads the string's own buffer, so refspec must not change or go away before
  // git_remote_push returns.
  char* specs[] = {refspec.data()};
  git_strarray refspecs{specs, 1};
  RemoteSession session(context, remoteAddress(remote.get(), GIT_DIRECTION_PUSH));
  git_push_options options = GIT_PUSH_OPTIONS_INIT;
  options.callbacks = session.callbacks();
  session.check(git_remote_push(remote.get(), &refspecs, &options), "cannot push to " + remoteName);
  // A push can succeed as a transfer while the server refuses the ref, so the refusals are looked
  // at as well. The first one throws, before the upstream is written.
  for (const auto& [refname, status] : session.rejectedRefs) {
    const bool behind =
        status.find("non-fast") != std::string::npos || status.find("fetch first") != std::string::npos;
    throw EngineError(behind ? "non_fast_forward" : "remote_rejected", refname + " was refused: " + status);
  }
  // Never for a delete, which would leave the branch tracking a ref just removed.
  const bool wantUpstream = argBool(context, "setUpstream", true) && !remove;
  if (wantUpstream) setUpstream(repo.get(), remoteName, branch);
  Json result = Json::object();
  result["ref"] = ref;
  result["oid"] = remove ? Json(nullptr) : Json(oidText(local));
  result["upstreamSet"] = wantUpstream;
  result["deleted"] = remove;
  return result;
}

// Fetches, then brings the current branch onto its upstream by rebase, merge or fast-forward. The
// checks below cover only libgit2's route; gitCommandPull is called before them.
Json pullOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string remoteName = argStringOr(context, "remote", "origin");
  if (throughGitCommand(gitCommandNeeds(context, repo.get()).worktree))
    return gitCommandPull(context, repo.get(), remoteName, argStringOr(context, "strategy", "rebase"));
  refuseShallow(repo.get(), "pull into");
  const std::string branch = currentBranch(repo.get());
  if (branch.empty()) throw EngineError("detached_head", "HEAD is detached");
  // Checked before the fetch, so a pull refused for a stopped merge or rebase has moved no
  // remote-tracking refs.
  if (git_repository_state(repo.get()) != GIT_REPOSITORY_STATE_NONE) {
    throw EngineError("in_progress", "a " + stateName(repo.get()) + " is in progress; continue or abort it");
  }
  fetchInto(repo.get(), context, remoteName);
  std::string upstream = upstreamName(repo.get(), branch);
  // Without a configured upstream the branch of the same name is assumed: origin and main give
  // origin/main.
  if (upstream.empty()) upstream = remoteName + "/" + branch;
  git_oid remoteTip;
  // Looked up only after the fetch, which may have just created this ref.
  if (git_reference_name_to_id(&remoteTip, repo.get(), ("refs/remotes/" + upstream).c_str()) < 0) {
    throw EngineError("no_upstream", branch + " has no upstream on " + remoteName);
  }
  // With no commit on the branch there is nothing to merge or rebase, so it is pointed straight at
  // the fetched tip and given its upstream.
  if (git_repository_head_unborn(repo.get()) == 1) {
    fastForward(repo.get(), branch, remoteTip, "pull: first commits");
    setUpstream(repo.get(), remoteName, branch);
    Json out = Json::object();
    out["result"] = "fast_forward";
    out["changedPaths"] = Json::array();
    out["oid"] = oidText(remoteTip);
    return out;
  }
  const std::string strategy = argStringOr(context, "strategy", "rebase");
  // The full ref name is passed, so a local branch or tag called origin/main cannot be picked
  // instead.
  if (strategy == "rebase") return rebaseOnto(repo.get(), context, "refs/remotes/" + upstream);
  // Here "merge" still allows a fast-forward, while the same word in the merge operation refuses
  // one.
  if (strategy == "merge")
    return mergeInto(repo.get(), context, "refs/remotes/" + upstream, FastForward::allowed);
  if (strategy == "ff_only")
    return mergeInto(repo.get(), context, "refs/remotes/" + upstream, FastForward::required);
  throw EngineError("invalid_request", "unknown pull strategy " + strategy);
}

// Git clones as git checks out, whatever filters and hooks the project's files ask for.
RepoPtr cloneThroughGit(const OperationContext& context, const std::string& url, const std::string& root,
                        const std::optional<std::string>& branch) {
  gitCommandClone(context, url, root, branch);
  return openRepoAt(root);
}

// Without git the clone is libgit2's; a project whose files git alone checks out as it should is
// not left half-written.
RepoPtr cloneWithLibgit2(OperationContext& context, const std::string& url, const std::string& root,
                         const std::optional<std::string>& branch) {
  RemoteSession session(context, url);
  git_clone_options options = GIT_CLONE_OPTIONS_INIT;
  options.fetch_opts.callbacks = session.callbacks();
  if (branch) options.checkout_branch = branch->c_str();
  git_repository* raw = nullptr;
  const int result = git_clone(&raw, url.c_str(), root.c_str(), &options);
  // Holds null when the clone failed, and frees the repository on every other way out.
  RepoPtr repo(raw);
  std::error_code error;
  if (result < 0) {
    // Clears what a failed clone left, relying on cloneOp having refused a folder with content.
    // The error code keeps a failed removal from throwing in place of the clone's own error, which
    // the next line reports.
    std::filesystem::remove_all(root, error);
    session.check(result, "cannot clone " + url);
  }
  // Can be asked only now, since the repository has to be there before its needs can be read.
  if (const std::optional<GitCommandNeed> need = gitCommandNeeds(context, repo.get()).worktree) {
    // Closed before its folder is deleted. refuseWithoutGit then has to throw, as repo is null
    // from here on.
    repo.reset();
    std::filesystem::remove_all(root, error);
    refuseWithoutGit(*need);
  }
  return repo;
}

// The request's repository path is the folder to create, which may exist only if it is empty. One
// that holds .git gets repo_exists, so the caller can tell it from other content.
Json cloneOp(OperationContext& context) {
  const std::string& root = context.repoPath();
  const std::string url = argString(context, "url");
  std::error_code error;
  if (std::filesystem::exists(root, error) && !std::filesystem::is_empty(root, error)) {
    if (std::filesystem::exists(std::filesystem::path(root) / ".git")) {
      throw EngineError("repo_exists", "a repository already exists at " + root);
    }
    throw EngineError("invalid_request", root + " is not empty");
  }
  const auto branch = argOptionalString(context, "branch");
  // git is preferred whenever it is installed; libgit2 clones only without it.
  RepoPtr repo = gitCommandInstalled() ? cloneThroughGit(context, url, root, branch) : cloneWithLibgit2(context, url, root, branch);
  setEmptyCloneHead(repo.get(), url, branch, argOptionalString(context, "defaultBranch"));
  Json state = Json::object();
  state["root"] = root;
  state["gitDir"] = git_repository_path(repo.get());
  state["isBare"] = false;
  state["state"] = stateName(repo.get());
  state["head"] = headJson(repo.get());
  return state;
}

// Needs no repository: the remote is made from the address alone and nothing is stored.
Json lsRemoteOp(OperationContext& context) {
  const std::string url = argString(context, "url");
  git_remote* raw = nullptr;
  check(git_remote_create_detached(&raw, url.c_str()), "bad remote address " + url);
  RemotePtr remote(raw);
  RemoteSession session(context, url);
  git_remote_callbacks callbacks = session.callbacks();
  session.check(git_remote_connect(remote.get(), GIT_DIRECTION_FETCH, &callbacks, nullptr, nullptr),
                "cannot reach " + url);
  // The list belongs to the remote and is not freed here.
  const git_remote_head** heads = nullptr;
  size_t count = 0;
  session.check(git_remote_ls(&heads, &count, remote.get()), "cannot list " + url);
  Json refs = Json::array();
  Json head = nullptr;
  for (size_t i = 0; i < count; ++i) {
    Json row = Json::object();
    row["name"] = heads[i]->name;
    row["oid"] = oidText(heads[i]->oid);
    // Gives the full target, such as refs/heads/main, unlike the fetch's shortened
    // defaultRemoteHead. It stays null when the server does not say where HEAD points.
    if (std::string(heads[i]->name) == "HEAD" && heads[i]->symref_target != nullptr)
      head = heads[i]->symref_target;
    refs.push_back(row);
  }
  git_remote_disconnect(remote.get());
  Json result = Json::object();
  // The address may carry a password, which must not come back in the answer.
  result["url"] = withoutUrlPasswords(url);
  result["head"] = head;
  result["empty"] = count == 0;
  result["refs"] = refs;
  return result;
}

}  // namespace

// Names are the request's "op" values; an entry already in the table under the same name is
// replaced.
void addNetworkOperations(std::map<std::string, Operation>& table) {
  table["fetch"] = fetchOp;
  table["push"] = pushOp;
  table["pull"] = pullOp;
  table["clone"] = cloneOp;
  table["ls_remote"] = lsRemoteOp;
}

}  // namespace tovik_git
