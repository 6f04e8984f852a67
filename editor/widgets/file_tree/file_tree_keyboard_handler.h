#pragma once

// The keys of the focused file tree: arrows move the selection and open or close folders, Enter
// opens, Escape hands focus back to the code editor, Delete/Backspace and F2 delete and rename.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/keys/key_event.h"

namespace quillon {
class FocusNode;
}

namespace tovik::editor {

class EditorStateAccessor;
struct FileEntry;

class FileTreeKeyboardHandler {
 public:
  std::function<const std::vector<FileEntry*>&()> getFlatEntries;
  std::function<std::optional<std::string>()> getSelectedPath;
  std::function<void(const std::string& path)> onSelect;
  std::function<void(FileEntry& entry)> onToggle;
  std::function<void(int index)> onScrollToIndex;
  std::shared_ptr<EditorStateAccessor> editorState;
  // The tree's context menu operations (they ask for confirmation or a name).
  std::function<void(FileEntry& entry)> deleteEntry;
  std::function<void(FileEntry& entry)> renameEntry;

  quillon::KeyEventResult handleKeyEvent(quillon::FocusNode& node, const quillon::KeyEvent& event);

 private:
  FileEntry* selectedEntry_(const std::vector<FileEntry*>& entries);
  void navigateRelative_(const std::vector<FileEntry*>& entries, int step);
  quillon::KeyEventResult handleEnter_(const std::vector<FileEntry*>& entries);
  quillon::KeyEventResult handleArrowRight_(const std::vector<FileEntry*>& entries);
  quillon::KeyEventResult handleArrowLeft_(const std::vector<FileEntry*>& entries);
  void selectAndReveal_(const std::vector<FileEntry*>& entries, const std::string& path);
};

}  // namespace tovik::editor
