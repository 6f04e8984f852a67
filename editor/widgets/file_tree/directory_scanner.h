#pragma once

// Lists a folder into a tree of entries, watches it and lists it again 500 ms after the last
// change on disk, keeping the folders that were open. The listing runs on a worker thread; a
// scan started while another is still listing supersedes it, so the tree shown is always that
// of the latest scan and only its watch is left running.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/core/fs/file_entry.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class EditorProjectState;
class FolderWatchSubscription;
class LocalEditorFileSystem;

class DirectoryScanner : public quillon::ChangeNotifier {
 public:
  static constexpr std::chrono::milliseconds kRescanDelay{500};

  DirectoryScanner(std::shared_ptr<LocalEditorFileSystem> fileSystem, std::optional<std::string> filter,
                   EditorProjectState* projectState);
  ~DirectoryScanner() override;

  // Lists the folder into a new `root`, notifies, then watches the folder. Nothing changes when
  // no folder is there. Completes when this scan is done or was superseded.
  base::Future<void> scan(const std::string& path);
  // Ends the watch and a pending rescan, drops `root`, and lets the next scan take the expanded
  // folders from the project state again.
  void clear();
  // Ends the watch, a pending rescan and a running listing.
  void dispose();

  // True while the scanned folder is being watched.
  bool isWatching() const { return watchSubscription_ != nullptr; }
  bool rescanPending() const { return rescanTimer_.isActive(); }

  const std::optional<std::string> filter;
  EditorProjectState* const projectState;
  // The scanned folder; the view flips expansion flags in place.
  std::optional<FileEntry> root;

 private:
  struct Listing;

  void rescan_(const std::string& path);
  void finishScan_(const std::string& path, std::vector<FileEntry> children,
                   const std::unordered_set<std::string>& expand);
  void stopListing_();

  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  std::unique_ptr<FolderWatchSubscription> watchSubscription_;
  std::string watchedPath_;
  base::Timer rescanTimer_;
  bool firstScan_ = true;
  std::unique_ptr<Listing> listing_;
  base::Lifetime lifetime_;
};

// The paths of every expanded folder of the tree, the root included.
std::unordered_set<std::string> collectExpandedPaths(const FileEntry& root);
// Expands every folder whose path is in `paths`; collapses none.
void restoreExpansion(FileEntry& root, const std::unordered_set<std::string>& paths);

}  // namespace tovik::editor
