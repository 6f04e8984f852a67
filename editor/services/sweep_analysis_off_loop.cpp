#include "editor/services/sweep_analysis_off_loop.h"

#include <utility>

#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"

namespace tovik::editor {

analysis::AnalyzerCollaborators sweepCollaboratorsNow(const analysis::AnalyzerCollaborators& live) {
  analysis::AnalyzerCollaborators fixed;
  fixed.registry = live.registry;
  if (live.themeCatalog) fixed.themeCatalog = [catalog = live.themeCatalog()] { return catalog; };
  if (live.assetCatalog) fixed.assetCatalog = [catalog = live.assetCatalog()] { return catalog; };
  if (live.projectKinds) fixed.projectKinds = [kinds = live.projectKinds()] { return kinds; };
  if (live.fontCatalog) fixed.fontCatalog = [catalog = live.fontCatalog()] { return catalog; };
  fixed.abandoned = live.abandoned;
  return fixed;
}

namespace {

std::optional<analysis::AnalysisResult> analyseHere(const analysis::TovikDocumentAnalyzer& analyzer,
                                                    std::shared_ptr<const agent_tools::ProjectStems> stems,
                                                    std::string root, std::string text, std::string key) {
  // The analysis's continuations run on a loop of this thread's own, which ends with it.
  base::EventLoop loop;
  std::optional<analysis::AnalysisResult> result;
  // No content provider: the loop's; what the swept documents do not hold is read from the disk.
  base::Future<void> stored =
      analyzer.analyzeAsync(std::move(text), std::move(key), agent_tools::projectImportLoader(std::move(stems), root, nullptr))
          .then([&result](analysis::AnalysisResult analysed) { result = std::move(analysed); });
  loop.runUntilIdle();
  if (!stored.isReady()) return std::nullopt;
  stored.get();
  return result;
}

}  // namespace

base::Future<std::optional<analysis::AnalysisResult>> sweepAnalysisOffLoop(
    std::shared_ptr<const analysis::TovikDocumentAnalyzer> analyzer,
    std::shared_ptr<const agent_tools::ProjectStems> stems, std::string root, std::string text, std::string key) {
  return base::runOnWorker([analyzer = std::move(analyzer), stems = std::move(stems), root = std::move(root),
                            text = std::move(text), key = std::move(key)]() mutable {
    return analyseHere(*analyzer, std::move(stems), std::move(root), std::move(text), std::move(key));
  });
}

}  // namespace tovik::editor
