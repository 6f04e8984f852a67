#include "editor/widgets/code_editor/analysis_scheduler.h"

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "base/loop/blocking_workers.h"
#include "base/loop/event_loop.h"
#include "base/loop/freed_on_worker.h"
#include "editor/widgets/code_editor/editor_language.h"

namespace tovik::editor {

AnalysisScheduler::AnalysisScheduler(AnalysisProviders providers, TextProvider textProvider,
                                     std::function<std::optional<std::string>()> pathProvider,
                                     ImportLoader importLoader, std::function<void()> notify)
    : providers_(std::move(providers)),
      textProvider_(std::move(textProvider)),
      pathProvider_(std::move(pathProvider)),
      importLoader_(std::move(importLoader)),
      notify_(std::move(notify)),
      // On the loop's kept worker, where the trees are also freed: a new thread for each run
      // would leave each of the allocator's heaps holding a tree's room while a typist types.
      offLoop_([](std::function<OffLoopAnalysis()> work) {
        return base::EventLoop::current().blockingWorkers().runInOrder<OffLoopAnalysis>(std::move(work));
      }) {}

AnalysisScheduler::~AnalysisScheduler() = default;

void AnalysisScheduler::schedule() {
  if (disposed_) return;
  ++changes_;
  abandoned_->store(true);
  abandoned_ = std::make_shared<std::atomic<bool>>(false);
  timer_ = base::Timer(kDebounce, [weak = weak_from_this()] {
    if (auto self = weak.lock()) (void)run(std::move(self));
  });
}

bool AnalysisScheduler::claim(std::uint64_t id) {
  if (disposed_ || id < storedRunId_) return false;
  storedRunId_ = id;
  return true;
}

base::Future<void> AnalysisScheduler::run(std::shared_ptr<AnalysisScheduler> self) {
  if (self->disposed_) co_return;
  // One analysis off the loop at a time: each holds a whole tree of the document while it runs,
  // and a typist's letters would start one for each. The running one was abandoned by the change
  // that brought this run here, and starts this one as it ends.
  if (self->offLoopGoing_ > 0) {
    self->rerunWanted_ = true;
    co_return;
  }
  const std::uint64_t id = ++self->lastRunId_;
  const std::optional<std::string> path = self->pathProvider_();
  if (editorLanguageForPath(path) != EditorLanguage::tovik) {
    if ((self->analysisResult_ || self->importScope_) && self->claim(id)) {
      self->analysisResult_.reset();
      self->importScope_.reset();
      self->notify_();
    }
    co_return;
  }
  Result result;
  bool withImports = false;
  try {
    if (path) {
      withImports = true;
      ++self->runsGoing_;
      std::optional<Result> answer;
      std::exception_ptr failure;
      try {
        base::Future<std::optional<Result>> analysed = analyzeWithImports(self, *path);
        answer = co_await analysed;
      } catch (...) {
        failure = std::current_exception();
      }
      --self->runsGoing_;
      if (failure) std::rethrow_exception(failure);
      if (!answer) co_return;
      result = std::move(*answer);
    } else {
      result = base::freedOnWorker(
          std::make_shared<const analysis::AnalysisResult>(self->analyzer()->analyze(*self->textProvider_())));
    }
  } catch (...) {
    result.reset();
    withImports = false;
  }
  if (!self->claim(id)) co_return;
  self->analysisResult_ = result;
  if (withImports) self->importScope_ = result;
  self->notify_();
}

base::Future<std::optional<AnalysisScheduler::Result>> AnalysisScheduler::analyzeWithImports(
    std::shared_ptr<AnalysisScheduler> self, std::string path) {
  const std::uint64_t change = self->changes_;
  OffLoopAnalysis away;
  std::exception_ptr failure;
  std::shared_ptr<const std::string> text;
  // The join counts as the run's own time away: a run due meanwhile follows it, not beside it.
  ++self->offLoopGoing_;
  try {
    if (self->offLoopText_) {
      base::Future<std::shared_ptr<const std::string>> joining = self->offLoopText_();
      text = co_await joining;
    } else {
      text = self->textProvider_();
    }
    if (!text) text = std::make_shared<const std::string>();
    // Built here, on the loop: the providers are the loop's.
    analysis::AnalyzerCollaborators collaborators = collaboratorsNow(self->providers_);
    collaborators.abandoned = self->abandoned_;
    auto fixed = std::make_shared<const analysis::TovikDocumentAnalyzer>(std::move(collaborators));
    // A text joined before a change that came during the join is not analysed: its run follows.
    if (!self->disposed_ && self->changes_ == change) {
      base::Future<OffLoopAnalysis> analysed =
          self->offLoop_([fixed, text, path]() mutable { return analyzeOffLoop(*fixed, text, std::move(path)); });
      away = co_await analysed;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  --self->offLoopGoing_;
  // The tree of a large document takes longer to free than a letter may wait: a result dropped
  // here (its text changed) or later (replaced) goes on a worker.
  away.result = base::freedOnWorker(std::move(away.result));
  if (self->rerunWanted_ && !self->disposed_) {
    self->rerunWanted_ = false;
    (void)run(self);
  }
  if (self->changes_ != change) co_return std::nullopt;
  if (failure) std::rethrow_exception(failure);
  if (!away.neededFiles) co_return away.result;
  const auto analyzer = self->analyzer();
  base::Future<analysis::AnalysisResult> onLoop =
      analyzer->analyzeAsync(text, std::move(path), self->importLoader_);
  analysis::AnalysisResult read = co_await onLoop;
  co_return base::freedOnWorker(std::make_shared<const analysis::AnalysisResult>(std::move(read)));
}

AnalysisScheduler::Result AnalysisScheduler::analyzeNow() {
  Result result;
  try {
    result = std::make_shared<const analysis::AnalysisResult>(analyzer()->analyze(*textProvider_()));
  } catch (...) {
    result.reset();
  }
  if (claim(++lastRunId_)) analysisResult_ = result;
  return result;
}

AnalysisScheduler::Result AnalysisScheduler::analyzeText(std::string_view text) {
  try {
    return std::make_shared<const analysis::AnalysisResult>(analyzer()->analyze(text));
  } catch (...) {
    return nullptr;
  }
}

base::Future<bool> AnalysisScheduler::analyzeTextOffLoop(
    std::function<std::shared_ptr<const std::string>()> gather, std::shared_ptr<const std::atomic<bool>> abandoned,
    std::function<void(const analysis::AnalysisResult&)> thenOffLoop) {
  // Built here, on the loop: the providers are the loop's.
  analysis::AnalyzerCollaborators collaborators = collaboratorsNow(providers_);
  collaborators.abandoned = abandoned;
  auto fixed = std::make_shared<const analysis::TovikDocumentAnalyzer>(std::move(collaborators));
  std::function<OffLoopAnalysis()> work = [fixed, gather = std::move(gather), then = std::move(thenOffLoop),
                                           abandoned = std::move(abandoned)] {
    try {
      if (abandoned && abandoned->load()) return OffLoopAnalysis{};
      const std::shared_ptr<const std::string> text = gather();
      const analysis::AnalysisResult result = fixed->analyze(text ? std::string_view(*text) : std::string_view());
      if (then) then(result);
      // The tree of a large scope takes long to free: it goes here, not on the loop.
      return OffLoopAnalysis{nullptr, false, true};
    } catch (...) {
      return OffLoopAnalysis{};
    }
  };
  OffLoopAnalysis away;
  try {
    base::Future<OffLoopAnalysis> analysed = offLoop_(std::move(work));
    away = co_await analysed;
  } catch (...) {
    away = OffLoopAnalysis{};
  }
  co_return away.analysed;
}

std::shared_ptr<const analysis::TovikDocumentAnalyzer> AnalysisScheduler::analyzer() {
  auto registry = providers_.registry ? providers_.registry() : nullptr;
  if (cachedAnalyzer_ && registry == cachedRegistry_) return cachedAnalyzer_;
  analysis::AnalyzerCollaborators collaborators;
  collaborators.registry = registry;
  collaborators.themeCatalog = providers_.themeCatalog;
  collaborators.projectKinds = providers_.projectKinds;
  collaborators.fontCatalog = providers_.fontCatalog;
  collaborators.assetCatalog = providers_.assetCatalog;
  cachedAnalyzer_ = std::make_shared<const analysis::TovikDocumentAnalyzer>(std::move(collaborators));
  cachedRegistry_ = std::move(registry);
  ++analyzersBuilt_;
  return cachedAnalyzer_;
}

void AnalysisScheduler::dispose() {
  disposed_ = true;
  abandoned_->store(true);
  timer_.cancel();
}

}  // namespace tovik::editor
