#include "editor_ui/l10n/chat_card_texts.h"

namespace tovik::editor_ui {

const ChatCardTexts& chatCardTexts() {
  static const ChatCardTexts texts{
      .create = {"Создать проект?", "Создать и открыть", "Проект создан"},
      .download = {"Скачать проект?", "Скачать", "Проект скачан"},
      .push = {"Отправить изменения на сервер?", "Отправить", "Изменения отправлены"},
      .pull = {"Получить изменения с сервера?", "Получить", "Изменения получены"},
      .clone = {"Клонировать репозиторий?", "Клонировать", "Репозиторий клонирован"},
      .open = {"Открыть проект?", "Открыть", "Проект открыт"},
      .consentName = "Имя: ",
      .consentTemplate = " · шаблон: ",
      .consentCancelled = "✕ Отменено",
      .consentCancel = "Отмена",
      .planHeading = "☰ План на согласование",
      .planCreatingProject = "Проект создаётся…",
      .planStarting = "Приступаю к выполнению…",
      .planRefining = "План дорабатывается",
      .planNeedsText = "Опишите, что изменить — иначе агент не сможет доработать план",
      .planCreateProject = "Создать проект",
      .planStart = "Приступить к выполнению",
      .planRefine = "Продолжить доработку",
      .planFieldHint = "Что изменить в плане?",
      .planTasksHeading = "Задачи",
      .clarificationAnswered = "✓ Отвечено",
      .clarificationDone = "Готово",
      .clarificationFieldHint = "Свой ответ или уточнение…",
      .clarificationSend = "Отправить",
      .clarificationSendAnswers = "Отправить ответы",
  };
  return texts;
}

}  // namespace tovik::editor_ui
