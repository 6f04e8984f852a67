/*
 * Gives failed HTTP answers and broken streams an exception type each, with a technical what()
 * text and a separate message for the person using the program. For an HTTP failure the body
 * yields a code and a balance, the code and status together yield the kind, and the kind later
 * selects the message. Stream failures are made through named factories that fix the reason, and
 * only a provider error carries words from outside.
 */
#include "agents/http/deep_seek_errors.h"

#include "agents/http/deep_seek_texts.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// The body goes in uncut, so what() can be as long as the answer itself.
std::string describe(int statusCode, DeepSeekErrorKind kind, const std::string& body) {
  return "DeepSeekApiException(" + std::to_string(statusCode) + ", DeepSeekErrorKind." + nameOf(kind) +
         "): " + body;
}

}  // namespace

// The switch has no default label, so compilers that warn about unhandled enumerators can point
// out a new kind missed here.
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

// The base is built first, while the parameter `body` is still whole. Members then follow in the
// order the class declares them, not the order written here. Once `body` has been moved from, the
// later ones must read this->body, because the parameter of the same name may be empty. Declaring
// kind, code or balance above body in the class would make them read a string not yet built.
DeepSeekApiException::DeepSeekApiException(int statusCode, std::string body,
                                           std::optional<std::chrono::seconds> retryAfter)
    : std::runtime_error(describe(statusCode, classify(statusCode, codeIn(body)), body)),
      statusCode(statusCode),
      body(std::move(body)),
      kind(classify(statusCode, codeIn(this->body))),
      code(codeIn(this->body)),
      balance(balanceIn(this->body)),
      retryAfter(retryAfter) {}

// The body's code outranks the status: 402 with "billing_unavailable" is billingUnavailable, not
// outOfBalance. An absent code compares unequal to the text, so it needs no check of its own. A
// status such as 404 ends as other.
DeepSeekErrorKind DeepSeekApiException::classify(int statusCode, const std::optional<std::string>& code) {
  if (code == "billing_unavailable") return DeepSeekErrorKind::billingUnavailable;
  if (statusCode == 401) return DeepSeekErrorKind::unauthorized;
  if (statusCode == 402) return DeepSeekErrorKind::outOfBalance;
  if (statusCode == 429) return DeepSeekErrorKind::rateLimited;
  if (statusCode >= 500 && statusCode <= 599) return DeepSeekErrorKind::upstream;
  return DeepSeekErrorKind::other;
}

// A body that is not JSON, such as an HTML error page, gives none, and so does a numeric code,
// which is not turned into text.
std::optional<std::string> DeepSeekApiException::codeIn(const std::string& body) {
  std::optional<base::Json> parsed = base::tryParseJson(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto found = parsed->find("code");
  if (found == parsed->end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// None means the balance is unknown, which differs from a reported 0. A balance sent as text gives
// none.
std::optional<double> DeepSeekApiException::balanceIn(const std::string& body) {
  std::optional<base::Json> parsed = base::tryParseJson(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto found = parsed->find("balance");
  if (found == parsed->end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::string DeepSeekApiException::userMessage(TurnLanguage language) const {
  const DeepSeekTexts& texts = deepSeekTexts(language);
  switch (kind) {
    case DeepSeekErrorKind::unauthorized:
      return texts.unauthorized;
    case DeepSeekErrorKind::outOfBalance:
      return texts.outOfBalance;
    case DeepSeekErrorKind::rateLimited:
      return texts.rateLimited;
    case DeepSeekErrorKind::upstream:
      return texts.upstream;
    case DeepSeekErrorKind::billingUnavailable:
      return texts.billingUnavailable;
    case DeepSeekErrorKind::other:
      break;
  }
  // Only this message names the status: for 404 the number stands between the two halves of the
  // translated sentence.
  return texts.refusedBefore + std::to_string(statusCode) + texts.refusedAfter;
}

namespace {

// providerMessage is used for providerError alone; the other reasons have fixed texts.
std::string streamFailureText(DeepSeekStreamException::Reason reason, const std::string& providerMessage) {
  using Reason = DeepSeekStreamException::Reason;
  switch (reason) {
    case Reason::providerError: return "DeepSeekStreamException: the provider reported an error: " + providerMessage;
    case Reason::interrupted: return "DeepSeekStreamException: the reply ended before [DONE] or a finish reason";
    case Reason::oversized: return "DeepSeekStreamException: a line or event of the stream passed its size bound";
    case Reason::silent: return "DeepSeekStreamException: the stream sent only keep-alive comments past the idle limit";
    case Reason::notText: return "DeepSeekStreamException: the stream held bytes that are not UTF-8";
  }
  return "DeepSeekStreamException";
}

}  // namespace

// The base reads providerMessage before the member takes it over by move; bases are always built
// before members.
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

DeepSeekStreamException DeepSeekStreamException::notText() { return DeepSeekStreamException(Reason::notText, ""); }

std::string DeepSeekStreamException::userMessage(TurnLanguage language) const {
  const DeepSeekTexts& texts = deepSeekTexts(language);
  if (reason == Reason::oversized) return texts.oversized;
  if (reason == Reason::silent) return texts.silent;
  if (reason == Reason::interrupted) return texts.interrupted;
  if (reason == Reason::notText) return texts.notText;
  // Only providerError is left here. The provider's words follow a translated lead but are not
  // translated themselves.
  return texts.providerErrorLead + providerMessage;
}

}  // namespace tovik::agents
