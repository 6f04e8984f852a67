#include "git/session/git_session.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "base/files/file_system.h"
#include "base/loop/run_on_worker.h"
#include "base/json/json.h"
#include "git/ignore/gitignore_entries.h"
#include "git/protocol/git_error.h"
#include "git/session/git_error_name.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "git/ssh/git_url.h"

namespace tovik::editor {

struct GitDraftWriter {
  // The draft file and the text it is to hold, newest only.
  std::optional<std::pair<std::string, std::string>> queued;
  bool running = false;
  std::function<void(const std::string&)> log;
};

namespace {

std::string draftPath(const std::string& root) {
  return (std::filesystem::path(root) / ".tovik" / "git-message.txt").string();
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The first `count` lines, and an ellipsis when there were more.
std::string firstLines(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t line = 0; line < count; ++line) {
    at = text.find('\n', at);
    if (at == std::string::npos) return text;
    ++at;
  }
  return at >= text.size() ? text : text.substr(0, at) + "…";
}

std::string trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// The current branch, then the default one, then the others newest first, those without a time
// last; ties by name.
std::vector<git::GitBranch> orderedBranches(std::vector<git::GitBranch> branches, const std::string& current,
                                            const std::string& defaultBranch) {
  auto rank = [&](const git::GitBranch& branch) {
    return branch.name == current ? 0 : branch.name == defaultBranch ? 1 : 2;
  };
  std::stable_sort(branches.begin(), branches.end(), [&](const git::GitBranch& a, const git::GitBranch& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (a.time.has_value() != b.time.has_value()) return a.time.has_value();
    if (a.time && b.time && *a.time != *b.time) return *a.time > *b.time;
    return a.name < b.name;
  });
  return branches;
}

// The tip's first-parent line through the loaded commits.
std::set<std::string> mainChain(const std::vector<git::GitCommit>& commits,
                                const std::optional<std::string>& tip) {
  std::set<std::string> chain;
  if (!tip) return chain;
  std::map<std::string, const git::GitCommit*> byId;
  for (const git::GitCommit& commit : commits) byId[commit.oid] = &commit;
  std::string at = *tip;
  chain.insert(at);
  while (true) {
    auto found = byId.find(at);
    if (found == byId.end() || found->second->parents.empty()) break;
    at = found->second->parents.front();
    if (!chain.insert(at).second) break;
  }
  return chain;
}

// A blank draft is no file.
void saveDraftFile(const std::string& path, const std::string& text) {
  if (blank(text)) {
    base::removePath(path);
  } else {
    base::makeDirectories(std::filesystem::path(path).parent_path().string());
    base::writeFileAtomically(path, text);
  }
}

// Runs the queued writes one after another until none waits.
base::Future<void> pumpDraft(std::shared_ptr<GitDraftWriter> writer) {
  writer->running = true;
  while (writer->queued) {
    std::pair<std::string, std::string> next = std::move(*writer->queued);
    writer->queued.reset();
    base::Future<void> saved = base::runOnWorker([next = std::move(next)] { saveDraftFile(next.first, next.second); });
    // A draft that cannot be saved stays in the session only, and the log says why.
    try {
      co_await saved;
    } catch (const std::exception& error) {
      if (writer->log) writer->log(std::string("[git] the commit message draft could not be saved: ") + error.what());
    }
  }
  writer->running = false;
}

}  // namespace

std::string gitSessionStateName(GitSessionState state) {
  switch (state) {
    case GitSessionState::noRepo:
      return "noRepo";
    case GitSessionState::needsConnect:
      return "needsConnect";
    case GitSessionState::ready:
      return "ready";
    case GitSessionState::busy:
      return "busy";
    case GitSessionState::conflicts:
      return "conflicts";
    case GitSessionState::error:
      return "error";
  }
  return "";
}

GitSession::GitSession(std::function<git::SidecarGitEngine&()> engine,
                       std::function<WorktreeBuffers()> buffers, GitSessionEnvironment environment)
    : engine_(std::move(engine)),
      buffers_(std::move(buffers)),
      environment_(std::move(environment)),
      draftWriter_(std::make_shared<GitDraftWriter>()) {
  draftWriter_->log = environment_.log;
}

GitSession::~GitSession() = default;

void GitSession::logLine(const std::string& line) const {
  if (environment_.log) environment_.log(line);
}

std::string GitSession::sessionLocale() const { return environment_.locale ? environment_.locale() : "en"; }

bool GitSession::replayingBranch() const { return status_.state == "rebase" && !status_.branch; }

std::string GitSession::shownBranch() const {
  if (status_.branch) return *status_.branch;
  return replayingBranch() ? lastBranch_.value_or("") : "";
}

void GitSession::setWindowShown(bool shown) {
  if (windowShown_ == shown) return;
  windowShown_ = shown;
  notifyListeners();
}

base::Future<void> GitSession::onProjectRoot(std::optional<std::string> root) {
  // What the last project's coroutines still wait on ends here: none of them shows in this one.
  projectAlive_ = std::make_unique<base::Lifetime>();
  refreshTimer_.cancel();
  const std::uint64_t generation = ++rootGen_;
  generating_ = false;
  messageNote_.clear();
  messageFallback_ = {};
  message_.clear();
  ++messageRevision_;
  lastBranch_.reset();
  root_ = root;
  repo_.reset();
  status_ = {};
  graph_.clear();
  changes_.clear();
  outcome_.reset();
  leftOut_.clear();
  error_.reset();
  errorDetail_.reset();
  busyOp_.clear();
  remote_ = {};
  view_ = "main";
  draft_ = {};
  connectReason_.clear();
  author_ = {};
  pending_.reset();
  localBranches_.clear();
  remoteBranches_.clear();
  branches_.clear();
  selected_ = "changes";
  selectedCommit_.reset();
  selectedFiles_.clear();
  forgetFiles();
  finishBranch_.clear();
  finishStage_.clear();
  serverBranchToDelete_.clear();
  conflictRows_.clear();
  conflictSource_.clear();
  const std::optional<project::ProjectManifest> manifest = readManifest();
  git_ = manifest ? manifest->git : std::nullopt;
  trees_.clear();
  if (!root) {
    prepared_.reset();
    state_ = GitSessionState::noRepo;
    notifyListeners();
    return base::makeReadyFuture();
  }
  return openProject(*root, generation);
}

base::Future<void> GitSession::openProject(std::string root, std::uint64_t generation) {
  std::optional<git::GitError> failure;
  try {
    PreparedOpen asked = openWithReads(root);
    RefreshReads first = std::move(asked.reads);
    std::shared_ptr<git::GitRepo> repo = co_await asked.opening;
    if (generation != rootGen_) co_return;
    repo_ = repo;
    available_ = true;
    state_ = GitSessionState::ready;
    notifyListeners();
    // The changes first: the author and the remote are read once the window shows them. Entries
    // the studio added to the ignore file change the status those reads saw: it is read again.
    auto awaited39 = ensureGitignore() ? refreshNow() : applyRefresh(repo, std::move(first));
    co_await awaited39;
    if (generation != rootGen_) co_return;
    auto authored = loadAuthor();
    co_await authored;
    if (generation != rootGen_) co_return;
    loadDraft();
    auto remote = loadRemote();
    co_await remote;
    // An author that could not be read is the window's error, as it is when read before a refresh.
    if (generation == rootGen_ && error_ && state_ == GitSessionState::ready) {
      state_ = GitSessionState::error;
      notifyListeners();
    }
  } catch (const git::GitError& error) {
    failure = error;
  }
  if (!failure || generation != rootGen_) co_return;
  if (failure->code() == git::GitErrorCode::engineMissing) {
    available_ = false;
    state_ = GitSessionState::noRepo;
  } else if (failure->code() == git::GitErrorCode::notARepo && failure->detail().value("reason", "") == "notOwned") {
    // Another account's repository: git's reason, and no offer to make one over it.
    available_ = true;
    state_ = GitSessionState::error;
    fail(*failure);
  } else if (failure->code() == git::GitErrorCode::notARepo) {
    available_ = true;
    state_ = GitSessionState::noRepo;
    // A project that came without its repository (a download) names its remote in project.json.
    if (git_ && git_->hasRemote()) {
      state_ = GitSessionState::needsConnect;
      connectReason_ = "downloaded";
      seedConnect();
      if (git::isNetworkGitUrl(*git_->remote)) {
        draft_.url = *git_->remote;
        draft_.method = git::isSshGitUrl(*git_->remote) ? "ssh" : "https";
      }
    }
  } else {
    fail(*failure);
  }
  notifyListeners();
}

void GitSession::refresh() {
  if (!repo_) return;
  const base::LifetimeToken alive = alive_.token();
  refreshTimer_ = base::Timer(kRefreshDelay, [this, alive] {
    if (alive.alive()) base::detach(refreshNow());
  });
}

void GitSession::prepareProjectRoot(const std::string& root) {
  prepared_.reset();
  if (root.empty()) return;
  try {
    prepared_ = openWithReads(root);
  } catch (const git::GitError&) {
    // No engine: the project's own open says so.
  }
}

GitSession::PreparedOpen GitSession::openWithReads(const std::string& root) {
  std::optional<PreparedOpen> prepared = std::exchange(prepared_, std::nullopt);
  if (prepared && prepared->root == root) return std::move(*prepared);
  // The first refresh's reads go out with the open, so the changes come back with it.
  std::shared_ptr<git::GitRepo> at = engine_().repoAt(root);
  auto opening = engine_().open(root);
  return {root, std::move(opening), askRefresh(*at)};
}

GitSession::RefreshReads GitSession::askRefresh(git::GitRepo& repo) {
  auto status = repo.status(git::kGitListedChanges);
  std::vector<std::string> everything = {"--all"};
  auto log = repo.log(kLogLimit, std::move(everything));
  return {std::move(status), std::move(log), repo.branches()};
}

base::Future<void> GitSession::refreshNow() {
  if (!repo_) return base::makeReadyFuture();
  return applyRefresh(repo_, askRefresh(*repo_));
}

base::Future<void> GitSession::applyRefresh(std::shared_ptr<git::GitRepo> repo, RefreshReads reads) {
  const std::uint64_t generation = ++refreshGen_;
  std::optional<git::GitError> failure;
  try {
    git::GitStatus status = co_await reads.status;
    git::GitLog all = co_await reads.log;
    git::GitBranches branches = co_await reads.branches;
    if (generation != refreshGen_ || repo != repo_) co_return;
    status_ = std::move(status);
    if (!status_.untrusted.empty() && root_ && trustNoticer_ && trustNoticer_(*root_)) refresh();
    const std::string branch = status_.branch.value_or("");
    // A stopped rebase detaches HEAD from the branch it replays: that is no change of branch.
    if (!replayingBranch()) {
      if (lastBranch_ && *lastBranch_ != branch) clearDraft();
      lastBranch_ = branch;
    }
    std::optional<std::string> tip;
    for (const git::GitBranch& local : branches.local)
      if (local.name == defaultBranch()) tip = local.oid;
    localBranches_ = orderedBranches(std::move(branches.local), branch, defaultBranch());
    remoteBranches_ = std::move(branches.remote);
    branches_.clear();
    for (const git::GitBranch& local : localBranches_) branches_.push_back(local.name);
    graph_ = git::layoutGitGraph(all.commits, mainChain(all.commits, tip), tip);
    // A path keeps the facts it had until the next pass reads them again.
    std::map<std::string, project::ChangeFacts> known;
    for (GitChangeRow& row : changes_)
      if (row.facts) known.emplace(row.path, std::move(*row.facts));
    changes_.clear();
    for (const git::GitStatusEntry& entry : status_.changes()) {
      auto had = known.find(entry.path);
      changes_.push_back({entry.path, entry.kind(), entry.origPath,
                          had == known.end() ? std::nullopt : std::optional(had->second)});
    }
    const bool unknownConflict = std::any_of(
        status_.conflicts.begin(), status_.conflicts.end(), [this](const git::GitConflictEntry& entry) {
          return std::none_of(conflictRows_.begin(), conflictRows_.end(),
                              [&entry](const GitConflictRow& row) { return row.path == entry.path; });
        });
    // Rows go once the repository holds no conflict and no operation: also when a terminal
    // finished or aborted what stopped here.
    if (!status_.hasConflicts() && (state_ != GitSessionState::conflicts || status_.state == "clean")) {
      conflictRows_.clear();
      if (status_.state == "clean") conflictSource_.clear();
    }
    if (state_ == GitSessionState::ready || state_ == GitSessionState::conflicts ||
        state_ == GitSessionState::error) {
      if (status_.hasConflicts() || status_.state != "clean") {
        state_ = GitSessionState::conflicts;
        // An operation begun outside the studio (a rebase in a terminal) is named by its kind,
        // so Abort has something to abandon.
        if (conflictSource_.empty()) conflictSource_ = status_.state;
      } else {
        state_ = error_ ? GitSessionState::error : GitSessionState::ready;
      }
    }
    // A selected commit the history no longer holds gives way to the change list.
    if (selected_ != "changes" &&
        std::none_of(graph_.begin(), graph_.end(),
                     [this](const git::GitGraphRow& row) { return row.commit.oid == selected_; })) {
      selected_ = "changes";
      selectedCommit_.reset();
      selectedFiles_.clear();
    }
    notifyListeners();
    (void)loadFacts(repo, generation);
    if (selected_ == "changes") (void)showFiles();
    if (unknownConflict) {
      auto loaded = loadConflicts(repo);
      co_await loaded;
    }
  } catch (const git::GitError& error) {
    failure = error;
  }
  if (failure && generation == refreshGen_) {
    fail(*failure);
    notifyListeners();
  }
}

base::Future<void> GitSession::run(std::string label, std::function<base::Future<void>()> body) {
  const GitSessionState before = state_;
  busyOp_ = label;
  error_.reset();
  errorDetail_.reset();
  outcome_.reset();
  leftOut_.clear();
  if (root_) state_ = GitSessionState::busy;
  notifyListeners();
  std::optional<git::GitError> failure;
  std::exception_ptr other;
  try {
    WorktreeBuffers buffers = buffers_ ? buffers_() : WorktreeBuffers{};
    if (buffers.flushAll) {
      base::Future<void> flushed = buffers.flushAll();
      co_await flushed;
    }
    auto awaited43 = body();
    co_await awaited43;
  } catch (const git::GitError& error) {
    failure = error;
  } catch (...) {
    other = std::current_exception();
  }
  busyOp_.clear();
  if (failure) fail(*failure);
  // A remote that refused the stored credentials is connected again in the connect view.
  if (failure && label != "connect" && view_ == "main" && remote_.isConnected() &&
      (failure->code() == git::GitErrorCode::authRequired ||
       failure->code() == git::GitErrorCode::authFailed ||
       failure->code() == git::GitErrorCode::hostKeyRejected))
    openReconnect(*failure);
  if (state_ == GitSessionState::busy)
    state_ = (!failure && !other && repo_) ? GitSessionState::ready : before;
  WorktreeBuffers buffers = buffers_ ? buffers_() : WorktreeBuffers{};
  if (buffers.reconcileAll) buffers.reconcileAll();
  notifyListeners();
  auto awaited44 = refreshNow();
  co_await awaited44;
  if (other) std::rethrow_exception(other);
}

void GitSession::fail(const git::GitError& error) {
  const base::Json& detail = error.detail();
  auto reason = detail.find("reason");
  error_ = reason != detail.end() && reason->is_string() ? reason->get<std::string>() : gitErrorName(error);
  // What a hook or git itself said is shown as it said it, its first lines.
  auto said = detail.find("said");
  errorDetail_ = said != detail.end() && said->is_string() ? firstLines(said->get<std::string>(), kSaidLines)
                                                          : error.message();
  if (*error_ == "commitStopped" && errorDetail_->empty()) error_ = "commitStoppedSilently";
  // The commands the project asks git to run, one a line.
  if (auto commands = detail.find("commands"); *error_ == "untrusted" && commands != detail.end())
    errorDetail_ = git::gitRepoCommandsText(git::gitRepoCommandsFromJson(*commands));
  if (auto path = detail.find("path"); *error_ == "notOwned" && path != detail.end() && path->is_string())
    errorDetail_ = path->get<std::string>() + " (" + detail.value("owner", "") + ")";
  logLine("[git] " + *error_ + ": " + error.message());
}

base::Future<void> GitSession::trustProject() {
  if (!root_ || !trustKeeper_) co_return;
  trustKeeper_(*root_);
  if (error_ == "untrusted") dismissError();
  auto refreshed = refreshNow();
  co_await refreshed;
}

std::string GitSession::featureBranchName(const std::string& name, const std::string& prefix) {
  std::string joined;
  bool gap = false;
  for (const char c : trimmed(name)) {
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (space && !gap) joined += '-';
    if (!space) joined += c;
    gap = space;
  }
  if (joined.empty()) return "";
  return joined.rfind(prefix, 0) == 0 ? joined : prefix + joined;
}

base::Future<void> GitSession::switchBranch(std::string name) {
  if (!repo_ || name.empty() || name == status_.branch.value_or("") || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done = run("checkout", [this, repo, name] { return checkoutNow(repo, name); });
  co_await done;
}

base::Future<void> GitSession::checkoutNow(std::shared_ptr<git::GitRepo> repo, std::string name) {
  std::optional<git::GitError> dirty;
  try {
    auto awaited = repo->checkout(name);
    co_await awaited;
  } catch (const git::GitError& error) {
    if (error.code() != git::GitErrorCode::dirtyWorktree) throw;
    dirty = error;
  }
  if (!dirty) {
    outcome_ = GitOutcome::switched;
    outcomeLabel_ = name;
    co_return;
  }
  // Uncommitted changes in the way are a question, not a failure.
  const base::Json& detail = dirty->detail();
  std::size_t blocking = changeCount();
  if (auto paths = detail.find("paths"); paths != detail.end() && paths->is_array()) blocking = paths->size();
  pending_ = GitPending{GitPendingKind::switchDirty, name, std::to_string(blocking), ""};
}

base::Future<void> GitSession::createFeature(std::string name) {
  const std::string branch = featureBranchName(name, policy().featurePrefix);
  if (!repo_ || branch.empty() || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  const bool hasDefault = std::find(branches_.begin(), branches_.end(), defaultBranch()) != branches_.end();
  const std::string target = hasDefault ? defaultBranch() : "HEAD";
  base::Future<void> done =
      run("checkout", [this, repo, branch, target] { return createFeatureNow(repo, branch, target); });
  co_await done;
}

base::Future<void> GitSession::createFeatureNow(std::shared_ptr<git::GitRepo> repo, std::string branch,
                                                std::string target) {
  if (remote_.isConnected()) {
    try {
      auto auth = authFor(remote_.url);
      std::optional<git::GitAuth> credentials = co_await auth;
      auto fetched = repo->fetch(credentials);
      co_await fetched;
    } catch (const git::GitError& error) {
      // Offline work goes on, and so does a shallow clone's; other failures stop the branch.
      if (error.code() != git::GitErrorCode::network && error.code() != git::GitErrorCode::unsupportedOp)
        throw;
    }
  }
  auto awaited = repo->createBranch(branch, target);
  co_await awaited;
  outcome_ = GitOutcome::switched;
  outcomeLabel_ = branch;
}

base::Future<void> GitSession::initRepository() {
  if (!root_ || repo_ || !busyOp_.empty()) co_return;
  const std::string root = *root_;
  // Named before the await: a temporary in the awaited call is destroyed twice by this compiler.
  base::Future<void> done = run("init", [this, root] { return initNow(root); });
  co_await done;
}

base::Future<void> GitSession::initNow(std::string root) {
  // A new repository starts on "main", whatever the project names its default branch.
  auto awaited45 = engine_().init(root, "main");
  std::shared_ptr<git::GitRepo> repo = co_await awaited45;
  repo_ = repo;
  available_ = true;
  ensureGitignore();
}

base::Future<void> GitSession::commit(std::string message) {
  const std::string text = trimmed(message);
  if (!repo_ || text.empty() || !busyOp_.empty()) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done = run("commit", [this, repo, text] { return commitNow(repo, text); });
  co_await done;
}

base::Future<void> GitSession::commitNow(std::shared_ptr<git::GitRepo> repo, std::string text) {
  const std::string branch = status_.branch.value_or("");
  if (policy().protectMain && remote_.isConnected() && branch == defaultBranch()) {
    base::Json detail = {{"reason", "protectedBranch"}};
    throw git::GitError(git::GitErrorCode::invalidRequest, "commit on " + branch + " refused by policy",
                        detail);
  }
  const std::optional<std::string> headBefore = status_.headOid;
  std::optional<git::GitError> crashed;
  git::GitCommitResult result;
  try {
    auto awaited47 = repo->commit(text, std::nullopt);
    result = co_await awaited47;
  } catch (const git::GitError& error) {
    if (error.code() != git::GitErrorCode::engineCrashed) throw;
    crashed = error;
  }
  // The engine stopped while git committed: the repository says whether the commit was made.
  if (crashed) {
    auto reread = repo->status(git::kGitListedChanges);
    const git::GitStatus after = co_await reread;
    if (!after.headOid || after.headOid == headBefore) {
      base::Json detail = {{"reason", "engineCrashedNotCommitted"}};
      throw git::GitError(git::GitErrorCode::engineCrashed, crashed->message(), detail);
    }
    result.oid = *after.headOid;
  }
  clearDraft();
  outcome_ = GitOutcome::committed;
  outcomeLabel_ = std::to_string(result.filesChanged);
  leftOut_ = result.leftOut;
  auto sent = pushAfterCommit(repo);
  co_await sent;
}

// Typing changes the draft alone: the field that typed it holds the text, and the window follows
// the session's text only when the session replaces it (a commit, a proposed message, a branch).
void GitSession::setMessage(std::string message) {
  if (message == message_) return;
  message_ = std::move(message);
  writeDraft();
}

void GitSession::clearDraft() {
  message_.clear();
  ++messageRevision_;
  writeDraft();
}

void GitSession::writeDraft() {
  if (!root_) return;
  draftWriter_->queued = std::make_pair(draftPath(*root_), message_);
  if (!draftWriter_->running) base::detach(pumpDraft(draftWriter_));
}

void GitSession::loadDraft() {
  if (!root_) return;
  try {
    const std::string path = draftPath(*root_);
    if (!std::filesystem::exists(path)) return;
    message_ = base::readTextFile(path);
    ++messageRevision_;
  } catch (const std::exception&) {
    // An unreadable draft is no draft.
  }
}

bool GitSession::ensureGitignore() {
  if (!root_) return false;
  const std::string path = (std::filesystem::path(*root_) / ".gitignore").string();
  try {
    std::optional<std::string> old;
    if (std::filesystem::exists(path)) old = base::readTextFile(path);
    if (std::optional<std::string> completed = git::ensureGitignoreEntries(old)) {
      base::writeFileAtomically(path, *completed);
      return true;
    }
  } catch (const std::exception& error) {
    logLine(std::string("[git] .gitignore update skipped: ") + error.what());
  }
  return false;
}

void GitSession::dismissError() {
  if (!error_) return;
  error_.reset();
  errorDetail_.reset();
  if (state_ == GitSessionState::error)
    state_ = status_.hasConflicts() || status_.state != "clean" ? GitSessionState::conflicts
                                                                : GitSessionState::ready;
  notifyListeners();
}

std::string GitSession::leftOutNames() const {
  std::string names;
  for (const std::string& folder : leftOut_) names += (names.empty() ? "" : ", ") + folder;
  return names;
}

void GitSession::dismissOutcome() {
  if (!outcome_) return;
  outcome_.reset();
  outcomeLabel_.clear();
  leftOut_.clear();
  notifyListeners();
}

void GitSession::dispose() {
  refreshTimer_.cancel();
  alive_.end();
}

}  // namespace tovik::editor
