/*
 * Produces a commit message from change facts by asking a model, and turns each way that can go
 * wrong into a plain message with a reason. Control runs in stages: build the prompt, obtain an
 * asker for the current back-end id, await its reply under a time limit, then parse the reply. A
 * stage that fails ends the coroutine with a fallback outcome, so a message marked as the model's
 * has passed all of them.
 */
#include "git/messages/commit_message_service.h"

#include <exception>

#include "base/async/exception_text.h"
#include "base/async/future_errors.h"
#include "base/async/with_timeout.h"
#include "project/changes/commit_message.h"

namespace tovik::git {

const char* commitFallbackKindName(CommitFallbackKind kind) {
  switch (kind) {
    case CommitFallbackKind::none: return "";
    case CommitFallbackKind::nothingChanged: return "nothingChanged";
    case CommitFallbackKind::noBackend: return "noBackend";
    case CommitFallbackKind::failed: return "failed";
    case CommitFallbackKind::noModel: return "noModel";
    case CommitFallbackKind::notInstalled: return "notInstalled";
    case CommitFallbackKind::timedOut: return "timedOut";
    case CommitFallbackKind::emptyReply: return "emptyReply";
  }
  // Reached only by a value outside the listed kinds, since each case returns.
  return "";
}

std::string commitFallbackReason(const CommitFallback& fallback) {
  switch (fallback.kind) {
    case CommitFallbackKind::none: return "";
    case CommitFallbackKind::nothingChanged: return "nothing changed";
    case CommitFallbackKind::noBackend: return fallback.detail.empty() ? "no backend" : fallback.detail;
    case CommitFallbackKind::failed: return fallback.backend + ": " + fallback.detail;
    case CommitFallbackKind::noModel: return "no model on \"" + fallback.backend + "\"";
    case CommitFallbackKind::notInstalled: return fallback.backend + " is not installed";
    // The detail carries bare seconds and the unit is added here: "local" with "45" reads "local
    // took longer than 45s".
    case CommitFallbackKind::timedOut: return fallback.backend + " took longer than " + fallback.detail + "s";
    case CommitFallbackKind::emptyReply: return fallback.backend + " replied with nothing";
  }
  return "";
}

CommitMessageService::CommitMessageService(BackendId backendId, AskerFor askerFor)
    : backendId_(std::move(backendId)), askerFor_(std::move(askerFor)) {}

base::Future<CommitMessageOutcome> CommitMessageService::generate(std::vector<project::ChangeFacts> facts,
                                                                  std::string locale, std::string projectName,
                                                                  std::string note) const {
  // The captured references name parameters kept in the coroutine's frame, so they stay valid
  // across the awaits below.
  auto fallback = [&facts, &locale](CommitFallbackKind kind, std::string backend = "", std::string detail = "") {
    CommitFallback why{kind, std::move(backend), std::move(detail)};
    return CommitMessageOutcome{project::fallbackCommitMessage(facts, locale), false, commitFallbackReason(why), why};
  };
  if (facts.empty()) co_return fallback(CommitFallbackKind::nothingChanged);
  const project::CommitPrompt prompt = project::buildCommitPrompt(facts, locale, note, projectName);
  // The id is read on each call, so a changed selection takes effect with the next message.
  const std::string id = backendId_ ? backendId_() : std::string();
  std::optional<CommitAsker> asker;
  std::exception_ptr failure;
  try {
    if (!askerFor_) throw std::runtime_error("no back ends");
    auto built = askerFor_(id);
    asker = co_await built;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_return fallback(CommitFallbackKind::failed, id, base::exceptionText(failure));
  // Catches both an absent asker and a present but empty function, which would throw when called.
  if (!asker || !*asker) co_return fallback(CommitFallbackKind::noModel, id);
  std::string reply;
  bool late = false;
  bool missing = false;
  try {
    auto asked = base::withTimeout((*asker)(prompt.system, prompt.user), kTimeout);
    reply = co_await asked;
  } catch (const base::TimeoutError&) {
    late = true;
  } catch (const CommitProgramMissing&) {
    missing = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (late) co_return fallback(CommitFallbackKind::timedOut, id, std::to_string(kTimeout.count()));
  if (missing) co_return fallback(CommitFallbackKind::notInstalled, id);
  if (failure) co_return fallback(CommitFallbackKind::failed, id, base::exceptionText(failure));
  std::string message = project::parseCommitReply(reply);
  // Tests the parsed message and not the raw reply, so a reply that parses to nothing also falls
  // back.
  if (message.empty()) co_return fallback(CommitFallbackKind::emptyReply, id);
  co_return CommitMessageOutcome{std::move(message), true, "", {}};
}

}  // namespace tovik::git
