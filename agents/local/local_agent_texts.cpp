#include "agents/local/local_agent_texts.h"

namespace tovik::agents {

std::string localStreamLimitText(NarveStreamLimitError::Kind kind, const std::string& locale) {
  const bool russian = locale.rfind("ru", 0) == 0;
  if (kind == NarveStreamLimitError::Kind::oversized)
    return russian ? "Ответ локальной модели пришёл слишком большим куском и был остановлен — попробуйте ещё раз."
                   : "The local model's reply came in a piece too large to read and was stopped — please try again.";
  return russian ? "Локальная модель слишком долго ничего не присылала, ответ остановлен — попробуйте ещё раз."
                 : "The local model sent nothing for too long and its reply was stopped — please try again.";
}

}  // namespace tovik::agents
