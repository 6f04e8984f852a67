#include "preview_engine/client/recorded_answer_redaction.h"

#include <array>
#include <string_view>
#include <vector>

#include "base/json/json.h"
#include "base/text/ascii.h"

namespace tovik::preview_engine {
namespace {

// A member name folded for comparison: lower case, without "_", "-" and ".".
std::string foldedMemberName(const std::string& name) {
  std::string folded;
  for (const char c : base::asciiLowercase(name))
    if (c != '_' && c != '-' && c != '.') folded.push_back(c);
  return folded;
}

bool namesCredential(const std::string& name) {
  const std::string folded = foldedMemberName(name);
  static constexpr std::array<std::string_view, 5> kParts{"token", "secret", "password", "apikey", "passwd"};
  for (const std::string_view part : kParts)
    if (folded.find(part) != std::string::npos) return true;
  static constexpr std::array<std::string_view, 7> kWhole{"jwt",    "authorization", "cookie", "setcookie",
                                                          "session", "sessionid",     "sid"};
  for (const std::string_view whole : kWhole)
    if (folded == whole) return true;
  return false;
}

bool isBase64UrlRun(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!base::isAsciiLetter(c) && !base::isAsciiDigit(c) && c != '-' && c != '_') return false;
  return true;
}

// A signed web token: three base64url parts, the first a JSON header ("eyJ").
bool looksLikeWebToken(std::string_view text) {
  if (!text.starts_with("eyJ")) return false;
  const std::size_t first = text.find('.');
  if (first == std::string_view::npos) return false;
  const std::size_t second = text.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  return isBase64UrlRun(text.substr(0, first)) && isBase64UrlRun(text.substr(first + 1, second - first - 1)) &&
         (second + 1 == text.size() || isBase64UrlRun(text.substr(second + 1)));
}

// Removes credentials in place; an explicit stack keeps a deeply nested answer off the C++ stack.
void removeCredentials(base::Json& root) {
  std::vector<base::Json*> pending{&root};
  while (!pending.empty()) {
    base::Json* value = pending.back();
    pending.pop_back();
    if (value->is_object()) {
      for (auto member = value->begin(); member != value->end(); ++member) {
        if (namesCredential(member.key())) {
          *member = kRemovedCredential;
        } else {
          pending.push_back(&*member);
        }
      }
    } else if (value->is_array()) {
      for (base::Json& item : *value) pending.push_back(&item);
    } else if (value->is_string() && looksLikeWebToken(value->get<std::string>())) {
      *value = kRemovedCredential;
    }
  }
}

// A request that signs in: it carries a credential in its headers or its JSON body.
bool signsIn(const render::TovikHttpRequestOptions& request) {
  if (request.headers)
    for (const auto& [name, value] : *request.headers)
      if (namesCredential(name)) return true;
  if (!request.body) return false;
  const std::optional<base::Json> body = base::tryParseJson(*request.body);
  if (!body || !body->is_object()) return false;
  for (const auto& [name, value] : body->items())
    if (namesCredential(name)) return true;
  return false;
}

}  // namespace

std::optional<render::TovikHttpResponse> recordableAnswer(const render::TovikHttpRequestOptions& request,
                                                          const render::TovikHttpResponse& answer) {
  std::optional<base::Json> body = base::tryParseJson(answer.body);
  if (!body || body->is_string()) {
    // A text that cannot be taken apart: kept unless it answers a sign-in or is a token itself.
    if (signsIn(request) || looksLikeWebToken(body ? body->get<std::string>() : answer.body)) return std::nullopt;
    return answer;
  }
  removeCredentials(*body);
  render::TovikHttpResponse kept = answer;
  kept.body = base::writeCompactJson(*body);
  return kept;
}

}  // namespace tovik::preview_engine
