#include "product_ui/shell/auth_state_notifier.h"

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "platform/client/account_model/auth_cubit.h"

namespace tovik::product_ui {
namespace {

bool isInitialLetter(char32_t point) {
  return (point >= U'A' && point <= U'Z') || (point >= U'a' && point <= U'z') ||
         (point >= U'А' && point <= U'я');
}

}  // namespace

AuthStateNotifier::AuthStateNotifier(platform::AuthCubit& auth)
    : states_(auth.states().listen([this](const platform::AccountState&) { notifyListeners(); })) {}

std::string accountInitials(const std::string& email) {
  const std::u32string local = base::toCodePoints(email.substr(0, email.find('@')));
  std::u32string letters;
  for (char32_t point : local)
    if (isInitialLetter(point) && letters.size() < 2) letters.push_back(point);
  if (letters.empty()) return "?";
  return base::toUpperCase(base::fromCodePoints(letters));
}

}  // namespace tovik::product_ui
