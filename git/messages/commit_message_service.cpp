#include "git/messages/commit_message_service.h"

#include <exception>

#include "base/async/exception_text.h"
#include "base/async/future_errors.h"
#include "base/async/with_timeout.h"
#include "project/changes/commit_message.h"

namespace tovik::git {

CommitMessageService::CommitMessageService(BackendId backendId, AskerFor askerFor)
    : backendId_(std::move(backendId)), askerFor_(std::move(askerFor)) {}

base::Future<CommitMessageOutcome> CommitMessageService::generate(std::vector<project::ChangeFacts> facts,
                                                                  std::string locale, std::string projectName,
                                                                  std::string note) const {
  auto fallback = [&facts, &locale](std::string reason) {
    return CommitMessageOutcome{project::fallbackCommitMessage(facts, locale), false, std::move(reason)};
  };
  if (facts.empty()) co_return fallback("nothing changed");
  const project::CommitPrompt prompt = project::buildCommitPrompt(facts, locale, note, projectName);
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
  if (failure) co_return fallback(id + ": " + base::exceptionText(failure));
  if (!asker || !*asker) co_return fallback("no model on \"" + id + "\"");
  std::string reply;
  bool late = false;
  try {
    auto asked = base::withTimeout((*asker)(prompt.system, prompt.user), kTimeout);
    reply = co_await asked;
  } catch (const base::TimeoutError&) {
    late = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (late) co_return fallback(id + " took longer than " + std::to_string(kTimeout.count()) + "s");
  if (failure) co_return fallback(id + ": " + base::exceptionText(failure));
  std::string message = project::parseCommitReply(reply);
  if (message.empty()) co_return fallback(id + " replied with nothing");
  co_return CommitMessageOutcome{std::move(message), true, ""};
}

}  // namespace tovik::git
