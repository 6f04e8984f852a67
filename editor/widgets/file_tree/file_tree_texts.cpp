#include "editor/widgets/file_tree/file_tree_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {
namespace {

const editor_ui::EditorLocalizations& fileTreeLocalizations(bool russian) {
  static const auto english = editor_ui::lookupEditorLocalizationsByName("en");
  static const auto russianTexts = editor_ui::lookupEditorLocalizationsByName("ru");
  return russian ? *russianTexts : *english;
}

}  // namespace

std::string FileTreeTexts::fileExists(const std::string& name) const {
  return fileTreeLocalizations(russian).fileNameTaken(name);
}

std::string FileTreeTexts::deleteQuestion(bool isFolder, const std::string& name) const {
  const auto& texts = fileTreeLocalizations(russian);
  return isFolder ? texts.fileTreeDeleteFolder(name) : texts.fileTreeDeleteFile(name);
}

}  // namespace tovik::editor
