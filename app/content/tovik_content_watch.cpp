/*
 * Sorts file changes by path into markup, data and assets, and announces each kind on its own
 * stream after a quiet period. Each kind has its own timer, so a burst of one does not delay
 * another. Markup and data signals carry no paths, while asset changes gather in a set that is
 * sent as one batch.
 */
#include "app/content/tovik_content_watch.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "base/files/directory_watch.h"
#include "base/files/file_error.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::app {
namespace {

constexpr auto kSettle = std::chrono::milliseconds(TovikContentWatch::kSettleMilliseconds);

bool endsWith(const std::string& text, std::string_view suffix) {
  // The size test comes first, as the subtraction would wrap for a text shorter than the suffix.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TovikContentWatch::TovikContentWatch(std::string directory) : directory_(std::move(directory)) {}

TovikContentWatch::TovikContentWatch(std::string directory, std::unique_ptr<base::DirectoryWatch> watch)
    : directory_(std::move(directory)), watch_(std::move(watch)) {
  // Without a watch nothing is subscribed, and changes come only through direct calls of
  // handleChange.
  if (watch_) {
    subscription_ = watch_->changes().listen([this](const base::DirectoryChange& change) {
      if (!change.isDirectory) handleChange(change.path);
    });
  }
}

TovikContentWatch::~TovikContentWatch() = default;

// Needs a slash on both sides: "/p/.tovik/state.json" matches, "/p/main.tovik" does not. The three
// classifiers below turn such paths away, so handleChange ignores them.
bool TovikContentWatch::isEditorState(const std::string& path) { return path.find("/.tovik/") != std::string::npos; }

bool TovikContentWatch::isMarkupFile(const std::string& path) {
  return !isEditorState(path) && endsWith(path, ".tovik");
}

bool TovikContentWatch::isDataFile(const std::string& path) {
  return !isEditorState(path) && (endsWith(path, ".json") || endsWith(path, ".arb"));
}

bool TovikContentWatch::isAssetFile(const std::string& path) {
  return !isEditorState(path) && (project::isTovikRenderableImage(path) || project::travelsAsPlaintextBlob(path));
}

std::string TovikContentWatch::relative(const std::string& path) const {
  // The closing slash keeps "/a/bc/x.png" from passing as a file under "/a/b". A path outside the
  // folder is returned whole.
  const std::string base = endsWith(directory_, "/") ? directory_ : directory_ + "/";
  return path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : path;
}

void TovikContentWatch::handleChange(const std::string& path) {
  if (isMarkupFile(path)) {
    // Each change puts a new timer in place of the waiting one: changes at 0, 100 and 200 ms give
    // one signal at about 350 ms.
    markupTimer_ = base::Timer(kSettle, [this] {
      if (!markup_.isClosed()) markup_.add({});
    });
  } else if (isDataFile(path)) {
    dataTimer_ = base::Timer(kSettle, [this] {
      if (!data_.isClosed()) data_.add({});
    });
  } else if (isAssetFile(path)) {
    pending_.insert(relative(path));
    assetsTimer_ = base::Timer(kSettle, [this] {
      if (assets_.isClosed() || pending_.empty()) return;
      // The batch is copied and cleared before it is sent, so a change arriving while listeners
      // run belongs to the next batch and is not lost.
      AssetPaths paths = pending_;
      pending_.clear();
      assets_.add(paths);
    });
  }
}

base::Future<void> TovikContentWatch::dispose() {
  // Timers and subscription stop before the streams close, so nothing new is added to a closed
  // stream.
  markupTimer_.cancel();
  dataTimer_.cancel();
  assetsTimer_.cancel();
  subscription_.cancel();
  watch_.reset();
  markup_.close();
  data_.close();
  assets_.close();
  return base::makeReadyFuture();
}

std::unique_ptr<TovikContentWatch> watchContentDirectory(const std::string& path) {
  std::error_code error;
  // With the error code given, a failed lookup yields false instead of throwing.
  if (path.empty() || !std::filesystem::is_directory(path, error)) return nullptr;
  std::unique_ptr<base::DirectoryWatch> watch;
  try {
    watch = base::DirectoryWatch::open(path);
  } catch (const base::FileError&) {
    // Out of watches: the content is served all the same, only not reloaded on change.
  }
  // The system reports absolute paths, so relative ones are cut against the absolute folder.
  std::string directory = watch ? watch->root() : path;
  return std::make_unique<TovikContentWatch>(std::move(directory), std::move(watch));
}

}  // namespace tovik::app
