// The session's remote: the origin, the connect view, and pull, push and fetch.
#include <algorithm>
#include <map>
#include <set>

#include "base/json/json.h"
#include "git/models/git_engine_config.h"
#include "git/protocol/git_error.h"
#include "git/session/git_credential_store.h"
#include "git/session/git_error_name.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_repo.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "git/ssh/git_host.h"
#include "git/ssh/git_url.h"
#include "git/ssh/ssh_key_manager.h"

namespace tovik::editor {
namespace {

std::string trimmedRemoteText(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

bool isAccessError(const git::GitError& error) {
  return error.code() == git::GitErrorCode::authRequired || error.code() == git::GitErrorCode::authFailed ||
         error.code() == git::GitErrorCode::hostKeyRejected;
}

std::string nameForConnect(const git::GitError& error) {
  return error.code() == git::GitErrorCode::invalidRequest ? "badUrl" : gitErrorName(error);
}

// A password written into the address is taken as the token, and never kept in the address.
std::pair<std::string, std::string> splitCredential(const std::string& url, const std::string& token) {
  const std::string address = trimmedRemoteText(url);
  const std::optional<std::string> password = git::passwordOf(address);
  const std::string typed = trimmedRemoteText(token);
  return {git::withoutPassword(address), typed.empty() && password ? *password : typed};
}

// The remote's default branch as a remote branch name ("origin/develop"); the engine names it
// by the branch alone.
std::optional<std::string> remoteHeadOf(const git::GitFetchResult& result) {
  if (!result.defaultRemoteHead || result.defaultRemoteHead->empty()) return std::nullopt;
  const std::string& head = *result.defaultRemoteHead;
  return head.starts_with("origin/") ? head : "origin/" + head;
}

// The store's token of an address. The agents ask for it too, whatever project is open: it is
// read outside the session's coroutines, which a change of project ends.
base::Future<std::optional<git::GitAuth>> storedAuth(std::shared_ptr<GitCredentialStore> credentials,
                                                     std::string url) {
  const std::optional<git::GitHost> host = git::GitHost::fromUrl(url);
  if (!host || !credentials) co_return std::nullopt;
  auto read = credentials->read(*host);
  const std::optional<std::string> token = co_await read;
  if (!token || token->empty()) co_return std::nullopt;
  co_return git::GitAuth{host->user, *token};
}

base::Future<void> keptToken(std::shared_ptr<GitCredentialStore> credentials, std::string url,
                             std::string token) {
  const std::optional<git::GitHost> host = git::GitHost::fromUrl(url);
  const std::string trimmed = trimmedRemoteText(token);
  if (!host || trimmed.empty() || !credentials) co_return;
  auto written = credentials->write(*host, trimmed);
  co_await written;
}

}  // namespace

void GitSession::setAccess(GitAccess access) { access_ = std::move(access); }

base::Future<void> GitSession::loadRemote() {
  std::shared_ptr<git::GitRepo> repo = repo_;
  if (!repo) {
    remote_ = {};
    co_return;
  }
  auto listed = repo->remotes();
  const std::vector<git::GitRemote> remotes = co_await listed;
  GitRemoteInfo info;
  for (const git::GitRemote& remote : remotes) {
    if (remote.name == "origin") info.url = git::withoutPassword(remote.fetchUrl.value_or(""));
  }
  if (!info.url.empty()) {
    auto auth = authFor(info.url);
    info.hasCredential = (co_await auth).has_value();
  }
  if (repo != repo_) co_return;
  remote_ = info;
  // The repository's origin wins over project.json.
  const std::optional<project::ProjectGit> git = gitSection();
  if (!info.url.empty() && (!git || git->remote != info.url)) {
    auto written = writeManifestRemote(info.url, std::nullopt);
    co_await written;
  }
}

base::Future<std::optional<git::GitAuth>> GitSession::authFor(std::string url) {
  return storedAuth(access_.credentials, std::move(url));
}

std::optional<git::GitAuth> GitSession::authFrom(const std::string& url, const std::string& token) const {
  const std::string trimmed = trimmedRemoteText(token);
  const std::optional<git::GitHost> host = git::GitHost::fromUrl(url);
  if (trimmed.empty() || !host) return std::nullopt;
  return git::GitAuth{host->user, trimmed};
}

void GitSession::seedConnect() {
  std::string address = remote_.url;
  if (!git::isNetworkGitUrl(address)) address.clear();
  draft_ = {};
  draft_.url = address;
  draft_.method = git::isSshGitUrl(address) ? "ssh" : "https";
  draft_.sshAvailable = access_.keys != nullptr;
  draft_.sshKeyReady = access_.keys && access_.keys->hasKey();
  if (draft_.sshKeyReady) {
    try {
      draft_.sshPublicKey = access_.keys->readPublicKey().value_or("");
    } catch (const std::exception&) {
      draft_.sshPublicKey.clear();
    }
  }
}

void GitSession::openConnect() {
  view_ = "connect";
  seedConnect();
  notifyListeners();
}

void GitSession::closeConnect() {
  if (view_ == "main") return;
  view_ = "main";
  notifyListeners();
}

void GitSession::draftUrl(std::string url) {
  const std::string address = trimmedRemoteText(url);
  if (address == draft_.url) return;
  draft_.url = address;
  draft_.method = git::isSshGitUrl(address) ? "ssh" : "https";
  draft_.testResult.clear();
  draft_.testError.clear();
  draft_.step = "address";
  notifyListeners();
}

void GitSession::openReconnect(const git::GitError& error) {
  view_ = "connect";
  seedConnect();
  draft_.url = remote_.url;
  draft_.method = git::isSshGitUrl(remote_.url) ? "ssh" : "https";
  if (draft_.method != "ssh") draft_.sshPublicKey.clear();
  draft_.testResult = "fail";
  draft_.testError = gitErrorName(error);
  draft_.step = draft_.method == "ssh" ? "key" : "token";
}

base::Future<void> GitSession::testConnection(std::string url, std::string method, std::string token) {
  const auto split = splitCredential(url, token);
  const std::string address = split.first;
  const std::string secret = split.second;
  draft_.url = address;
  draft_.method = std::move(method);
  draft_.testing = true;
  draft_.testResult.clear();
  draft_.testError.clear();
  error_.reset();
  errorDetail_.reset();
  notifyListeners();
  std::optional<git::GitError> failure;
  try {
    if (address.empty()) throw git::GitError(git::GitErrorCode::invalidRequest, "no url");
    auto probed = engine_().probeRemote(root_.value_or("."), address, authFrom(address, secret));
    co_await probed;
  } catch (const git::GitError& error) {
    failure = error;
  }
  draft_.testing = false;
  draft_.testResult = failure ? "fail" : "ok";
  if (failure) {
    draft_.testError = nameForConnect(*failure);
    errorDetail_ = failure->message();
  }
  notifyListeners();
}

base::Future<void> GitSession::newSshKey() {
  if (!busyOp_.empty()) co_return;
  busyOp_ = "sshkey";
  notifyListeners();
  try {
    // The frame holds the keys: the session may end while the key is made.
    const std::shared_ptr<git::SshKeyManager> keys = access_.keys;
    if (!keys) throw git::SshKeygenException("no ssh-keygen on this computer");
    auto made = keys->ensureKey();
    draft_.sshPublicKey = co_await made;
    draft_.sshKeyReady = true;
    draft_.method = "ssh";
    if (access_.keyReady) {
      auto told = access_.keyReady();
      co_await told;
    }
  } catch (const git::SshKeygenException& error) {
    error_ = "sshKeyMissing";
    errorDetail_ = error.message();
  }
  busyOp_.clear();
  notifyListeners();
}

base::Future<bool> GitSession::prepareAccess(std::string url, std::string token) {
  std::optional<git::GitAuth> auth;
  const bool ssh = git::isSshGitUrl(url);
  if (ssh) {
    const std::shared_ptr<git::SshKeyManager> keys = access_.keys;
    if (!keys) throw git::GitError(git::GitErrorCode::sshMissing, "no OpenSSH on this computer");
    try {
      auto made = keys->ensureKey();
      draft_.sshPublicKey = co_await made;
    } catch (const git::SshKeygenException& error) {
      throw git::GitError(git::GitErrorCode::sshKeyMissing, error.message());
    }
    draft_.sshKeyReady = true;
    draft_.method = "ssh";
    if (access_.keyReady) {
      auto told = access_.keyReady();
      co_await told;
    }
    notifyListeners();
  } else {
    auth = authFrom(url, token);
    if (!auth) {
      auto stored = authFor(url);
      auth = co_await stored;
    }
  }
  std::optional<git::GitError> refused;
  try {
    auto probed = engine_().probeRemote(root_.value_or("."), url, auth);
    co_await probed;
  } catch (const git::GitError& error) {
    if (!isAccessError(error)) throw;
    refused = error;
  }
  if (!refused) co_return true;
  draft_.step = ssh ? "key" : "token";
  if (!ssh) draft_.method = "https";
  draft_.testResult = "fail";
  draft_.testError = gitErrorName(*refused);
  co_return false;
}

base::Future<void> GitSession::setRemote(std::shared_ptr<git::GitRepo> repo, std::string url,
                                         std::string token) {
  auto listed = repo->remotes();
  const std::vector<git::GitRemote> remotes = co_await listed;
  const bool hasOrigin = std::any_of(remotes.begin(), remotes.end(),
                                     [](const git::GitRemote& remote) { return remote.name == "origin"; });
  if (hasOrigin) {
    auto set = repo->remoteSetUrl(url);
    co_await set;
  } else {
    auto added = repo->remoteAdd(url);
    co_await added;
  }
  auto kept = keepToken(std::move(url), std::move(token));
  co_await kept;
}

base::Future<void> GitSession::keepToken(std::string url, std::string token) {
  return keptToken(access_.credentials, std::move(url), std::move(token));
}

base::Future<void> GitSession::adoptUpstream(std::shared_ptr<git::GitRepo> repo) {
  auto read = repo->status(git::kGitListedChanges);
  const git::GitStatus status = co_await read;
  if (!status.branch || status.upstream) co_return;
  auto listed = repo->branches();
  const git::GitBranches branches = co_await listed;
  const std::string wanted = "origin/" + *status.branch;
  for (const git::GitRemoteBranch& remote : branches.remote) {
    if (remote.name != wanted) continue;
    auto set = repo->setUpstream(*status.branch, wanted);
    co_await set;
    co_return;
  }
}

base::Future<void> GitSession::connect(std::string url, std::string token) {
  const auto split = splitCredential(url, token);
  const std::string address = split.first;
  const std::string secret = split.second;
  if (!repo_ || address.empty() || !busyOp_.empty()) co_return;
  draft_.url = address;
  draft_.method = git::isSshGitUrl(address) ? "ssh" : "https";
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done =
      run("connect", [this, repo, address, secret] { return connectNow(repo, address, secret); });
  co_await done;
}

base::Future<void> GitSession::connectNow(std::shared_ptr<git::GitRepo> repo, std::string address,
                                          std::string secret) {
  auto prepared = prepareAccess(address, secret);
  if (!(co_await prepared)) co_return;
  auto set = setRemote(repo, address, git::isSshGitUrl(address) ? "" : secret);
  co_await set;
  auto auth = authFor(address);
  std::optional<git::GitAuth> credentials = co_await auth;
  auto fetched = repo->fetch(credentials);
  const git::GitFetchResult result = co_await fetched;
  auto adopted = adoptUpstream(repo);
  co_await adopted;
  auto written = writeManifestRemote(address, remoteHeadOf(result));
  co_await written;
  auto loaded = loadRemote();
  co_await loaded;
  view_ = "main";
  outcome_ = GitOutcome::connected;
  outcomeLabel_ = remote_.host();
}

base::Future<void> GitSession::attach(std::string url, std::string token) {
  const auto split = splitCredential(url, token);
  const std::string address = split.first;
  const std::string secret = split.second;
  if (!root_ || address.empty() || !busyOp_.empty()) co_return;
  draft_.url = address;
  draft_.method = git::isSshGitUrl(address) ? "ssh" : "https";
  const std::string root = *root_;
  base::Future<void> done =
      run("attach", [this, root, address, secret] { return attachNow(root, address, secret); });
  co_await done;
}

base::Future<void> GitSession::attachNow(std::string root, std::string address, std::string secret) {
  auto prepared = prepareAccess(address, secret);
  if (!(co_await prepared)) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  if (!repo) {
    auto made = engine_().init(root, defaultBranch());
    repo = co_await made;
    repo_ = repo;
    available_ = true;
  }
  ensureGitignore();
  auto set = setRemote(repo, address, git::isSshGitUrl(address) ? "" : secret);
  co_await set;
  auto auth = authFor(address);
  std::optional<git::GitAuth> credentials = co_await auth;
  auto fetched = repo->fetch(credentials);
  const git::GitFetchResult result = co_await fetched;
  std::optional<std::string> head = remoteHeadOf(result);
  if (!head) {
    auto chosen = landingBranch(repo);
    head = co_await chosen;
  }
  const size_t slash = head ? head->find('/') : std::string::npos;
  const std::string local = slash == std::string::npos ? "" : head->substr(slash + 1);
  if (!local.empty()) {
    // The downloaded history becomes the branch's; the project's files stay and show as changes.
    auto pointed = repo->headSet(local);
    co_await pointed;
    auto moved = repo->resetMixed(*head);
    co_await moved;
    auto tracked = repo->setUpstream(local, *head);
    co_await tracked;
  }
  auto written = writeManifestRemote(address, head);
  co_await written;
  auto loaded = loadRemote();
  co_await loaded;
  state_ = GitSessionState::ready;
  view_ = "main";
  outcome_ = GitOutcome::connected;
  outcomeLabel_ = remote_.host();
}

base::Future<void> GitSession::disconnect() {
  if (!repo_ || !remote_.isConnected() || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  const std::string url = remote_.url;
  base::Future<void> done = run("disconnect", [this, repo, url] { return disconnectNow(repo, url); });
  co_await done;
}

base::Future<void> GitSession::disconnectNow(std::shared_ptr<git::GitRepo> repo, std::string url) {
  if (const std::optional<git::GitHost> host = git::GitHost::fromUrl(url); host && access_.credentials) {
    auto removed = access_.credentials->remove(*host);
    co_await removed;
  }
  auto dropped = repo->remoteRemove();
  co_await dropped;
  // The default branch and the policy stay in project.json.
  auto written = writeManifestRemote(std::nullopt, std::nullopt);
  co_await written;
  auto loaded = loadRemote();
  co_await loaded;
  outcome_ = GitOutcome::disconnected;
  outcomeLabel_.clear();
}

base::Future<void> GitSession::pull() {
  if (!repo_ || !remote_.isConnected() || !busyOp_.empty() || integrating()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  const std::string url = remote_.url;
  base::Future<void> done = run("pull", [this, repo, url] { return pullNow(repo, url); });
  co_await done;
}

base::Future<void> GitSession::pullNow(std::shared_ptr<git::GitRepo> repo, std::string url) {
  auto auth = authFor(url);
  std::optional<git::GitAuth> credentials = co_await auth;
  // Squash lands like a merge but pulls by rebase.
  const std::optional<project::ProjectGit> git = gitSection();
  const git::PullStrategy strategy = git && git->policy.integration == project::GitIntegration::merge
                                         ? git::PullStrategy::merge
                                         : git::PullStrategy::rebase;
  auto pulled = repo->pull(credentials, strategy);
  const git::GitMergeOutcome outcome = co_await pulled;
  if (outcome.isConflict()) {
    state_ = GitSessionState::conflicts;
    conflictSource_ = "pull";
    co_return;
  }
  outcome_ = GitOutcome::pulled;
  outcomeLabel_ = std::to_string(outcome.changedPaths.size());
}

int GitSession::commitsBeyond(const std::string& ref) const {
  std::map<std::string, const git::GitCommit*> byId;
  const git::GitCommit* start = graph_.empty() ? nullptr : &graph_.front().commit;
  const git::GitCommit* base = nullptr;
  for (const git::GitGraphRow& row : graph_) {
    byId[row.commit.oid] = &row.commit;
    const auto& refs = row.commit.refs;
    if (std::find(refs.begin(), refs.end(), "HEAD") != refs.end()) start = &row.commit;
    if (!base && std::find(refs.begin(), refs.end(), ref) != refs.end()) base = &row.commit;
  }
  if (!base) return static_cast<int>(graph_.size());
  auto reach = [&byId](const git::GitCommit* from) {
    std::set<std::string> seen;
    std::vector<std::string> open{from->oid};
    while (!open.empty()) {
      const std::string at = open.back();
      open.pop_back();
      auto found = byId.find(at);
      if (found == byId.end() || !seen.insert(at).second) continue;
      for (const std::string& parent : found->second->parents) open.push_back(parent);
    }
    return seen;
  };
  const std::set<std::string> fromBase = reach(base);
  int count = 0;
  for (const std::string& oid : reach(start)) count += fromBase.count(oid) == 0 ? 1 : 0;
  return count;
}

base::Future<void> GitSession::push() {
  if (!repo_ || !remote_.isConnected() || !busyOp_.empty() || integrating()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  const std::string url = remote_.url;
  base::Future<void> done = run("push", [this, repo, url] { return pushNow(repo, url); });
  co_await done;
}

base::Future<void> GitSession::pushNow(std::shared_ptr<git::GitRepo> repo, std::string url) {
  auto auth = authFor(url);
  std::optional<git::GitAuth> credentials = co_await auth;
  int count = status_.hasUpstream() ? status_.ahead : commitsBeyond("origin/" + defaultBranch());
  const std::optional<project::ProjectGit> git = gitSection();
  if (!git || git->policy.requireUpToDateBeforePush) {
    auto fetched = repo->fetch(credentials);
    co_await fetched;
    auto adopted = adoptUpstream(repo);
    co_await adopted;
    auto read = repo->status(git::kGitListedChanges);
    const git::GitStatus status = co_await read;
    if (status.hasUpstream() && status.behind > 0) {
      base::Json detail = {{"reason", "needsPull"}};
      throw git::GitError(git::GitErrorCode::nonFastForward, "behind by " + std::to_string(status.behind),
                          detail);
    }
    count = status.hasUpstream() ? status.ahead : commitsBeyond("origin/" + defaultBranch());
  }
  auto pushed = repo->push(credentials, std::nullopt, false);
  co_await pushed;
  outcome_ = GitOutcome::pushed;
  outcomeLabel_ = std::to_string(count);
}

base::Future<void> GitSession::fetch() {
  if (!repo_ || !remote_.isConnected() || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  const std::string url = remote_.url;
  base::Future<void> done = run("fetch", [this, repo, url] { return fetchNow(repo, url); });
  co_await done;
}

base::Future<void> GitSession::fetchNow(std::shared_ptr<git::GitRepo> repo, std::string url) {
  auto auth = authFor(url);
  std::optional<git::GitAuth> credentials = co_await auth;
  auto fetched = repo->fetch(credentials);
  const git::GitFetchResult result = co_await fetched;
  auto adopted = adoptUpstream(repo);
  co_await adopted;
  outcome_ = GitOutcome::fetched;
  outcomeLabel_ = std::to_string(result.updated.size());
}

}  // namespace tovik::editor
