#pragma once

// The editor's view of the open project, which wins over the disk: its tree, its root and the
// text of what it holds open, unsaved edits included.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"

namespace tovik::agent_tools {

class TovikContentProvider {
 public:
  virtual ~TovikContentProvider() = default;
  // The project root open in the editor; none while no tree is loaded.
  [[nodiscard]] virtual std::optional<std::string> workspaceRoot() const = 0;
  // Absolute paths of every document of the editor's tree, in tree order.
  [[nodiscard]] virtual std::vector<std::string> projectFiles() const = 0;
  // projectFiles as work for another thread, what it needs taken now, so that a large tree is not
  // walked on the loop; none where the tree is not read from the disk alone (list on the loop then).
  // Two providers of one class with one root give works that list the same files.
  [[nodiscard]] virtual std::function<std::vector<std::string>()> projectFilesAway() const { return nullptr; }
  // The editor's current text of the file at exactly this path; any text, even "", wins over
  // the disk.
  [[nodiscard]] virtual std::optional<std::string> getFileContent(const std::string& path) const = 0;
  // Hands the whole new text to the editor: true once it took it (and saved), false when the
  // caller writes the disk itself.
  virtual base::Future<bool> writeFileContent(const std::string& path, const std::string& text) = 0;
  // Paths of the open tabs.
  [[nodiscard]] virtual std::vector<std::string> openFiles() const = 0;
  // Path and text of the active document.
  [[nodiscard]] virtual std::optional<std::pair<std::string, std::string>> activeFile() const = 0;
};

}  // namespace tovik::agent_tools
