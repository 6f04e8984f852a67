/*
 * Runs one document's analysis on a worker thread with an event loop of its own, and returns the
 * result with the import names it asked for. sweepCollaboratorsNow() prepares for this by calling
 * the live catalogues once and wrapping each answer in a function that returns the stored value.
 * importsNotedIn() collects the names by wrapping the loader, so the analyzer itself takes no part
 * in it.
 */
#include "editor/services/sweep_analysis_off_loop.h"

#include <utility>

#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"

namespace tovik::editor {

analysis::AnalyzerCollaborators sweepCollaboratorsNow(const analysis::AnalyzerCollaborators& live) {
  analysis::AnalyzerCollaborators fixed;
  fixed.registry = live.registry;
  // The live source is called in the capture, not in the lambda's body, which is what fixes its
  // value now. A source that is not set stays unset.
  if (live.themeCatalog) fixed.themeCatalog = [catalog = live.themeCatalog()] { return catalog; };
  if (live.assetCatalog) fixed.assetCatalog = [catalog = live.assetCatalog()] { return catalog; };
  if (live.projectKinds) fixed.projectKinds = [kinds = live.projectKinds()] { return kinds; };
  if (live.fontCatalog) fixed.fontCatalog = [catalog = live.fontCatalog()] { return catalog; };
  fixed.abandoned = live.abandoned;
  return fixed;
}

namespace {

SweptAnalysis analyseHere(const analysis::TovikDocumentAnalyzer& analyzer,
                          std::shared_ptr<const agent_tools::ProjectStems> stems, std::string root, std::string text,
                          std::string key) {
  // The analysis's continuations run on a loop of this thread's own, which ends with it.
  base::EventLoop loop;
  SweptAnalysis swept;
  auto asked = std::make_shared<std::vector<std::string>>();
  // No content provider: the loop's; what the swept documents do not hold is read from the disk.
  base::Future<void> stored =
      analyzer
          .analyzeAsync(std::move(text), std::move(key),
                        importsNotedIn(agent_tools::projectImportLoader(std::move(stems), root, nullptr), asked))
          .then([&swept](analysis::AnalysisResult analysed) { swept.result = std::move(analysed); });
  // Drives the analysis until this loop has nothing left to run; the continuation above fills
  // `swept` through its reference meanwhile.
  loop.runUntilIdle();
  swept.asked = std::move(*asked);
  // Still pending after an idle loop means it waits for something this loop does not deliver. The
  // names asked so far are returned all the same.
  if (!stored.isReady()) {
    swept.result.reset();
    return swept;
  }
  stored.get();
  return swept;
}

}  // namespace

language::TovikImportLoader importsNotedIn(language::TovikImportLoader loader,
                                           std::shared_ptr<std::vector<std::string>> asked) {
  return [loader = std::move(loader), asked = std::move(asked)](const std::string& name) {
    // Noted before the load, so a name the loader cannot supply is listed too, and one asked for
    // twice appears twice.
    asked->push_back(name);
    return loader(name);
  };
}

base::Future<SweptAnalysis> sweepAnalysisOffLoop(
    std::shared_ptr<const analysis::TovikDocumentAnalyzer> analyzer,
    std::shared_ptr<const agent_tools::ProjectStems> stems, std::string root, std::string text, std::string key) {
  // The task owns its inputs, and `mutable` lets it move them on, so it is good for a single run.
  return base::runOnWorker([analyzer = std::move(analyzer), stems = std::move(stems), root = std::move(root),
                            text = std::move(text), key = std::move(key)]() mutable {
    return analyseHere(*analyzer, std::move(stems), std::move(root), std::move(text), std::move(key));
  });
}

}  // namespace tovik::editor
