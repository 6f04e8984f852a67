// Who the session commits as, and the commit that follows a cloud publish.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "git/messages/commit_message_service.h"
#include "git/protocol/git_error.h"
#include "git/session/git_session.h"
#include "git/session/git_session_texts.h"
#include "git/sidecar/git_repo.h"

namespace tovik::editor {
namespace {

constexpr const char* kNameKey = "user.name";
constexpr const char* kEmailKey = "user.email";

std::string trimmedText(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

std::string valueOf(const std::optional<std::map<std::string, std::string>>& values, const char* key) {
  if (!values) return "";
  const auto found = values->find(key);
  return found == values->end() ? "" : found->second;
}

}  // namespace

base::Future<void> GitSession::loadAuthor() {
  if (!repo_) co_return;
  std::shared_ptr<git::GitRepo> repo = repo_;
  try {
    auto own = repo->configGet({kNameKey, kEmailKey}, false);
    const auto repoValues = co_await own;
    if (!valueOf(repoValues, kNameKey).empty() && !valueOf(repoValues, kEmailKey).empty()) {
      author_ = GitAuthor{valueOf(repoValues, kNameKey), valueOf(repoValues, kEmailKey), true, "", ""};
      notifyListeners();
      co_return;
    }
    std::optional<GitIdentity> saved;
    if (authorStore_.read) {
      auto read = authorStore_.read();
      saved = co_await read;
    }
    if (saved && !trimmedText(saved->name).empty() && !trimmedText(saved->email).empty()) {
      auto written = repo->configSet({{kNameKey, saved->name}, {kEmailKey, saved->email}});
      co_await written;
      author_ = GitAuthor{saved->name, saved->email, true, "", ""};
      notifyListeners();
      co_return;
    }
    auto everywhere = repo->configGet({kNameKey, kEmailKey}, true);
    const auto allValues = co_await everywhere;
    const std::optional<GitIdentity> offered =
        authorStore_.suggested ? authorStore_.suggested() : std::nullopt;
    const auto proposal = [&offered](const std::string& configured, std::string GitIdentity::*field) {
      return !configured.empty() ? configured : offered ? (*offered).*field : std::string();
    };
    author_ = GitAuthor{"", "", false, proposal(valueOf(allValues, kNameKey), &GitIdentity::name),
                        proposal(valueOf(allValues, kEmailKey), &GitIdentity::email)};
  } catch (const git::GitError& error) {
    fail(error);
  }
  notifyListeners();
}

base::Future<void> GitSession::setAuthor(std::string name, std::string email) {
  const std::string who = trimmedText(name);
  const std::string address = trimmedText(email);
  if (who.empty() || address.empty()) co_return;
  if (authorStore_.write) authorStore_.write({who, address});
  if (std::shared_ptr<git::GitRepo> repo = repo_) {
    try {
      auto written = repo->configSet({{kNameKey, who}, {kEmailKey, address}});
      co_await written;
    } catch (const git::GitError& error) {
      fail(error);
    }
  }
  author_ = GitAuthor{who, address, true, "", ""};
  notifyListeners();
}

base::Future<void> GitSession::onCloudPublished(std::string label) {
  if (!repo_ || !root_ || !policy().autoCommitOnCloudPublish || !busyOp_.empty() ||
      state_ != GitSessionState::ready || changes_.empty() || !author_.known)
    co_return;
  const std::string locale = sessionLocale();
  const std::string line = gitSessionTexts(locale).cloudPublishedLead + label;
  std::string text = line;
  if (commitMessages_) {
    std::shared_ptr<git::CommitMessageService> service = commitMessages_;
    const std::string project = std::filesystem::path(*root_).filename().string();
    auto generated = service->generate(pendingFacts(), locale, project);
    const git::CommitMessageOutcome outcome = co_await generated;
    if (outcome.fromModel) text = outcome.message + "\n\n" + line;
  }
  auto committed = commit(text);
  co_await committed;
}

}  // namespace tovik::editor
