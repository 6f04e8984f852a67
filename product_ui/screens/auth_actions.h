#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "product_ui/screens/secret_text.h"
#include "product_ui/auth/auth_form_controller.h"

namespace tovik::product_ui {

// The sign-in document's "auth." actions, decoded.
struct AuthModeAction {
  // None when the name is no step.
  std::optional<AuthFormMode> mode;
};
struct AuthSubmitAction {
  std::string email;
  SecretText password;
  std::string referralCode;
};
struct AuthForgotAction {
  std::string email;
};
struct AuthResetAction {
  std::string code;
  SecretText password;
};
struct AuthResendAction {};
struct AuthCloseAction {};
// An action that would carry a password but does not follow its form: taken and dropped.
struct AuthDroppedAction {};

using AuthAction = std::variant<AuthModeAction, AuthSubmitAction, AuthForgotAction, AuthResetAction,
                                AuthResendAction, AuthCloseAction, AuthDroppedAction>;

// None for an action that is not the sign-in screen's.
std::optional<AuthAction> parseAuthAction(const std::string& action);

// A JSON array's items as texts (other items in their JSON form); an empty list for anything
// else, a text that is not JSON included. Missing items read as empty.
class SecretArray {
 public:
  explicit SecretArray(std::string_view json);
  const std::string& at(std::size_t index) const;
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<SecretText> items_;
};

std::optional<AuthFormMode> authFormModeNamed(std::string_view name);

// Characters, not bytes, of a UTF-8 text.
std::size_t characterCount(std::string_view text);

// The shortest password that sign-up and reset send.
inline constexpr std::size_t kAuthMinPasswordLength = 12;

}  // namespace tovik::product_ui
