/*
 * Supplies the HTTP agent's notes to the person as two complete sets, English and Russian, and
 * picks one by the turn's language. The sets are filled by position, so the order of the strings
 * must follow the order of the fields in DeepSeekTexts.
 */
#include "agents/http/deep_seek_texts.h"

namespace tovik::agents {
namespace {

// Starts with a blank line because it is appended to a reply that already holds text; the
// underscores make it italic in Markdown.
constexpr const char* kStepLimitNoteEnglish =
    "\n\n_Stopped at the step limit — the work is most likely not finished. Write \"go on\" to "
    "finish it._";
constexpr const char* kStepLimitNoteRussian =
    "\n\n_Остановился на пределе шагов — работа скорее всего не закончена. Напишите «продолжай», чтобы "
    "доделать._";

// The 4 MB is plain text in both languages, not computed, so it has to be changed by hand together
// with the bound.
constexpr const char* kReplyBoundNoteEnglish =
    "\n\n_The reply passed 4 MB, the most a reply may hold, and was stopped there — what came is kept._";
constexpr const char* kReplyBoundNoteRussian =
    "\n\n_Ответ превысил 4 МБ — больше ответ вместить не может — и остановлен на этом; пришедшее сохранено._";

}  // namespace

// Both sets are built on the first call and live until the program ends, so callers may keep the
// reference.
const DeepSeekTexts& deepSeekTexts(TurnLanguage language) {
  // Neighbouring literals without a comma form one field. As the fields are all strings, a swapped
  // pair or a lost comma still compiles and shifts the notes. The refusal parts enclose a status
  // code: 418 gives "The request was refused (418)." The error note opens its italics without
  // closing them, so whoever appends the message adds the final underscore.
  static const DeepSeekTexts english{
      "Your session has expired — sign in to your TOVIK account again.",
      "You are out of credits. Top up your balance to continue.",
      "Too many requests — the model asks you to wait.",
      "The service is temporarily unavailable, please try again.",
      "Generation is unavailable right now: the service cannot charge credits. We are already "
      "looking into it — please try later.",
      "The request was refused (",
      ").",
      "The model's reply came in a piece too large to read and was stopped — please try again.",
      "The model sent no reply for too long — please try again.",
      "The reply was cut off before it ended — please try again.",
      "The model's server sent something that is not text, so the reply stopped there — what came "
      "before it is kept. Press Retry to ask again.",
      "The model's provider reported an error: ",
      "\n\n_Sign in to your TOVIK account — the chat works under your account._",
      "\n\n_Error: ",
      kStepLimitNoteEnglish,
      kReplyBoundNoteEnglish,
  };
  static const DeepSeekTexts russian{
      "Сессия истекла — войдите в аккаунт TOVIK заново.",
      "Кредиты закончились. Пополните баланс, чтобы продолжить.",
      "Слишком много запросов — модель просит подождать.",
      "Сервис временно недоступен, попробуйте ещё раз.",
      "Генерация сейчас недоступна: сервис не может списать кредиты. Мы уже разбираемся — "
      "попробуйте позже.",
      "Запрос отклонён (",
      ").",
      "Ответ модели пришёл слишком большим куском и был остановлен — попробуйте ещё раз.",
      "Модель слишком долго не отвечала — попробуйте ещё раз.",
      "Ответ оборвался, не дойдя до конца, — попробуйте ещё раз.",
      "Сервер модели прислал не текст, и ответ на этом остановлен — пришедшее до того сохранено. "
      "Нажмите «Повторить», чтобы спросить ещё раз.",
      "Провайдер модели сообщил об ошибке: ",
      "\n\n_Войдите в аккаунт TOVIK — чат работает под вашей учётной записью._",
      "\n\n_Ошибка: ",
      kStepLimitNoteRussian,
      kReplyBoundNoteRussian,
  };
  // Any language other than Russian falls back to English.
  return language == TurnLanguage::russian ? russian : english;
}

}  // namespace tovik::agents
