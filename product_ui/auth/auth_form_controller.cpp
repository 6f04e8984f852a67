/*
 * Holds the state of the account form and tells listeners when it changes; setters that would
 * change nothing stay silent. The resend countdown runs on a periodic loop timer that tick_ stops
 * at zero, and startCooldown replaces a running one.
 */
#include "product_ui/auth/auth_form_controller.h"

namespace tovik::product_ui {

const char* authFormModeName(AuthFormMode mode) {
  switch (mode) {
    case AuthFormMode::signIn:
      return "signIn";
    case AuthFormMode::signUp:
      return "signUp";
    case AuthFormMode::verify:
      return "verify";
    case AuthFormMode::forgot:
      return "forgot";
    case AuthFormMode::reset:
      break;
  }
  return "reset";
}

AuthFormController::AuthFormController(AuthFormMode mode, base::EventLoop& loop) : loop_(loop), mode_(mode) {}

// The timer's callback holds `this`, so it must not outlive the form.
AuthFormController::~AuthFormController() { stopTimer_(); }

void AuthFormController::setMode(AuthFormMode mode) {
  if (mode == mode_ && !error_) return;
  mode_ = mode;
  error_.reset();
  notifyListeners();
}

void AuthFormController::setError(std::optional<platform::AccountError> error) {
  if (error == error_) return;
  error_ = error;
  notifyListeners();
}

void AuthFormController::setSubmitting(bool submitting) {
  if (submitting == submitting_) return;
  submitting_ = submitting;
  notifyListeners();
}

void AuthFormController::startCooldown(std::chrono::duration<double> duration) {
  stopTimer_();
  const double seconds = duration.count();
  // Fractions are dropped: 2.9 seconds counts from 2, while 0.5 gives 0 and starts no timer, so
  // canResend is true at once.
  cooldown_ = seconds > 0 ? static_cast<int>(seconds) : 0;
  if (cooldown_ > 0)
    timer_ = loop_.startTimer(
        std::chrono::seconds(1), [this] { tick_(); }, base::TimerKind::periodic);
  notifyListeners();
}

void AuthFormController::tick_() {
  --cooldown_;
  if (cooldown_ <= 0) {
    cooldown_ = 0;
    // Stopping comes before notifying, so a listener that starts a new cooldown keeps its new
    // timer.
    stopTimer_();
  }
  notifyListeners();
}

void AuthFormController::stopTimer_() {
  if (timer_) loop_.cancelTimer(*timer_);
  timer_.reset();
}

// The reference is to the shared slot itself, so callers set or clear the active form by assigning
// to it.
std::shared_ptr<AuthFormController>& activeAuthForm() {
  static std::shared_ptr<AuthFormController> form;
  return form;
}

}  // namespace tovik::product_ui
