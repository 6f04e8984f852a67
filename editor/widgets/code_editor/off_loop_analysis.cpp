#include "editor/widgets/code_editor/off_loop_analysis.h"

#include <stdexcept>

#include "base/async/future.h"
#include "base/loop/event_loop.h"

namespace tovik::editor {

analysis::AnalyzerCollaborators collaboratorsNow(const AnalysisProviders& providers) {
  analysis::AnalyzerCollaborators fixed;
  fixed.registry = providers.registry ? providers.registry() : nullptr;
  if (providers.themeCatalog) fixed.themeCatalog = [catalog = providers.themeCatalog()] { return catalog; };
  if (providers.projectKinds) fixed.projectKinds = [kinds = providers.projectKinds()] { return kinds; };
  if (providers.fontCatalog) fixed.fontCatalog = [catalog = providers.fontCatalog()] { return catalog; };
  if (providers.assetCatalog) fixed.assetCatalog = [catalog = providers.assetCatalog()] { return catalog; };
  return fixed;
}

OffLoopAnalysis analyzeOffLoop(const analysis::TovikDocumentAnalyzer& analyzer,
                               std::shared_ptr<const std::string> text, std::string path) {
  // The analysis's continuations run on a loop of this thread's own, which ends with it.
  base::EventLoop loop;
  bool neededFiles = false;
  // A file is the loop's to read: the first request ends this run.
  language::TovikImportLoader refuse = [&neededFiles](const std::string&) {
    neededFiles = true;
    return base::makeFailedFuture<std::optional<std::string>>(
        std::make_exception_ptr(std::runtime_error("read on the loop")));
  };
  std::shared_ptr<const analysis::AnalysisResult> result;
  // Taken from the analysis's own future, which only the continuation holds: moved, not copied.
  base::Future<void> stored = analyzer.analyzeAsync(std::move(text), std::move(path), refuse)
                                  .then([&result](analysis::AnalysisResult analysed) {
                                    result =
                                        std::make_shared<const analysis::AnalysisResult>(std::move(analysed));
                                  });
  loop.runUntilIdle();
  if (neededFiles || !stored.isReady()) return OffLoopAnalysis{nullptr, true};
  stored.get();
  return OffLoopAnalysis{std::move(result), false};
}

}  // namespace tovik::editor
