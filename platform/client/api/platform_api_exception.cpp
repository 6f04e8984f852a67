/*
 * Builds an exception from an HTTP status, headers and body, and renders it as one line of text.
 * fromResponse fills the fields it can read and leaves the rest empty, so a missing, unparsable or
 * oddly typed body still yields an exception with its status. toString joins the filled fields,
 * and what keeps that text in the exception itself.
 */
#include "platform/client/api/platform_api_exception.h"

#include <cctype>

#include "base/json/json.h"

namespace tovik::platform {
namespace {

// A member of another type counts as absent, so the fallbacks in fromResponse apply to it too.
std::optional<std::string> problemText(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::vector<std::string> problemTexts(const base::Json& object, const char* key) {
  std::vector<std::string> list;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return list;
  for (const base::Json& item : *found) {
    if (item.is_null()) continue;
    // Entries that are not strings, such as objects, are kept as compact JSON; null entries are
    // skipped.
    list.push_back(item.is_string() ? item.get<std::string>() : base::writeCompactJson(item));
  }
  return list;
}

std::optional<std::int64_t> problemInteger(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  if (found->is_number_integer()) return found->get<std::int64_t>();
  // A fraction is cut toward zero: 99.9 becomes 99.
  return static_cast<std::int64_t>(found->get<double>());
}

std::string trimmedHeader(const std::string& value) {
  std::size_t from = 0;
  std::size_t to = value.size();
  while (from < to && std::isspace(static_cast<unsigned char>(value[from]))) ++from;
  while (to > from && std::isspace(static_cast<unsigned char>(value[to - 1]))) --to;
  return value.substr(from, to - from);
}

// Looks first for the name in lower case, then compares without regard to case. An exact match
// therefore wins even when a differently written one stands earlier in the list.
std::optional<std::chrono::seconds> retryAfterFrom(const PlatformApiException::Headers& headers) {
  const std::string* value = nullptr;
  for (const auto& [name, headerValue] : headers) {
    if (name == "retry-after") {
      value = &headerValue;
      break;
    }
  }
  if (!value) {
    for (const auto& [name, headerValue] : headers) {
      std::string lower = name;
      // std::tolower needs a value in the range of unsigned char, so a negative char is cast
      // first.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower == "retry-after") {
        value = &headerValue;
        break;
      }
    }
  }
  if (!value) return std::nullopt;
  const std::string number = trimmedHeader(*value);
  // At most 12 digits, 999999999999, fit a long long, so stoll below cannot overflow.
  if (number.empty() || number.size() > 12) return std::nullopt;
  for (char c : number) {
    // Digits alone are accepted, so a signed number or the date form of Retry-After gives no
    // delay.
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::chrono::seconds(std::stoll(number));
}

}  // namespace

PlatformApiException PlatformApiException::fromResponse(int status, const std::string& body,
                                                        const Headers& headers) {
  PlatformApiException exception(status);
  // Read before the body checks, whose early returns would otherwise lose the delay.
  exception.retryAfter = retryAfterFrom(headers);
  if (body.empty()) return exception;
  const std::optional<base::Json> json = base::tryParseJson(body);
  if (!json || !json->is_object()) return exception;
  exception.code = problemText(*json, "code");
  // "error" and "error_description" stand in for an absent "code" and "detail"; where both are
  // present, the latter names win.
  if (!exception.code) exception.code = problemText(*json, "error");
  exception.title = problemText(*json, "title");
  exception.detail = problemText(*json, "detail");
  if (!exception.detail) exception.detail = problemText(*json, "error_description");
  exception.errors = problemTexts(*json, "errors");
  exception.violations = problemTexts(*json, "violations");
  exception.requiredKopecks = problemInteger(*json, "requiredKopecks");
  exception.balanceKopecks = problemInteger(*json, "balanceKopecks");
  exception.amountKopecks = problemInteger(*json, "amountKopecks");
  exception.limit = problemInteger(*json, "limit");
  exception.used = problemInteger(*json, "used");
  return exception;
}

// Status 409 with code "taken", title "Conflict", no detail and errors "a" and "b" gives
// "PlatformApiException(HTTP 409 — taken — Conflict — errors: a; b)". The title appears only when
// there is no detail.
std::string PlatformApiException::toString() const {
  std::vector<std::string> parts{"HTTP " + std::to_string(status)};
  if (code) parts.push_back(*code);
  if (detail)
    parts.push_back(*detail);
  else if (title)
    parts.push_back(*title);
  const auto joined = [](const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& item : list) out += (out.empty() ? "" : "; ") + item;
    return out;
  };
  if (!errors.empty()) parts.push_back("errors: " + joined(errors));
  if (!violations.empty()) parts.push_back(joined(violations));
  std::string out = "PlatformApiException(";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " \u2014 " : "") + parts[i];
  return out + ")";
}

const char* PlatformApiException::what() const noexcept {
  try {
    // The text is rebuilt on each call and kept in a member, so the returned pointer lasts until
    // the next call or the end of the exception. Building it may throw, which noexcept forbids to
    // leave; the literal below needs no allocation.
    what_ = toString();
  } catch (...) {
    return "PlatformApiException";
  }
  return what_.c_str();
}

}  // namespace tovik::platform
