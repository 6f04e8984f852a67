#include "agents/http/deep_seek_errors.h"

#include "base/json/json.h"

namespace tovik::agents {
namespace {

std::string describe(int statusCode, DeepSeekErrorKind kind, const std::string& body) {
  return "DeepSeekApiException(" + std::to_string(statusCode) + ", DeepSeekErrorKind." + nameOf(kind) +
         "): " + body;
}

}  // namespace

std::string nameOf(DeepSeekErrorKind kind) {
  switch (kind) {
    case DeepSeekErrorKind::unauthorized:
      return "unauthorized";
    case DeepSeekErrorKind::outOfBalance:
      return "outOfBalance";
    case DeepSeekErrorKind::rateLimited:
      return "rateLimited";
    case DeepSeekErrorKind::upstream:
      return "upstream";
    case DeepSeekErrorKind::billingUnavailable:
      return "billingUnavailable";
    case DeepSeekErrorKind::other:
      break;
  }
  return "other";
}

DeepSeekApiException::DeepSeekApiException(int statusCode, std::string body,
                                           std::optional<std::chrono::seconds> retryAfter)
    : std::runtime_error(describe(statusCode, classify(statusCode, codeIn(body)), body)),
      statusCode(statusCode),
      body(std::move(body)),
      kind(classify(statusCode, codeIn(this->body))),
      code(codeIn(this->body)),
      balance(balanceIn(this->body)),
      retryAfter(retryAfter) {}

DeepSeekErrorKind DeepSeekApiException::classify(int statusCode, const std::optional<std::string>& code) {
  if (code == "billing_unavailable") return DeepSeekErrorKind::billingUnavailable;
  if (statusCode == 401) return DeepSeekErrorKind::unauthorized;
  if (statusCode == 402) return DeepSeekErrorKind::outOfBalance;
  if (statusCode == 429) return DeepSeekErrorKind::rateLimited;
  if (statusCode >= 500 && statusCode <= 599) return DeepSeekErrorKind::upstream;
  return DeepSeekErrorKind::other;
}

std::optional<std::string> DeepSeekApiException::codeIn(const std::string& body) {
  std::optional<base::Json> parsed = base::tryParseJson(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto found = parsed->find("code");
  if (found == parsed->end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<double> DeepSeekApiException::balanceIn(const std::string& body) {
  std::optional<base::Json> parsed = base::tryParseJson(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto found = parsed->find("balance");
  if (found == parsed->end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::string DeepSeekApiException::userMessage() const {
  switch (kind) {
    case DeepSeekErrorKind::unauthorized:
      return "Сессия истекла — войдите в аккаунт TOVIK заново.";
    case DeepSeekErrorKind::outOfBalance:
      return "Кредиты закончились. Пополните баланс, чтобы продолжить.";
    case DeepSeekErrorKind::rateLimited:
      return "Слишком много запросов — модель просит подождать.";
    case DeepSeekErrorKind::upstream:
      return "Сервис временно недоступен, попробуйте ещё раз.";
    case DeepSeekErrorKind::billingUnavailable:
      return "Генерация сейчас недоступна: сервис не может списать кредиты. Мы уже разбираемся — попробуйте "
             "позже.";
    case DeepSeekErrorKind::other:
      break;
  }
  return "Запрос отклонён (" + std::to_string(statusCode) + ").";
}

}  // namespace tovik::agents
