/*
 * Runs the sign-in form's requests as coroutines and writes their results back to the form. A
 * parsed action is dispatched by its type; each request checks its input or the form's state,
 * awaits the account call, and tests `shown` before it touches the form again. The coroutines
 * share ownership of the session, so session and form survive the wait even when the screen is
 * gone. An error held by the account state generally wins over the request's own fallback.
 */
#include "product_ui/screens/auth_flows.h"

#include <chrono>
#include <type_traits>
#include <variant>

#include "platform/client/account_model/auth_cubit.h"
#include "product_ui/auth/auth_form_controller.h"

namespace tovik::product_ui {
namespace {

using platform::AccountError;

// Blank text gives an empty string. For "  a b " the first kept index is 2 and the last is 4, so 4
// - 2 + 1 = 3 characters remain: "a b".
std::string authTrimmed(const std::string& text) {
  const char* spaces = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(spaces);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

AccountError cubitErrorOr(const AuthSession& session, AccountError fallback) {
  return session.auth.state().error.value_or(fallback);
}

void startEmailCooldown(AuthSession& session) {
  session.form->startCooldown(std::chrono::duration<double>(session.auth.emailCooldown()));
}

// The outcome of one request: answered (true or false), or failed without any answer.
struct AuthOutcome {
  bool ok = false;
  bool answered = true;
};

// Turns an exception into a value, so the callers run the same cleanup whether the request
// answered or threw. A plain false answer leaves `answered` true.
base::Future<AuthOutcome> authOutcomeOf(base::Future<bool> request) {
  AuthOutcome outcome;
  try {
    outcome.ok = co_await request;
  } catch (...) {
    outcome.answered = false;
  }
  co_return outcome;
}

}  // namespace

base::Future<void> submitAuthForm(std::shared_ptr<AuthSession> session, AuthSubmitAction submit) {
  AuthFormController& form = *session->form;
  const std::string email = authTrimmed(submit.email);
  if (email.empty() || submit.password.empty()) {
    form.setError(AccountError::credentialsRequired);
    co_return;
  }
  // Read once before the wait: the form's mode may change while the request runs, and the answer
  // must be handled as the kind of request that was sent.
  const bool signingUp = form.mode() == AuthFormMode::signUp;
  // Only sign-up checks the length, so an existing shorter password can still be used to sign in.
  // Eleven characters are refused here, twelve go through.
  if (signingUp && characterCount(submit.password.text()) < kAuthMinPasswordLength) {
    form.setError(AccountError::weakPassword);
    co_return;
  }
  form.setSubmitting(true);
  base::Future<AuthOutcome> asked =
      authOutcomeOf(signingUp ? session->auth.signup(email, submit.password.text())
                              : session->auth.login(email, submit.password.text()));
  const AuthOutcome outcome = co_await asked;
  // Comes before the `shown` test so that the password is let go even when the screen has closed
  // during the wait.
  submit.password = SecretText();
  if (!session->shown) co_return;
  form.setSubmitting(false);
  // A request that threw picks its error by kind and does not consult the account state.
  if (!outcome.answered) {
    form.setError(signingUp ? AccountError::signUpFailed : AccountError::signInFailed);
    co_return;
  }
  if (!outcome.ok) {
    form.setError(cubitErrorOr(*session, AccountError::signInFailed));
    co_return;
  }
  if (!signingUp) {
    if (session->onClose) session->onClose();
    co_return;
  }
  const std::string code = authTrimmed(submit.referralCode);
  // The code is handed on only once the sign-up has succeeded; a blank one is ignored.
  if (!code.empty() && session->onReferralCode) session->onReferralCode(code);
  // Stored for the verify step, where resendVerification takes the address from the form.
  form.email = email;
  form.setMode(AuthFormMode::verify);
  startEmailCooldown(*session);
}

base::Future<void> requestPasswordReset(std::shared_ptr<AuthSession> session, std::string email) {
  AuthFormController& form = *session->form;
  const std::string address = authTrimmed(email);
  if (address.empty()) {
    form.setError(AccountError::emailRequired);
    co_return;
  }
  form.setSubmitting(true);
  base::Future<AuthOutcome> asked = authOutcomeOf(session->auth.forgotPassword(address));
  const AuthOutcome outcome = co_await asked;
  if (!session->shown) co_return;
  form.setSubmitting(false);
  form.email = address;
  // The cooldown starts after a refusal or an exception too, not just after a sent e-mail.
  startEmailCooldown(*session);
  if (outcome.ok)
    form.setMode(AuthFormMode::reset);
  else
    form.setError(cubitErrorOr(*session, AccountError::emailRateLimited));
}

base::Future<void> resetAuthPassword(std::shared_ptr<AuthSession> session, AuthResetAction reset) {
  AuthFormController& form = *session->form;
  if (authTrimmed(reset.code).empty()) {
    form.setError(AccountError::resetTokenInvalid);
    co_return;
  }
  if (characterCount(reset.password.text()) < kAuthMinPasswordLength) {
    form.setError(AccountError::weakPassword);
    co_return;
  }
  form.setSubmitting(true);
  base::Future<AuthOutcome> asked =
      authOutcomeOf(session->auth.resetPassword(reset.password.text(), reset.code));
  const AuthOutcome outcome = co_await asked;
  reset.password = SecretText();
  if (!session->shown) co_return;
  form.setSubmitting(false);
  // Success leads back to the sign-in step and leaves the screen open, unlike a successful
  // sign-in, which calls onClose.
  if (outcome.ok)
    form.setMode(AuthFormMode::signIn);
  else
    form.setError(cubitErrorOr(*session, AccountError::resetTokenInvalid));
}

base::Future<void> resendVerification(std::shared_ptr<AuthSession> session) {
  AuthFormController& form = *session->form;
  // A resend the form does not allow ends without an error; the action still counts as taken.
  if (!form.canResend()) co_return;
  base::Future<AuthOutcome> asked = authOutcomeOf(session->auth.resendVerification(form.email));
  const AuthOutcome outcome = co_await asked;
  if (!session->shown) co_return;
  startEmailCooldown(*session);
  if (!outcome.ok) form.setError(cubitErrorOr(*session, AccountError::emailRateLimited));
}

std::optional<base::Future<void>> startAuthAction(const std::shared_ptr<AuthSession>& session,
                                                  const std::string& action) {
  std::optional<AuthAction> parsed = parseAuthAction(action);
  if (!parsed) return std::nullopt;
  // Tested after parsing, so a closed screen still takes its own actions while foreign ones travel
  // on.
  if (!session->shown) return base::makeReadyFuture();
  return std::visit(
      [&session](auto& each) -> base::Future<void> {
        using Kind = std::decay_t<decltype(each)>;
        if constexpr (std::is_same_v<Kind, AuthModeAction>) {
          if (each.mode) session->form->setMode(*each.mode);
        } else if constexpr (std::is_same_v<Kind, AuthSubmitAction>) {
          // Moved, so that the password passes into the coroutine's own parameter and is not
          // copied.
          return submitAuthForm(session, std::move(each));
        } else if constexpr (std::is_same_v<Kind, AuthForgotAction>) {
          return requestPasswordReset(session, each.email);
        } else if constexpr (std::is_same_v<Kind, AuthResetAction>) {
          return resetAuthPassword(session, std::move(each));
        } else if constexpr (std::is_same_v<Kind, AuthResendAction>) {
          return resendVerification(session);
        } else if constexpr (std::is_same_v<Kind, AuthCloseAction>) {
          if (session->onClose) session->onClose();
        }
        // Reached by the kinds that start no request: a mode change, closing, and a dropped
        // action, which has no branch of its own.
        return base::makeReadyFuture();
      },
      *parsed);
}

bool handleAuthAction(const std::shared_ptr<AuthSession>& session, const std::string& action) {
  // Reports only whether the action was taken; nothing here waits for the request.
  return startAuthAction(session, action).has_value();
}

}  // namespace tovik::product_ui
