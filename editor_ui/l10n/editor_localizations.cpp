#include "editor_ui/l10n/editor_localizations.h"

#include <stdexcept>

namespace tovik::editor_ui {

namespace {
std::string quotedName(const std::string& name) { return "\"" + name + "\""; }
}  // namespace

std::string EditorLocalizationsEn::fileSaveFailed() const { return "File save failed"; }
std::string EditorLocalizationsEn::codeEditorAutosaveFailed(const std::string& fileName,
                                                            const std::string& error) const {
  return "Autosave of " + quotedName(fileName) + " failed:\n" + error;
}
std::string EditorLocalizationsEn::discardChanges() const { return "Discard changes"; }
std::string EditorLocalizationsEn::cancel() const { return "Cancel"; }
std::string EditorLocalizationsEn::retry() const { return "Retry"; }
std::string EditorLocalizationsEn::fileChangedExternally() const { return "File changed externally"; }
std::string EditorLocalizationsEn::codeEditorFileChangedOnDisk(const std::string& fileName) const {
  return quotedName(fileName) + " was modified by another program.\nReload? Unsaved changes will be lost.";
}
std::string EditorLocalizationsEn::keepMyVersion() const { return "Keep my version"; }
std::string EditorLocalizationsEn::reload() const { return "Reload"; }
std::string EditorLocalizationsEn::goToLine() const { return "Go to line:"; }
std::string EditorLocalizationsEn::goToLineOf(int lineCount) const { return "of " + std::to_string(lineCount); }
std::string EditorLocalizationsEn::search() const { return "Search"; }
std::string EditorLocalizationsEn::replace() const { return "Replace"; }
std::string EditorLocalizationsEn::matchCase() const { return "Match case"; }
std::string EditorLocalizationsEn::useRegularExpression() const { return "Use regular expression"; }
std::string EditorLocalizationsEn::noMatches() const { return "No matches"; }
std::string EditorLocalizationsEn::regexError() const { return "Regex error"; }
std::string EditorLocalizationsEn::searchMatchOf(int current, int count) const {
  return std::to_string(current + 1) + " of " + std::to_string(count);
}

std::string EditorLocalizationsRu::fileSaveFailed() const { return "Не удалось сохранить файл"; }
std::string EditorLocalizationsRu::codeEditorAutosaveFailed(const std::string& fileName,
                                                            const std::string& error) const {
  return "Автосохранение " + quotedName(fileName) + " завершилось с ошибкой:\n" + error;
}
std::string EditorLocalizationsRu::discardChanges() const { return "Закрыть без сохранения"; }
std::string EditorLocalizationsRu::cancel() const { return "Отмена"; }
std::string EditorLocalizationsRu::retry() const { return "Повторить"; }
std::string EditorLocalizationsRu::fileChangedExternally() const { return "Файл изменён извне"; }
std::string EditorLocalizationsRu::codeEditorFileChangedOnDisk(const std::string& fileName) const {
  return quotedName(fileName) + " был изменён другой программой.\nПерезагрузить? Несохранённые изменения будут потеряны.";
}
std::string EditorLocalizationsRu::keepMyVersion() const { return "Оставить мою версию"; }
std::string EditorLocalizationsRu::reload() const { return "Перезагрузить"; }
std::string EditorLocalizationsRu::goToLine() const { return "Перейти к строке:"; }
std::string EditorLocalizationsRu::goToLineOf(int lineCount) const { return "из " + std::to_string(lineCount); }
std::string EditorLocalizationsRu::search() const { return "Поиск"; }
std::string EditorLocalizationsRu::replace() const { return "Заменить"; }
std::string EditorLocalizationsRu::matchCase() const { return "Учитывать регистр"; }
std::string EditorLocalizationsRu::useRegularExpression() const { return "Регулярное выражение"; }
std::string EditorLocalizationsRu::noMatches() const { return "Нет совпадений"; }
std::string EditorLocalizationsRu::regexError() const { return "Ошибка regex"; }
std::string EditorLocalizationsRu::searchMatchOf(int current, int count) const {
  return std::to_string(current + 1) + " из " + std::to_string(count);
}

std::shared_ptr<const EditorLocalizations> lookupEditorLocalizations(const std::string& locale) {
  const std::string language = locale.substr(0, locale.find_first_of("-_"));
  if (language == "en") return std::make_shared<const EditorLocalizationsEn>();
  if (language == "ru") return std::make_shared<const EditorLocalizationsRu>();
  throw std::invalid_argument("EditorLocalizations.delegate failed to load unsupported locale \"" + locale +
                              "\". Please report this problem together with the language the studio was set to.");
}

}  // namespace tovik::editor_ui
