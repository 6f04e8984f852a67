#pragma once

// Find in files: every file under a folder searched with the search bar's options, a 300 ms
// pause after typing, a toggle searching again at once. The files are read and searched on a
// worker thread; only the latest search sets the results, and emptying the query cancels the
// running one.

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/widgets/search_results/file_search_result.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

class CompiledSearch;
class LocalEditorFileSystem;

// The files under `root` that match `search`, in listing order; unreadable or non-UTF-8 files
// are skipped. Safe off the UI thread; `cancelled` stops it early (the result is then partial).
std::vector<FileSearchResult> findInFiles(const LocalEditorFileSystem& fileSystem, const std::string& root,
                                          const std::optional<std::string>& filter, const CompiledSearch& search,
                                          const std::atomic<bool>* cancelled = nullptr);

class FindInFilesController : public quillon::ChangeNotifier {
 public:
  static constexpr std::chrono::milliseconds kDebounce{300};

  FindInFilesController(std::shared_ptr<LocalEditorFileSystem> fileSystem, std::optional<std::string> rootPath,
                        std::optional<std::string> filter);
  ~FindInFilesController() override;

  // Every change of the query field.
  void onQueryChanged(const std::string& text);
  // "Match case" is on while ignoreCase is false (so at the start).
  void toggleMatchCase();
  void toggleRegex();
  // Completes when this search set its results, failed, or was superseded.
  base::Future<void> search(const std::string& query);

  const std::string& query() const { return query_; }
  const std::vector<FileSearchResult>& results() const { return results_; }
  int totalMatches() const { return totalMatches_; }
  bool searching() const { return searching_; }
  bool ignoreCase() const { return ignoreCase_; }
  bool useRegex() const { return useRegex_; }
  const std::optional<std::string>& error() const { return error_; }
  // The status line's text; none while the query is empty.
  std::optional<std::string> statusText(const editor_ui::EditorLocalizations& texts) const;

 private:
  struct Run;
  void cancelRun_();
  void finish_(std::vector<FileSearchResult> results);

  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  std::optional<std::string> rootPath_;
  std::optional<std::string> filter_;
  std::string query_;
  base::Timer debounce_;
  std::vector<FileSearchResult> results_;
  int totalMatches_ = 0;
  bool searching_ = false;
  bool useRegex_ = false;
  bool ignoreCase_ = false;
  std::optional<std::string> error_;
  std::unique_ptr<Run> run_;
  base::Lifetime lifetime_;
};

}  // namespace tovik::editor
