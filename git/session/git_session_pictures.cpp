// The session's pictures of changed screens: before, after and the differing pixels.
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

base::Future<void> GitSession::drawPictures(std::shared_ptr<git::GitRepo> repo,
                                            std::uint64_t refreshGeneration) {
  if (!snapshots_ || !root_) co_return;
  const std::uint64_t generation = ++picturesGen_;
  const std::vector<GitChangeRow> rows =
      changes_.size() > kPictureRowsLimit ? std::vector<GitChangeRow>{} : changes_;
  std::set<std::string> shown;
  for (const GitChangeRow& row : rows) shown.insert(row.path);
  std::erase_if(pictures_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  std::erase_if(pictureState_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  std::erase_if(pictureTexts_, [&shown](const auto& entry) { return !shown.contains(entry.first); });
  for (const GitChangeRow& row : rows) {
    if (generation != picturesGen_ || refreshGeneration != refreshGen_) co_return;
    auto drawn = drawPicture(repo, row, generation);
    co_await drawn;
  }
}

base::Future<void> GitSession::drawPicture(std::shared_ptr<git::GitRepo> repo, GitChangeRow row,
                                           std::uint64_t generation) {
  const std::string root = *root_;
  if (project::categoryOfPath(row.path) != "screens" || row.kind == "deleted") {
    if (pictureState_.erase(row.path) > 0) notifyListeners();
    pictures_.erase(row.path);
    co_return;
  }
  std::optional<std::string> before;
  std::optional<std::string> after;
  bool readable = true;
  try {
    if (row.kind != "added") {
      auto shown = repo->showBlobText("HEAD", row.origPath.value_or(row.path));
      before = co_await shown;
      readable = before.has_value();
    }
    after = base::readTextFile((std::filesystem::path(root) / row.path).string());
  } catch (const std::exception&) {
    readable = false;
  }
  if (generation != picturesGen_ || repo != repo_) co_return;
  const std::string texts = (before ? "1" + *before : "0") + '\0' + after.value_or("");
  if (auto drawnFrom = pictureTexts_.find(row.path);
      drawnFrom != pictureTexts_.end() && drawnFrom->second == texts)
    co_return;
  if (!readable || !after) {
    pictureState_[row.path] = "unavailable";
    pictureTexts_[row.path] = texts;
    notifyListeners();
    co_return;
  }
  if (ScreenPictures::isAppShellSource(*after) || (before && ScreenPictures::isAppShellSource(*before))) {
    pictureState_.erase(row.path);
    pictureTexts_[row.path] = texts;
    notifyListeners();
    co_return;
  }
  pictureState_[row.path] = "rendering";
  notifyListeners();
  std::optional<SnapshotSide> beforeSide;
  if (before) beforeSide = SnapshotSide{*before, {}};
  std::optional<SnapshotDiffResult> result;
  try {
    auto compared = snapshots_->compare(SnapshotSide{*after, {}}, beforeSide,
                                        (std::filesystem::path(root) / row.path).string(), root);
    result = co_await compared;
  } catch (const std::exception&) {
    result.reset();
  }
  if (generation != picturesGen_ || repo != repo_) co_return;
  if (result)
    pictures_[row.path] = *result;
  else
    pictures_.erase(row.path);
  pictureState_[row.path] = result ? "ready" : "unavailable";
  pictureTexts_[row.path] = texts;
  notifyListeners();
}

}  // namespace tovik::editor
