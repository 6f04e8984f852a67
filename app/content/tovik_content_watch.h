#pragma once

#include <memory>
#include <set>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"
#include "base/loop/timer.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace base {
class DirectoryWatch;
struct DirectoryChange;
}

namespace tovik::app {

// Watches a working copy of the interface project and says, 150 ms after the last change of a
// burst, whether documents, data files or images changed.
class TovikContentWatch {
 public:
  using AssetPaths = std::set<std::string>;
  static constexpr int kSettleMilliseconds = 150;

  // Over a live watch of `directory`.
  TovikContentWatch(std::string directory, std::unique_ptr<base::DirectoryWatch> watch);
  // Fed by hand through `handleChange` (tests).
  explicit TovikContentWatch(std::string directory);
  ~TovikContentWatch();
  TovikContentWatch(const TovikContentWatch&) = delete;
  TovikContentWatch& operator=(const TovikContentWatch&) = delete;

  base::Stream<render::TovikContentSignal> markup() const { return markup_.stream(); }
  base::Stream<render::TovikContentSignal> data() const { return data_.stream(); }
  base::Stream<AssetPaths> assets() const { return assets_.stream(); }
  const std::string& directory() const { return directory_; }

  void handleChange(const std::string& path);
  base::Future<void> dispose();

  // Classification by the path as the system reports it.
  static bool isEditorState(const std::string& path);
  static bool isMarkupFile(const std::string& path);
  static bool isDataFile(const std::string& path);
  static bool isAssetFile(const std::string& path);

 private:
  std::string relative(const std::string& path) const;

  std::string directory_;
  std::unique_ptr<base::DirectoryWatch> watch_;
  base::StreamSubscription subscription_;
  base::StreamController<render::TovikContentSignal> markup_;
  base::StreamController<render::TovikContentSignal> data_;
  base::StreamController<AssetPaths> assets_;
  AssetPaths pending_;
  base::Timer markupTimer_;
  base::Timer dataTimer_;
  base::Timer assetsTimer_;
};

// A watch of the folder, or null when no folder exists there.
std::unique_ptr<TovikContentWatch> watchContentDirectory(const std::string& path);

}  // namespace tovik::app
