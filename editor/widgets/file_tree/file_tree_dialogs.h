#pragma once

// The menus and modal dialogs the file tree opens. The view's own implementation opens them over
// the studio; each answer is none (or false) when dismissed.

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/widgets/file_tree/file_tree_texts.h"
#include "quillon/foundation/geometry.h"

namespace tovik::editor {

// One line of a context menu: an item with its id, or a divider.
struct FileTreeMenuItem {
  std::string id;
  std::string label;
  bool enabled = true;
  bool isDivider() const { return id.empty(); }
  static FileTreeMenuItem divider() { return {}; }
  bool operator==(const FileTreeMenuItem&) const = default;
};

class FileTreeDialogs {
 public:
  virtual ~FileTreeDialogs() = default;
  // False once the tree view is gone: operations stop after their awaited step.
  virtual bool mounted() const = 0;
  virtual FileTreeTexts texts() const = 0;
  // The id of the chosen item.
  virtual base::Future<std::optional<std::string>> showMenu(quillon::Offset globalPosition,
                                                            std::vector<FileTreeMenuItem> items) = 0;
  // The accepted name, trimmed and checked.
  virtual base::Future<std::optional<std::string>> showFileNameDialog(std::string title, std::string initialValue) = 0;
  // The name to use: the conflicting one to replace, or another one.
  virtual base::Future<std::optional<std::string>> showConflictDialog(std::string name) = 0;
  virtual base::Future<bool> showDeleteConfirmDialog(bool isFolder, std::string name) = 0;
  // Puts plain text on the system clipboard.
  virtual void copyToClipboard(const std::string& text) = 0;
};

// Where the name dialog starts its selection: up to the last "." after the first character,
// else the whole value; none for an empty value. Offsets in bytes of the UTF-8 text.
std::optional<std::pair<std::size_t, std::size_t>> fileNameInitialSelection(const std::string& value);

// The text of a submitted name dialog: the trimmed name, or the error to show.
struct FileNameSubmission {
  std::optional<std::string> name;
  std::optional<std::string> error;
};
FileNameSubmission submitFileName(const std::string& text, const FileTreeTexts& texts);
// The conflict dialog's "Rename": the trimmed field text, none when it is empty; the same checks
// as the name dialog, since a slash there would reach another folder.
FileNameSubmission submitConflictName(const std::string& text, const FileTreeTexts& texts);

}  // namespace tovik::editor
