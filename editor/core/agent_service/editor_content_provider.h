#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// What the agent tools and the preview read of the code editor's documents.
class EditorContentProvider {
 public:
  virtual ~EditorContentProvider() = default;
  // Paths of the open editor tabs.
  virtual std::vector<std::string> openFiles() const = 0;
  // The active document's text (lines joined by "\n") when `path` is its path, else none.
  virtual std::optional<std::string> getFileContent(const std::string& path) const = 0;
  // Every ".tovik" file of the open project.
  virtual std::vector<std::string> projectFiles() const = 0;
};

}  // namespace tovik::editor
