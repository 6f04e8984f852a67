// The session's pictures of changed screens: before, after and the differing pixels, each side
// drawn with the documents, imports, theme and strings of its own revision.
#include <filesystem>
#include <set>

#include "base/files/file_system.h"
#include "git/session/git_session.h"
#include "git/session/screen_pictures.h"
#include "git/sidecar/git_repo.h"

namespace tovik::editor {

std::string GitSession::pictureStateOf(const std::string& path) const {
  if (folded_.contains(path)) return "";
  auto found = pictureState_.find(path);
  return found == pictureState_.end() ? "" : found->second;
}

const SnapshotDiffResult* GitSession::pictureOf(const std::string& path) const {
  auto found = pictures_.find(path);
  return found == pictures_.end() ? nullptr : &found->second;
}

std::optional<std::vector<std::uint8_t>> GitSession::snapshotBytes(const std::string& key) const {
  return snapshots_ ? snapshots_->bytes(key) : std::nullopt;
}

GitSession::PictureRevisions GitSession::revisionsFor() const {
  // The working tree's "before" is the commit HEAD names now, so a commit or a branch switch
  // draws it afresh rather than from a tree read for an earlier HEAD.
  if (!selectedCommit_) return {std::nullopt, status_.headOid.value_or("HEAD")};
  const git::GitCommit& commit = *selectedCommit_;
  return {commit.oid, commit.parents.empty() ? commit.oid + "^" : commit.parents.front()};
}

base::Future<std::map<std::string, std::string>> GitSession::filesAt(std::string revision) {
  std::shared_ptr<git::GitRepo> repo = repo_;
  if (!repo) co_return std::map<std::string, std::string>{};
  for (const auto& [cached, files] : trees_)
    if (cached == revision) co_return files;
  std::map<std::string, std::string> files;
  try {
    auto read = repo->readTree(revision, {"tovik", "data"});
    files = co_await read;
  } catch (const std::exception&) {
    co_return std::map<std::string, std::string>{};
  }
  if (repo != repo_) co_return files;
  if (trees_.size() > kTreeRevisions - 1) trees_.pop_front();
  trees_.emplace_back(revision, files);
  co_return files;
}

base::Future<void> GitSession::drawPictures(std::uint64_t generation) {
  if (!snapshots_ || !root_) co_return;
  const std::vector<GitChangeRow> rows = rowsOnShow();
  std::set<std::string> shown;
  for (const GitChangeRow& row : rows) shown.insert(row.path);
  std::erase_if(pictures_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  std::erase_if(pictureState_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  std::erase_if(pictureTexts_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  for (const GitChangeRow& row : rows) {
    if (generation != filesGen_) co_return;
    if (folded_.contains(row.path)) continue;
    auto drawn = drawPicture(row, generation);
    co_await drawn;
  }
}

base::Future<void> GitSession::drawPicture(GitChangeRow row, std::uint64_t generation) {
  std::shared_ptr<git::GitRepo> repo = repo_;
  if (!repo || !root_ || !snapshots_) co_return;
  const std::string root = *root_;
  if (project::categoryOfPath(row.path) != "screens" || row.kind == "deleted") {
    pictures_.erase(row.path);
    if (pictureState_.erase(row.path) > 0) notifyListeners();
    co_return;
  }
  auto reading = sidesOf(row);
  const std::optional<std::pair<std::string, std::string>> texts = co_await reading;
  if (generation != filesGen_ || repo != repo_) co_return;
  const PictureRevisions revisions = revisionsFor();
  const std::string drawnFrom = revisions.newRevision.value_or("") + '\0' + revisions.oldRevision + '\0' +
                                (texts ? "1" + texts->first + '\0' + texts->second : "0");
  if (auto before = pictureTexts_.find(row.path);
      before != pictureTexts_.end() && before->second == drawnFrom)
    co_return;
  if (!texts) {
    pictureState_[row.path] = "unavailable";
    pictureTexts_[row.path] = drawnFrom;
    notifyListeners();
    co_return;
  }
  const bool added = row.kind == "added";
  if (ScreenPictures::isAppShellSource(texts->second) ||
      (!added && ScreenPictures::isAppShellSource(texts->first))) {
    pictureState_.erase(row.path);
    pictureTexts_[row.path] = drawnFrom;
    notifyListeners();
    co_return;
  }
  pictureState_[row.path] = "rendering";
  notifyListeners();
  std::map<std::string, std::string> oldFiles;
  if (!added) {
    auto reading = filesAt(revisions.oldRevision);
    oldFiles = co_await reading;
  }
  std::map<std::string, std::string> newFiles;
  if (revisions.newRevision) {
    auto reading = filesAt(*revisions.newRevision);
    newFiles = co_await reading;
  }
  if (generation != filesGen_ || repo != repo_) co_return;
  std::optional<SnapshotSide> before;
  if (!added) before = SnapshotSide{texts->first, std::move(oldFiles)};
  std::optional<SnapshotDiffResult> result;
  try {
    auto compared = snapshots_->compare(SnapshotSide{texts->second, std::move(newFiles)}, std::move(before),
                                        (std::filesystem::path(root) / row.path).string(), root);
    result = co_await compared;
  } catch (const std::exception&) {
    result.reset();
  }
  if (generation != filesGen_ || repo != repo_) co_return;
  if (result)
    pictures_[row.path] = *result;
  else
    pictures_.erase(row.path);
  pictureState_[row.path] = result ? "ready" : "unavailable";
  // Only a drawing that finished counts: one dropped for a newer file view is drawn again.
  pictureTexts_[row.path] = drawnFrom;
  notifyListeners();
}

}  // namespace tovik::editor
