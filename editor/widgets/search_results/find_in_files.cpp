/*
 * Searches the files under a root for a text or pattern and keeps the results for display. Typing
 * restarts a timer, and when it fires search() compiles the query, starts a worker and takes its
 * answer in finish_(). At most one Run is current: run_ owns it, and resetting run_ both tells the
 * worker to stop and completes the future handed to the caller. An answer is accepted only if its
 * Run is still the current one.
 */
#include "editor/widgets/search_results/find_in_files.h"

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/compiled_search.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {
namespace {

void findInFilesFlatten(const std::vector<FileEntry>& entries, std::vector<std::string>& out) {
  for (const FileEntry& entry : entries) {
    if (entry.isDir) {
      findInFilesFlatten(entry.children, out);
    } else {
      out.push_back(entry.path);
    }
  }
}

// Empty lines are kept, so that an index here is the zero-based line number: "a\nb\n" gives "a",
// "b" and an empty third line.
std::vector<std::string> findInFilesLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, newline - start));
    start = newline + 1;
  }
}

}  // namespace

std::vector<FileSearchResult> findInFiles(const LocalEditorFileSystem& fileSystem, const std::string& root,
                                          const std::optional<std::string>& filter, const CompiledSearch& search,
                                          const std::atomic<bool>* cancelled) {
  std::vector<std::string> files;
  findInFilesFlatten(fileSystem.listDirectory(root, filter, cancelled), files);
  std::vector<FileSearchResult> results;
  for (const std::string& path : files) {
    // A cancelled search returns what it has found so far; the flag may be null for a caller that
    // does not cancel.
    if (cancelled && cancelled->load(std::memory_order_relaxed)) break;
    std::string text;
    try {
      text = base::readTextFile(path);
    } catch (...) {
      continue;  // unreadable or not text
    }
    const std::vector<std::string> lines = findInFilesLines(text);
    FileSearchResult result{path, {}};
    std::shared_ptr<const std::string> shared;
    // Starts at -1, which no zero-based line equals, so the first hit makes a copy of its line.
    int sharedLine = -1;
    for (const SearchHit& hit : search.findInLines(lines)) {
      if (hit.line != sharedLine) {
        shared = std::make_shared<const std::string>(lines[std::size_t(hit.line)]);
        sharedLine = hit.line;
      }
      result.matches.push_back({hit.line, hit.start, hit.end, shared});
    }
    if (!result.matches.empty()) results.push_back(std::move(result));
  }
  return results;
}

// One search on a worker; cancelling it makes the worker stop and its result dropped.
struct FindInFilesController::Run {
  // Shared with the worker, which may still read the flag after this Run is gone.
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  base::Promise<void> done;
  // Completes the future on cancelling too, so nobody waiting on search() is left hanging.
  ~Run() {
    cancelled->store(true);
    if (!done.isCompleted()) done.setValue();
  }
};

namespace {

struct FindInFilesAnswer {
  std::vector<FileSearchResult> results;
  std::optional<std::string> failure;
};

}  // namespace

FindInFilesController::FindInFilesController(std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                             std::optional<std::string> rootPath, std::optional<std::string> filter)
    : fileSystem_(std::move(fileSystem)), rootPath_(std::move(rootPath)), filter_(std::move(filter)) {}

FindInFilesController::~FindInFilesController() {
  // The timer's callback uses this controller, so it must not fire any more.
  debounce_.cancel();
  run_.reset();
}

void FindInFilesController::cancelRun_() { run_.reset(); }

void FindInFilesController::onQueryChanged(const std::string& text) {
  query_ = text;
  debounce_.cancel();
  if (!text.empty()) {
    debounce_ = base::Timer(kDebounce, [this, text] { (void)search(text); });
    return;
  }
  // An emptied query shows nothing, and no search still running may fill it again.
  cancelRun_();
  results_.clear();
  totalMatches_ = 0;
  searching_ = false;
  error_.reset();
  notifyListeners();
}

void FindInFilesController::toggleMatchCase() {
  ignoreCase_ = !ignoreCase_;
  notifyListeners();
  if (!query_.empty()) {
    // query_ already has the newest text, so a pending timer would only run the same search again.
    debounce_.cancel();
    (void)search(query_);
  }
}

void FindInFilesController::toggleRegex() {
  useRegex_ = !useRegex_;
  notifyListeners();
  if (!query_.empty()) {
    debounce_.cancel();
    (void)search(query_);
  }
}

base::Future<void> FindInFilesController::search(const std::string& query) {
  if (!rootPath_) return base::makeReadyFuture();
  // Comes before compiling, so that an older search cannot fill in results after an invalid query
  // has cleared them.
  cancelRun_();
  searching_ = true;
  std::optional<CompiledSearch> compiled;
  try {
    compiled = compileSearch(query, !ignoreCase_, useRegex_);
  } catch (const SearchCompileException& invalid) {
    error_ = invalid.what();
    searching_ = false;
    results_.clear();
    totalMatches_ = 0;
    notifyListeners();
    return base::makeReadyFuture();
  }
  error_.reset();
  notifyListeners();

  run_ = std::make_unique<Run>();
  Run* run = run_.get();
  base::Future<void> result = run->done.future();
  const base::LifetimeToken owner = lifetime_.token();
  auto cancelled = run->cancelled;
  // The worker gets copies and a shared file system, not the controller, which may be destroyed
  // while it runs.
  std::shared_ptr<LocalEditorFileSystem> fileSystem = fileSystem_;
  const std::string root = *rootPath_;
  const std::optional<std::string> filter = filter_;
  base::Future<FindInFilesAnswer> searched = base::runOnWorker([=, search = *compiled] {
    FindInFilesAnswer answer;
    try {
      answer.results = findInFiles(*fileSystem, root, filter, search, cancelled.get());
    } catch (...) {
      answer.failure = base::exceptionText(std::current_exception());
    }
    return answer;
  });
  (void)searched.then([=, this](FindInFilesAnswer answer) {
    // A search started since, or the controller gone, drops this result.
    if (owner.ended() || run_.get() != run || cancelled->load()) return;
    if (answer.failure) {
      error_ = *answer.failure;
      answer.results.clear();
    }
    finish_(std::move(answer.results));
  });
  return result;
}

void FindInFilesController::finish_(std::vector<FileSearchResult> results) {
  int total = 0;
  // Counts hits, not lines: two hits on one line add 2.
  for (const FileSearchResult& result : results) total += int(result.matches.size());
  results_ = std::move(results);
  totalMatches_ = total;
  searching_ = false;
  // Held until the function ends, so the future completes after the results are stored and the
  // listeners told. run_ is already empty by then, so a listener can start a new search.
  std::unique_ptr<Run> finished = std::move(run_);
  notifyListeners();
}

std::optional<std::string> FindInFilesController::statusText(const editor_ui::EditorLocalizations& texts) const {
  if (query_.empty()) return std::nullopt;
  // An error comes before the count, so the cleared results are not reported as zero matches.
  if (error_) return texts.searchInvalidRegex();
  if (searching_) return texts.searchSearching();
  return texts.searchResultsMatchCount(totalMatches_, std::int64_t(results_.size()));
}

}  // namespace tovik::editor
