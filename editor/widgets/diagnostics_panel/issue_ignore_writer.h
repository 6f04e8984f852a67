#pragma once

// Silencing an issue from the problems list: an ignore directive for its code written into its
// document above its line, or file-wide for a screen issue on the first line.

#include <cstdint>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::analysis {
struct TovikIssue;
}

namespace tovik::editor {

class LocalEditorFileSystem;

struct IgnoreWriteResult {
  // The file was written (false when its directive already named the code).
  bool changed = false;
  // The zero-based line a new comment line went in at, when one did.
  std::optional<std::int64_t> insertedLine;
};

// The issue's path is relative to `root` and must stay inside it. Fails when the file cannot
// be read or written.
base::Future<IgnoreWriteResult> writeIssueIgnoreDirective(const LocalEditorFileSystem& fileSystem,
                                                          const std::string& root, const analysis::TovikIssue& issue,
                                                          const std::string& reason);

}  // namespace tovik::editor
