/*
 * Builds the Russian sentences for a conversation that moves into a project: turns addressed to
 * the agent and a note for the chat. The functions only join fixed text with the given path or
 * name and keep no state.
 */
#include "editor/services/project_handoff_texts.h"

#include "editor/services/project_handoff.h"

namespace tovik::editor {

// The text says attachments and generations are already in the project, so it is true only once
// that copying is done.
std::string projectHandoffContinuePrompt(const std::string& path) {
  return "Рабочий каталог сменился: теперь это " + path +
         ". Все пути — от него; того, что осталось в каталоге разговора, больше не касайся — прикреплённое и "
         "сгенерированное уже перенесено сюда (`.tovik/attachments/`, `.tovik/generations/`, "
         "`data/images/`). "
         "Продолжай с того места, на котором мы остановились (согласованный план продублирован в PLAN.md).";
}

// The name is used only for a created project; a missing or empty one gives the wording without
// quotes.
std::string projectHandoffContinueNote(ProjectHandoffKind kind, const std::optional<std::string>& name) {
  if (kind == ProjectHandoffKind::opened) return "Проект открыт. Продолжаем здесь.";
  if (name && !name->empty()) return "Проект «" + *name + "» создан и открыт. Продолжаем здесь.";
  return "Проект создан и открыт. Продолжаем здесь.";
}

std::string projectHandoffOpenedPrompt(const std::string& path) {
  return "Осмотрись в открытом проекте (" + path +
         ") и спроси человека, с чего начать. Это НОВАЯ переписка: прежняя осталась в "
         "списке разговоров и принадлежит своему проекту. Пути считай от этого корня.";
}

std::string projectHandoffCreatedPrompt() {
  return "Проект создан и открыт. Реализуй согласованный план (см. PLAN.md) в этом "
         "проекте, опираясь на TOVIK-скиллы и MCP-инструменты (tovik_analyze после правок).";
}

}  // namespace tovik::editor
