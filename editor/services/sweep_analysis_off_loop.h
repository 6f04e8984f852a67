#pragma once

// One document of a project sweep analysed on a worker thread, so that a sweep of a large project
// leaves the loop free for typing between documents.

#include <memory>
#include <optional>
#include <string>

#include "agent_tools/mcp/project_content.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "base/async/future.h"

namespace tovik::editor {

// The collaborators with their catalogues read now, on the loop: the worker reads only copies.
[[nodiscard]] analysis::AnalyzerCollaborators sweepCollaboratorsNow(const analysis::AnalyzerCollaborators& live);

// The document's analysis, its imports read from the swept documents or the disk; none when it
// could not be finished off the loop (the caller analyses it on the loop then).
base::Future<std::optional<analysis::AnalysisResult>> sweepAnalysisOffLoop(
    std::shared_ptr<const analysis::TovikDocumentAnalyzer> analyzer,
    std::shared_ptr<const agent_tools::ProjectStems> stems, std::string root, std::string text, std::string key);

}  // namespace tovik::editor
