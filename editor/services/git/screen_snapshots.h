#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "editor/services/git/ambient_recipe.h"
#include "editor/services/git/snapshot_picture_store.h"
#include "editor/services/git/snapshot_render.h"
#include "editor/services/git/snapshot_variants.h"
#include "git/session/screen_pictures.h"
#include "git/session/snapshot_types.h"

namespace tovik::editor {

// Pictures of a changed screen before and after, and of the pixels that differ, for the plain
// screen and each changed variant of its state containers. Comparisons run one at a time, and
// stop at the first wait after the snapshots are freed.
class OffscreenScreenSnapshots final : public ScreenPictures {
 public:
  static constexpr std::size_t kMaxStates = 8;
  using DiskReader = std::function<std::optional<std::string>(const std::string& path)>;
  using Renderer = std::function<base::Future<std::optional<SnapshotPicture>>(SnapshotRender render)>;

  explicit OffscreenScreenSnapshots(DiskReader readDisk, Renderer render = renderSnapshot);

  // The studio's recipe: a side with files renders in a world of its own theme and strings.
  void setRecipe(AmbientRecipeProvider recipe) { recipe_ = std::move(recipe); }

  // None for the application shell and when no state could be drawn; `before` is none for an
  // added screen. A side with files reads its imports from them; a side without (the working
  // tree) from the disk inside `projectRoot`, in the open project's theme and strings.
  base::Future<std::optional<SnapshotDiffResult>> compare(SnapshotSide after,
                                                          std::optional<SnapshotSide> before,
                                                          std::string path, std::string projectRoot) override;
  std::optional<std::vector<std::uint8_t>> bytes(const std::string& key) const override {
    return store_.bytes(key);
  }
  base::LifetimeToken waitToken() const { return alive_.token(); }

 private:
  struct DrawnPair {
    std::string before;
    std::string after;
    std::string diff;
    double ratio = 0;
  };

  base::Future<std::optional<SnapshotDiffResult>> compareNow(SnapshotSide after,
                                                             std::optional<SnapshotSide> before,
                                                             std::string path, std::string projectRoot);
  base::Future<std::optional<DrawnPair>> drawPair(const SnapshotSide& after, const SnapshotSide& before,
                                                  const std::string& path, const std::string& projectRoot,
                                                  const SnapshotState& state);
  base::Future<std::optional<SnapshotPicture>> drawSide(const SnapshotSide& side, const std::string& path,
                                                        const std::string& projectRoot,
                                                        std::optional<ArtboardPin> pin);
  std::optional<language::TovikImportLoader> loaderFor(const SnapshotSide& side, const std::string& path,
                                                       const std::string& projectRoot) const;

  DiskReader readDisk_;
  Renderer render_;
  AmbientRecipeProvider recipe_;
  SnapshotPictureStore store_;
  std::map<std::string, DrawnPair> memo_;
  base::Future<void> queue_ = base::makeReadyFuture();
  base::Lifetime alive_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::OffscreenScreenSnapshots&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::OffscreenScreenSnapshots>;
};
