#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/future.h"
#include "base/loop/timer.h"
#include "editor/widgets/code_editor/analysis_providers.h"

namespace tovik::analysis {
class AnalysisResult;
class TovikDocumentAnalyzer;
}  // namespace tovik::analysis

namespace tovik::editor {

// Analyses a document 200 ms after its last change. Runs may overlap; a run's result is
// kept only when no later run has already stored one.
class AnalysisScheduler : public std::enable_shared_from_this<AnalysisScheduler> {
 public:
  using Result = std::shared_ptr<const analysis::AnalysisResult>;
  using ImportLoader = std::function<base::Future<std::optional<std::string>>(const std::string&)>;
  static constexpr auto kDebounce = std::chrono::milliseconds(200);

  AnalysisScheduler(AnalysisProviders providers, std::function<std::string()> textProvider,
                    std::function<std::optional<std::string>()> pathProvider, ImportLoader importLoader,
                    std::function<void()> notify);
  ~AnalysisScheduler();

  void schedule();
  // The synchronous analysis of the current text, without imports; stored, not notified.
  Result analyzeNow();
  // The same analysis of another text; neither stored nor notified.
  Result analyzeText(std::string_view text);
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

 private:
  static base::Future<void> run(std::shared_ptr<AnalysisScheduler> self);
  std::shared_ptr<const analysis::TovikDocumentAnalyzer> analyzer();
  // Whether run `id` may still store its result.
  bool claim(std::uint64_t id);

  AnalysisProviders providers_;
  std::function<std::string()> textProvider_;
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
  bool disposed_ = false;
};

}  // namespace tovik::editor
