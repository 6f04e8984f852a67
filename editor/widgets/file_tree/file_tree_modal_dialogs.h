#pragma once

// The file tree's menus and dialogs opened over the studio, from the tree view's place.

#include <functional>
#include <memory>

#include "editor/widgets/file_tree/file_tree_dialogs.h"

namespace quillon {
class Element;
}

namespace tovik::editor {

class FileTreeModalDialogs : public FileTreeDialogs {
 public:
  // `context` gives the tree view's element while it is mounted, else null.
  explicit FileTreeModalDialogs(std::function<const quillon::Element*()> context) : context_(std::move(context)) {}

  bool mounted() const override { return context_() != nullptr; }
  FileTreeTexts texts() const override;
  base::Future<std::optional<std::string>> showMenu(quillon::Offset globalPosition,
                                                    std::vector<FileTreeMenuItem> items) override;
  base::Future<std::optional<std::string>> showFileNameDialog(std::string title, std::string initialValue) override;
  base::Future<std::optional<std::string>> showConflictDialog(std::string name) override;
  base::Future<bool> showDeleteConfirmDialog(bool isFolder, std::string name) override;
  void copyToClipboard(const std::string& text) override;

 private:
  std::function<const quillon::Element*()> context_;
};

}  // namespace tovik::editor
