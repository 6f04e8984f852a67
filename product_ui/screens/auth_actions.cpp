/*
 * Decodes "auth." action strings into typed values and keeps passwords in holders of their own
 * type. Actions with a payload are matched by prefix and the rest of the text is the payload;
 * submit and reset carry a JSON array whose items are read by position. The complete forms are
 * tested before the bare password-bearing names, so only malformed ones end up dropped.
 */
#include "product_ui/screens/auth_actions.h"

#include "base/json/json.h"

namespace tovik::product_ui {
namespace {

bool hasAuthPrefix(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

SecretArray::SecretArray(std::string_view json) {
  std::optional<base::Json> decoded = base::tryParseJson(json);
  if (!decoded) return;
  if (decoded->is_array()) {
    items_.reserve(decoded->size());
    for (base::Json& each : *decoded) {
      if (each.is_string())
        items_.emplace_back(each.get_ref<const std::string&>());
      else
        items_.emplace_back(base::writeCompactJson(each));
    }
  }
  // The parsed copy of the texts goes as well.
  std::vector<base::Json*> open{&*decoded};
  // Visits the parsed tree with an explicit stack, so deep nesting costs no call depth. This must
  // come after the items are copied out, since it wipes the strings they are copied from.
  while (!open.empty()) {
    base::Json* value = open.back();
    open.pop_back();
    if (value->is_string()) wipeText(value->get_ref<std::string&>());
    if (value->is_structured())
      for (base::Json& child : *value) open.push_back(&child);
  }
}

const std::string& SecretArray::at(std::size_t index) const {
  static const std::string none;
  return index < items_.size() ? items_[index].text() : none;
}

std::optional<AuthFormMode> authFormModeNamed(std::string_view name) {
  // Compares against authFormModeName, so the spelling of each step is defined in one place.
  for (AuthFormMode mode : {AuthFormMode::signIn, AuthFormMode::signUp, AuthFormMode::verify,
                            AuthFormMode::forgot, AuthFormMode::reset})
    if (name == authFormModeName(mode)) return mode;
  return std::nullopt;
}

std::optional<AuthAction> parseAuthAction(const std::string& action) {
  const std::string_view text = action;
  // The offset equals the prefix's length: "auth.mode:" has 10 characters. An unknown step name
  // still yields an action, with an empty mode, so it counts as taken.
  if (hasAuthPrefix(text, "auth.mode:")) return AuthModeAction{authFormModeNamed(text.substr(10))};
  if (hasAuthPrefix(text, "auth.submit:")) {
    const SecretArray items(text.substr(12));
    AuthSubmitAction submit;
    submit.email = items.at(0);
    submit.password = SecretText(items.at(1));
    submit.referralCode = items.at(2);
    return AuthAction(std::move(submit));
  }
  if (hasAuthPrefix(text, "auth.forgot:")) return AuthForgotAction{std::string(text.substr(12))};
  if (hasAuthPrefix(text, "auth.reset:")) {
    const SecretArray items(text.substr(11));
    AuthResetAction reset;
    reset.code = items.at(0);
    reset.password = SecretText(items.at(1));
    return AuthAction(std::move(reset));
  }
  if (text == "auth.resend") return AuthResendAction{};
  if (text == "auth.close") return AuthCloseAction{};
  // Such as "auth.submit" and a payload without its colon: it may hold a password, so it goes no
  // further.
  if (hasAuthPrefix(text, "auth.submit") || hasAuthPrefix(text, "auth.reset")) return AuthDroppedAction{};
  return std::nullopt;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Continuation bytes look like 10xxxxxx and are skipped. For "é", bytes C3 A9, C3 & C0 is C0 and
  // counts, while A9 & C0 is 80 and does not, giving 1.
  for (const char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace tovik::product_ui
