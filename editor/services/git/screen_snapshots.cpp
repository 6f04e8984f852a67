#include "editor/services/git/screen_snapshots.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

#include "editor/widgets/edit_canvas/artboard_import_loader.h"
#include "project/pixels/pixel_diff.h"

namespace tovik::editor {
namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kSnapshotWidth) * kSnapshotHeight;

std::string base36(std::size_t value) {
  const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 36]);
    value /= 36;
  } while (value > 0);
  return text;
}

std::string cacheKey(const std::string& path, const SnapshotSide& before, const SnapshotSide& after,
                     const std::string& label) {
  const std::vector<std::string> parts = {path,
                                          before.source,
                                          after.source,
                                          std::to_string(before.files.size()),
                                          std::to_string(after.files.size()),
                                          label,
                                          std::to_string(kSnapshotWidth),
                                          std::to_string(kSnapshotHeight),
                                          "",
                                          ""};
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += '\0';
    joined += parts[i];
  }
  return base36(std::hash<std::string>{}(joined));
}

}  // namespace

OffscreenScreenSnapshots::OffscreenScreenSnapshots(DiskReader readDisk, Renderer render)
    : readDisk_(std::move(readDisk)), render_(std::move(render)) {}

base::Future<std::optional<SnapshotDiffResult>> OffscreenScreenSnapshots::compare(
    SnapshotSide after, std::optional<SnapshotSide> before, std::string path, std::string projectRoot) {
  if (isAppShellSource(after.source) || (before && isAppShellSource(before->source))) co_return std::nullopt;
  base::Future<void> previous = queue_;
  auto turn = std::make_shared<base::Promise<void>>();
  queue_ = turn->future();
  try {
    co_await previous;
  } catch (...) {
    // A failed comparison is its own caller's; the next one runs all the same.
  }
  std::optional<SnapshotDiffResult> result;
  std::exception_ptr failure;
  try {
    auto compared = compareNow(std::move(after), std::move(before), std::move(path), std::move(projectRoot));
    result = co_await compared;
  } catch (...) {
    failure = std::current_exception();
  }
  turn->setValue();
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

base::Future<std::optional<SnapshotDiffResult>> OffscreenScreenSnapshots::compareNow(
    SnapshotSide after, std::optional<SnapshotSide> before, std::string path, std::string projectRoot) {
  const std::vector<SnapshotState> states =
      pairSnapshotStates(before ? std::optional(before->source) : std::nullopt, after.source, path);
  SnapshotDiffResult result;
  bool drew = false;
  for (std::size_t i = 0; i < std::min(states.size(), kMaxStates); ++i) {
    const SnapshotState& state = states[i];
    if (state.state != "changed" || !before) {
      result.variants.push_back({state.label, state.state});
      continue;
    }
    auto drawing = drawPair(after, *before, path, projectRoot, state);
    const std::optional<DrawnPair> pair = co_await drawing;
    if (!pair) {
      result.variants.push_back({state.label, "unavailable"});
      continue;
    }
    result.variants.push_back({state.label, "changed", pair->before, pair->after, pair->diff, pair->ratio});
    if (!drew) {
      result.before = pair->before;
      result.after = pair->after;
      result.diff = pair->diff;
      result.ratio = pair->ratio;
      drew = true;
    }
  }
  if (!drew) co_return std::nullopt;
  co_return result;
}

base::Future<std::optional<OffscreenScreenSnapshots::DrawnPair>> OffscreenScreenSnapshots::drawPair(
    const SnapshotSide& afterGiven, const SnapshotSide& beforeGiven, const std::string& pathGiven,
    const std::string& projectRootGiven, const SnapshotState& stateGiven) {
  const SnapshotSide after = afterGiven;
  const SnapshotSide before = beforeGiven;
  const std::string path = pathGiven;
  const std::string projectRoot = projectRootGiven;
  const SnapshotState state = stateGiven;
  const std::string key = cacheKey(path, before, after, state.label);
  if (auto memo = memo_.find(key); memo != memo_.end()) co_return memo->second;
  auto drawnBefore = render_({before.source, path, state.beforePin, loaderFor(path, projectRoot)});
  const std::optional<SnapshotPicture> was = co_await drawnBefore;
  auto drawnAfter = render_({after.source, path, state.afterPin, loaderFor(path, projectRoot)});
  const std::optional<SnapshotPicture> is = co_await drawnAfter;
  if (!was || !is || was->rgba.size() != kPixels * 4 || is->rgba.size() != kPixels * 4)
    co_return std::nullopt;
  const project::PixelDiff difference =
      project::pixelmatch(was->rgba, is->rgba, kSnapshotWidth, kSnapshotHeight);
  std::vector<std::uint8_t> diffPng = encodeRgbaPng(difference.image, kSnapshotWidth, kSnapshotHeight);
  if (diffPng.empty()) co_return std::nullopt;
  const std::string prefix = "git-snap:" + key;
  DrawnPair pair{prefix + ":before", prefix + ":after", prefix + ":diff",
                 static_cast<double>(difference.diffCount) / static_cast<double>(kPixels)};
  store_.remember(pair.before, was->png);
  store_.remember(pair.after, is->png);
  store_.remember(pair.diff, std::move(diffPng));
  memo_[key] = pair;
  co_return pair;
}

std::optional<language::TovikImportLoader> OffscreenScreenSnapshots::loaderFor(
    const std::string& path, const std::string& projectRoot) const {
  if (!readDisk_) return std::nullopt;
  std::string folder = std::filesystem::path(path).parent_path().string();
  std::replace(folder.begin(), folder.end(), '\\', '/');
  DiskReader read = readDisk_;
  return tovikImportLoader(
      folder, [read](const std::string& file) { return base::makeReadyFuture(read(file)); }, projectRoot);
}

}  // namespace tovik::editor
