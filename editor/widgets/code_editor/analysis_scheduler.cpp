#include "editor/widgets/code_editor/analysis_scheduler.h"

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/editor_language.h"

namespace tovik::editor {

AnalysisScheduler::AnalysisScheduler(AnalysisProviders providers, std::function<std::string()> textProvider,
                                     std::function<std::optional<std::string>()> pathProvider,
                                     ImportLoader importLoader, std::function<void()> notify)
    : providers_(std::move(providers)),
      textProvider_(std::move(textProvider)),
      pathProvider_(std::move(pathProvider)),
      importLoader_(std::move(importLoader)),
      notify_(std::move(notify)) {}

AnalysisScheduler::~AnalysisScheduler() = default;

void AnalysisScheduler::schedule() {
  if (disposed_) return;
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
  const auto analyzer = self->analyzer();
  Result result;
  bool withImports = false;
  try {
    if (path) {
      withImports = true;
      result = std::make_shared<const analysis::AnalysisResult>(
          co_await analyzer->analyzeAsync(self->textProvider_(), *path, self->importLoader_));
    } else {
      result = std::make_shared<const analysis::AnalysisResult>(analyzer->analyze(self->textProvider_()));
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

AnalysisScheduler::Result AnalysisScheduler::analyzeNow() {
  Result result;
  try {
    result = std::make_shared<const analysis::AnalysisResult>(analyzer()->analyze(textProvider_()));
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
  timer_.cancel();
}

}  // namespace tovik::editor
