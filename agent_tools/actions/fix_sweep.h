#pragma once

// Fixing whole documents: repeated passes of analysis and the autofix engine over the documents a
// set of requested paths names, with what was fixed and what stayed unresolved.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/actions/fix_record.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "agent_tools/mcp/project_content.h"

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::agent_tools {

// One applied fix of one file: {"file"} followed by the record's members.
struct FixSweepFixed {
  std::string file;
  analysis::FixRecord record;
  [[nodiscard]] base::Json toJson() const;
};

// One distinct unresolved finding of one file: {"file", "line", "code", "message", "reason"}.
struct FixSweepUnresolved {
  std::string file;
  analysis::UnresolvedRecord record;
  [[nodiscard]] base::Json toJson() const;
};

struct FixSweepResult {
  // Every document, with the fixed text for the changed ones.
  ProjectDocuments texts;
  // The paths whose text changed, in document order.
  std::vector<std::string> changed;
  std::vector<FixSweepFixed> fixed;
  std::vector<FixSweepUnresolved> unresolved;
};

// A document path matches a requested path when their stems are equal or the path ends with "/"
// and the requested path's stem.
[[nodiscard]] bool fixSweepPathMatches(const std::string& path, const std::string& requested);

// At most five passes per target file, ending early once a pass changes nothing. Analysis uses
// only the registry; the macro index is built once from the documents as given.
base::Future<FixSweepResult> fixSweep(ProjectDocuments documents, std::set<std::string> requestedPaths,
                                      std::shared_ptr<const analysis::BuilderRegistry> registry,
                                      language::TovikImportLoader importLoader);

}  // namespace tovik::agent_tools
