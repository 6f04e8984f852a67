#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/loop/timer.h"
#include "git/messages/commit_message_service.h"
#include "git/models/git_graph.h"
#include "git/models/git_results.h"
#include "git/models/git_status.h"
#include "git/session/git_conflict_row.h"
#include "git/session/git_remote_info.h"
#include "git/session/snapshot_types.h"
#include "project/changes/change_facts.h"
#include "project/diff/diff_row.h"
#include "project/manifest/project_manifest.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::git {
class GitError;
class GitRepo;
class CommitMessageService;
class SidecarGitEngine;
class SshKeyManager;
struct GitAuth;
struct GitConflictEntry;
}  // namespace tovik::git

namespace tovik::editor {

struct GitDraftWriter;

enum class GitSessionState { noRepo, needsConnect, ready, busy, conflicts, error };
std::string gitSessionStateName(GitSessionState state);

enum class GitOutcome {
  committed,
  committedAndPushed,
  switched,
  connected,
  disconnected,
  pushed,
  pulled,
  fetched,
  finished
};
std::string gitOutcomeName(GitOutcome outcome);

class GitCredentialStore;
class ScreenPictures;

// How the session reaches remotes: https tokens in the store, the studio's ssh key (none without
// an ssh program), and the engine told about a key made just now.
struct GitAccess {
  std::shared_ptr<GitCredentialStore> credentials;
  std::shared_ptr<git::SshKeyManager> keys;
  std::function<base::Future<void>()> keyReady;
};

// One changed file of the working tree; its facts come a moment after the row.
struct GitChangeRow {
  std::string path;
  std::string kind;
  std::optional<std::string> origPath;
  std::optional<project::ChangeFacts> facts;
  bool operator==(const GitChangeRow&) const = default;
};

// A question the window asks before an operation that cannot be taken back.
enum class GitPendingKind { discard, switchDirty, deleteBranch, abort, disconnect, finish };
std::string gitPendingKindName(GitPendingKind kind);
struct GitPending {
  GitPendingKind kind;
  std::string arg;
  std::string label;
  std::string note;
  bool operator==(const GitPending&) const = default;
};

// Who commits: known once the repository has a whole identity, else what to propose.
struct GitAuthor {
  std::string name;
  std::string email;
  bool known = false;
  std::string suggestedName;
  std::string suggestedEmail;
  bool operator==(const GitAuthor&) const = default;
};

// The user's own identity, kept with the studio's preferences.
struct GitIdentity {
  std::string name;
  std::string email;
};
struct GitAuthorStore {
  std::function<base::Future<std::optional<GitIdentity>>()> read;
  std::function<void(const GitIdentity&)> write;
  // Who to offer as the author when nothing is configured (the signed-in account); may be empty.
  std::function<std::optional<GitIdentity>()> suggested;
};

// A project's manifest, whose git section mirrors the origin and holds the branch policy. Both
// name the project's root, so a manifest never goes to another project while projects change.
struct GitProjectAccess {
  std::function<std::optional<project::ProjectManifest>(const std::string& root)> manifest;
  std::function<base::Future<void>(const std::string& root, project::ProjectManifest)> saveManifest;
};

// Unsaved editor documents go to disk before an operation and are reloaded after it.
struct WorktreeBuffers {
  std::function<base::Future<void>()> flushAll;
  std::function<void()> reconcileAll;
};

// Where the session's diagnostic lines go, and the locale ("en", "ru_RU", ...) its own texts and
// proposed commit messages are written in, read at each use.
struct GitSessionEnvironment {
  std::function<void(const std::string& line)> log;
  std::function<std::string()> locale;
};

// The git window's state over the open project's repository; operations run one at a time.
// Every coroutine of the session goes on after a wait only while the session lives and the
// project it began in is still the open one (the promise named below the class).
class GitSession : public quillon::ChangeNotifier {
 public:
  static constexpr auto kRefreshDelay = std::chrono::milliseconds(400);
  static constexpr int kLogLimit = 200;
  static constexpr const char* kFeaturePrefix = "feature/";
  // Facts are read for this many change rows, of files up to this size.
  static constexpr std::size_t kFactsRows = 60;
  static constexpr std::size_t kFactsTextLimit = 262144;
  // A longer change list opens folded: no pictures are drawn for it.
  static constexpr std::size_t kPictureRowsLimit = 30;

  GitSession(std::function<git::SidecarGitEngine&()> engine, std::function<WorktreeBuffers()> buffers,
             GitSessionEnvironment environment);
  ~GitSession() override;

  base::Future<void> onProjectRoot(std::optional<std::string> root);
  // The project at `root` is on its way: its open and first reads are asked now, and the
  // onProjectRoot of that root takes their answers. Another root's onProjectRoot drops them.
  void prepareProjectRoot(const std::string& root);
  // A refresh 400 ms after the last request.
  void refresh();
  base::Future<void> refreshNow();
  base::Future<void> initRepository();
  base::Future<void> commit(std::string message);
  // After a cloud publish: commits the changes with the revision's label when the policy asks.
  base::Future<void> onCloudPublished(std::string label);

  void setAuthorStore(GitAuthorStore store) { authorStore_ = std::move(store); }
  const GitAuthorStore& authorStore() const { return authorStore_; }
  const GitAuthor& author() const { return author_; }
  base::Future<void> setAuthor(std::string name, std::string email);

  // The working tree's changes ("changes") or a commit of the history by its id.
  base::Future<void> select(std::string id);
  const std::string& selected() const { return selected_; }
  const std::optional<git::GitCommit>& selectedCommit() const { return selectedCommit_; }
  const std::vector<GitChangeRow>& selectedFiles() const { return selectedFiles_; }
  // Reads the diff lines and pictures of the rows on show, one file after another.
  base::Future<void> showFiles();
  base::Future<void> toggleFold(std::string path);
  void toggleLines(const std::string& path);
  bool isFolded(const std::string& path) const { return folded_.contains(path); }
  bool linesExpandedOf(const std::string& path) const { return expanded_.contains(path); }
  std::vector<project::DiffRow> linesOf(const std::string& path) const;
  int hiddenLinesOf(const std::string& path) const;
  std::string lineStateOf(const std::string& path) const;
  static constexpr std::size_t kShownLines = 10;

  // Asks before putting a file back as HEAD has it; the confirmation does it.
  void askDiscard(const std::string& path);
  base::Future<void> revertHunk(std::string path, int hunk);
  void askDeleteBranch(const std::string& name);
  // Pulls the current branch when it tracks one; else only refreshes.
  base::Future<void> syncBranch();
  bool isFeature() const;
  // Asks before landing the current feature branch on the default branch.
  void askFinish();
  const std::string& connectReason() const { return connectReason_; }
  // Checks out another local branch; uncommitted changes come along.
  base::Future<void> switchBranch(std::string name);
  // A new branch at the default branch (HEAD when there is none), named with the feature prefix
  // and checked out with the uncommitted changes.
  base::Future<void> createFeature(std::string name);
  static std::string featureBranchName(const std::string& name, const std::string& prefix = kFeaturePrefix);
  void setMessage(std::string message);
  // Where proposed messages come from; without one a plain message is proposed.
  void setCommitMessages(std::shared_ptr<git::CommitMessageService> service);
  // Replaces the draft with a message proposed for the changes; the typed draft is its note.
  base::Future<void> generateMessage();
  bool generating() const { return generating_; }
  // Why the last proposed message did not come from a model; empty when it did.
  const std::string& messageNote() const { return messageNote_; }
  // The same reason in parts, for the views to word.
  const git::CommitFallback& messageFallback() const { return messageFallback_; }

  // Pictures of changed screens, drawn by the service's snapshots (none in tests without them).
  void setSnapshots(ScreenPictures* snapshots) { snapshots_ = snapshots; }
  // Empty (no picture), "rendering", "ready" or "unavailable".
  std::string pictureStateOf(const std::string& path) const;
  const SnapshotDiffResult* pictureOf(const std::string& path) const;
  std::optional<std::vector<std::uint8_t>> snapshotBytes(const std::string& key) const;

  // The git section of project.json and its policy (the default one without a section).
  void setProjectAccess(GitProjectAccess access) { project_ = std::move(access); }
  // The open project's manifest as it was read again after a change.
  void manifestChanged(const std::optional<project::ProjectManifest>& manifest);
  const std::optional<project::ProjectGit>& gitSection() const { return git_; }
  project::GitPolicy policy() const;
  // One switch or choice of the policy by its key; saved into project.json.
  base::Future<void> setPolicy(std::string key, std::string value);

  // The remote and the connect view.
  void setAccess(GitAccess access);
  const GitRemoteInfo& remote() const { return remote_; }
  // "main" or "connect".
  const std::string& view() const { return view_; }
  const GitConnectDraft& connectDraft() const { return draft_; }
  void openConnect();
  void closeConnect();
  void draftUrl(std::string url);
  // Tries the address with the typed token only; stores nothing.
  base::Future<void> testConnection(std::string url, std::string method, std::string token);
  base::Future<void> newSshKey();
  // Makes the address the origin; a typed token is stored only once the remote accepted it.
  base::Future<void> connect(std::string url, std::string token);
  // A project without a repository gets one over the remote's history, its files left as changes.
  base::Future<void> attach(std::string url, std::string token);
  base::Future<void> disconnect();
  // Asks before disconnecting origin (the host is the question's label); nothing without one.
  void askDisconnect();
  // Asks before abandoning a stopped pull; nothing without one.
  void askAbort();
  const std::optional<GitPending>& pending() const { return pending_; }
  base::Future<void> confirmPending();
  void cancelPending();
  base::Future<void> pull();
  base::Future<void> push();
  base::Future<void> fetch();
  // The stored token of an https address; none for other addresses.
  base::Future<std::optional<git::GitAuth>> authFor(std::string url);
  // Stores a token for an https address (its host and user); nothing for other addresses.
  base::Future<void> keepToken(std::string url, std::string token);

  // Conflicts of a stopped pull.
  const std::vector<GitConflictRow>& conflictRows() const { return conflictRows_; }
  bool conflictsResolved() const;
  const std::string& conflictSource() const { return conflictSource_; }
  base::Future<void> resolveMine(std::string path);
  base::Future<void> resolveTheirs(std::string path);
  base::Future<void> applyProposal(std::string path);
  base::Future<void> continueIntegration();
  base::Future<void> abortIntegration();
  void dismissError();
  void dismissOutcome();
  void dispose();

  // What the repository would run (filters, hooks, fsmonitor) and does not while the project is not
  // trusted; empty once it is, or when it names nothing.
  const std::vector<git::GitRepoCommand>& untrustedCommands() const { return status_.untrusted; }
  // How the person's trust in a project is kept, the agent's own answer; given by the service.
  void setTrustKeeper(std::function<void(const std::string& root)> keep) { trustKeeper_ = std::move(keep); }
  // Whether the person has come to trust the project meanwhile (the agent's question answered), and
  // the engine is told so; asked while the repository's commands wait.
  void setTrustNoticer(std::function<bool(const std::string& root)> notice) { trustNoticer_ = std::move(notice); }
  // The person trusts the open project: its commands run from now on.
  base::Future<void> trustProject();
  // The banner shows this many of a hook's lines.
  static constexpr std::size_t kSaidLines = 6;

  GitSessionState state() const { return state_; }
  bool available() const { return available_; }
  const std::string& busyOp() const { return busyOp_; }
  const std::optional<std::string>& error() const { return error_; }
  const std::optional<std::string>& errorDetail() const { return errorDetail_; }
  const git::GitStatus& status() const { return status_; }
  const std::vector<git::GitGraphRow>& graph() const { return graph_; }
  const std::vector<git::GitRemoteBranch>& remoteBranches() const { return remoteBranches_; }
  const std::vector<git::GitBranch>& localBranches() const { return localBranches_; }
  // The first git::kGitListedChanges changes of the working tree; changeCount() counts them all.
  const std::vector<GitChangeRow>& changes() const { return changes_; }
  std::size_t changeCount() const { return std::max(changes_.size(), status_.total); }
  // The local branches' names, in the engine's order.
  const std::vector<std::string>& branches() const { return branches_; }
  const std::string& message() const { return message_; }
  int messageRevision() const { return messageRevision_; }
  const std::optional<GitOutcome>& outcome() const { return outcome_; }
  const std::string& outcomeLabel() const { return outcomeLabel_; }
  // What the outcome's line adds: the repositories inside the project a commit left out.
  const std::vector<std::string>& leftOut() const { return leftOut_; }
  // Those folders as one line, "a, b".
  std::string leftOutNames() const;
  const std::optional<std::string>& root() const { return root_; }
  // The git section's default branch, "main" without one.
  std::string defaultBranch() const;
  // The branch the window names: while a stopped rebase has HEAD detached, the branch it
  // replays; empty when detached otherwise.
  std::string shownBranch() const;
  // A merge, rebase or other operation is in progress: nothing is pulled or pushed over it.
  bool integrating() const { return status_.state != "clean" || !conflictRows_.empty(); }

  // Whether the git window is on screen (the window sets it; the studio's state report reads it).
  bool windowShown() const { return windowShown_; }
  void setWindowShown(bool shown);
  bool maximized() const { return maximized_; }
  void toggleWindowSize();
  // Every opening starts at the normal size; tells no listener.
  void resetWindowSize() { maximized_ = false; }

  // What the session's coroutines ask after each wait: the session not ended, its project the same.
  struct WaitToken {
    base::LifetimeToken session;
    base::LifetimeToken project;
    bool alive() const { return session.alive() && project.alive(); }
  };
  WaitToken waitToken() const { return {alive_.token(), projectAlive_->token()}; }

 private:
  void logLine(const std::string& line) const;
  std::string sessionLocale() const;
  base::Future<void> run(std::string label, std::function<base::Future<void>()> body);
  void fail(const git::GitError& error);
  void writeDraft();
  void loadDraft();
  base::Future<void> openProject(std::string root, std::uint64_t generation);
  void clearDraft();
  // Written at once: the status asked next sees the completed file. Whether it wrote.
  bool ensureGitignore();
  // What a refresh reads, asked together: the engine answers each on a thread of its own.
  struct RefreshReads {
    base::Future<git::GitStatus> status;
    base::Future<git::GitLog> log;
    base::Future<git::GitBranches> branches;
  };
  static RefreshReads askRefresh(git::GitRepo& repo);
  struct PreparedOpen {
    std::string root;
    base::Future<std::shared_ptr<git::GitRepo>> opening;
    RefreshReads reads;
  };
  // The open and reads of `root`: the prepared ones when they were asked for it, else asked now.
  PreparedOpen openWithReads(const std::string& root);
  // Shows what `reads` tell, unless a newer refresh or another repository came meanwhile.
  base::Future<void> applyRefresh(std::shared_ptr<git::GitRepo> repo, RefreshReads reads);
  base::Future<void> loadFacts(std::shared_ptr<git::GitRepo> repo, std::uint64_t refreshGeneration);
  std::vector<project::ChangeFacts> pendingFacts() const;
  // The two revisions of what is on show: none (the working tree) and HEAD, or a commit and
  // its first parent.
  struct PictureRevisions {
    std::optional<std::string> newRevision;
    std::string oldRevision;
  };
  PictureRevisions revisionsFor() const;
  // The documents and data files of a revision, from the cache of the last revisions read.
  base::Future<std::map<std::string, std::string>> filesAt(std::string revision);
  base::Future<void> drawPictures(std::uint64_t filesGeneration);
  base::Future<void> drawPicture(GitChangeRow row, std::uint64_t filesGeneration);

  base::Future<void> loadAuthor();
  const std::vector<GitChangeRow>& rowsOnShow() const;
  const GitChangeRow* rowOnShow(const std::string& path) const;
  const GitChangeRow* changeRow(const std::string& path) const;
  void forgetFiles();
  void forgetPath(const std::string& path);
  base::Future<std::optional<std::pair<std::string, std::string>>> sidesOf(GitChangeRow row);
  base::Future<void> readLines(GitChangeRow row, std::uint64_t generation);
  base::Future<std::string> headText(std::shared_ptr<git::GitRepo> repo, const GitChangeRow& row);
  base::Future<void> discardNow(std::string path);
  // The bodies `run` runs, each a coroutine of the session so that its waits are bound as well.
  base::Future<void> checkoutNow(std::shared_ptr<git::GitRepo> repo, std::string name);
  base::Future<void> createFeatureNow(std::shared_ptr<git::GitRepo> repo, std::string branch,
                                      std::string target);
  base::Future<void> initNow(std::string root);
  base::Future<void> commitNow(std::shared_ptr<git::GitRepo> repo, std::string text);
  base::Future<void> discardRow(std::shared_ptr<git::GitRepo> repo, GitChangeRow row);
  base::Future<void> revertHunkNow(std::shared_ptr<git::GitRepo> repo, GitChangeRow row, std::string file,
                                   int hunk);
  base::Future<void> connectNow(std::shared_ptr<git::GitRepo> repo, std::string address, std::string secret);
  base::Future<void> attachNow(std::string root, std::string address, std::string secret);
  base::Future<void> disconnectNow(std::shared_ptr<git::GitRepo> repo, std::string url);
  base::Future<void> pullNow(std::shared_ptr<git::GitRepo> repo, std::string url);
  base::Future<void> pushNow(std::shared_ptr<git::GitRepo> repo, std::string url);
  base::Future<void> fetchNow(std::shared_ptr<git::GitRepo> repo, std::string url);
  base::Future<void> resolveNow(std::shared_ptr<git::GitRepo> repo, git::GitConflictEntry entry,
                                bool takeOurs);
  base::Future<void> applyProposalNow(std::shared_ptr<git::GitRepo> repo, std::string path, std::string text);
  base::Future<void> continueNow(std::shared_ptr<git::GitRepo> repo);
  base::Future<void> abortNow(std::shared_ptr<git::GitRepo> repo);
  base::Future<void> deleteBranchNow(std::string name);
  base::Future<void> finishNow();
  base::Future<void> land(std::shared_ptr<git::GitRepo> repo, std::string branch, std::string stage);
  base::Future<void> finishResume();
  std::string nextLandingStage(const std::string& stage) const;
  base::Future<void> loadRemote();
  base::Future<void> writeManifestRemote(std::optional<std::string> url,
                                         std::optional<std::string> remoteHead);
  std::optional<project::ProjectManifest> readManifest() const;
  base::Future<void> saveManifest(project::ProjectManifest manifest);
  base::Future<std::optional<std::string>> landingBranch(std::shared_ptr<git::GitRepo> repo);
  base::Future<void> pushAfterCommit(std::shared_ptr<git::GitRepo> repo);
  std::optional<git::GitAuth> authFrom(const std::string& url, const std::string& token) const;
  base::Future<bool> prepareAccess(std::string url, std::string token);
  base::Future<void> setRemote(std::shared_ptr<git::GitRepo> repo, std::string url, std::string token);
  base::Future<void> adoptUpstream(std::shared_ptr<git::GitRepo> repo);
  int commitsBeyond(const std::string& ref) const;
  void seedConnect();
  void openReconnect(const git::GitError& error);
  bool replayingBranch() const;
  bool sidesSwapped() const { return status_.state == "rebase"; }
  base::Future<void> loadConflicts(std::shared_ptr<git::GitRepo> repo);
  base::Future<GitConflictRow> conflictRow(std::shared_ptr<git::GitRepo> repo, git::GitConflictEntry entry);
  base::Future<void> resolveWith(std::string path, bool mine);
  void markRowResolved(const std::string& path);

  std::function<git::SidecarGitEngine&()> engine_;
  std::function<WorktreeBuffers()> buffers_;
  std::function<void(const std::string& root)> trustKeeper_;
  std::function<bool(const std::string& root)> trustNoticer_;
  GitSessionEnvironment environment_;
  GitSessionState state_ = GitSessionState::noRepo;
  bool available_ = true;
  std::string busyOp_;
  std::optional<std::string> error_;
  std::optional<std::string> errorDetail_;
  git::GitStatus status_;
  std::vector<git::GitGraphRow> graph_;
  std::vector<GitChangeRow> changes_;
  std::vector<std::string> branches_;
  std::vector<git::GitBranch> localBranches_;
  std::vector<git::GitRemoteBranch> remoteBranches_;
  std::string connectReason_;
  GitAuthor author_;
  GitAuthorStore authorStore_;
  std::string selected_ = "changes";
  std::optional<git::GitCommit> selectedCommit_;
  std::vector<GitChangeRow> selectedFiles_;
  std::uint64_t filesGen_ = 0;
  std::string shownKey_;
  std::map<std::string, std::vector<project::DiffRow>> lines_;
  std::map<std::string, std::string> lineState_;
  std::set<std::string> folded_;
  std::set<std::string> expanded_;
  std::string finishBranch_;
  std::string finishStage_;
  std::string serverBranchToDelete_;
  std::string message_;
  int messageRevision_ = 0;
  // Saves the draft file off the interface thread, one write at a time, the newest text next.
  std::shared_ptr<GitDraftWriter> draftWriter_;
  std::optional<GitOutcome> outcome_;
  std::string outcomeLabel_;
  std::vector<std::string> leftOut_;
  std::optional<std::string> root_;
  std::optional<PreparedOpen> prepared_;
  std::shared_ptr<git::GitRepo> repo_;
  std::optional<std::string> lastBranch_;
  base::Timer refreshTimer_;
  std::uint64_t refreshGen_ = 0;
  std::uint64_t factsGen_ = 0;
  std::shared_ptr<git::CommitMessageService> commitMessages_;
  bool generating_ = false;
  std::string messageNote_;
  git::CommitFallback messageFallback_;
  ScreenPictures* snapshots_ = nullptr;
  // Revisions whose files were read for pictures, the oldest first.
  static constexpr std::size_t kTreeRevisions = 9;
  std::deque<std::pair<std::string, std::map<std::string, std::string>>> trees_;
  std::map<std::string, SnapshotDiffResult> pictures_;
  std::map<std::string, std::string> pictureState_;
  // The revisions and texts each path's picture was drawn from, so it is not drawn again.
  std::map<std::string, std::string> pictureTexts_;
  std::uint64_t rootGen_ = 0;
  bool windowShown_ = false;
  bool maximized_ = false;
  std::optional<GitPending> pending_;
  GitAccess access_;
  GitProjectAccess project_;
  std::optional<project::ProjectGit> git_;
  GitRemoteInfo remote_;
  std::string view_ = "main";
  GitConnectDraft draft_;
  std::vector<GitConflictRow> conflictRows_;
  std::string conflictSource_;
  std::uint64_t conflictGen_ = 0;
  base::Lifetime alive_;
  // Replaced at each change of project, which ends what the last project's coroutines still wait on.
  std::unique_ptr<base::Lifetime> projectAlive_ = std::make_unique<base::Lifetime>();
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::GitSession&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::GitSession>;
};
