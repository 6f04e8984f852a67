/*
 * Presents several agent back ends as one, of which a single one is active at a time. Its own
 * stream controllers stay the same for listeners, while bind_ connects them to the active back end
 * and unbind_ cuts them off. setBackend swaps the connection and then publishes the new back end's
 * present state. Preparation, disposal and the providers go to every back end, active or not. The
 * code relies on activeBackendId_ naming an existing entry, which the constructor and setBackend
 * check before they use it.
 */
#include "agents/router/agent_backend_router.h"

#include <exception>
#include <stdexcept>

namespace tovik::agents {
namespace {

// Forwards a back end's events, and its errors, unchanged to the router's controller.
template <class T>
base::StreamSubscription forward(const base::Stream<T>& from, base::StreamController<T>& to) {
  // The handlers hold the controller by reference, so each subscription must be cancelled before
  // the router's controllers are destroyed.
  return from.listen([&to](const T& event) { to.add(event); },
                     [&to](std::exception_ptr error) { to.addError(error); });
}

}  // namespace

AgentBackendRouter::AgentBackendRouter(Backends backends, std::string activeBackendId)
    : backends_(std::move(backends)), activeBackendId_(std::move(activeBackendId)) {
  // The member is checked, not the parameter, which has been moved from. The check must precede
  // bind_, which follows the found pointer without a test.
  if (!find_(activeBackendId_)) throw std::invalid_argument("Unknown active backend id: " + activeBackendId_);
  bind_();
}

// Cancelling here keeps a back end that outlives the router from calling into destroyed
// controllers.
AgentBackendRouter::~AgentBackendRouter() { unbind_(); }

std::vector<std::string> AgentBackendRouter::backendIds() const {
  std::vector<std::string> ids;
  ids.reserve(backends_.size());
  for (const auto& [id, backend] : backends_) ids.push_back(id);
  return ids;
}

AgentInterface* AgentBackendRouter::find_(const std::string& id) const {
  // The entries are tried in order and the first match counts. The pointer stays owned by the
  // entry.
  for (const auto& [key, backend] : backends_) {
    if (key == id) return backend.get();
  }
  return nullptr;
}

AgentInterface& AgentBackendRouter::active_() const { return *find_(activeBackendId_); }

// Adds to the subscriptions without clearing them, so unbind_ has to run first on a switch, or the
// former back end's events would still come through.
void AgentBackendRouter::bind_() {
  AgentInterface& active = active_();
  subscriptions_.push_back(forward(active.messagesStream(), messages_));
  subscriptions_.push_back(forward(active.currentPhaseStream(), phase_));
  subscriptions_.push_back(forward(active.modelStatusStream(), modelStatus_));
  subscriptions_.push_back(forward(active.logStream(), log_));
  subscriptions_.push_back(forward(active.sessionsStream(), sessions_));
  subscriptions_.push_back(forward(active.limitsStream(), limits_));
  subscriptions_.push_back(forward(active.billingStream(), billing_));
  subscriptions_.push_back(forward(active.availableSlashCommandsStream(), slashCommands_));
  subscriptions_.push_back(forward(active.permissionRequestStream(), permissionRequests_));
  subscriptions_.push_back(forward(active.subagentsStream(), subagents_));
}

void AgentBackendRouter::unbind_() {
  for (base::StreamSubscription& subscription : subscriptions_) subscription.cancel();
  subscriptions_.clear();
}

void AgentBackendRouter::setBackend(const std::string& id) {
  // An unknown id throws before anything is touched, so the active back end stays connected.
  // Choosing the active one again does nothing and publishes nothing.
  if (!find_(id)) throw std::invalid_argument("Unknown backend id: " + id);
  if (id == activeBackendId_) return;
  // The old connection is cut before the id changes and the new one is made before the state is
  // published, so events of two back ends never mix.
  unbind_();
  activeBackendId_ = id;
  bind_();
  reEmit_();
}

// Listeners still show the former back end's state after a switch, so the new one's current values
// are pushed to them. Log entries and permission requests are passing events and are not repeated.
void AgentBackendRouter::reEmit_() {
  AgentInterface& active = active_();
  messages_.add(active.messages());
  phase_.add(active.currentPhase());
  modelStatus_.add(active.modelStatus());
  sessions_.add(active.sessions());
  subagents_.add(active.subagents());
  AgentLimitsPtr limits = active.limitsSnapshot();
  // Without limits an empty snapshot goes out instead of a null pointer, which replaces the former
  // back end's figures.
  limits_.add(limits ? limits : std::make_shared<const AgentLimitsSnapshot>());
  if (AgentBillingPtr billing = active.billingSnapshot()) billing_.add(billing);
  slashCommands_.add(active.availableSlashCommands());
}

base::Future<void> AgentBackendRouter::initialize() {
  // The loop waits between entries, so it walks a copy that lives in the coroutine and does not
  // depend on the member staying unchanged. The back ends run one after another, and a failure
  // ends the loop and reaches the caller.
  const Backends backends = backends_;
  for (const auto& [id, backend] : backends) {
    base::Future<void> done = backend->initialize();
    co_await done;
  }
}

base::Future<void> AgentBackendRouter::prepareWorkspace(const std::string& directory) {
  const Backends backends = backends_;
  // A coroutine keeps only the reference to its parameter, and the caller's string may be gone
  // after the first wait, hence the copy.
  const std::string folder = directory;
  for (const auto& [id, backend] : backends) {
    base::Future<void> done = backend->prepareWorkspace(folder);
    co_await done;
  }
}

// survives-wait(this): the studio's cleanup holds the agent by its shared pointer while it waits for its end.
base::Future<void> AgentBackendRouter::dispose() {
  // Disconnected first, so what the back ends send while shutting down does not reach the
  // listeners.
  unbind_();
  const Backends backends = backends_;
  std::exception_ptr firstFailure;
  for (const auto& [id, backend] : backends) {
    // One failing back end must not keep the others from being disposed. The first failure is
    // remembered and later ones are dropped.
    try {
      base::Future<void> done = backend->dispose();
      co_await done;
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  // The controllers close even after a failure, so listeners see the end of their streams before
  // the error is passed on.
  closeControllers_();
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void AgentBackendRouter::closeControllers_() {
  messages_.close();
  phase_.close();
  modelStatus_.close();
  log_.close();
  sessions_.close();
  limits_.close();
  billing_.close();
  slashCommands_.close();
  permissionRequests_.close();
  subagents_.close();
}

bool AgentBackendRouter::showProjectConsent(const AgentProjectConsent& consent) {
  active_().showProjectConsent(consent);
  return true;
}

void AgentBackendRouter::setContentProvider(std::shared_ptr<EditorContentProvider> provider) {
  // Every back end gets the provider, not just the active one, so a later setBackend has nothing
  // to hand over. The setters below follow the same rule.
  for (const auto& [id, backend] : backends_) backend->setContentProvider(provider);
}

void AgentBackendRouter::setToolInvoker(AgentToolInvoker invoker) {
  for (const auto& [id, backend] : backends_) backend->setToolInvoker(invoker);
}

void AgentBackendRouter::setToolDefinitionsProvider(AgentToolDefinitionsProvider provider) {
  for (const auto& [id, backend] : backends_) backend->setToolDefinitionsProvider(provider);
}

void AgentBackendRouter::setPlatformTokenProvider(PlatformTokenProvider provider) {
  for (const auto& [id, backend] : backends_) backend->setPlatformTokenProvider(provider);
}

void AgentBackendRouter::setMcpConfigProvider(McpConfigProvider provider) {
  for (const auto& [id, backend] : backends_) backend->setMcpConfigProvider(provider);
}

void AgentBackendRouter::setProjectPathStream(base::Stream<std::optional<std::string>> stream) {
  // Inactive back ends receive the project path stream too, so they need not be told the path when
  // they become active.
  for (const auto& [id, backend] : backends_) backend->setProjectPathStream(stream);
}

}  // namespace tovik::agents
