// The session's file views: the selected entry's rows, their diff lines and folding, and putting
// a file or one hunk back as HEAD has it.
#include <filesystem>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "git/protocol/git_error.h"
#include "git/session/git_session.h"
#include "git/sidecar/git_repo.h"

namespace tovik::editor {
namespace {

// The tree of a commit without parents.
constexpr const char* kEmptyTree = "4b825dc642cb6eb9a060e54bf8d69288fbee4904";

std::string kindOfStatus(const std::string& letter) {
  if (letter == "A") return "added";
  if (letter == "D") return "deleted";
  if (letter == "R" || letter == "C") return "renamed";
  if (letter == "U") return "conflicted";
  return "modified";
}

std::string shownKeyOf(const std::vector<GitChangeRow>& rows) {
  std::string key;
  for (const GitChangeRow& row : rows) {
    if (!key.empty()) key += '\0';
    key += row.path;
  }
  return key;
}

}  // namespace

const std::vector<GitChangeRow>& GitSession::rowsOnShow() const {
  return selected_ == "changes" ? changes_ : selectedFiles_;
}

const GitChangeRow* GitSession::rowOnShow(const std::string& path) const {
  for (const GitChangeRow& row : rowsOnShow())
    if (row.path == path) return &row;
  return nullptr;
}

const GitChangeRow* GitSession::changeRow(const std::string& path) const {
  for (const GitChangeRow& row : changes_)
    if (row.path == path) return &row;
  return nullptr;
}

void GitSession::forgetFiles() {
  ++filesGen_;
  shownKey_.clear();
  lines_.clear();
  lineState_.clear();
  folded_.clear();
  expanded_.clear();
  pictures_.clear();
  pictureState_.clear();
  pictureTexts_.clear();
}

void GitSession::forgetPath(const std::string& path) {
  lines_.erase(path);
  lineState_.erase(path);
  pictures_.erase(path);
  pictureState_.erase(path);
  pictureTexts_.erase(path);
}

base::Future<void> GitSession::select(std::string id) {
  if (id.empty() || id == selected_) co_return;
  selected_ = id;
  selectedCommit_.reset();
  selectedFiles_.clear();
  forgetFiles();
  notifyListeners();
  if (id == "changes") {
    auto shown = showFiles();
    co_await shown;
    co_return;
  }
  const git::GitGraphRow* found = nullptr;
  for (const git::GitGraphRow& row : graph_)
    if (row.commit.oid == id) found = &row;
  if (!found || !repo_) co_return;
  selectedCommit_ = found->commit;
  const std::string from = found->commit.parents.empty() ? kEmptyTree : found->commit.parents.front();
  std::shared_ptr<git::GitRepo> repo = repo_;
  try {
    auto listed = repo->diffNameStatus(from, id);
    const std::vector<git::GitNameStatus> entries = co_await listed;
    if (selected_ != id || repo != repo_) co_return;
    std::vector<GitChangeRow> rows;
    for (const git::GitNameStatus& entry : entries)
      rows.push_back({entry.path, kindOfStatus(entry.status), entry.origPath, std::nullopt});
    selectedFiles_ = std::move(rows);
    notifyListeners();
    auto shown = showFiles();
    co_await shown;
  } catch (const git::GitError& error) {
    if (selected_ != id) co_return;
    fail(error);
    notifyListeners();
  }
}

base::Future<void> GitSession::showFiles() {
  const std::uint64_t generation = ++filesGen_;
  const std::vector<GitChangeRow> rows = rowsOnShow();
  const std::string key = shownKeyOf(rows);
  if (key != shownKey_) {
    folded_.clear();
    expanded_.clear();
    // A long list opens folded: nothing is read for it until a file is opened.
    if (rows.size() > kPictureRowsLimit)
      for (const GitChangeRow& row : rows) folded_.insert(row.path);
    shownKey_ = key;
  }
  std::set<std::string> shown;
  for (const GitChangeRow& row : rows) shown.insert(row.path);
  std::erase_if(lines_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  std::erase_if(lineState_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  for (const GitChangeRow& row : rows)
    if (!folded_.contains(row.path) && !lineState_.contains(row.path)) lineState_[row.path] = "reading";
  notifyListeners();
  for (const GitChangeRow& row : rows) {
    if (generation != filesGen_) co_return;
    if (folded_.contains(row.path)) continue;
    auto read = readLines(row, generation);
    co_await read;
  }
  // Pictures come after every diff of the list was read.
  if (generation != filesGen_) co_return;
  auto drawn = drawPictures(generation);
  co_await drawn;
}

base::Future<std::string> GitSession::headText(std::shared_ptr<git::GitRepo> repo, const GitChangeRow& row) {
  if (row.kind == "added") co_return std::string();
  auto shown = repo->showBlobText("HEAD", row.origPath.value_or(row.path));
  const std::optional<std::string> text = co_await shown;
  co_return text.value_or("");
}

base::Future<std::optional<std::pair<std::string, std::string>>> GitSession::sidesOf(GitChangeRow row) {
  std::shared_ptr<git::GitRepo> repo = repo_;
  if (!repo || !root_) co_return std::nullopt;
  // Read before the first wait: the session may end while the engine reads.
  const std::string root = *root_;
  try {
    if (!selectedCommit_) {
      WorktreeBuffers buffers = buffers_ ? buffers_() : WorktreeBuffers{};
      if (buffers.flushAll) {
        base::Future<void> flushed = buffers.flushAll();
        co_await flushed;
      }
      auto head = headText(repo, row);
      std::string before = co_await head;
      const std::string file = (std::filesystem::path(root) / row.path).string();
      std::string after =
          row.kind == "deleted" || !std::filesystem::exists(file) ? "" : base::readTextFile(file);
      co_return std::pair{std::move(before), std::move(after)};
    }
    const git::GitCommit commit = *selectedCommit_;
    const std::string parent = commit.parents.empty() ? commit.oid + "^" : commit.parents.front();
    std::string before;
    if (row.kind != "added") {
      auto shown = repo->showBlobText(parent, row.origPath.value_or(row.path));
      before = (co_await shown).value_or("");
    }
    std::string after;
    if (row.kind != "deleted") {
      auto shown = repo->showBlobText(commit.oid, row.path);
      after = (co_await shown).value_or("");
    }
    co_return std::pair{std::move(before), std::move(after)};
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

base::Future<void> GitSession::readLines(GitChangeRow row, std::uint64_t generation) {
  const base::LifetimeToken alive = alive_.token();
  auto sides = sidesOf(row);
  const std::optional<std::pair<std::string, std::string>> texts = co_await sides;
  if (alive.ended() || generation != filesGen_) co_return;
  const bool binary = row.facts && row.facts->binary;
  if (texts && !binary) {
    std::vector<project::DiffRow> rows = project::unifiedDiffRows(texts->first, texts->second);
    lineState_[row.path] = rows.empty() ? "unavailable" : "ready";
    lines_[row.path] = std::move(rows);
  } else {
    lineState_[row.path] = "unavailable";
  }
  notifyListeners();
}

base::Future<void> GitSession::toggleFold(std::string path) {
  const GitChangeRow* found = rowOnShow(path);
  if (!found) co_return;
  if (!folded_.contains(path)) {
    folded_.insert(path);
    notifyListeners();
    co_return;
  }
  folded_.erase(path);
  const GitChangeRow row = *found;
  const std::uint64_t generation = filesGen_;
  if (lineStateOf(path) != "ready") {
    lineState_[path] = "reading";
    notifyListeners();
    auto read = readLines(row, generation);
    co_await read;
  } else {
    notifyListeners();
  }
  if (generation != filesGen_ || pictureState_.contains(path)) co_return;
  auto drawn = drawPicture(row, generation);
  co_await drawn;
}

void GitSession::toggleLines(const std::string& path) {
  if (!expanded_.erase(path)) expanded_.insert(path);
  notifyListeners();
}

std::vector<project::DiffRow> GitSession::linesOf(const std::string& path) const {
  const auto found = lines_.find(path);
  if (found == lines_.end()) return {};
  if (expanded_.contains(path) || found->second.size() <= kShownLines) return found->second;
  return {found->second.begin(), found->second.begin() + kShownLines};
}

int GitSession::hiddenLinesOf(const std::string& path) const {
  if (expanded_.contains(path)) return 0;
  const auto found = lines_.find(path);
  const std::size_t count = found == lines_.end() ? 0 : found->second.size();
  return count > kShownLines ? static_cast<int>(count - kShownLines) : 0;
}

std::string GitSession::lineStateOf(const std::string& path) const {
  if (folded_.contains(path)) return "";
  const auto found = lineState_.find(path);
  return found == lineState_.end() ? "" : found->second;
}

void GitSession::askDiscard(const std::string& path) {
  const GitChangeRow* row = changeRow(path);
  if (path.empty() || !busyOp_.empty() || !row) return;
  pending_ = GitPending{GitPendingKind::discard, path, path, row->kind == "added" ? "delete" : ""};
  notifyListeners();
}

base::Future<void> GitSession::discardNow(std::string path) {
  const GitChangeRow* found = changeRow(path);
  if (!repo_ || !root_ || !found) co_return;
  const GitChangeRow row = *found;
  std::shared_ptr<git::GitRepo> repo = repo_;
  base::Future<void> done = run("checkout", [this, repo, row] { return discardRow(repo, row); });
  co_await done;
}

base::Future<void> GitSession::discardRow(std::shared_ptr<git::GitRepo> repo, GitChangeRow row) {
  if (row.kind == "added") {
    auto removed = repo->discardPaths({}, {row.path});
    co_await removed;
  } else {
    auto shown = repo->showBlobText("HEAD", row.origPath.value_or(row.path));
    const std::optional<std::string> content = co_await shown;
    if (!content) {
      base::Json detail = {{"reason", "binaryUndo"}};
      throw git::GitError(git::GitErrorCode::io, "binary file " + row.path, detail);
    }
    // The engine writes the file as git checks it out, under its own (unquoted) name.
    std::vector<std::string> remove;
    if (row.kind == "renamed" && row.origPath) remove.push_back(row.path);
    auto restored = repo->discardPaths({row.origPath.value_or(row.path)}, std::move(remove));
    co_await restored;
  }
  forgetPath(row.path);
}

base::Future<void> GitSession::revertHunk(std::string path, int hunk) {
  const GitChangeRow* found = changeRow(path);
  if (selected_ != "changes" || !repo_ || !root_ || !found || hunk < 0) co_return;
  const GitChangeRow row = *found;
  std::shared_ptr<git::GitRepo> repo = repo_;
  const std::string file = (std::filesystem::path(*root_) / path).string();
  base::Future<void> done =
      run("checkout", [this, repo, row, file, hunk] { return revertHunkNow(repo, row, file, hunk); });
  co_await done;
}

base::Future<void> GitSession::revertHunkNow(std::shared_ptr<git::GitRepo> repo, GitChangeRow row,
                                             std::string file, int hunk) {
  std::string base;
  if (row.kind != "added") {
    auto shown = repo->showBlobText("HEAD", row.origPath.value_or(row.path));
    base = (co_await shown).value_or("");
  }
  const std::string current = std::filesystem::exists(file) ? base::readTextFile(file) : "";
  const std::optional<std::string> reverted = project::revertHunkAt(base, current, hunk);
  if (!reverted) co_return;
  base::writeFileAtomically(file, *reverted);
  std::vector<project::DiffRow> rows = project::unifiedDiffRows(base, *reverted);
  lineState_[row.path] = rows.empty() ? "unavailable" : "ready";
  lines_[row.path] = std::move(rows);
}

}  // namespace tovik::editor
