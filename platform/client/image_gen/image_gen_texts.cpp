/*
 * Turns the kind of a failure into one sentence for the person, in English or Russian. The
 * language is asked for on each call, so nothing is cached here, and the status code appears in
 * the fallback sentence alone.
 */
#include "platform/client/image_gen/image_gen_texts.h"

#include "quillon/services/app_lifecycle.h"

namespace tovik::platform {
namespace {

// The person reads these in the studio's language, chosen from the same preferred languages.
std::string inStudioLanguage(const char* english, const char* russian) {
  // An answer other than "ru" gives English. Both texts must be passed at every call.
  return quillon::AppLifecycle::preferredLanguageAmong({"en", "ru"}) == "ru" ? russian : english;
}

}  // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new kind that still needs its text.
std::string imageGenUserMessage(ImageGenErrorKind kind, int statusCode) {
  switch (kind) {
    case ImageGenErrorKind::unauthorized:
      return inStudioLanguage("Your session has expired — sign in to your TOVIK account again.",
                              "Сессия истекла — войдите в аккаунт TOVIK заново.");
    case ImageGenErrorKind::outOfCredits:
      return inStudioLanguage("You do not have enough credits for this generation. Top up your balance.",
                              "Кредитов не хватает на эту генерацию. Пополните баланс.");
    case ImageGenErrorKind::rateLimited:
      return inStudioLanguage("Too many requests — the generation service asks you to wait.",
                              "Слишком много запросов — сервис генерации просит подождать.");
    case ImageGenErrorKind::upstream:
      return inStudioLanguage("The generation service is temporarily unavailable, please try again.",
                              "Сервис генерации временно недоступен, попробуйте ещё раз.");
    case ImageGenErrorKind::billingUnavailable:
      return inStudioLanguage(
          "Generation is unavailable right now: the service cannot charge credits. We are "
          "already looking into it.",
          "Генерация сейчас недоступна: сервис не может списать кредиты. Мы уже разбираемся.");
    // A 400 arrives after validate has accepted the prompt, model, size and references, so the
    // text does not blame the person.
    case ImageGenErrorKind::badRequest:
      return inStudioLanguage("The generation request was refused — the fault is ours, not yours.",
                              "Запрос на генерацию отклонён — это наша ошибка, а не ваша.");
    case ImageGenErrorKind::forbidden:
      return inStudioLanguage("The generation service refused access.",
                              "Сервис генерации отказал в доступе.");
    // Also reached by a 200 answer whose body was not a JSON object; the person then reads "The
    // generation failed (200).".
    case ImageGenErrorKind::other:
      break;
  }
  // The number and the closing ")." are shared, so both opening texts must end with an open
  // bracket.
  return inStudioLanguage("The generation failed (", "Генерация не удалась (") + std::to_string(statusCode) +
         ").";
}

}  // namespace tovik::platform
