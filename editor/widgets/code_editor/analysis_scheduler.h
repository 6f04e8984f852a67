#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/future.h"
#include "base/loop/timer.h"
#include "editor/widgets/code_editor/analysis_providers.h"
#include "editor/widgets/code_editor/off_loop_analysis.h"

namespace tovik::analysis {
class AnalysisResult;
class TovikDocumentAnalyzer;
}  // namespace tovik::analysis

namespace tovik::editor {

// Analyses a document 200 ms after its last change. Runs may overlap; a run's result is
// kept only when no later run has already stored one. A document with a path is analysed off the
// loop, one such analysis at a time (a run due meanwhile starts as it ends); that result is
// dropped when the text changed meanwhile (the change's own run follows), and a document that
// reads other files is analysed again on the loop, which reads them.
class AnalysisScheduler : public std::enable_shared_from_this<AnalysisScheduler> {
 public:
  using Result = std::shared_ptr<const analysis::AnalysisResult>;
  using ImportLoader = std::function<base::Future<std::optional<std::string>>(const std::string&)>;
  // Runs the work away from the loop and answers on it (by default on a worker thread).
  using OffLoopRunner = std::function<base::Future<OffLoopAnalysis>(std::function<OffLoopAnalysis()>)>;
  static constexpr auto kDebounce = std::chrono::milliseconds(200);

  // The document's text, shared with it: a run copies it only on the worker that analyses it.
  using TextProvider = std::function<std::shared_ptr<const std::string>()>;
  // The same text made away from the loop (a large document's join holds no letter back).
  using OffLoopTextProvider = std::function<base::Future<std::shared_ptr<const std::string>>()>;

  AnalysisScheduler(AnalysisProviders providers, TextProvider textProvider,
                    std::function<std::optional<std::string>()> pathProvider, ImportLoader importLoader,
                    std::function<void()> notify);
  ~AnalysisScheduler();

  void schedule();
  void setOffLoopRunner(OffLoopRunner runner) { offLoop_ = std::move(runner); }
  // Where a run with a path takes its text from; by default the text provider's, on the loop.
  void setOffLoopTextProvider(OffLoopTextProvider provider) { offLoopText_ = std::move(provider); }
  // The synchronous analysis of the current text, without imports; stored, not notified.
  Result analyzeNow();
  // The same analysis of another text; neither stored nor notified.
  Result analyzeText(std::string_view text);
  // The same analysis run away from the loop (through the off-loop runner) of the text `gather`
  // makes there; `abandoned`, set on the loop, ends it early. `thenOffLoop` reads the result
  // there, where the result is also let go: the answer is whether there was one.
  base::Future<bool> analyzeTextOffLoop(std::function<std::shared_ptr<const std::string>()> gather,
                                        std::shared_ptr<const std::atomic<bool>> abandoned,
                                        std::function<void(const analysis::AnalysisResult&)> thenOffLoop);
  void dispose();

  const Result& analysisResult() const { return analysisResult_; }
  const Result& importScope() const { return importScope_; }
  bool isScheduled() const { return timer_.isActive(); }
  // Whether the stored result is the analysis with imports of the current text: no change waits
  // and no later run is still going.
  bool isCurrent() const {
    return analysisResult_ && analysisResult_ == importScope_ && !timer_.isActive() && storedRunId_ == lastRunId_;
  }
  // How many analyzers were built (one per registry object).
  int analyzersBuilt() const { return analyzersBuilt_; }
  // Whether the analysis with imports of the current text is stored or on its way: a change
  // waits, or a run with a path is going (its result follows, or its text changed and the
  // change's own run follows).
  bool isCurrentOrComing() const { return isCurrent() || timer_.isActive() || runsGoing_ > 0 || rerunWanted_; }
  // How many runs with a path are going.
  int runsGoing() const { return runsGoing_; }

 private:
  static base::Future<void> run(std::shared_ptr<AnalysisScheduler> self);
  // The analysis with imports of `text`: off the loop, or on it for a document that reads files.
  // Empty when the text changed before the analysis off the loop came back.
  static base::Future<std::optional<Result>> analyzeWithImports(std::shared_ptr<AnalysisScheduler> self,
                                                                std::string path);
  std::shared_ptr<const analysis::TovikDocumentAnalyzer> analyzer();
  // Whether run `id` may still store its result.
  bool claim(std::uint64_t id);

  AnalysisProviders providers_;
  TextProvider textProvider_;
  std::function<std::optional<std::string>()> pathProvider_;
  ImportLoader importLoader_;
  std::function<void()> notify_;
  std::shared_ptr<const analysis::BuilderRegistry> cachedRegistry_;
  std::shared_ptr<const analysis::TovikDocumentAnalyzer> cachedAnalyzer_;
  base::Timer timer_;
  Result analysisResult_;
  Result importScope_;
  std::uint64_t lastRunId_ = 0;
  std::uint64_t storedRunId_ = 0;
  int analyzersBuilt_ = 0;
  // Counts the changes scheduled, so a result from off the loop can tell the text moved on.
  std::uint64_t changes_ = 0;
  int runsGoing_ = 0;
  // The analyses away from the loop now (at most one), and whether a run came due meanwhile.
  int offLoopGoing_ = 0;
  bool rerunWanted_ = false;
  OffLoopRunner offLoop_;
  OffLoopTextProvider offLoopText_;
  // The runs of the current text watch it; a change or the end sets it, as their results are
  // dropped then anyway (the studio closing does not wait for them).
  std::shared_ptr<std::atomic<bool>> abandoned_ = std::make_shared<std::atomic<bool>>(false);
  bool disposed_ = false;
};

}  // namespace tovik::editor
