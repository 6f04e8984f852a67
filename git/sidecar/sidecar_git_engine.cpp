/*
 * Offers the operations that do not need an open repository, and hands out `SidecarGitRepo`
 * objects for the rest. Each request goes through one shared `SidecarClient`, which exists only
 * when a path was given. The repositories get the same client but do not keep it alive, so they
 * stop working once the engine object and its running operations are gone.
 */
#include "git/sidecar/sidecar_git_engine.h"

#include "git/models/record_reading.h"
#include "git/protocol/git_error.h"
#include "git/sidecar/sidecar_git_repo.h"

namespace tovik::git {
namespace {

GitError noEngine() {
  return GitError(GitErrorCode::engineMissing, "this build of the editor ships no git engine");
}

// Checks the answer's shape as a repository state.
void readRepoState(const base::Json& result) {
  record::expect(result, "root", base::Json::value_t::string);
  record::expect(result, "gitDir", base::Json::value_t::string);
  record::expect(result, "isBare", base::Json::value_t::boolean);
  record::expect(result, "state", base::Json::value_t::string);
  record::expect(result, "head", base::Json::value_t::object);
}

}  // namespace

SidecarGitEngine::SidecarGitEngine(std::optional<std::string> path,
                                   std::function<void(const std::string&)> onStderr,
                                   SidecarClientOptions options) {
  // Without a path `client_` stays null for the life of the object. No process is started here;
  // that waits for `start` or the first request.
  if (path) client_ = std::make_shared<SidecarClient>(*path, std::move(onStderr), std::move(options));
}

SidecarGitEngine::~SidecarGitEngine() = default;

SidecarClient& SidecarGitEngine::client() {
  if (!client_) throw noEngine();
  return *client_;
}

base::Future<std::shared_ptr<GitRepo>> SidecarGitEngine::open(std::string root) {
  (void)client();
  // This copy lives in the coroutine's frame, so the client survives the wait even if the engine
  // object is destroyed meanwhile. After the wait only locals are used, not members.
  const std::shared_ptr<SidecarClient> engine = client_;
  auto awaited10 = engine->call("open", root, base::Json::object());
  // An answer of the wrong shape fails the open, so no repository object is made from it.
  readRepoState(co_await awaited10);
  co_return std::make_shared<SidecarGitRepo>(engine, root);
}

std::shared_ptr<GitRepo> SidecarGitEngine::repoAt(std::string root) {
  (void)client();
  // Nothing is sent to the engine, so `root` is not checked here.
  return std::make_shared<SidecarGitRepo>(client_, std::move(root));
}

base::Future<std::shared_ptr<GitRepo>> SidecarGitEngine::init(std::string root, std::string initialBranch) {
  (void)client();
  const std::shared_ptr<SidecarClient> engine = client_;
  base::Json args = {{"initialBranch", initialBranch}, {"bare", false}};
  auto awaited11 = engine->call("init", root, std::move(args));
  readRepoState(co_await awaited11);
  co_return std::make_shared<SidecarGitRepo>(engine, root);
}

base::Future<std::shared_ptr<GitRepo>> SidecarGitEngine::clone(std::string root, std::string url,
                                                               std::optional<std::string> branch,
                                                               std::optional<std::string> defaultBranch) {
  (void)client();
  const std::shared_ptr<SidecarClient> engine = client_;
  base::Json args = {{"url", url}};
  // A branch that was not given is left out of the request, not sent as null.
  if (branch) args["branch"] = *branch;
  if (defaultBranch) args["defaultBranch"] = *defaultBranch;
  auto awaited12 = engine->call("clone", root, std::move(args));
  // Waits for success only; unlike `open` and `init`, it does not check the answer's shape.
  co_await awaited12;
  co_return std::make_shared<SidecarGitRepo>(engine, root);
}

base::Future<void> SidecarGitEngine::probeRemote(std::string root, std::string url,
                                                 std::optional<GitAuth> auth) {
  (void)client();
  const std::shared_ptr<SidecarClient> engine = client_;
  base::Json args = {{"url", url}};
  if (auth) args["auth"] = auth->toJson();
  // The remote can be probed before there is a folder for it: an empty `root` is sent as ".". The
  // listing itself is dropped, so success only means that the engine could list the remote.
  auto awaited13 = engine->call("ls_remote", root.empty() ? std::string(".") : root, std::move(args));
  co_await awaited13;
}

base::Future<void> SidecarGitEngine::start() {
  // Having no engine is not an error here or in `dispose`, so both can be called without asking
  // `hasEngine` first.
  if (!client_) return base::makeReadyFuture();
  return client_->start();
}

base::Future<void> SidecarGitEngine::configure(GitEngineConfig config) {
  auto awaited14 = client().configure(std::move(config));
  co_await awaited14;
}

base::Future<void> SidecarGitEngine::dispose() {
  if (!client_) co_return;
  base::Future<void> disposed = client_->dispose();
  co_await disposed;
}

}  // namespace tovik::git
