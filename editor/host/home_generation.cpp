// The home screen's side of the plug-in: home generations behind the credit check, the folders
// agents work in while no project is open, and the home conversation's move into a project.

#include <exception>

#include "agents/interface/agent_interface.h"
#include "base/async/exception_text.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/home_session_store.h"
#include "editor/services/generation_launcher.h"
#include "editor/services/home_launch_refusal.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_commands.h"
#include "editor/services/project_handoff.h"
#include "platform/client/account_model/account_state.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/client/controllers/platform_billing_controller.h"

namespace tovik::editor {
namespace {

// Awaits the launch only to see whether it fails. The caller casts the returned future to void, so
// an exception that escaped from here would have no reader. The launch future is taken by value,
// which keeps it in this coroutine's frame after the caller's statement has ended.
base::Future<void> logLaunchFailure(base::Future<std::string> launching) {
  std::exception_ptr failure;
  try {
    (void)co_await launching;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printDiagnosticLine("[generation] home launch failed: " + base::exceptionText(failure));
}

// The id is a copy, not a reference, because it is read after the await, when the caller's own
// string may be gone.
base::Future<void> logResumeFailure(std::string id, base::Future<void> resuming) {
  std::exception_ptr failure;
  try {
    co_await resuming;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printDiagnosticLine("[generation] resume of " + id + " failed: " + base::exceptionText(failure));
}

}  // namespace

// Starts a launch without a home conversation: no session is created, no id is passed on, and
// neither the agent status nor the credit check of startHomeGeneration runs first.
void TovikEditorPlugin::launchRoutePrompt(const std::string& prompt) {
  printDiagnosticLine("[generation] studio: received prompt from route, launching (agent=" +
                      agentTypeName(services_->agent.get()) + ")");
  // The lambda captures nothing on purpose. It is a coroutine, and captures would live in the
  // closure, which ends with this method, while parameters are kept in the coroutine's frame.
  auto reportFailure = [](base::Future<std::string> launching) -> base::Future<void> {
    std::exception_ptr failure;
    try {
      (void)co_await launching;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) printDiagnosticLine("[generation] studio: launch failed: " + base::exceptionText(failure));
  };
  (void)reportFailure(generationLauncher().launch(prompt, services_->agent));
}

// The product's hook decides whenever it is set, even when it answers none. The id kept by
// startHomeGeneration counts only without that hook.
std::optional<std::string> TovikEditorPlugin::homeConversationOnScreen() const {
  if (productLink_.homeConversation.onScreen) return productLink_.homeConversation.onScreen();
  return homeConversationId_;
}

// An open project wins over the home conversation, and an empty path counts as no project. With
// neither a project nor a conversation there is no root.
std::optional<std::string> TovikEditorPlugin::agentWorkingRoot() const {
  const std::optional<std::string>& project = services_->projectState->projectPath.value();
  if (project && !project->empty()) return project;
  const std::optional<std::string> home = homeConversationOnScreen();
  if (home) return services_->homeSessions->dirOf(*home);
  return std::nullopt;
}

// Unlike agentWorkingRoot, this has an answer in every state: without a project and a conversation
// it falls back to the draft folder.
std::string TovikEditorPlugin::agentStagingRoot() {
  if (std::optional<std::string> working = agentWorkingRoot()) return *working;
  return homeSessions().draftDir();
}

// The agent prepares the folder first and the ignore file follows. If the agent's step throws, the
// await passes the exception on and the ignore file is not touched. Without an agent only the
// second step runs.
base::Future<void> TovikEditorPlugin::prepareAgentWorkspace(std::string projectFolder) {
  if (services_->agent) {
    base::Future<void> prepared = services_->agent->prepareWorkspace(projectFolder);
    co_await prepared;
  }
  const ProjectCommands commands(LocalEditorFileSystem::shared(), ProjectCommands::rootBundleLoader());
  base::Future<void> ignored = commands.ensureGitignore(projectFolder);
  co_await ignored;
}

// Returns the new conversation's id, or none when refused. Both refusals come before the session
// is created, so a refused prompt leaves no entry in the store and homeConversationId_ as it was.
std::optional<std::string> TovikEditorPlugin::startHomeGeneration(const std::string& prompt,
                                                                  std::vector<agents::AttachmentRef> attachments) {
  // A conversation no agent can answer would wait for ever: the home says why instead.
  if (!services_->agent || services_->agent->modelStatus() == agents::AgentModelStatus::error) {
    printDiagnosticLine("[generation] home launch refused: no agent is set up");
    if (productLink_.homeConversation.refuse) productLink_.homeConversation.refuse("agentNotSetUp");
    return std::nullopt;
  }
  // Credits and sign-in are looked at only for an agent that spends platform credits; for another
  // agent the refusal stays empty.
  const bool spends = services_->agent && services_->agent->spendsPlatformCredits();
  std::optional<agents::AgentBillingIssue> refusal;
  if (spends) {
    const agents::AgentBillingPtr billing = services_->agent->billingSnapshot();
    // Unknown credits are passed as none, which is not the same as a balance of 0: an amount of 0
    // arrives as 0.0.
    const auto& credits = platform().billing().credits();
    refusal = homeLaunchRefusal(
        true, platform().authCubit().state().status == platform::AccountStatus::signedIn,
        billing ? billing->issue : std::nullopt,
        credits ? std::optional<double>(static_cast<double>(credits->amount)) : std::nullopt);
  }
  if (refusal) {
    printDiagnosticLine("[generation] home launch refused: " + billingIssueText(*refusal));
    // Signed out, the agent on the account's credits is not set up for this person: the home says so.
    if (*refusal == agents::AgentBillingIssue::signedOut && productLink_.homeConversation.refuse)
      productLink_.homeConversation.refuse("agentNotSetUp");
    return std::nullopt;
  }
  const std::string id =
      homeSessions().create(services_->agent ? std::optional<std::string>(services_->agent->backendId()) : std::nullopt, prompt);
  // Set before the open hook runs, so that code called from the hook already finds this
  // conversation through homeConversationOnScreen when the product sets no onScreen hook.
  homeConversationId_ = id;
  if (productLink_.homeConversation.open) productLink_.homeConversation.open(id, prompt);
  (void)logLaunchFailure(generationLauncher().launch(prompt, services_->agent, std::move(attachments), id));
  // The id goes back without waiting for the launch, so a later launch failure reaches only the
  // log, not the caller.
  return id;
}

// None has two meanings here: the id is unknown, or the session belongs to a project. Only a
// session without a project gives back a text.
std::optional<std::string> TovikEditorPlugin::resumeHomeSession(
    const std::string& id, const std::function<void(const std::string&)>& openProject) {
  const std::optional<HomeSessionEntry> entry = homeSessions().entry(id);
  if (!entry) return std::nullopt;
  const std::string folder = homeSessions().workingDirOf(id);
  // The guarded open of any other road: one window per project, the studio shown.
  if (entry->projectPath && openProject) openProject(*entry->projectPath);
  homeSessions().touch(id);
  (void)announceAgentWorkspace(folder);
  // The resume goes through the loop instead of being called here. The lambda holds copies, since
  // id is a reference to the caller's string, and its shared agent stays alive until the task has
  // run. Without a current loop no resume is started, but the session is still touched and the
  // folder announced.
  if (base::EventLoop* loop = base::EventLoop::currentOrNull()) {
    loop->post([agent = services_->agent, id, folder] {
      if (agent) (void)logResumeFailure(id, agent->resumeHomeSession(folder));
    });
  }
  if (entry->projectPath) return std::nullopt;
  // A session without a title is named by its first prompt.
  return entry->title.value_or(entry->prompt);
}

// Does nothing when no conversation is on screen or the store has no entry for it.
base::Future<void> TovikEditorPlugin::carryHomeConversation_(std::string projectPath) {
  const std::optional<std::string> home = homeConversationOnScreen();
  if (!home || !homeSessions().entry(*home)) co_return;
  base::Future<void> carried =
      carryHomeArtifacts(homeSessions().dirOf(*home), projectPath, printDiagnosticLine);
  co_await carried;
  // Attached only after the artifacts are carried: if carrying throws, the session stays without a
  // project. Once attached, resumeHomeSession takes the project road for it.
  homeSessions().attachProject(*home, projectPath);
}

// Made on first use and kept by the plug-in, so callers must not delete it. Without a factory the
// answer is null, and the next call tries again.
HomeChatSlot* TovikEditorPlugin::homeChat() {
  if (!homeChat_ && slots_.homeChatFactory) homeChat_ = slots_.homeChatFactory();
  return homeChat_.get();
}

}  // namespace tovik::editor
