#pragma once

// The repairs the diagnostics tool asks of the open project: fixing what is fixable and
// silencing one finding by a directive written into its file.

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/actions/fix_sweep.h"
#include "base/async/future.h"

namespace tovik::agent_tools {

struct DiagnosticsFixRequest {
  // Only this project-relative file; empty: every file.
  std::string file;
  // Reports what would be fixed and writes nothing.
  bool dryRun = false;
};

// Empty with no folder open or nothing fixable.
struct DiagnosticsFixReport {
  std::vector<FixSweepFixed> fixed;
  std::vector<FixSweepUnresolved> unresolved;
  std::vector<std::string> changed;
};

struct DiagnosticIgnoreRequest {
  std::string file;
  std::string code;
  // One-based; none: the first finding of that code in the file.
  std::optional<long long> line;
  std::string reason;
};

enum class DiagnosticIgnoreOutcome {
  // A directive line was written above the finding.
  directiveWritten,
  // The code joined a directive already there: silenced, though no line was added.
  joinedDirective,
  // No such finding, no reason, or a file that cannot be changed.
  nothingSilenced,
  fileAndCodeRequired,
};

class DiagnosticsRepair {
 public:
  virtual ~DiagnosticsRepair() = default;
  // Sweeps the diagnostics again after a run that wrote.
  virtual base::Future<DiagnosticsFixReport> fix(DiagnosticsFixRequest request) = 0;
  virtual base::Future<DiagnosticIgnoreOutcome> ignore(DiagnosticIgnoreRequest request) = 0;
};

}  // namespace tovik::agent_tools
