#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/agent_service/editor_content_provider.h"

namespace tovik::editor {

class CodeEditorView;

// The code editor as the issue fixes and agent tools see it, while it is on screen: its tabs, the
// active document's text, and writes through the editor: into a file it has open (changed as one
// edit and saved at once), else to disk, each followed by a project sweep. With no editor on
// screen (`view` answers null) the caller writes itself.
class CodeEditorContentProvider final : public EditorContentProvider {
 public:
  CodeEditorContentProvider(std::function<CodeEditorView*()> view,
                            std::function<std::optional<std::string>()> projectRoot);

  std::vector<std::string> openFiles() const override;
  std::optional<std::string> getFileContent(const std::string& path) const override;
  std::shared_ptr<const std::string> sharedFileContent(const std::string& path) const override;
  std::vector<std::string> projectFiles() const override;
  std::function<std::vector<std::string>()> projectFilesAway() const override;
  std::optional<std::string> workspaceRoot() const override;
  std::optional<std::pair<std::string, std::string>> activeFile() const override;
  base::Future<bool> writeFileContent(const std::string& path, const std::string& text) override;
  bool analysedText(const std::string& key, const std::string& text) const override;

 private:
  std::function<CodeEditorView*()> view_;
  std::function<std::optional<std::string>()> projectRoot_;
};

}  // namespace tovik::editor
