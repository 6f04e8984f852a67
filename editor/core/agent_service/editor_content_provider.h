#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agent_tools/mcp/tovik_content_provider.h"
#include "agents/interface/active_file_provider.h"
#include "base/async/future.h"

namespace tovik::editor {

// What the agent tools, the preview and the issue fixes read of the code editor's documents, and
// how they write into them.
class EditorContentProvider : public agent_tools::TovikContentProvider, public agents::EditorContentProvider {
 public:
  // None unless the editor knows its project.
  std::optional<std::string> workspaceRoot() const override { return std::nullopt; }
  // None unless the editor has an active document.
  std::optional<std::pair<std::string, std::string>> activeFile() const override { return std::nullopt; }
  // Offers the whole new text of the file at the absolute `path` to the editor: true once the
  // editor has taken it (an open document is changed as one edit and saved), false when the
  // editor does not hold the file, so that the caller writes it to disk itself.
  base::Future<bool> writeFileContent(const std::string& path, const std::string& text) override;
  // Whether the editor holds exactly `text` of the file at `key` (relative to the project) and
  // has published its findings of it, or will once its analysis under way is done: a sweep need
  // not analyse it again.
  virtual bool analysedText(const std::string& /*key*/, const std::string& /*text*/) const { return false; }
  // getFileContent's text as the editor holds it, shared rather than copied (a large document is
  // read by the preview on every render); null where getFileContent gives none.
  [[nodiscard]] virtual std::shared_ptr<const std::string> sharedFileContent(const std::string& path) const;
};

}  // namespace tovik::editor
