/*
 * Shows the sign-in document over a session that lives as long as the screen's state. On start the
 * state creates the form, publishes it as the active one and listens to both the form and the
 * account states. Changes to the form trigger a rebuild, and account errors are copied into the
 * form. The document's actions return through a handler that passes them to the session's request
 * flows.
 */
#include "product_ui/screens/auth_screen.h"

#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "platform/client/account_model/auth_cubit.h"
#include "product_ui/screens/auth_flows.h"
#include "product_ui/screens/product_screen_builder.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/auth/auth_form_controller.h"

namespace tovik::product_ui {
namespace {

class AiAuthScreenState : public quillon::StateOf<AiAuthScreen> {
 public:
  void initState() override {
    auto form = std::make_shared<AuthFormController>(view().registering ? AuthFormMode::signUp
                                                                        : AuthFormMode::signIn);
    session_ = std::make_shared<AuthSession>(AuthSession{view().auth, form, nullptr, nullptr});
    // The callbacks are read when used, so a rebuilt screen's new ones take over.
    session_->onClose = [this, alive = alive_.token()] {
      if (alive.alive() && view().onClose) view().onClose();
    };
    session_->onReferralCode = [this, alive = alive_.token()](const std::string& code) {
      if (alive.alive() && view().onReferralCode) view().onReferralCode(code);
    };
    activeAuthForm() = form;
    // The data lives in the form, so the empty setState only asks for a rebuild.
    formListener_ = form->addListener([this] {
      if (mounted()) setState([] {});
    });
    // Each account state overwrites the form's error, and one without an error passes on an empty
    // value.
    states_ = view().auth.states().listen(
        [form](const platform::AccountState& state) { form->setError(state.error); });
  }

  void dispose() override {
    // Both listeners are cut before the form is disposed, so neither can fire during teardown.
    // Clearing `shown` makes requests that are still waiting stop before they touch the disposed
    // form.
    states_.cancel();
    formListener_ = {};
    session_->shown = false;
    // Another screen may have published its own form by now, so the slot is cleared only if it
    // still holds this one.
    if (activeAuthForm() == session_->form) activeAuthForm().reset();
    session_->form->dispose();
    alive_.end();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // Held weakly, so a handler that outlives the screen does not keep the session alive.
    std::weak_ptr<AuthSession> session = session_;
    return screenSurface(view().markupLoader, {kAuthDocument, productInterfaceMissing,
                                               [session](const std::string& action) {
                                                 std::shared_ptr<AuthSession> shown = session.lock();
                                                 // Gone or not, a password never travels outward.
                                                 return shown ? handleAuthAction(shown, action)
                                                              : parseAuthAction(action).has_value();
                                               },
                                               std::nullopt});
  }

 private:
  std::shared_ptr<AuthSession> session_;
  quillon::ListenerHandle formListener_;
  base::StreamSubscription states_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> AiAuthScreen::createState() const {
  return std::make_unique<AiAuthScreenState>();
}

}  // namespace tovik::product_ui
