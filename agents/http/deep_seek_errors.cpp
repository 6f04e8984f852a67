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

std::string DeepSeekApiException::userMessage(TurnLanguage language) const {
  const bool ru = language == TurnLanguage::russian;
  switch (kind) {
    case DeepSeekErrorKind::unauthorized:
      return ru ? "Сессия истекла — войдите в аккаунт TOVIK заново."
                : "Your session has expired — sign in to your TOVIK account again.";
    case DeepSeekErrorKind::outOfBalance:
      return ru ? "Кредиты закончились. Пополните баланс, чтобы продолжить."
                : "You are out of credits. Top up your balance to continue.";
    case DeepSeekErrorKind::rateLimited:
      return ru ? "Слишком много запросов — модель просит подождать."
                : "Too many requests — the model asks you to wait.";
    case DeepSeekErrorKind::upstream:
      return ru ? "Сервис временно недоступен, попробуйте ещё раз."
                : "The service is temporarily unavailable, please try again.";
    case DeepSeekErrorKind::billingUnavailable:
      return ru ? "Генерация сейчас недоступна: сервис не может списать кредиты. Мы уже разбираемся — "
                  "попробуйте позже."
                : "Generation is unavailable right now: the service cannot charge credits. We are already "
                  "looking into it — please try later.";
    case DeepSeekErrorKind::other:
      break;
  }
  const std::string status = std::to_string(statusCode);
  return ru ? "Запрос отклонён (" + status + ")." : "The request was refused (" + status + ").";
}

namespace {

std::string streamFailureText(DeepSeekStreamException::Reason reason, const std::string& providerMessage) {
  using Reason = DeepSeekStreamException::Reason;
  switch (reason) {
    case Reason::providerError: return "DeepSeekStreamException: the provider reported an error: " + providerMessage;
    case Reason::interrupted: return "DeepSeekStreamException: the reply ended before [DONE] or a finish reason";
    case Reason::oversized: return "DeepSeekStreamException: a line or event of the stream passed its size bound";
    case Reason::silent: return "DeepSeekStreamException: the stream sent only keep-alive comments past the idle limit";
  }
  return "DeepSeekStreamException";
}

}  // namespace

DeepSeekStreamException::DeepSeekStreamException(Reason reason, std::string providerMessage)
    : std::runtime_error(streamFailureText(reason, providerMessage)),
      reason(reason),
      providerMessage(std::move(providerMessage)) {}

DeepSeekStreamException DeepSeekStreamException::providerError(std::string message) {
  return DeepSeekStreamException(Reason::providerError, std::move(message));
}

DeepSeekStreamException DeepSeekStreamException::interrupted() {
  return DeepSeekStreamException(Reason::interrupted, "");
}

DeepSeekStreamException DeepSeekStreamException::oversized() {
  return DeepSeekStreamException(Reason::oversized, "");
}

DeepSeekStreamException DeepSeekStreamException::silent() { return DeepSeekStreamException(Reason::silent, ""); }

std::string DeepSeekStreamException::userMessage(TurnLanguage language) const {
  const bool ru = language == TurnLanguage::russian;
  if (reason == Reason::oversized)
    return ru ? "Ответ модели пришёл слишком большим куском и был остановлен — попробуйте ещё раз."
              : "The model's reply came in a piece too large to read and was stopped — please try again.";
  if (reason == Reason::silent)
    return ru ? "Модель слишком долго не отвечала — попробуйте ещё раз."
              : "The model sent no reply for too long — please try again.";
  if (reason == Reason::interrupted)
    return ru ? "Ответ оборвался, не дойдя до конца, — попробуйте ещё раз."
              : "The reply was cut off before it ended — please try again.";
  return (ru ? "Провайдер модели сообщил об ошибке: " : "The model's provider reported an error: ") +
         providerMessage;
}

}  // namespace tovik::agents
