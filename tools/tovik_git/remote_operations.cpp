// remote_list, remote_add, remote_set_url and remote_remove.
#include "tools/tovik_git/operations.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/secret_redaction.h"

namespace tovik_git {
namespace {

// Lists the configured remotes with their addresses. A remote whose lookup fails is left out, so
// one broken entry doesn't fail the whole list.
Json remoteListOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  GitStrArray names;
  check(git_remote_list(&names.value, repo.get()), "cannot list remotes");
  Json remotes = Json::array();
  for (size_t i = 0; i < names.value.count; ++i) {
    git_remote* raw = nullptr;
    if (git_remote_lookup(&raw, repo.get(), names.value.strings[i]) < 0) continue;
    // Takes ownership inside the loop, so each handle is freed before the next lookup. The URL
    // pointers below belong to it and must be copied before then.
    RemotePtr remote(raw);
    Json row = Json::object();
    row["name"] = names.value.strings[i];
    const char* fetchUrl = git_remote_url(remote.get());
    const char* pushUrl = git_remote_pushurl(remote.get());
    // Addresses are shown and logged by the studio: a password written into one stays here.
    row["fetchUrl"] = fetchUrl != nullptr ? Json(withoutUrlPasswords(fetchUrl)) : Json(nullptr);
    // Without a push address of its own a remote pushes to its fetch address, so the value already
    // stripped of its password is reused.
    row["pushUrl"] = pushUrl != nullptr ? Json(withoutUrlPasswords(pushUrl)) : row["fetchUrl"];
    remotes.push_back(row);
  }
  Json result = Json::object();
  result["remotes"] = remotes;
  return result;
}

// Looks the remote up just to learn whether it exists, and frees the handle at once. A lookup that
// fails for another reason also counts as absent.
bool remoteExists(git_repository* repo, const std::string& name) {
  git_remote* raw = nullptr;
  if (git_remote_lookup(&raw, repo, name.c_str()) < 0) return false;
  git_remote_free(raw);
  return true;
}

Json remoteAddOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argStringOr(context, "name", "origin");
  const std::string url = argString(context, "url");
  // Checked before creating, so that a duplicate gets its own error code instead of the general
  // one from check.
  if (remoteExists(repo.get(), name))
    throw EngineError("remote_exists", "the remote " + name + " already exists");
  git_remote* raw = nullptr;
  check(git_remote_create(&raw, repo.get(), name.c_str(), url.c_str()), "cannot add the remote " + name);
  // The new remote is already stored in the repository's configuration; the handle is owned here
  // only so that it gets freed.
  RemotePtr remote(raw);
  return Json::object();
}

Json remoteSetUrlOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argStringOr(context, "name", "origin");
  if (!remoteExists(repo.get(), name)) throw EngineError("remote_missing", "there is no remote " + name);
  // Changes the stored configuration; remote handles that are already open keep their old address.
  check(git_remote_set_url(repo.get(), name.c_str(), argString(context, "url").c_str()),
        "cannot set the url");
  return Json::object();
}

Json remoteRemoveOp(OperationContext& context) {
  RepoPtr repo = openRepo(context);
  const std::string name = argStringOr(context, "name", "origin");
  if (!remoteExists(repo.get(), name)) throw EngineError("remote_missing", "there is no remote " + name);
  // Deleting also removes the remote's tracking branches and its configuration settings, not just
  // the address.
  check(git_remote_delete(repo.get(), name.c_str()), "cannot remove the remote " + name);
  return Json::object();
}

}  // namespace

// The keys are the names a request uses, so renaming one changes the protocol. Assigning to a key
// already in the table would replace its handler.
void addRemoteOperations(std::map<std::string, Operation>& table) {
  table["remote_list"] = remoteListOp;
  table["remote_add"] = remoteAddOp;
  table["remote_set_url"] = remoteSetUrlOp;
  table["remote_remove"] = remoteRemoveOp;
}

}  // namespace tovik_git
