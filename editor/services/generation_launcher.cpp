/*
 * Takes a prompt from the home screen to a running agent in a session's scratch folder. launch()
 * finds or creates the session and reports failures, while prepareAndSend_() readies the folder
 * and chooses between two routes: an agent with inline discovery is pointed at the folder
 * directly, and for others the folder is opened as the project and the agent given time to move
 * there. serving_ holds the agent for the length of a launch, so that log_() can write to its log
 * too.
 */
#include "editor/services/generation_launcher.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <utility>

#include "agents/interface/agent_interface.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "base/text/utf8.h"
#include "editor/core/project/home_session_store.h"
#include "editor/services/skills/install_tovik_skills.h"

namespace tovik::editor {
namespace {

constexpr std::size_t kPromptExcerpt = 80;

}  // namespace

std::string agentTypeName(const agents::AgentInterface* agent) {
  if (!agent) return "none";
  // The object is asked, not the pointer, so the name is that of the concrete back end.
  const char* mangled = typeid(*agent).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is freed here after being copied into
  // name; on failure the pointer is null, which free accepts.
  std::free(demangled);
  const std::size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

namespace {

// A future that completes after the delay without blocking the loop. The timer's callback shares
// ownership of the promise because this function has returned by the time it fires.
base::Future<void> settle(std::chrono::milliseconds delay) {
  auto promise = std::make_shared<base::Promise<void>>();
  base::Future<void> done = promise->future();
  base::EventLoop::current().startTimer(delay, [promise] { promise->setValue(); });
  return done;
}

}  // namespace

// The limit counts code points, not bytes, and the cut falls between two of them, so a multi-byte
// character is not split. A prompt of 80 stays whole; one of 81 loses its last and gains the
// ellipsis.
std::string launchPromptExcerpt(const std::string& prompt) {
  if (base::codePointCount(prompt) <= kPromptExcerpt) return prompt;
  return prompt.substr(0, base::byteOffsetOfCodePoint(prompt, kPromptExcerpt)) + "…";
}

GenerationLauncher::GenerationLauncher(Wiring wiring) : wiring_(std::move(wiring)) {}

void GenerationLauncher::log_(const std::string& line) const {
  if (wiring_.print) wiring_.print("[generation] " + line);
  if (serving_) serving_->logUiAction("generation", line);
}

base::Future<std::string> GenerationLauncher::launch(std::string prompt,
                                                     std::shared_ptr<agents::AgentInterface> agent,
                                                     std::vector<agents::AttachmentRef> attachments,
                                                     std::optional<std::string> sessionId) {
  serving_ = agent;
  log_("launch: prompt=\"" + launchPromptExcerpt(prompt) + "\" agent=" + agentTypeName(agent.get()));
  std::exception_ptr failure;
  std::string id;
  try {
    // A given session id is used again and creates nothing. The store needs the prompt here,
    // before it is moved into the next call.
    id = sessionId ? *sessionId
                   : wiring_.store->create(
                         agent ? std::optional<std::string>(agent->backendId()) : std::nullopt, prompt);
    base::Future<std::string> sent = prepareAndSend_(std::move(prompt), agent, std::move(attachments), id);
    id = co_await sent;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Logged before serving_ is cleared, or the agent's own log would miss the failure.
    log_("launch FAILED: " + base::exceptionText(failure));
    serving_ = nullptr;
    std::rethrow_exception(failure);
  }
  serving_ = nullptr;
  co_return id;
}

base::Future<std::string> GenerationLauncher::prepareAndSend_(std::string prompt,
                                                              std::shared_ptr<agents::AgentInterface> agent,
                                                              std::vector<agents::AttachmentRef> attachments,
                                                              std::string id) {
  const std::string folder = wiring_.store->dirOf(id);
  if (wiring_.trustWorkspace) wiring_.trustWorkspace(folder);
  base::makeDirectories(folder);
  if (wiring_.announceWorkspace) {
    base::Future<void> announced = wiring_.announceWorkspace(folder);
    co_await announced;
  }
  // The skills are written before the agent is pointed at the folder or sent the prompt, so they
  // are in place when it starts work.
  base::Future<void> seeded = seedSkills_(folder);
  co_await seeded;
  log_("launch: session=" + id + " scratch=" + folder);
  if (agent && agent->usesInlineDiscovery()) {
    // The conversation explores in the scratch folder; the open project stays as it is.
    agent->setDiscoveryWorkingDir(folder);
    log_("launch: inline discovery — scratch fed as agent cwd (project NOT opened)");
    base::Future<void> sent = send_(agent, prompt, attachments, folder);
    co_await sent;
    co_return id;
  }
  // Read before the scratch folder is opened: afterwards the open project could already be that
  // folder, and the wait below would be skipped.
  const std::optional<std::string> previous = wiring_.projectRoot ? wiring_.projectRoot() : std::nullopt;
  if (wiring_.openScratch) {
    base::Future<void> opened = wiring_.openScratch(folder);
    co_await opened;
  }
  log_("launch: opened scratch — projectPathStream published " + folder);
  if (!agent) {
    log_("launch: no agent registered — scratch ready, nothing sent");
    co_return id;
  }
  // With no project open before, previous is none and differs from the folder, so the wait
  // applies. When the session's folder was already open, the prompt goes out at once.
  if (previous != folder) {
    log_("launch: waiting for the agent to adopt the new cwd");
    base::Future<bool> adopting = agent->adoptWorkingDir(folder);
    if (!co_await adopting)
      log_("launch: WARNING — agent did not adopt " + folder + " in time; sending anyway");
    base::Future<void> settled = settle(wiring_.settleDelay);
    co_await settled;
  }
  base::Future<void> sent = send_(agent, prompt, attachments, folder);
  co_await sent;
  co_return id;
}

// Failures end here and are only logged, so a launch goes on without the skills.
base::Future<void> GenerationLauncher::seedSkills_(std::string folder) {
  if (!wiring_.bundledSkills) co_return;
  std::exception_ptr failure;
  try {
    base::Future<std::vector<InstallableSkill>> loading = wiring_.bundledSkills();
    const std::vector<InstallableSkill> skills = co_await loading;
    installTovikSkills(folder, skills);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) log_("seed skills failed (non-fatal): " + base::exceptionText(failure));
}

// The parameters are references into prepareAndSend_()'s frame, so the returned future has to be
// awaited before that frame ends.
base::Future<void> GenerationLauncher::send_(const std::shared_ptr<agents::AgentInterface>& agent,
                                             const std::string& prompt,
                                             const std::vector<agents::AttachmentRef>& attachments,
                                             const std::string& folder) {
  log_("launch: sending prompt to agent (cwd=" + folder + ")");
  // Without attachments the agent gets no context at all, not an empty one.
  std::optional<agents::AgentMessageContext> context;
  if (!attachments.empty()) {
    context.emplace();
    context->attachments = attachments;
  }
  base::Future<void> sending = agent->sendMessage(prompt, context);
  co_await sending;
  log_("launch: sendMessage returned");
}

}  // namespace tovik::editor
