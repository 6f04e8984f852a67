/*
 * Writes the state of the current sign-in form into two document variables and shows the
 * children's ready slot. The builder hands its provider and the two variables to a view, whose
 * state listens to the controller the provider returns. Controller changes, a change of window
 * width class and new target variables each lead to publish, which does the writing. The e-mail is
 * tracked apart from the rest, so that text typed in the document survives unrelated updates.
 */
#include "product_ui/data/auth_form_data.h"

#include "editor/builders/editor_output_write.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/auth/auth_form_controller.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {
namespace {

using language::TovikValue;

class AuthFormDataView : public quillon::StatefulView {
 public:
  AuthFormDataView(AuthFormDataBuilder::FormProvider provider, TovikValue form, TovikValue email,
                   render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        provider(std::move(provider)),
        form(std::move(form)),
        email(std::move(email)),
        slots(std::move(slots)) {}
  AuthFormDataBuilder::FormProvider provider;
  TovikValue form, email;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class AuthFormDataState : public quillon::StateOf<AuthFormDataView> {
 public:
  // Only starts listening; the first publish waits for didChangeDependencies, as it reads the
  // window size from the context.
  void initState() override { follow(view().provider ? view().provider() : nullptr); }

  void didChangeDependencies() override {
    // The first publish is made without announcing. Later calls write only when the width crosses
    // the limit, so a resize from 1000 to 950 pixels writes nothing.
    if (!published_) return publish(false);
    if (wide() != lastWide_) publish(true);
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const AuthFormDataView&>(oldView);
    std::shared_ptr<AuthFormController> now = view().provider ? view().provider() : nullptr;
    if (now != form_) follow(std::move(now));
    if (!(old.form == view().form) || !(old.email == view().email)) {
      // The variables may be new ones that never received the e-mail, so forgetting the last one
      // forces a write even if the text is the same.
      lastEmail_.reset();
      publish(true);
    }
  }

  // The listener captures this state, so it is dropped here.
  void dispose() override { listening_.reset(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(view().slots, render::TovikAsyncState::ready);
  }

 private:
  // The old listener goes first, while form_ still holds its controller. A null form leaves the
  // state listening to nothing.
  void follow(std::shared_ptr<AuthFormController> form) {
    listening_.reset();
    form_ = std::move(form);
    if (form_)
      listening_ = form_->addListener([this] {
        if (!mounted()) return;
        // The variables are written before the rebuild is requested, so the rebuild finds the new
        // values.
        publish(true);
        setState([] {});
      });
  }

  // Without media data the window counts as narrow; exactly 900 pixels counts as wide.
  bool wide() {
    const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context());
    return media && media->size.width >= kAuthFormWideWidth;
  }

  void publish(bool announce) {
    published_ = true;
    lastWide_ = wide();
    // With no controller the map still has all its keys, with defaults: mode "signIn", no error,
    // cooldown 0 and canResend true.
    const AuthFormController* form = form_.get();
    const TovikValue map =
        productRow({{"mode", form ? authFormModeName(form->mode()) : "signIn"},
                    {"error", form && form->error() ? platform::accountErrorValueName(*form->error()) : ""},
                    {"submitting", form && form->submitting()},
                    {"cooldown", static_cast<std::int64_t>(form ? form->cooldown() : 0)},
                    {"canResend", !form || form->canResend()},
                    {"wide", lastWide_}});
    editor::writeEditorOutput(view().form, map, !announce);
    // The document may edit its e-mail; it is overwritten only when the form's own one changes.
    const std::string email = form ? form->email : "";
    if (lastEmail_ == email) return;
    lastEmail_ = email;
    editor::writeEditorOutput(view().email, email, !announce);
  }

  std::shared_ptr<AuthFormController> form_;
  quillon::ListenerHandle listening_;
  bool published_ = false;
  bool lastWide_ = false;
  // Unset differs from an empty e-mail, so the first publish writes the variable even when the
  // form's e-mail is "".
  std::optional<std::string> lastEmail_;
};

std::unique_ptr<quillon::State> AuthFormDataView::createState() const {
  return std::make_unique<AuthFormDataState>();
}

}  // namespace

AuthFormDataBuilder::AuthFormDataBuilder(FormProvider provider)
    : TovikMultiWidgetBuilder("AuthFormData"), provider_(std::move(provider)) {}

quillon::ViewRef AuthFormDataBuilder::build(const render::TovikParamsPtr& params,
                                            const std::vector<language::TovikElementPtr>& children) const {
  return quillon::makeView<AuthFormDataView>(provider_, (*params)["form"], (*params)["email"],
                                             render::TovikLifecycleSlots::fromChildren(children),
                                             params->getWidgetKey());
}

const render::TovikParamTable* AuthFormDataBuilder::paramTable() const {
  // Static because callers get a pointer to it, which must stay valid after the call.
  static const render::TovikParamTable table{
      "Publishes the active sign-in form's state and e-mail.",
      {render::tovikParamSpec("form", "dynamic", std::nullopt, "Variable the form's state goes into."),
       render::tovikParamSpec("email", "dynamic", std::nullopt, "Variable the form's e-mail goes into."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::product_ui
