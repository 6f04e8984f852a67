#pragma once

#include <memory>
#include <string>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "editor/widgets/code_editor/analysis_providers.h"

namespace tovik::editor {

// The analysis of a document run away from the studio's loop: it reads nothing of the loop's,
// so a document that asks for another file (an import, a data file) is left to the loop.
struct OffLoopAnalysis {
  std::shared_ptr<const analysis::AnalysisResult> result;
  // The document asked for a file; `result` is then empty.
  bool neededFiles = false;
  // A run that let its result go where it ran (a completion's) tells that it had one.
  bool analysed = false;
};

// What the providers give now, fixed: the analysis may then run on any thread. An empty
// provider stays empty (its check does not run).
[[nodiscard]] analysis::AnalyzerCollaborators collaboratorsNow(const AnalysisProviders& providers);

// The analysis with imports of `text` as `analyzeAsync` makes it, on the calling thread (which
// has no loop of its own), for a document that reads no other file. A failure of the analysis
// itself is rethrown.
// The text is read in place, shared with the document: a large one is not copied.
[[nodiscard]] OffLoopAnalysis analyzeOffLoop(const analysis::TovikDocumentAnalyzer& analyzer,
                                             std::shared_ptr<const std::string> text, std::string path);

}  // namespace tovik::editor
