/*
 * Pairs a language flag with one accessor per label, so a small copyable value is all that dialogs
 * and name checks need to be given. Each accessor fetches its text through localizations() when
 * called.
 */
#pragma once

// The file tree's menu and dialog texts in the interface language.

#include <string>

namespace tovik::editor_ui {
// A forward declaration is enough, as the class is only returned by reference here.
class EditorLocalizations;
}

namespace tovik::editor {

struct FileTreeTexts {
  // False, the default, selects English.
  bool russian = false;

  // The table does not belong to this object, so the reference stays good after the object is
  // gone.
  const editor_ui::EditorLocalizations& localizations() const;

  std::string newFile() const;
  std::string newFolder() const;
  std::string cut() const;
  std::string copy() const;
  std::string paste() const;
  std::string rename() const;
  std::string deleteItem() const;
  std::string copyAbsolutePath() const;
  std::string copyPathFromProject() const;
  std::string copyFolderName() const;
  std::string copyFileName() const;
  std::string collapseAll() const;
  std::string openFolder() const;

  std::string newFileTitle() const;
  std::string newFolderTitle() const;
  std::string cancel() const;
  std::string ok() const;
  std::string replace() const;
  std::string fileExistsTitle() const;
  std::string fileExists(const std::string& name) const;
  std::string deleteFolderTitle() const;
  std::string deleteFileTitle() const;
  std::string deleteQuestion(bool isFolder, const std::string& name) const;

  std::string nameEmpty() const;
  std::string nameHasSeparator() const;
  std::string nameIsDots() const;
};

}  // namespace tovik::editor
