#pragma once

// One document of a project sweep analysed on a worker thread, so that a sweep of a large project
// leaves the loop free for typing between documents.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/project_content.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "base/async/future.h"

namespace tovik::editor {

// The collaborators with their catalogues read now, on the loop: the worker reads only copies.
[[nodiscard]] analysis::AnalyzerCollaborators sweepCollaboratorsNow(const analysis::AnalyzerCollaborators& live);

// The loader, noting in `asked` each name it is asked for: what the analysis read of the project
// beside its own text, so a later change of another document tells whether this one must be
// analysed again. The list is written on the thread the analysis runs on.
language::TovikImportLoader importsNotedIn(language::TovikImportLoader loader,
                                           std::shared_ptr<std::vector<std::string>> asked);

struct SweptAnalysis {
  // None when the analysis could not be finished off the loop (the caller analyses it on the loop then).
  std::optional<analysis::AnalysisResult> result;
  // The names its imports asked for.
  std::vector<std::string> asked;
};

// The document's analysis, its imports read from the swept documents or the disk.
base::Future<SweptAnalysis> sweepAnalysisOffLoop(
    std::shared_ptr<const analysis::TovikDocumentAnalyzer> analyzer,
    std::shared_ptr<const agent_tools::ProjectStems> stems, std::string root, std::string text, std::string key);

}  // namespace tovik::editor
