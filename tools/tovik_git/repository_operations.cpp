// open, init, status, config_get and config_set.
#include <algorithm>
#include <filesystem>

#include "tools/tovik_git/git_command_needs.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/git_command_status.h"
#include "tools/tovik_git/git_command.h"
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/path_quoting.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/repository_commands.h"
#include "tools/tovik_git/repository_warming.h"
#include "tools/tovik_git/status_collection.h"
#include "tools/tovik_git/untracked_folders.h"

namespace tovik_git {
namespace {

Json repoState(git_repository* repo) {
  Json state = Json::object();
  const char* workdir = git_repository_workdir(repo);
  // A bare repository has no working tree, so its git folder serves as the root. libgit2 ends
  // folder paths with a slash: "/work/app/" becomes "/work/app" here, while `gitDir` keeps its
  // slash.
  std::string root = workdir != nullptr ? workdir : git_repository_path(repo);
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  state["root"] = root;
  state["gitDir"] = git_repository_path(repo);
  state["isBare"] = git_repository_is_bare(repo) == 1;
  state["state"] = stateName(repo);
  state["head"] = headJson(repo);
  return state;
}

// The studio opens a repository as its project opens and asks its status next: the index and
// ignore rules are read now, into the repository kept for that status.
Json openOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  // Read first, marked after: the mark tells `RepositoryCache::take` to prefer this repository for
  // a request that reads the index, once it is idle again.
  readAheadForStatus(repo.get());
  if (context.repositories != nullptr) context.repositories->markReadAhead(repo.get());
  return repoState(repo.get());
}

Json initOp(OperationContext& context) {
  const std::string& root = context.repoPath();
  git_repository* existing = nullptr;
  // NO_SEARCH looks at `root` alone, so a repository in a parent folder does not prevent creating
  // one inside it.
  const int opened = git_repository_open_ext(&existing, root.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
  if (opened == 0) {
    git_repository_free(existing);
    throw EngineError("repo_exists", "a repository already exists at " + root);
  }
  // Not over another account's repository.
  if (refusedForOwner(opened)) refuseOtherOwner(root);
  // Kept in a local because `options.initial_head` only points at its text, which must live until
  // the init call returns.
  const std::string branch = argStringOr(context, "initialBranch", "main");
  git_repository_init_options options = GIT_REPOSITORY_INIT_OPTIONS_INIT;
  // MKPATH has the missing folders of the path created as well.
  options.flags = GIT_REPOSITORY_INIT_MKPATH;
  if (argBool(context, "bare", false)) options.flags |= GIT_REPOSITORY_INIT_BARE;
  options.initial_head = branch.c_str();
  git_repository* raw = nullptr;
  checkAs(git_repository_init_ext(&raw, root.c_str(), &options), "io",
          "cannot create a repository at " + root);
  RepoPtr repo(raw);
  return repoState(repo.get());
}

// Several index bits can be set at once and the first match wins, so the order is the ranking: a
// file both renamed and modified in the index is "renamed".
std::string indexState(unsigned int flags) {
  if (flags & GIT_STATUS_INDEX_NEW) return "added";
  if (flags & GIT_STATUS_INDEX_DELETED) return "deleted";
  if (flags & GIT_STATUS_INDEX_RENAMED) return "renamed";
  if (flags & GIT_STATUS_INDEX_TYPECHANGE) return "typechange";
  if (flags & GIT_STATUS_INDEX_MODIFIED) return "modified";
  return "none";
}

std::string worktreeState(const StatusRow& row) {
  const unsigned int flags = row.flags;
  if (flags & GIT_STATUS_IGNORED) return "ignored";
  // A path added with intent to add has an index entry without content, so libgit2 sees its file
  // as modified; it is told as "added" instead. If the file has since been deleted, the test fails
  // and "deleted" is returned below.
  if (row.intentToAdd && (flags & GIT_STATUS_WT_MODIFIED)) return "added";
  if (flags & GIT_STATUS_WT_NEW) return "untracked";
  if (flags & GIT_STATUS_WT_DELETED) return "deleted";
  if (flags & GIT_STATUS_WT_RENAMED) return "renamed";
  if (flags & GIT_STATUS_WT_TYPECHANGE) return "typechange";
  if (flags & GIT_STATUS_WT_MODIFIED) return "modified";
  return "none";
}

// One object per conflicted path with the blob id of each side, null where a side has no such
// file. The array is empty, never null, when nothing conflicts.
Json conflictEntries(git_repository* repo) {
  Json conflicts = Json::array();
  git_index* rawIndex = nullptr;
  check(git_repository_index(&rawIndex, repo), "cannot read the index");
  IndexPtr index(rawIndex);
  if (!git_index_has_conflicts(index.get())) return conflicts;
  git_index_conflict_iterator* rawIter = nullptr;
  check(git_index_conflict_iterator_new(&rawIter, index.get()), "cannot read conflicts");
  ConflictIterPtr iter(rawIter);
  const git_index_entry* ancestor = nullptr;
  const git_index_entry* ours = nullptr;
  const git_index_entry* theirs = nullptr;
  auto side = [](const git_index_entry* entry) {
    return entry != nullptr ? Json(oidText(entry->id)) : Json(nullptr);
  };
  while (git_index_conflict_next(&ancestor, &ours, &theirs, iter.get()) == 0) {
    // At least one side exists, though any of the three can be missing: for a file we deleted and
    // they changed, `ours` is null and the path comes from `theirs`.
    const git_index_entry* any = ours != nullptr ? ours : (theirs != nullptr ? theirs : ancestor);
    Json entry = Json::object();
    entry["path"] = any->path;
    entry["ancestor"] = side(ancestor);
    entry["ours"] = side(ours);
    entry["theirs"] = side(theirs);
    conflicts.push_back(entry);
  }
  return conflicts;
}

void addAheadBehind(git_repository* repo, const std::string& branch, Json& out) {
  // Defaults go in first, so each early return below still leaves all three fields.
  out["upstream"] = nullptr;
  out["ahead"] = 0;
  out["behind"] = 0;
  if (branch.empty()) return;
  const std::string upstream = upstreamName(repo, branch);
  if (upstream.empty()) return;
  out["upstream"] = upstream;
  git_oid local;
  git_oid remote;
  // The upstream is a short name: "main" with upstream "origin/main" compares refs/heads/main with
  // refs/remotes/origin/main. If either does not resolve, as for a branch without commits, the
  // upstream stays named and the counts stay 0.
  const std::string localRef = "refs/heads/" + branch;
  const std::string remoteRef = "refs/remotes/" + upstream;
  if (git_reference_name_to_id(&local, repo, localRef.c_str()) < 0) return;
  if (git_reference_name_to_id(&remote, repo, remoteRef.c_str()) < 0) return;
  size_t ahead = 0;
  size_t behind = 0;
  // The local commit goes first: `ahead` counts commits only it reaches, `behind` those only the
  // upstream reaches. Swapping the two would swap the counts.
  if (git_graph_ahead_behind(&ahead, &behind, repo, &local, &remote) == 0) {
    out["ahead"] = ahead;
    out["behind"] = behind;
  }
}

// Rows come from one of two sources: the git command, when the repository needs it and names no
// untrusted commands, or the library's own collection. The two never mix in one answer, and both
// end up in the same fields.
Json statusOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  if (git_repository_is_bare(repo.get())) throw EngineError("bare_repo", "the repository is bare");
  const unsigned int extraFlags =
      argBool(context, "includeIgnored", false) ? static_cast<unsigned int>(GIT_STATUS_OPT_INCLUDE_IGNORED) : 0u;
  // A large untracked folder is one row, as `git status` tells it, unless every file is asked for.
  const bool everyUntracked = argStringOr(context, "untracked", "normal") == "all";
  Json entries = Json::array();
  // Stays null unless the git command supplies the conflicts; the code below uses that to decide
  // whether to collect rows and read conflicts through the library.
  Json conflicts;
  // Compared at the end to decide whether to warm more repositories. The callback copies `wanted`,
  // since this local is gone by then, but holds `context` by reference, so the context must
  // outlive `afterAnswer`.
  StatusThreads threads;
  // A project not trusted is read by the library alone, and its window names what it would run.
  const std::vector<RepositoryCommand> untrusted = folderTrusted(context.config, workingTreeOf(repo.get()))
                                                       ? std::vector<RepositoryCommand>{}
                                                       : repositoryCommands(repo.get());
  // Skipped when there are untrusted commands, since running git could run them; a trusted folder
  // has an empty list and passes.
  const std::optional<GitCommandNeed> need =
      untrusted.empty() ? gitCommandNeeds(context, repo.get()).status : std::optional<GitCommandNeed>{};
  if (need) {
    if (!gitCommandInstalled()) refuseWithoutGit(*need);
    const std::vector<PorcelainEntry> found = gitCommandStatus(context, repo.get(), extraFlags != 0);
    entries = statusEntriesOf(found);
    conflicts = conflictEntriesOf(found);
  }
  std::vector<StatusRow> collected;
  if (conflicts.is_null()) {
    collected = collectStatus(context, repo.get(), extraFlags, &threads);
    if (!everyUntracked) collected = foldUntrackedFolders(repoIndex(repo.get()).get(), std::move(collected));
  }
  // A list longer than a person reads comes as its first rows and the count of them all.
  const std::size_t total = entries.size() + collected.size();
  // A limit of zero or less means no limit. The total is taken before trimming, so 5000 rows with
  // a limit of 200 give 200 entries and a total of 5000.
  const std::int64_t limit = argInt(context, "limit", 0);
  const std::size_t listed = limit > 0 ? std::min(total, static_cast<std::size_t>(limit)) : total;
  if (entries.size() > listed) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(listed), entries.end());
  // The subtraction cannot wrap, because `entries` was just cut to at most `listed`. With rows
  // from the git command `collected` is empty and the difference is 0; otherwise `entries` is
  // empty and the difference is `listed`.
  collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(listed - entries.size()), collected.end());
  for (const StatusRow& found : collected) {
    Json row = Json::object();
    row["path"] = quotedPath(found.path);
    row["origPath"] = found.origPath ? Json(quotedPath(*found.origPath)) : Json(nullptr);
    // A conflicted path has no single index or worktree state, so both read "none"; its sides are
    // in the conflicts list.
    const bool conflicted = (found.flags & GIT_STATUS_CONFLICTED) != 0;
    row["index"] = conflicted ? "none" : indexState(found.flags);
    row["worktree"] = conflicted ? "none" : worktreeState(found);
    row["conflicted"] = conflicted;
    entries.push_back(std::move(row));
  }
  Json status = Json::object();
  const std::string branch = currentBranch(repo.get());
  status["branch"] = branch.empty() ? Json(nullptr) : Json(branch);
  addAheadBehind(repo.get(), branch, status);
  status["entries"] = std::move(entries);
  status["total"] = total;
  status["conflicts"] = conflicts.is_null() ? conflictEntries(repo.get()) : std::move(conflicts);
  status["state"] = stateName(repo.get());
  status["head"] = headJson(repo.get());
  // The field is present only when there are commands to name, so its absence covers both a
  // trusted folder and a repository that names none.
  if (!untrusted.empty()) status["untrusted"] = commandsJson(untrusted);
  // The repositories the next status will want are opened once this answer is out.
  if (threads.used < threads.wanted)
    context.afterAnswer = [&context, wanted = threads.wanted] { warmRepositories(context, wanted); };
  return status;
}

// By default only the repository's own level is read; the scope "all" reads the merged value of
// every level, as git would resolve it.
Json configGetOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const bool all = argStringOr(context, "scope", "repo") == "all";
  git_config* rawConfig = nullptr;
  check(git_repository_config(&rawConfig, repo.get()), "cannot read the configuration");
  ConfigPtr config(rawConfig);
  git_config* rawLevel = nullptr;
  ConfigPtr level;
  // Borrowed from `config` or `level`, which are both declared at this scope so that they outlive
  // the loop below.
  git_config* source = config.get();
  if (!all) {
    if (git_config_open_level(&rawLevel, config.get(), GIT_CONFIG_LEVEL_LOCAL) == 0) {
      level.reset(rawLevel);
      source = level.get();
    } else {
      // Without a local level each key is answered with null rather than failing the request.
      source = nullptr;
    }
  }
  Json values = Json::object();
  const Json* keys = context.args.contains("keys") ? &context.args["keys"] : nullptr;
  if (keys == nullptr || !keys->is_array()) throw EngineError("invalid_request", "config_get needs \"keys\"");
  for (const Json& key : *keys) {
    if (!key.is_string()) throw EngineError("invalid_request", "configuration keys are strings");
    const std::string name = key.get<std::string>();
    GitBuf buffer;
    // The buffer form is used because the plain string getter works only on a configuration
    // snapshot, and this is a live one. A key that is not set is null in the answer, so each
    // requested key appears.
    if (source != nullptr && git_config_get_string_buf(&buffer.value, source, name.c_str()) == 0) {
      values[name] = std::string(buffer.value.ptr, buffer.value.size);
    } else {
      values[name] = nullptr;
    }
  }
  Json result = Json::object();
  result["values"] = values;
  return result;
}

// Keys are written one at a time as they are reached, so an error at one of them leaves the
// earlier ones written.
Json configSetOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  git_config* rawConfig = nullptr;
  check(git_repository_config(&rawConfig, repo.get()), "cannot read the configuration");
  ConfigPtr config(rawConfig);
  git_config* rawLocal = nullptr;
  // Writing through the local level keeps the changes in the repository's file and out of the
  // person's global configuration.
  check(git_config_open_level(&rawLocal, config.get(), GIT_CONFIG_LEVEL_LOCAL),
        "cannot open the configuration");
  ConfigPtr local(rawLocal);
  auto found = context.args.find("values");
  if (found == context.args.end() || !found->is_object()) {
    throw EngineError("invalid_request", "config_set needs \"values\"");
  }
  for (auto& [key, value] : found->items()) {
    if (value.is_null()) {
      const int result = git_config_delete_entry(local.get(), key.c_str());
      // Removing a key that is not there counts as done, so the same request can be repeated.
      if (result != GIT_ENOTFOUND) check(result, "cannot remove " + key);
    } else if (value.is_string()) {
      check(git_config_set_string(local.get(), key.c_str(), value.get<std::string>().c_str()),
            "cannot set " + key);
    } else if (value.is_boolean()) {
      check(git_config_set_bool(local.get(), key.c_str(), value.get<bool>()), "cannot set " + key);
    } else if (value.is_number_integer()) {
      check(git_config_set_int64(local.get(), key.c_str(), value.get<std::int64_t>()), "cannot set " + key);
    } else {
      // Reached by fractional numbers, arrays and objects, which have no single form as a git
      // setting.
      throw EngineError("invalid_request", "unsupported value for " + key);
    }
  }
  return Json::object();
}

}  // namespace

void addRepositoryOperations(std::map<std::string, Operation>& table) {
  table["open"] = openOp;
  table["init"] = initOp;
  table["status"] = statusOp;
  table["config_get"] = configGetOp;
  table["config_set"] = configSetOp;
}

}  // namespace tovik_git
