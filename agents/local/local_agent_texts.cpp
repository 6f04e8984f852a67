/*
 * Picks the chat sentence for a broken stream bound, by kind and language.
 */
#include "agents/local/local_agent_texts.h"

namespace tovik::agents {

std::string localStreamLimitText(NarveStreamLimitError::Kind kind, const std::string& locale) {
  // A prefix test, so "ru" and "ru-RU" both select Russian, while an empty locale or "en" gives
  // English. The match is case-sensitive.
  const bool russian = locale.rfind("ru", 0) == 0;
  if (kind == NarveStreamLimitError::Kind::oversized)
    return russian ? "Ответ локальной модели пришёл слишком большим куском и был остановлен — попробуйте ещё раз."
                   : "The local model's reply came in a piece too large to read and was stopped — please try again.";
  if (kind == NarveStreamLimitError::Kind::notText)
    return russian ? "Локальная модель прислала не текст, и ответ на этом остановлен — пришедшее до того сохранено. "
                     "Нажмите «Повторить», чтобы спросить ещё раз."
                   : "The local model's server sent something that is not text, so the reply stopped there — what "
                     "came before it is kept. Press Retry to ask again.";
  if (kind == NarveStreamLimitError::Kind::replyBound)
    return russian ? "Ответ превысил 4 МБ — больше ответ вместить не может — и остановлен на этом; пришедшее сохранено."
                   : "The reply passed 4 MB, the most a reply may hold, and was stopped there — what came is kept.";
  // Reached for whatever kind the tests above did not take, so a kind added to the enum would get
  // this message about silence until it has a branch of its own.
  return russian ? "Локальная модель слишком долго ничего не присылала, ответ остановлен — попробуйте ещё раз."
                 : "The local model sent nothing for too long and its reply was stopped — please try again.";
}

}  // namespace tovik::agents
