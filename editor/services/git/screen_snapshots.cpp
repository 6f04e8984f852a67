/*
 * Draws the earlier and the later source of a screen and measures how many pixels differ. A
 * comparison waits for its turn, pairs the states of both sources, draws each changed state twice
 * and diffs the two pictures. Each side is rendered with the imports and theme that belong to it:
 * a revision's own files, or the disk and the open project's scope. Results carry keys and ratios,
 * while the PNG bytes lie in the store and are fetched by key.
 */
#include "editor/services/git/screen_snapshots.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

#include "editor/edit_canvas/artboard_import_loader.h"
#include "editor/services/git/snapshot_world.h"
#include "project/pixels/pixel_diff.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace {

// 390 × 844 = 329160 pixels, the divisor of the difference ratio; an RGBA buffer holds four bytes
// for each.
constexpr std::size_t kPixels = static_cast<std::size_t>(kSnapshotWidth) * kSnapshotHeight;

// Digits are put in front, lowest first: 71 gives "z" for the remainder 35, then "1", so "1z". The
// loop runs once even for zero, which gives "0" and not an empty text.
std::string base36(std::size_t value) {
  const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 36]);
    value /= 36;
  } while (value > 0);
  return text;
}

// The recipe's theme mode and locale are part of the key, so switching either draws the pair anew.
// No recipe and a recipe with neither value give the same empty parts.
std::string cacheKey(const std::string& path, const SnapshotSide& before, const SnapshotSide& after,
                     const std::string& label, const std::optional<AmbientRecipe>& recipe) {
  const std::vector<std::string> parts = {path,
                                          before.source,
                                          after.source,
                                          std::to_string(before.files.size()),
                                          std::to_string(after.files.size()),
                                          label,
                                          std::to_string(kSnapshotWidth),
                                          std::to_string(kSnapshotHeight),
                                          recipe ? recipe->themeMode.value_or("") : "",
                                          recipe ? recipe->locale.value_or("") : ""};
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The zero byte keeps the borders of the parts: "ab" and "c" do not join to the same text as
    // "a" and "bc".
    if (i > 0) joined += '\0';
    joined += parts[i];
  }
  return base36(std::hash<std::string>{}(joined));
}

std::string withSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// The first candidate of an import that is a file of the revision. The parser names an import
// by its path from the importing document, so a name inside the project is read from its root.
std::optional<std::string> revisionImport(const std::map<std::string, std::string>& files,
                                          const std::string& root, const std::string& folder,
                                          const std::string& name) {
  // A name "card" imported from the folder "screens" is tried as "screens/card",
  // "screens/card.tovik", "card" and "card.tovik". The first hit wins, so a file beside the
  // document goes before one at the project's root.
  const std::string prefix = folder.empty() ? "" : folder + "/";
  std::vector<std::string> candidates;
  const std::string named = withSlashes(name);
  // Compared with the slash included, so with the root "/p/app" a name under "/p/app2" is not
  // taken for one inside the project.
  if (!root.empty() && named.starts_with(root + "/")) {
    const std::string inProject = named.substr(root.size() + 1);
    candidates = {inProject, inProject + ".tovik"};
  }
  for (const std::string& candidate : {prefix + name, prefix + name + ".tovik", name, name + ".tovik"})
    candidates.push_back(candidate);
  for (const std::string& candidate : candidates) {
    const auto found = files.find(RevisionDataLoader::normalisedPath(candidate));
    if (found != files.end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace

OffscreenScreenSnapshots::OffscreenScreenSnapshots(DiskReader readDisk, Renderer render)
    : readDisk_(std::move(readDisk)), render_(std::move(render)) {}

base::Future<std::optional<SnapshotDiffResult>> OffscreenScreenSnapshots::compare(
    SnapshotSide after, std::optional<SnapshotSide> before, std::string path, std::string projectRoot) {
  // Decided before the queue is touched, so an application shell on either side neither waits nor
  // holds up others.
  if (isAppShellSource(after.source) || (before && isAppShellSource(before->source))) co_return std::nullopt;
  // Takes the current tail of the queue and leaves its own turn there before the first wait. With
  // A running, B waits for A and C for B, in the order in which they reached this point.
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
    // Kept until the turn has been handed on. Leaving the function here would keep the next
    // comparison waiting for a turn that does not end.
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
  // Of eleven states only the first eight are looked at; the other three do not appear among the
  // variants either.
  for (std::size_t i = 0; i < std::min(states.size(), kMaxStates); ++i) {
    const SnapshotState& state = states[i];
    // Other states are listed by label alone, without pictures. For an added screen there is no
    // earlier side, so nothing is drawn and the whole result is none in the end.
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
    // The first state that could be drawn gives the result its main pictures and ratio; if the
    // first is unavailable and the second draws, they are the second's.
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
  // Reference parameters do not keep their objects alive across a wait, so the coroutine works on
  // copies in its own frame.
  const SnapshotSide after = afterGiven;
  const SnapshotSide before = beforeGiven;
  const std::string path = pathGiven;
  const std::string projectRoot = projectRootGiven;
  const SnapshotState state = stateGiven;
  const std::string key = cacheKey(path, before, after, state.label, recipe_ ? recipe_() : std::nullopt);
  if (auto memo = memo_.find(key); memo != memo_.end()) co_return memo->second;
  // The sides are drawn one after the other, because the renderer's view has a fixed id and allows
  // one render at a time.
  auto drawnBefore = drawSide(before, path, projectRoot, state.beforePin);
  const std::optional<SnapshotPicture> was = co_await drawnBefore;
  auto drawnAfter = drawSide(after, path, projectRoot, state.afterPin);
  const std::optional<SnapshotPicture> is = co_await drawnAfter;
  // Both buffers must have the exact size that the diff is told, 1316640 bytes. A failed pair is
  // not memoised, so the next comparison tries it again.
  if (!was || !is || was->rgba.size() != kPixels * 4 || is->rgba.size() != kPixels * 4)
    co_return std::nullopt;
  const project::PixelDiff difference =
      project::pixelmatch(was->rgba, is->rgba, kSnapshotWidth, kSnapshotHeight);
  std::vector<std::uint8_t> diffPng = encodeRgbaPng(difference.image, kSnapshotWidth, kSnapshotHeight);
  if (diffPng.empty()) co_return std::nullopt;
  const std::string prefix = "git-snap:" + key;
  // The ratio is the share of differing pixels: 32916 of 329160 gives 0.1.
  DrawnPair pair{prefix + ":before", prefix + ":after", prefix + ":diff",
                 static_cast<double>(difference.diffCount) / static_cast<double>(kPixels)};
  store_.remember(pair.before, was->png);
  store_.remember(pair.after, is->png);
  store_.remember(pair.diff, std::move(diffPng));
  memo_[key] = pair;
  co_return pair;
}

base::Future<std::optional<SnapshotPicture>> OffscreenScreenSnapshots::drawSide(
    const SnapshotSide& sideGiven, const std::string& pathGiven, const std::string& projectRootGiven,
    std::optional<ArtboardPin> pin) {
  const SnapshotSide side = sideGiven;
  const std::string path = pathGiven;
  const std::string projectRoot = projectRootGiven;
  SnapshotRender job{side.source, path, std::move(pin), loaderFor(side, path, projectRoot)};
  std::unique_ptr<SnapshotWorld> world;
  const std::optional<AmbientRecipe> recipe = recipe_ ? recipe_() : std::nullopt;
  if (recipe && !side.files.empty()) {
    auto opened = SnapshotWorld::open(*recipe, side.files, side.source);
    world = co_await opened;
  }
  // A revision whose world did not open takes neither branch, as the second asks for a side
  // without files; it renders with the studio's defaults.
  if (world) {
    job.scopeKey = world->scopeKey();
    job.ambientScope = world->ambientScope();
  } else if (recipe && side.files.empty()) {
    // The working tree is what the studio shows of the open project: its scope has that theme.
    if (render::TovikRuntimeScopePtr open =
            render::tovikScopeOf(std::string(render::kTovikOpenProjectScopeKey));
        open && open->ambientScope) {
      job.scopeKey = open->key;
      job.ambientScope = open->ambientScope;
    }
  }
  std::optional<SnapshotPicture> picture;
  std::exception_ptr failure;
  try {
    auto drawn = render_(std::move(job));
    picture = co_await drawn;
  } catch (...) {
    failure = std::current_exception();
  }
  // The world lends the job its scope, so it is closed only after the render has ended, and also
  // when the render failed.
  world.reset();
  if (failure) std::rethrow_exception(failure);
  co_return picture;
}

std::optional<language::TovikImportLoader> OffscreenScreenSnapshots::loaderFor(
    const SnapshotSide& side, const std::string& path, const std::string& projectRoot) const {
  std::string folder = withSlashes(std::filesystem::path(path).parent_path().string());
  if (!side.files.empty()) {
    std::string root = withSlashes(projectRoot);
    while (root.size() > 1 && root.ends_with("/")) root.pop_back();
    std::string relative;
    // With the root "/p" and the document "/p/screens/home.tovik", the folder relative to the root
    // is "screens".
    if (!root.empty() && folder.starts_with(root)) {
      relative = folder.substr(root.size());
      while (relative.starts_with("/")) relative.erase(0, 1);
    }
    // The loader is called after this method has returned, so it owns its copies of the files and
    // paths.
    const std::map<std::string, std::string> files = side.files;
    return language::TovikImportLoader([files, root, relative](const std::string& name) {
      return base::makeReadyFuture(revisionImport(files, root, relative, name));
    });
  }
  if (!readDisk_) return std::nullopt;
  // Captured as a copy and not through the object, so the loader does not depend on how long the
  // snapshots live.
  DiskReader read = readDisk_;
  return tovikImportLoader(
      folder, [read](const std::string& file) { return base::makeReadyFuture(read(file)); }, projectRoot);
}

}  // namespace tovik::editor
