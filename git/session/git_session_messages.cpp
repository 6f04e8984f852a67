// The session's change facts and the commit messages proposed from them.
#include <algorithm>
#include <filesystem>
#include <map>

#include "base/files/file_system.h"
#include "git/messages/commit_message_service.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_repo.h"
#include "project/changes/commit_message.h"

namespace tovik::editor {
namespace {

std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string projectNameOf(const std::string& root) {
  std::filesystem::path path(root);
  if (!path.has_filename()) path = path.parent_path();
  return path.filename().string();
}

}  // namespace

void GitSession::setCommitMessages(std::shared_ptr<git::CommitMessageService> service) {
  commitMessages_ = std::move(service);
}

base::Future<void> GitSession::loadFacts(std::shared_ptr<git::GitRepo> repo,
                                         std::uint64_t refreshGeneration) {
  if (!root_) co_return;
  const base::LifetimeToken alive = alive_.token();
  const std::uint64_t generation = ++factsGen_;
  const std::string root = *root_;
  const std::vector<GitChangeRow> rows(changes_.begin(),
                                       changes_.begin() + std::min(changes_.size(), kFactsRows));
  std::map<std::string, project::ChangeFacts> found;
  for (const GitChangeRow& row : rows) {
    if (project::categoryOfPath(row.path) == "assets") continue;
    try {
      std::optional<std::string> oldText;
      if (row.kind != "added") {
        auto shown = repo->showBlobText("HEAD", row.origPath.value_or(row.path));
        oldText = co_await shown;
        // The session may have ended while the engine read the blob.
        if (alive.ended()) co_return;
        if (!oldText || oldText->size() > kFactsTextLimit) continue;
      }
      std::optional<std::string> newText;
      if (row.kind != "deleted") {
        newText = base::readTextFile((std::filesystem::path(root) / row.path).string());
        if (characterCount(*newText) > kFactsTextLimit) continue;
      }
      if (generation != factsGen_ || refreshGeneration != refreshGen_) co_return;
      found[row.path] = project::describeChange(row.kind, newText, oldText, row.origPath, row.path);
    } catch (const std::exception&) {
      // A file that cannot be read has no facts.
    }
  }
  if (generation != factsGen_ || refreshGeneration != refreshGen_ || repo != repo_) co_return;
  for (GitChangeRow& row : changes_) {
    if (auto facts = found.find(row.path); facts != found.end()) row.facts = facts->second;
  }
  notifyListeners();
}

std::vector<project::ChangeFacts> GitSession::pendingFacts() const {
  std::vector<project::ChangeFacts> facts;
  for (const GitChangeRow& row : changes_) {
    if (row.facts) {
      facts.push_back(*row.facts);
      continue;
    }
    project::ChangeFacts plain;
    plain.path = row.path;
    plain.status = row.kind;
    plain.category = project::categoryOfPath(row.path);
    plain.origPath = row.origPath;
    facts.push_back(std::move(plain));
  }
  return facts;
}

base::Future<void> GitSession::generateMessage() {
  if (!repo_ || !root_ || generating_ || changes_.empty()) co_return;
  generating_ = true;
  messageNote_.clear();
  messageFallback_ = {};
  notifyListeners();
  const std::uint64_t generation = rootGen_;
  const std::vector<project::ChangeFacts> facts = pendingFacts();
  const std::string locale = sessionLocale();
  git::CommitMessageOutcome outcome;
  if (commitMessages_) {
    std::shared_ptr<git::CommitMessageService> service = commitMessages_;
    auto generated = service->generate(facts, locale, projectNameOf(*root_), message_);
    outcome = co_await generated;
  } else {
    const git::CommitFallback why{git::CommitFallbackKind::noBackend, "", ""};
    outcome = {project::fallbackCommitMessage(facts, locale), false, git::commitFallbackReason(why), why};
  }
  generating_ = false;
  // A message for the changes of a project that is no longer open is not put into another one.
  if (generation == rootGen_) {
    message_ = outcome.message;
    ++messageRevision_;
    writeDraft();
    messageNote_ = outcome.fromModel ? "" : outcome.fallbackReason;
    messageFallback_ = outcome.fromModel ? git::CommitFallback{} : outcome.fallback;
  }
  notifyListeners();
}

}  // namespace tovik::editor
