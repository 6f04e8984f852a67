#pragma once

// The notes the coding agent's back end adds to the chat for the person. They are written in
// Russian whatever the studio's language.

#include <string>

namespace tovik::agents::claude_chat_notes {

// A turn ran past its bound while the conversation moved into a project.
inline constexpr const char* kTurnTooLongForHandoff =
    "Ход шёл слишком долго — переношу разговор в проект, не дожидаясь его конца.";
// The project held a conversation of its own when another was carried into it.
inline constexpr const char* kProjectsOwnConversationKept =
    "У проекта была своя переписка — она осталась в списке сессий.";
// The project's folder is not yet trusted by the command-line agent.
inline constexpr const char* kFolderNotTrusted =
    "Папка проекта ещё не доверена Claude Code — инструменты редактора появятся, когда вы ответите на "
    "его вопрос "
    "о папке.";
// A send found the agent's own question waiting on its screen.
inline constexpr const char* kQuestionWaiting =
    "Claude Code ждёт ответа на свой вопрос выше. Ответьте на него — и отправьте сообщение снова.";
// The typed prompt never left the agent's input box.
inline constexpr const char* kPromptNotSent =
    "Сообщение не ушло: поле ввода Claude Code не приняло отправку. Обычно помогает повтор — нажмите "
    "отправку "
    "ещё раз.";

// The session's model cannot take the chosen edit mode, so the session moved to another.
[[nodiscard]] inline std::string modeUnavailableForModel(const std::string& model) {
  return "Модель " + model +
         " не умеет выбранный режим правок — сессия перешла в другой, он показан на контроле.";
}

}  // namespace tovik::agents::claude_chat_notes
