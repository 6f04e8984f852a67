/*
 * Turns an issue into an ignore directive in its own document. The document is read,
 * `insertIgnoreDirective` builds the new text, and the file is written only when that text
 * differs, so a directive already in place costs no write.
 */
#include "editor/widgets/diagnostics_panel/issue_ignore_writer.h"

#include <algorithm>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "base/files/root_path.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {

base::Future<IgnoreWriteResult> writeIssueIgnoreDirective(const LocalEditorFileSystem& fileSystem,
                                                          const std::string& root, const analysis::TovikIssue& issue,
                                                          const std::string& reason) {
  const std::string path = base::resolveInsideRoot(root, issue.key);
  const std::string text = co_await fileSystem.readFile(path);
  const bool fileWide = issue.origin == analysis::IssueOrigin::screen && issue.range.start.line == 0;
  // No line number asks for a file-wide directive.
  const std::optional<std::int64_t> line = fileWide ? std::nullopt : std::optional<std::int64_t>(issue.range.start.line);
  const std::string next = analysis::insertIgnoreDirective(text, analysis::wireCode(issue.code), line, reason);
  if (next == text) co_return IgnoreWriteResult{};
  co_await fileSystem.writeFile(path, next);
  IgnoreWriteResult result{true, std::nullopt};
  // More newlines mean a line was added; a change within an existing line leaves `insertedLine`
  // empty.
  if (std::count(next.begin(), next.end(), '\n') > std::count(text.begin(), text.end(), '\n')) {
    // The new line sits where the first difference between the texts starts.
    const auto difference = std::mismatch(text.begin(), text.end(), next.begin(), next.end()).first;
    result.insertedLine = std::count(text.begin(), difference, '\n');
  }
  co_return result;
}

}  // namespace tovik::editor
