#include "platform/client/image_gen/image_gen_texts.h"

namespace tovik::platform {

std::string imageGenUserMessage(ImageGenErrorKind kind, int statusCode) {
  switch (kind) {
    case ImageGenErrorKind::unauthorized:
      return "Сессия истекла — войдите в аккаунт TOVIK заново.";
    case ImageGenErrorKind::outOfCredits:
      return "Кредитов не хватает на эту генерацию. Пополните баланс.";
    case ImageGenErrorKind::rateLimited:
      return "Слишком много запросов — сервис генерации просит подождать.";
    case ImageGenErrorKind::upstream:
      return "Сервис генерации временно недоступен, попробуйте ещё раз.";
    case ImageGenErrorKind::billingUnavailable:
      return "Генерация сейчас недоступна: сервис не может списать кредиты. Мы уже разбираемся.";
    case ImageGenErrorKind::badRequest:
      return "Запрос на генерацию отклонён — это наша ошибка, а не ваша.";
    case ImageGenErrorKind::forbidden:
      return "Сервис генерации отказал в доступе.";
    case ImageGenErrorKind::other:
      break;
  }
  return "Генерация не удалась (" + std::to_string(statusCode) + ").";
}

}  // namespace tovik::platform
