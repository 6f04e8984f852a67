#pragma once

// Turns issues of the diagnostics hub into edits of the project's documents: the mechanical fix
// of one issue, a fix sweep over the files a set of issues names, and an ignore directive with a
// reason. Every operation reloads the project's documents (the editor's text where it has one),
// so it works on what the user sees; writes go into the editor when it holds the file, else to
// disk, and never outside the project.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "base/async/future.h"
#include "agent_tools/actions/fix_sweep.h"
#include "editor/core/agent_service/project_documents.h"

namespace tovik::analysis {
class BuilderRegistry;
struct TovikIssue;
}  // namespace tovik::analysis

namespace tovik::editor {

class EditorContentProvider;

using agent_tools::fixSweep;
using agent_tools::FixSweepFixed;
using agent_tools::fixSweepPathMatches;
using agent_tools::FixSweepResult;
using agent_tools::FixSweepUnresolved;

// Whether a sweep writes what it changed.
enum class FixRun { dryRun, write };

// survives-wait(this): the studio's diagnostics services make it once and keep it for the studio's whole run.
class IssueFixService {
 public:
  struct Providers {
    // The vocabulary to fix against; none when there is none.
    std::function<base::Future<std::shared_ptr<const analysis::BuilderRegistry>>()> registry;
    // The editor's documents, or none.
    std::function<std::shared_ptr<EditorContentProvider>()> contentProvider;
    // The open project's folder, or none.
    std::function<std::optional<std::string>()> projectRoot;
    // The catalogue inputs handed to the analyzer unchanged (its registry is set per operation).
    analysis::AnalyzerCollaborators analyzerInputs;
  };

  explicit IssueFixService(Providers providers);
  ~IssueFixService();

  // True when a fix was written; false when there is no project, no vocabulary, no text for the
  // issue's file, or no finding with its code on its line any more.
  base::Future<bool> fixIssue(analysis::TovikIssue issue) const;
  // The number of fixes applied over the issues' files (0 when nothing could be done).
  base::Future<int> fixAll(std::vector<analysis::TovikIssue> issues) const;
  // None without a project, a vocabulary or an issue; with FixRun::write every changed file is
  // written, in order.
  base::Future<std::optional<FixSweepResult>> sweepIssues(std::vector<analysis::TovikIssue> issues, FixRun run) const;
  // The zero-based line at which a directive line went in (0 for the file-wide form of a screen
  // issue on the first line); none when the text did not grow by a line (the code was added to
  // an existing directive or was listed already) or the file is not a known document.
  base::Future<std::optional<std::int64_t>> ignoreIssue(analysis::TovikIssue issue, std::string reason) const;

 private:
  struct FixContext;

  base::Future<std::shared_ptr<FixContext>> load_() const;
  base::Future<std::shared_ptr<const analysis::BuilderRegistry>> registry_() const;
  // Whether the project the context was loaded from is still the open one.
  bool stillOpen_(const FixContext& context) const;
  static base::Future<void> write_(const FixContext& context, std::string path, std::string text);

  Providers providers_;
};

}  // namespace tovik::editor
