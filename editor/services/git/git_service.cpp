/*
 * Ties the open project's path to a git session and keeps the session's engine located, started
 * and configured with an author identity, ssh settings and trusted folders. A path change arrives
 * through a listener, waits for the shared resolution_ future and then goes to session_, while
 * file changes lead straight to a refresh. resolution_ is set once and reused, so the engine
 * search runs a single time. engine_ can be filled during a wait, by engine() or by the search
 * itself, which is why it is checked again after waits. dispose() must be awaited before
 * destruction, because running coroutines still use this object.
 */
#include "editor/services/git/git_service.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "agents/coding_agent/folder_trust_answers.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/services/editor_locale.h"
#include "editor/services/git/screen_snapshots.h"
#include "git/models/git_engine_config.h"
#include "git/protocol/git_error.h"
#include "git/session/git_credential_store.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_sidecar_locator.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "git/ssh/ssh_key_manager.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

// The process environment as POSIX provides it: a null-terminated array of "NAME=value" strings
// that the program declares itself.
extern char** environ;

namespace tovik::editor {
namespace {

// Splits at the first '=' only, so "A=b=c" gives A the value "b=c". Entries without '=' are
// dropped, and a repeated name keeps its last value.
std::map<std::string, std::string> processEnvironment() {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string line = *entry;
    const size_t equals = line.find('=');
    if (equals != std::string::npos) environment[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return environment;
}

// The per-user folder of the studio: HOME, else USERPROFILE, joined with ".tovik".
std::string tovikHome(const std::map<std::string, std::string>& environment) {
  // An empty variable counts as unset. With neither usable, the relative ".tovik" depends on the
  // current directory.
  for (const char* name : {"HOME", "USERPROFILE"}) {
    if (auto found = environment.find(name); found != environment.end() && !found->second.empty()) {
      return (std::filesystem::path(found->second) / ".tovik").string();
    }
  }
  return ".tovik";
}

// TOVIK_SSH_BIN, else "ssh" on PATH.
std::optional<std::string> findSshProgram(const std::map<std::string, std::string>& environment) {
  // A non-empty setting is final: when its path does not exist the answer is nothing, and PATH is
  // not tried.
  if (auto given = environment.find("TOVIK_SSH_BIN"); given != environment.end() && !given->second.empty()) {
    return std::filesystem::exists(given->second) ? std::optional(given->second) : std::nullopt;
  }
  auto path = environment.find("PATH");
  if (path == environment.end()) return std::nullopt;
  size_t start = 0;
  // For "/usr/bin:/bin" the first ':' is at 8, giving "/usr/bin", then the search resumes at 9 and
  // takes "/bin" as the last piece. A trailing ':' leaves start equal to the size, which substr
  // still accepts and turns into an empty piece.
  while (start <= path->second.size()) {
    const size_t end = path->second.find(':', start);
    const std::string folder =
        path->second.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty pieces, which a shell reads as the current directory, are skipped.
    if (!folder.empty()) {
      const std::string candidate = (std::filesystem::path(folder) / "ssh").string();
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

// project.json of a project as it is on disk: the project service may still hold the previous
// project's while it reads the new one.
std::optional<project::ProjectManifest> readManifestOf(const std::string& root) {
  // An absent file, invalid JSON, a non-object and a thrown standard exception all give the same
  // answer, nothing, so callers cannot tell them apart.
  try {
    const std::string file = (std::filesystem::path(root) / "project.json").string();
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    const std::optional<base::Json> parsed = base::tryParseJson(base::readTextFile(file));
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return project::ProjectManifest::fromJson(*parsed);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A screen's imports as they are on disk; none when a file cannot be read.
std::optional<std::string> readSnapshotSource(const std::string& path) {
  try {
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    return base::readTextFile(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The Linux link to the running binary. Passing an error code keeps a failed read from throwing;
// the locator then gets an empty string.
std::string studioExecutable() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace

std::unique_ptr<OffscreenScreenSnapshots> studioScreenSnapshots(AmbientRecipeProvider recipe) {
  auto snapshots = std::make_unique<OffscreenScreenSnapshots>(readSnapshotSource);
  snapshots->setRecipe(std::move(recipe));
  return snapshots;
}

// The session receives a function instead of an engine, because none exists yet; each call reaches
// whatever engine_ holds at that moment.
GitService::GitService(EditorProjectState& projectState, ProjectService* projectService,
                       AmbientRecipeProvider recipe)
    : projectState_(projectState),
      locator_(std::make_unique<git::GitSidecarLocator>(processEnvironment(), studioExecutable())),
      snapshots_(studioScreenSnapshots(std::move(recipe))),
      session_(std::make_unique<GitSession>([this]() -> git::SidecarGitEngine& { return engine(); },
                                            [this] { return buffers_; },
                                            GitSessionEnvironment{printDiagnosticLine, editorLocale})) {
  // The session gets a bare pointer; snapshots_ keeps the ownership.
  session_->setSnapshots(snapshots_.get());
  session_->setTrustKeeper([this](const std::string& root) { keepTrust(root); });
  session_->setTrustNoticer([this](const std::string& root) { return noteTrust(root); });
  // Each listener below holds a copy of this token and tests it before touching members, so a late
  // call after dispose() does nothing.
  const base::LifetimeToken alive = alive_.token();
  projectListener_ = projectState_.projectPath.addListener([this, alive] {
    if (alive.alive()) base::detach(onProjectRoot(projectState_.projectPath.value()));
  });
  // A project on its way has its repository opened and read while the studio reads its state.
  comingListener_ = projectState_.comingPath.addListener([this, alive] {
    // Until the engine search has settled a coming path is ignored; the project is then picked up
    // by onProjectRoot, which waits for the search.
    if (alive.ended() || !resolution_ || !resolution_->isReady()) return;
    if (const std::optional<std::string>& coming = projectState_.comingPath.value()) {
      // Trust goes first, so that the configuration naming this folder is sent ahead of the
      // session's preparation of it.
      noteTrust(*coming);
      session_->prepareProjectRoot(*coming);
    }
  });
  if (projectService != nullptr) {
    session_->setProjectAccess(
        {readManifestOf, [projectService](const std::string& root, project::ProjectManifest manifest) {
           // Saved through the project service, which then applies it, while it holds that project.
           if (projectService->root() != root) return base::makeReadyFuture();
           return projectService->save(std::move(manifest));
         }});
    manifestListener_ = projectService->manifest.addListener([this, alive, projectService] {
      // A manifest is passed on only while the project service and the session hold the same root;
      // during a project switch they can differ.
      if (alive.alive() && projectService->root() && projectService->root() == session_->root())
        session_->manifestChanged(projectService->manifest.value());
    });
  }
  // Handles the path already set at construction. It also begins the engine search when no project
  // is open, since onProjectRoot resolves the engine before it looks at the root.
  base::detach(onProjectRoot(projectState_.projectPath.value()));
  if (projectService == nullptr) return;
  auto refresh = [this, alive](const auto&) {
    if (alive.alive()) session_->refresh();
  };
  watchSubscriptions_.push_back(projectService->tovikFileChanges().listen(refresh));
  watchSubscriptions_.push_back(projectService->ambientChanges().listen(refresh));
  watchSubscriptions_.push_back(projectService->assetChanges().listen(refresh));
}

GitService::~GitService() = default;

// A call before the search has chosen an engine creates one without a path. resolveEngine leaves
// an existing engine_ in place, so that one then stays.
git::SidecarGitEngine& GitService::engine() {
  if (!engine_) engine_ = std::make_unique<git::SidecarGitEngine>(std::nullopt, nullptr);
  return *engine_;
}

base::Future<void> GitService::onProjectRoot(std::optional<std::string> root) {
  if (!resolution_) resolution_ = resolveEngine();
  base::Future<void> resolved = *resolution_;
  // Once the engine is there, the repository is asked for in the same turn as the project came:
  // a wait for a settled future would go behind the rest of the project's opening.
  if (!resolved.isReady()) co_await resolved;
  if (root) noteTrust(*root);
  auto awaited34 = session_->onProjectRoot(root);
  co_await awaited34;
}

// Returns null and leaves starting unset when there is no candidate. Otherwise the start is
// already under way on the returned engine, which the caller must keep until that start settles or
// the engine is disposed.
std::unique_ptr<git::SidecarGitEngine> GitService::startEarly(std::optional<base::Future<bool>>& starting) {
  const std::optional<std::string> candidate = locator_->candidate();
  if (!candidate) return nullptr;
  auto engine = std::make_unique<git::SidecarGitEngine>(
      candidate, [](const std::string& line) { printDiagnosticLine("[git] " + line); });
  starting = startEngine(engine.get());
  return engine;
}

base::Future<std::optional<std::string>> GitService::locateEngine(git::SidecarGitEngine* early,
                                                                  std::optional<base::Future<bool>> starting) {
  // The engine's hello says what a probe of its path would: it is this studio's engine and speaks
  // its protocol. Only an engine that did not say so is probed, which tells why.
  if (early != nullptr && starting) {
    auto started = *starting;
    if (co_await started) co_return locator_->candidate();
  }
  auto probed = locator_->resolve();
  co_return co_await probed;
}

base::Future<void> GitService::resolveEngine() {
  if (engine_) co_return;
  // Its process and libgit2 start while the rest is set up and the project opens; the first
  // request shares this start.
  std::optional<base::Future<bool>> starting;
  std::unique_ptr<git::SidecarGitEngine> early = startEarly(starting);
  auto awaited35 = locateEngine(early.get(), starting);
  // The path is the candidate after a good start, else whatever the probe answers, which may be
  // nothing.
  const std::optional<std::string> path = co_await awaited35;
  // Stopped when the probe refused its path, or when the service went on without waiting.
  if (early && (engine_ || path != locator_->candidate())) {
    auto stopped = early->dispose();
    co_await stopped;
    early.reset();
  }
  // Checked again because engine() may have made an engine while the early one was being stopped.
  if (engine_) co_return;
  // The early engine is kept even if its start failed, provided the probe still answered with the
  // candidate path.
  if (early) {
    engine_ = std::move(early);
    started_ = awaitStart(*starting);
  } else {
    // Created even without a path, so engine() has an object to return; it is started only when
    // there is a path.
    engine_ = std::make_unique<git::SidecarGitEngine>(
        path, [](const std::string& line) { printDiagnosticLine("[git] " + line); });
    if (path) started_ = awaitStart(startEngine(engine_.get()));
  }
  if (!path) {
    printDiagnosticLine("[git] no engine in this build \u2014 git is off");
    co_return;
  }
  printDiagnosticLine("[git] engine " + *path);
  const std::map<std::string, std::string> environment = processEnvironment();
  GitAccess access;
  access.credentials = std::make_shared<SecureGitCredentialStore>(
      [] { return render::tovikRenderHost().services.defaultCredentialStore; });
  // Without an ssh program keys_ stays null, and configureEngine then leaves the ssh settings out.
  if (const std::optional<std::string> ssh = findSshProgram(environment)) {
    sshProgram_ = *ssh;
    keys_ = std::make_shared<git::SshKeyManager>(git::sshKeygenBeside(*ssh), tovikHome(environment));
    access.keys = keys_;
    const base::LifetimeToken alive = alive_.token();
    // Configures again so that a private key present by then has its path sent to the engine.
    access.keyReady = [this, alive]() -> base::Future<void> {
      if (alive.ended()) return base::makeReadyFuture();
      return configureEngine();
    };
  }
  session_->setAccess(access);
  auto configured = configureEngine();
  co_await configured;
}

// Turns a GitError into false after printing it; any other exception passes on to whoever awaits
// the result.
base::Future<bool> GitService::startEngine(git::SidecarGitEngine* engine) {
  try {
    auto starting = engine->start();
    co_await starting;
    co_return true;
  } catch (const git::GitError& error) {
    printDiagnosticLine("[git] the engine did not start: " + error.text());
  }
  co_return false;
}

// Drops the result, so started_ says only that the attempt has ended, whether or not it succeeded.
base::Future<void> GitService::awaitStart(base::Future<bool> starting) { co_await starting; }

// Completes once the search and any start attempt are over. With no engine path started_ is unset
// and it returns right after the search.
base::Future<void> GitService::engineStarted() {
  if (!resolution_) resolution_ = resolveEngine();
  auto resolved = *resolution_;
  co_await resolved;
  if (!started_) co_return;
  auto starting = *started_;
  co_await starting;
}

// Sends nothing to the engine; configureEngine reads the store the next time it runs.
void GitService::setAuthorStore(GitAuthorStore store) { session_->setAuthorStore(std::move(store)); }

base::Future<void> GitService::configureEngine() {
  git::GitEngineConfig config;
  if (const GitAuthorStore& authors = session_->authorStore(); authors.read) {
    auto reading = authors.read();
    const std::optional<GitIdentity> saved = co_await reading;
    const git::GitIdentity identity{saved ? saved->name : "", saved ? saved->email : ""};
    if (identity.isComplete()) config.identity = identity;
  }
  if (keys_) {
    git::SshConfig settings;
    settings.command = sshProgram_;
    // The key path is set only once a key exists, while the known hosts path is always given.
    if (keys_->hasKey()) settings.keyPath = keys_->privateKeyPath();
    settings.knownHostsPath = keys_->knownHostsPath();
    config.ssh = settings;
  }
  // Read after the wait for the author, so folders trusted meanwhile are included.
  config.trustedFolders = trusted_;
  // Kept so that sendConfig can resend the same identity and ssh settings with a newer folder
  // list.
  config_ = config;
  try {
    auto configured = engine().configure(config);
    co_await configured;
  } catch (const git::GitError& error) {
    printDiagnosticLine("[git] configure failed: " + error.text());
  }
}

// True only when the folder is newly added here; one already listed, or one without a stored
// answer, gives false and sends nothing.
bool GitService::noteTrust(const std::string& root) {
  if (std::find(trusted_.begin(), trusted_.end(), root) != trusted_.end()) return false;
  if (!agents::folderTrustAnswered(root)) return false;
  trusted_.push_back(root);
  sendConfig();
  return true;
}

// Stores the answer first, then sends the configuration even if the folder was already listed.
void GitService::keepTrust(const std::string& root) {
  agents::keepFolderTrust(root);
  if (std::find(trusted_.begin(), trusted_.end(), root) == trusted_.end()) trusted_.push_back(root);
  sendConfig();
}

void GitService::sendConfig() {
  // Nothing is lost without an engine: trusted_ keeps the folder, and configureEngine includes it
  // later.
  if (!engine_) return;
  git::GitEngineConfig config = config_;
  config.trustedFolders = trusted_;
  config_ = config;
  // Written now, ahead of the requests that follow; its answer matters to none of them.
  base::detach([](git::SidecarGitEngine& engine, git::GitEngineConfig sent) -> base::Future<void> {
    // The lambda captures nothing because captures would die with the temporary lambda once the
    // statement ends. The configuration is a by-value parameter and lives in the coroutine's
    // frame; the engine is a reference and must outlive the request.
    try {
      auto configured = engine.configure(std::move(sent));
      co_await configured;
    } catch (const git::GitError& error) {
      printDiagnosticLine("[git] configure failed: " + error.text());
    }
  }(*engine_, std::move(config)));
}

base::Future<void> GitService::dispose() {
  // Listeners, subscriptions and the token end before the first wait, so no event can start new
  // work while the engine is being stopped.
  projectListener_.reset();
  comingListener_.reset();
  manifestListener_.reset();
  watchSubscriptions_.clear();
  alive_.end();
  session_->dispose();
  // An engine still starting (the studio ends as it opens) is stopped once its start has settled:
  // the search would otherwise go on in a service already freed.
  if (resolution_ && !resolution_->isReady()) {
    auto resolving = *resolution_;
    co_await resolving;
  }
  // Tested after the wait above, since the search may have set engine_ only just then.
  if (engine_) {
    try {
      auto awaited36 = engine_->dispose();
      co_await awaited36;
    } catch (const git::GitError& error) {
      printDiagnosticLine("[git] the engine did not stop cleanly: " + error.text());
    }
  }
}

}  // namespace tovik::editor
