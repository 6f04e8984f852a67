#pragma once

// The file tree's menu and dialog texts in English or Russian.

#include <string>

namespace tovik::editor {

struct FileTreeTexts {
  bool russian = false;

  std::string pick(const char* english, const char* russianText) const { return russian ? russianText : english; }

  std::string newFile() const { return pick("New File (.tovik)", "Новый файл (.tovik)"); }
  std::string newFolder() const { return pick("New Folder", "Новая директория"); }
  std::string cut() const { return pick("Cut", "Вырезать"); }
  std::string copy() const { return pick("Copy", "Копировать"); }
  std::string paste() const { return pick("Paste", "Вставить"); }
  std::string rename() const { return pick("Rename", "Переименовать"); }
  std::string deleteItem() const { return pick("Delete", "Удалить"); }
  std::string copyAbsolutePath() const { return pick("Copy Absolute Path", "Скопировать абсолютный путь"); }
  std::string copyPathFromProject() const { return pick("Copy Path from Project", "Скопировать путь от проекта"); }
  std::string copyFolderName() const { return pick("Copy Folder Name", "Скопировать имя директории"); }
  std::string copyFileName() const { return pick("Copy File Name", "Скопировать имя файла"); }
  std::string collapseAll() const { return pick("Collapse All", "Свернуть всё"); }
  std::string openFolder() const { return pick("Open Folder", "Открыть папку"); }

  std::string newFileTitle() const { return pick("New File", "Новый файл"); }
  std::string newFolderTitle() const { return pick("New Folder", "Новая директория"); }
  std::string cancel() const { return pick("Cancel", "Отмена"); }
  std::string ok() const { return "OK"; }
  std::string replace() const { return pick("Replace", "Заменить"); }
  std::string fileExistsTitle() const { return pick("File already exists", "Файл уже существует"); }
  std::string fileExists(const std::string& name) const;
  std::string deleteFolderTitle() const { return pick("Delete Folder", "Удалить директорию"); }
  std::string deleteFileTitle() const { return pick("Delete File", "Удалить файл"); }
  std::string deleteQuestion(bool isFolder, const std::string& name) const;

  std::string nameEmpty() const { return pick("Name cannot be empty", "Имя не может быть пустым"); }
  std::string nameHasSeparator() const { return pick("Name cannot contain / or \\", "Имя не может содержать / или \\"); }
  std::string nameIsDots() const { return pick("Name cannot be . or ..", "Имя не может быть . или .."); }
};

}  // namespace tovik::editor
