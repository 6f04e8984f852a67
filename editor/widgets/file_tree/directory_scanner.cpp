#include "editor/widgets/file_tree/directory_scanner.h"

#include <atomic>

#include "base/files/path.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"

namespace tovik::editor {

// One listing on a worker, whose result comes back to the loop; a cancelled listing stops early
// and its result is dropped.
struct DirectoryScanner::Listing {
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  base::Promise<void> done;

  ~Listing() {
    cancelled->store(true);
    if (!done.isCompleted()) done.setValue();
  }
};

DirectoryScanner::DirectoryScanner(std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                   std::optional<std::string> filter, EditorProjectState* projectState)
    : filter(std::move(filter)), projectState(projectState), fileSystem_(std::move(fileSystem)) {}

DirectoryScanner::~DirectoryScanner() { stopListing_(); }

void DirectoryScanner::stopListing_() { listing_.reset(); }

base::Future<void> DirectoryScanner::scan(const std::string& path) {
  // A rescan keeps the watch of its folder: a new one walks the whole tree on the loop (a
  // node_modules of 150,000 files took longer than a frame), and a change meanwhile went unseen.
  if (path != watchedPath_) watchSubscription_.reset();
  stopListing_();
  if (!fileSystem_->exists(path).get()) return base::makeReadyFuture();
  std::unordered_set<std::string> expand;
  if (root) {
    expand = collectExpandedPaths(*root);
  } else if (firstScan_ && projectState) {
    for (const std::string& folder : projectState->expandedPaths) expand.insert(folder);
  }
  firstScan_ = false;

  listing_ = std::make_unique<Listing>();
  base::Future<void> result = listing_->done.future();
  const base::LifetimeToken owner = lifetime_.token();
  Listing* listing = listing_.get();
  auto cancelled = listing->cancelled;
  std::shared_ptr<LocalEditorFileSystem> fileSystem = fileSystem_;
  const std::optional<std::string> wanted = filter;
  base::Future<std::vector<FileEntry>> listed = base::runOnWorker([fileSystem, path, wanted, cancelled] {
    return fileSystem->listDirectory(path, wanted, cancelled.get());
  });
  (void)listed.then([=, this, expand = std::move(expand)](std::vector<FileEntry> children) {
    // A scan started since, or the scanner gone, drops this result.
    if (owner.ended() || listing_.get() != listing || cancelled->load()) return;
    finishScan_(path, std::move(children), expand);
  });
  return result;
}

void DirectoryScanner::finishScan_(const std::string& path, std::vector<FileEntry> children,
                                   const std::unordered_set<std::string>& expand) {
  FileEntry next;
  next.name = base::fileName(path);
  next.path = path;
  next.isDir = true;
  next.children = std::move(children);
  next.isExpanded = true;
  if (!expand.empty()) restoreExpansion(next, expand);
  // The tree it replaces is freed on a worker: a large one takes longer than a frame.
  if (root) base::detach(base::runOnWorker([old = std::make_shared<FileEntry>(std::move(*root))]() mutable { old.reset(); }));
  root = std::move(next);
  // The worker has finished; its promise completes once the tree is shown and watched.
  std::unique_ptr<Listing> finished = std::move(listing_);
  notifyListeners();
  if (!watchSubscription_) {
    watchSubscription_ = fileSystem_->watchDirectory(path, [this, path] { rescan_(path); }, ToolFolders::skipped);
    watchedPath_ = path;
  }
  finished.reset();
}

void DirectoryScanner::rescan_(const std::string& path) {
  rescanTimer_ = base::Timer(kRescanDelay, [this, path] { (void)scan(path); });
}

void DirectoryScanner::clear() {
  watchSubscription_.reset();
  rescanTimer_.cancel();
  stopListing_();
  root.reset();
  firstScan_ = true;
  notifyListeners();
}

void DirectoryScanner::dispose() {
  watchSubscription_.reset();
  rescanTimer_.cancel();
  stopListing_();
  lifetime_.end();
  ChangeNotifier::dispose();
}

std::unordered_set<std::string> collectExpandedPaths(const FileEntry& root) {
  std::unordered_set<std::string> paths;
  std::vector<const FileEntry*> pending{&root};
  while (!pending.empty()) {
    const FileEntry* entry = pending.back();
    pending.pop_back();
    if (!entry->isDir) continue;
    if (entry->isExpanded) paths.insert(entry->path);
    for (const FileEntry& child : entry->children) pending.push_back(&child);
  }
  return paths;
}

void restoreExpansion(FileEntry& root, const std::unordered_set<std::string>& paths) {
  if (root.isDir && paths.contains(root.path)) root.isExpanded = true;
  for (FileEntry& child : root.children) {
    if (child.isDir) restoreExpansion(child, paths);
  }
}

}  // namespace tovik::editor
