/*
 * Answers each request for a text by choosing one of two localization tables and calling a getter
 * on it. The choice is made on every call from the russian flag, so a changed flag counts from the
 * next request on. The texts are not kept here; the tables are looked up once and shared by all
 * instances.
 */
#include "editor/widgets/file_tree/file_tree_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {

const editor_ui::EditorLocalizations& FileTreeTexts::localizations() const {
  // Both tables are looked up on the first call, whichever language it asks for, and are kept
  // until the program ends.
  static const auto english = editor_ui::lookupEditorLocalizationsByName("en");
  static const auto russianTexts = editor_ui::lookupEditorLocalizationsByName("ru");
  return russian ? *russianTexts : *english;
}

std::string FileTreeTexts::newFile() const { return localizations().fileTreeNewFile(); }
std::string FileTreeTexts::newFolder() const { return localizations().fileTreeNewFolder(); }
std::string FileTreeTexts::cut() const { return localizations().cut(); }
std::string FileTreeTexts::copy() const { return localizations().copy(); }
std::string FileTreeTexts::paste() const { return localizations().paste(); }
std::string FileTreeTexts::rename() const { return localizations().rename(); }
std::string FileTreeTexts::deleteItem() const { return localizations().deleteLabel(); }
std::string FileTreeTexts::copyAbsolutePath() const { return localizations().fileTreeCopyAbsolutePath(); }
std::string FileTreeTexts::copyPathFromProject() const {
  return localizations().fileTreeCopyPathFromProject();
}
std::string FileTreeTexts::copyFolderName() const { return localizations().fileTreeCopyFolderName(); }
std::string FileTreeTexts::copyFileName() const { return localizations().fileTreeCopyFileName(); }
std::string FileTreeTexts::collapseAll() const { return localizations().fileTreeCollapseAll(); }
std::string FileTreeTexts::openFolder() const { return localizations().openFolder(); }

std::string FileTreeTexts::newFileTitle() const { return localizations().fileTreeNewFileTitle(); }
// Shares its text with the newFolder menu item, whereas a new file has a title of its own;
// rewording fileTreeNewFolder changes both places.
std::string FileTreeTexts::newFolderTitle() const { return localizations().fileTreeNewFolder(); }
std::string FileTreeTexts::cancel() const { return localizations().cancel(); }
std::string FileTreeTexts::ok() const { return localizations().ok(); }
std::string FileTreeTexts::replace() const { return localizations().replace(); }
std::string FileTreeTexts::fileExistsTitle() const { return localizations().fileTreeFileExistsTitle(); }
std::string FileTreeTexts::fileExists(const std::string& name) const {
  return localizations().fileNameTaken(name);
}
std::string FileTreeTexts::deleteFolderTitle() const { return localizations().fileTreeDeleteFolderTitle(); }
std::string FileTreeTexts::deleteFileTitle() const { return localizations().fileTreeDeleteFileTitle(); }

std::string FileTreeTexts::deleteQuestion(bool isFolder, const std::string& name) const {
  const auto& texts = localizations();
  // Folder and file have separate messages, so a change of wording has to be made in both.
  return isFolder ? texts.fileTreeDeleteFolder(name) : texts.fileTreeDeleteFile(name);
}

// These three are the errors fileTreeNameError returns, in the order it tests for them: empty,
// separator, dots.
std::string FileTreeTexts::nameEmpty() const { return localizations().fileNameEmpty(); }
std::string FileTreeTexts::nameHasSeparator() const { return localizations().fileNameHasSeparator(); }
std::string FileTreeTexts::nameIsDots() const { return localizations().fileNameIsDots(); }

}  // namespace tovik::editor
