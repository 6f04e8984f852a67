#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

// What the agent tools, the preview and the issue fixes read of the code editor's documents, and
// how they write into them.
class EditorContentProvider {
 public:
  virtual ~EditorContentProvider() = default;
  // Paths of the open editor tabs.
  virtual std::vector<std::string> openFiles() const = 0;
  // The active document's text (lines joined by "\n") when `path` is its path, else none.
  virtual std::optional<std::string> getFileContent(const std::string& path) const = 0;
  // Every ".tovik" file of the open project.
  virtual std::vector<std::string> projectFiles() const = 0;
  // Offers the whole new text of the file at the absolute `path` to the editor: true once the
  // editor has taken it (an open document is changed as one edit and saved), false when the
  // editor does not hold the file, so that the caller writes it to disk itself.
  virtual base::Future<bool> writeFileContent(const std::string& path, const std::string& text);
};

}  // namespace tovik::editor
