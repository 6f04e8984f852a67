/*
 * Holds the English and Russian wording for messages built without a model. commitMessageTexts
 * picks one of two constant tables by locale, and categoryWord translates a category identifier
 * through the chosen table. The identifiers are the same in both tables, so callers compare and
 * pass them untranslated.
 */
#include "project/changes/commit_message_texts.h"

namespace tovik::project {
namespace {

// The length test guards the two index reads and sends an empty locale to English. Only the first
// two letters count, so "ru", "RU" and "ru_RU" all match.
bool isRussianLocale(std::string_view locale) {
  return locale.size() >= 2 && (locale[0] == 'r' || locale[0] == 'R') &&
         (locale[1] == 'u' || locale[1] == 'U');
}

}  // namespace

// Categories missing from the table, such as "hidden" or "other", get the general word for files.
std::string CommitMessageTexts::categoryWord(const std::string& category) const {
  for (const auto& [known, word] : categoryWords) {
    if (category == known) return word;
  }
  return otherFiles;
}

// Both tables are built on the first call, whatever the locale, and live until the program ends,
// so callers may keep the reference. The values are matched to the fields by position: two strings
// in the wrong order would still compile and give wrong messages.
const CommitMessageTexts& commitMessageTexts(std::string_view locale) {
  // The leads for one file carry their own trailing space because the name is appended directly.
  // The lead for several files has none, as the caller adds it.
  static const CommitMessageTexts english{"Changes",
                                          "Add ",
                                          "Remove ",
                                          "Rename ",
                                          "Update ",
                                          "Update",
                                          "Files changed: ",
                                          "files",
                                          {{"screens", "screens"},
                                           {"translations", "translations"},
                                           {"theme", "theme"},
                                           {"data", "data"},
                                           {"assets", "assets"},
                                           {"project", "project settings"},
                                           {"brandkit", "brand kit"},
                                           {"docs", "docs"}}};
  // The leads for one file end in a colon, so a file name can follow without having to agree with
  // them in grammar.
  static const CommitMessageTexts russian{"Изменения",
                                          "Добавлено: ",
                                          "Удалено: ",
                                          "Переименовано: ",
                                          "Обновлено: ",
                                          "Обновлены",
                                          "Файлов изменено: ",
                                          "файлы",
                                          {{"screens", "экраны"},
                                           {"translations", "переводы"},
                                           {"theme", "тема"},
                                           {"data", "данные"},
                                           {"assets", "картинки"},
                                           {"project", "настройки проекта"},
                                           {"brandkit", "бренд"},
                                           {"docs", "документация"}}};
  return isRussianLocale(locale) ? russian : english;
}

}  // namespace tovik::project
