#pragma once

// The notes the coding agent's back end adds to the chat for the person, in the studio's language
// (the first of the preferred languages that is English or Russian).

#include <string>

#include "quillon/services/app_lifecycle.h"

namespace tovik::agents::claude_chat_notes {

[[nodiscard]] inline std::string inStudioLanguage(const char* english, const char* russian) {
  return quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru" ? russian : english;
}

// A turn ran past its bound while the conversation moved into a project.
[[nodiscard]] inline std::string turnTooLongForHandoff() {
  return inStudioLanguage(
      "The turn ran too long — moving the conversation into the project without waiting for it "
      "to end.",
      "Ход шёл слишком долго — переношу разговор в проект, не дожидаясь его конца.");
}
// The project held a conversation of its own when another was carried into it.
[[nodiscard]] inline std::string projectsOwnConversationKept() {
  return inStudioLanguage("The project had a conversation of its own — it stays in the list of sessions.",
                          "У проекта была своя переписка — она осталась в списке сессий.");
}
// The project's folder is not yet trusted by the command-line agent.
[[nodiscard]] inline std::string folderNotTrusted() {
  return inStudioLanguage(
      "Claude Code does not trust the project's folder yet — the editor's tools appear once you "
      "answer its question about the folder.",
      "Папка проекта ещё не доверена Claude Code — инструменты редактора появятся, когда вы "
      "ответите на его вопрос о папке.");
}
// A send found the agent's own question waiting on its screen.
[[nodiscard]] inline std::string questionWaiting() {
  return inStudioLanguage(
      "Claude Code is waiting for an answer to its question above. Answer it — and send the "
      "message again.",
      "Claude Code ждёт ответа на свой вопрос выше. Ответьте на него — и отправьте сообщение "
      "снова.");
}
// The typed prompt never left the agent's input box.
[[nodiscard]] inline std::string promptNotSent() {
  return inStudioLanguage(
      "The message was not sent: Claude Code's input box did not take it. Trying again usually "
      "helps — press send once more.",
      "Сообщение не ушло: поле ввода Claude Code не приняло отправку. Обычно помогает повтор — "
      "нажмите отправку ещё раз.");
}

// The session's model cannot take the chosen edit mode, so the session moved to another.
[[nodiscard]] inline std::string modeUnavailableForModel(const std::string& model) {
  return quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru"
             ? "Модель " + model +
                   " не умеет выбранный режим правок — сессия перешла в другой, он показан на контроле."
             : "The model " + model +
                   " cannot take the chosen edit mode — the session moved to another, which the control "
                   "shows.";
}

}  // namespace tovik::agents::claude_chat_notes
