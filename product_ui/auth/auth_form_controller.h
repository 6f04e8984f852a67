#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/loop/event_loop.h"
#include "platform/client/account_model/account_state.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::product_ui {

enum class AuthFormMode { signIn, signUp, verify, forgot, reset };
const char* authFormModeName(AuthFormMode mode);

// The sign-in form's step, error, progress and the countdown before another e-mail may be sent.
// Owned by the sign-in screen that shows it.
class AuthFormController : public quillon::ChangeNotifier {
 public:
  explicit AuthFormController(AuthFormMode mode, base::EventLoop& loop = base::EventLoop::current());
  ~AuthFormController() override;

  AuthFormMode mode() const { return mode_; }
  const std::optional<platform::AccountError>& error() const { return error_; }
  bool submitting() const { return submitting_; }
  int cooldown() const { return cooldown_; }
  bool canResend() const { return cooldown_ == 0; }
  // Written by the sign-in screen, which keeps the address the form works with.
  std::string email;

  // A new mode, or the same one while an error shows, clears the error.
  void setMode(AuthFormMode mode);
  void setError(std::optional<platform::AccountError> error);
  void setSubmitting(bool submitting);
  // Whole seconds of the duration (none when negative), counting down once a second.
  void startCooldown(std::chrono::duration<double> duration);
  // The screen that owned the form is gone: the countdown stops where it is.
  void dispose() { stopTimer_(); }

 private:
  void tick_();
  void stopTimer_();

  base::EventLoop& loop_;
  AuthFormMode mode_;
  std::optional<platform::AccountError> error_;
  bool submitting_ = false;
  int cooldown_ = 0;
  std::optional<base::TimerId> timer_;
};

// The process's one active sign-in form: set by the sign-in screen while it shows, else none.
std::shared_ptr<AuthFormController>& activeAuthForm();

}  // namespace tovik::product_ui
