/*
 * Holds two full sets of card texts, English and Russian, and picks one by the locale name of the
 * given localisation. The caller gets a reference to one of two constants, so nothing is copied
 * and the reference stays valid while the program runs. Several texts are fragments that the
 * caller completes with a name, a template or a folder.
 */
#include "editor_ui/l10n/chat_card_texts.h"

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {
namespace {

// The initialisers must follow the order of the struct's fields. A field left out is no error and
// becomes an empty string, so a new field needs an entry here and in the Russian set. The three
// strings of an act are its heading, approve label and done line, in that order. Blanks at the
// ends of "Name: " and "in " are part of the text and keep the following value apart.
const ChatCardTexts kEnglishCards{
    .create = {"Create the project?", "Create and open", "Project created"},
    .download = {"Download the project?", "Download", "Project downloaded"},
    .push = {"Send the changes to the server?", "Send", "Changes sent"},
    .pull = {"Get the changes from the server?", "Get", "Changes received"},
    .clone = {"Clone the repository?", "Clone", "Repository cloned"},
    .open = {"Open the project?", "Open", "Project opened"},
    .consentName = "Name: ",
    .consentTemplate = " · template: ",
    .consentCancelled = "✕ Cancelled",
    .consentCancel = "Cancel",
    .shellHeading = "Run this command?",
    .shellIn = "in ",
    .shellAllowOnce = "Allow once",
    .shellAllowAlways = "Always allow this command in this project",
    .shellDecline = "Decline",
    .shellAllowed = "✓ Allowed",
    .shellDeclined = "✕ Declined",
    .planHeading = "☰ Plan to approve",
    .planCreatingProject = "Creating the project…",
    .planStarting = "Starting the work…",
    .planRefining = "The plan is being refined",
    .planNeedsText = "Describe what to change — otherwise the agent cannot refine the plan",
    .planCreateProject = "Create project",
    .planStart = "Start the work",
    .planRefine = "Keep refining",
    .planFieldHint = "What should change in the plan?",
    .planTasksHeading = "Tasks",
    .clarificationAnswered = "✓ Answered",
    .clarificationDone = "Done",
    .clarificationFieldHint = "Your own answer or a detail…",
    .clarificationSend = "Send",
    .clarificationSendAnswers = "Send answers",
};

// Like the English set, this object holds `std::string` members and is filled during static
// initialisation, so a static initialiser in another source file must not count on it being ready.
const ChatCardTexts kRussianCards{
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
    .shellHeading = "Выполнить эту команду?",
    .shellIn = "в папке ",
    .shellAllowOnce = "Разрешить один раз",
    .shellAllowAlways = "Всегда разрешать эту команду в этом проекте",
    .shellDecline = "Отклонить",
    .shellAllowed = "✓ Разрешено",
    .shellDeclined = "✕ Отклонено",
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

}  // namespace

// Null is tested before `isRussian()` is called. A locale name that does not start with "ru" also
// gets the English set. The reference does not follow a later change of language; the caller has
// to ask again.
const ChatCardTexts& chatCardTexts(const EditorLocalizations* texts) {
  return texts && texts->isRussian() ? kRussianCards : kEnglishCards;
}

}  // namespace tovik::editor_ui
