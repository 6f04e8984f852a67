/*
 * Runs forms, form fields and autofill groups in a headless host and checks what they show, return
 * and save. A test sets a root view, pumps to build and lay it out, then acts on the form state or
 * a field state found through a global key. Errors are read back as box heights, so a pump has to
 * come between a validation and the height that should show it. Saved values collect in a vector
 * owned by the test, which the field callbacks reach by pointer or reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/widgets/autofill_group.h"
#include "quillon/widgets/form.h"
#include "quillon/widgets/text_form_field.h"

namespace quillon {
namespace {

// A field that is 10 high, 30 while it shows an error; its key finds its box.
struct ProbeField {
  // Two keys are needed because they find different things: this one goes on the box the builder
  // returns and leads to its size, the other goes on the field itself and leads to its state.
  std::shared_ptr<GlobalKey> box = std::make_shared<GlobalKey>("box");
  std::shared_ptr<GlobalKey> field = std::make_shared<GlobalKey>("field");
  // Null means saves are not recorded. When set, the vector must outlive every view made here,
  // since the callbacks keep the bare pointer.
  std::vector<std::string>* saved = nullptr;
  std::string name;

  // Builds a new view on each call but under the same two keys, so one probe should have only one
  // of its views in a tree at a time. The callbacks capture copies of the key, name and pointer,
  // not the probe itself.
  std::shared_ptr<FormField<std::string>> make(std::string initial, AutovalidateMode mode = AutovalidateMode::disabled,
                                               std::optional<std::string> forceError = std::nullopt) const {
    auto view = std::make_shared<FormField<std::string>>(
        [key = box](FormFieldState<std::string>& state) -> ViewRef {
          // The error is read on each build, so the height changes at the next pump and not at the
          // moment validation runs.
          return makeView<SizedBox>(100.0, state.hasError() ? 30.0 : 10.0, nullptr, key);
        },
        field);
    view->initialValue = std::move(initial);
    view->autovalidateMode = mode;
    view->forceErrorText = std::move(forceError);
    view->validator = [](const std::string& value) -> std::optional<std::string> {
      if (value.empty()) return "required";
      return std::nullopt;
    };
    view->onSaved = [saved = saved, name = name](const std::string& value) {
      if (saved) saved->push_back(name + "=" + value);
    };
    return view;
  }
  // Valid only while the field is mounted: the lookup result is dereferenced directly, so call
  // this after a pump that has built the field.
  FormFieldState<std::string>& state() const {
    return *dynamic_cast<FormFieldState<std::string>*>(
        WidgetsQuillonBinding::instance()->buildOwner().elementForGlobalKey(field)->stateOrNull());
  }
  // Gives the size from the last layout, so after a state change the host must be pumped first or
  // the old height comes back.
  double height() const {
    auto* element = WidgetsQuillonBinding::instance()->buildOwner().elementForGlobalKey(box);
    return dynamic_cast<RenderBox*>(element->renderObject())->size().height;
  }
};

// Makes a new form view around a column of the fields. Passing the same key again for a later root
// view changes the fields under that form, and a new key starts another form.
ViewRef formOf(const KeyRef& key, ViewList fields, AutovalidateMode mode = AutovalidateMode::disabled,
               std::function<void()> onChanged = {}) {
  auto form = std::make_shared<Form>(makeView<Column>(std::move(fields)), key);
  form->autovalidateMode = mode;
  form->onChanged = std::move(onChanged);
  return form;
}

TEST(FormFields, ValidateShowsEveryErrorSaveGoesInJoiningOrderResetClears) {
  HeadlessHost host({200, 200});
  std::vector<std::string> saved;
  ProbeField first{.saved = &saved, .name = "first"};
  ProbeField second{.saved = &saved, .name = "second"};
  auto key = std::make_shared<GlobalKey>("form");
  // The first field starts empty and so fails its validator, while the second holds "b" and
  // passes. One bad field is enough to make the whole form invalid.
  host.setRootView(formOf(key, {first.make(""), second.make("b")}));
  host.pump();
  FormState* form = FormState::ofKey(key);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(first.height(), 10.0) << "no error before the form asks";
  EXPECT_FALSE(form->isValid());
  EXPECT_EQ(first.height(), 10.0) << "isValid shows nothing";

  EXPECT_FALSE(form->validate());
  host.pump();
  EXPECT_EQ(first.height(), 30.0);
  EXPECT_EQ(second.height(), 10.0);
  EXPECT_EQ(first.state().errorText(), std::optional<std::string>("required"));

  // Stands for a user's edit: it sets the value and marks the field as touched. The old error is
  // cleared by the validate call that follows.
  first.state().didChange("a");
  EXPECT_TRUE(form->validate());
  host.pump();
  EXPECT_EQ(first.height(), 10.0);
  form->save();
  // Values arrive in the order the fields stand in the column, one entry for each field.
  EXPECT_EQ(saved, (std::vector<std::string>{"first=a", "second=b"}));

  form->validate();
  // Reset brings back the initial value "", which the validator would refuse. No error may show
  // all the same, because with autovalidation disabled a reset does not validate.
  form->reset();
  host.pump();
  EXPECT_EQ(first.state().value(), "");
  EXPECT_FALSE(first.state().hasError());
  EXPECT_FALSE(first.state().hasInteractedByUser());
}

TEST(FormFields, AutovalidateModesOfFieldAndForm) {
  HeadlessHost host({200, 200});
  ProbeField always, onInteraction, forced;
  auto key = std::make_shared<GlobalKey>("form");
  // Three fields under a form that does not validate by itself, so each height comes from the
  // field's own settings. "fine" passes the validator, yet the forced text "taken" still makes
  // that field invalid.
  host.setRootView(formOf(key, {always.make("", AutovalidateMode::always),
                                onInteraction.make("x", AutovalidateMode::onUserInteraction),
                                forced.make("fine", AutovalidateMode::disabled, "taken")}));
  host.pump();
  EXPECT_EQ(always.height(), 30.0) << "always checks at the first build";
  EXPECT_EQ(onInteraction.height(), 10.0);
  EXPECT_EQ(forced.height(), 30.0) << "a forced error shows from the start";
  EXPECT_FALSE(forced.state().isValid());

  // One call both counts as the interaction and puts in a value that fails.
  onInteraction.state().didChange("");
  host.pump();
  EXPECT_EQ(onInteraction.height(), 30.0) << "checked once the user changed it";

  // A form that validates on interaction checks every field after any change.
  ProbeField a, b;
  int changes = 0;
  // Both fields have their own autovalidation disabled, so any check here comes from the form's
  // mode. They start empty and invalid but stay 10 high until something changes.
  host.setRootView(formOf(std::make_shared<GlobalKey>("other"), {a.make(""), b.make("")},
                          AutovalidateMode::onUserInteraction, [&] { ++changes; }));
  host.pump();
  EXPECT_EQ(b.height(), 10.0);
  a.state().didChange("typed");
  host.pump();
  // The form reports the one edit once, although that edit made it check two fields.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a.height(), 10.0);
  // This field was never touched; it shows its error because the other one changed.
  EXPECT_EQ(b.height(), 30.0);
}

TEST(FormFields, FieldsLeaveTheirFormWhenTheyGo) {
  HeadlessHost host({200, 200});
  std::vector<std::string> saved;
  ProbeField kept{.saved = &saved, .name = "kept"};
  ProbeField gone{.saved = &saved, .name = "gone"};
  auto key = std::make_shared<GlobalKey>("form");
  // Kept in a variable so that the very same view goes into both trees and only the second field's
  // absence differs.
  auto keptField = kept.make("k");
  host.setRootView(formOf(key, {keptField, gone.make("g")}));
  host.pump();
  host.setRootView(formOf(key, {keptField}));
  host.pump();
  // A field that left but was still registered would add "gone=g" to the list here.
  FormState::ofKey(key)->save();
  EXPECT_EQ(saved, (std::vector<std::string>{"kept=k"}));
  // A field outside any form saves with nobody.
  host.setRootView(makeView<Column>(ViewList{gone.make("alone")}));
  host.pump();
  // The form went with the old tree, so its key finds no state, and the field now has no form
  // above it.
  EXPECT_EQ(FormState::ofKey(key), nullptr);
  EXPECT_EQ(FormState::maybeOf(gone.state().context()), nullptr);
}

TEST(FormFields, TextFormFieldShowsItsErrorBelowAndFollowsItsController) {
  HeadlessHost host({300, 200});
  auto key = std::make_shared<GlobalKey>("form");
  auto fieldKey = std::make_shared<GlobalKey>("field");
  auto controller = std::make_shared<TextEditingController>("start");
  std::vector<std::string> saved;
  // The same field key is used for each view, so a later view updates the existing field state.
  // The initial value is given both with and without a controller, to show which of the two wins.
  auto make = [&](std::shared_ptr<TextEditingController> shared) {
    auto field = std::make_shared<TextFormField>(TextField(), fieldKey);
    field->controller = std::move(shared);
    field->initialValue = "initial";
    field->cursorErrorColor = Color(0xFFFF0000);
    field->validator = [](const std::string& value) -> std::optional<std::string> {
      return value.size() < 3 ? std::optional<std::string>("too short") : std::nullopt;
    };
    field->onSaved = [&saved](const std::string& value) { saved.push_back(value); };
    return field;
  };
  host.setRootView(formOf(key, {make(controller)}));
  host.pump();
  // This reference is used across the later change of root view, which works because the form key
  // and the field key stay the same.
  auto& state = *dynamic_cast<TextFormFieldState*>(
      WidgetsQuillonBinding::instance()->buildOwner().elementForGlobalKey(fieldKey)->stateOrNull());
  auto height = [&] {
    return dynamic_cast<RenderBox*>(
               WidgetsQuillonBinding::instance()->buildOwner().elementForGlobalKey(fieldKey)->renderObject())
        ->size()
        .height;
  };
  EXPECT_EQ(state.value(), "start") << "a shared controller gives the value";
  // Height without an error, kept as a baseline, so the later check needs no fixed number for the
  // height of the error line.
  const double plain = height();

  // The new text reaches the field at once, with no pump. Its 2 characters are below the limit of
  // 3, so validation fails; "abc" further down has exactly 3 and passes.
  controller->setText("ab");
  EXPECT_EQ(state.value(), "ab") << "the owner's change of the text is the field's change";
  EXPECT_FALSE(FormState::ofKey(key)->validate());
  host.pump();
  EXPECT_GT(height(), plain) << "the error line shows below the field";
  EXPECT_EQ(state.errorText(), std::optional<std::string>("too short"));

  controller->setText("abc");
  EXPECT_TRUE(FormState::ofKey(key)->validate());
  FormState::ofKey(key)->save();
  EXPECT_EQ(saved, std::vector<std::string>{"abc"});

  // Without a controller of its own the field keeps one, starting with the initial value.
  host.setRootView(formOf(key, {make(nullptr)}));
  host.pump();
  EXPECT_EQ(state.effectiveController()->text(), "abc") << "it goes on with what the owner's showed";
  FormState::ofKey(key)->reset();
  host.pump();
  // Only the reset brings in the initial value, and it has to update the field's value and the
  // controller's text together.
  EXPECT_EQ(state.value(), "initial");
  EXPECT_EQ(state.effectiveController()->text(), "initial");
  EXPECT_FALSE(state.hasError());
}

TEST(FormFields, TextFormFieldTakesTheFocusAfterItsErrorShows) {
  HeadlessHost host({300, 200});
  auto key = std::make_shared<GlobalKey>("form");
  auto fieldKey = std::make_shared<GlobalKey>("field");
  auto field = std::make_shared<TextFormField>(TextField(), fieldKey);
  field->validator = [](const std::string& value) -> std::optional<std::string> {
    return value.empty() ? std::optional<std::string>("required") : std::nullopt;
  };
  host.setRootView(formOf(key, {field}));
  host.pump();
  // The error line changes the decorated field's layout; its editable text must stay focusable.
  EXPECT_FALSE(FormState::ofKey(key)->validate());
  // The error line has to be laid out before the tap, so that the tap is tested against the
  // changed layout.
  host.pump();
  host.tap({150, 20});
  host.pump();
  // No field is named here: the text goes to whatever has the focus, so it arrives only if the tap
  // above gave the focus to this field.
  host.typeText("ok");
  host.pump();
  auto& state = *dynamic_cast<TextFormFieldState*>(
      WidgetsQuillonBinding::instance()->buildOwner().elementForGlobalKey(fieldKey)->stateOrNull());
  EXPECT_EQ(state.value(), "ok");
  EXPECT_TRUE(FormState::ofKey(key)->validate());
}

TEST(FormFields, AutofillGroupEndsTheContextWithItsActionWhenItGoes) {
  HeadlessHost host({200, 200});
  std::vector<AutofillContextAction> finished;
  // The callback refers to a local vector, so the id is kept to disconnect it before the test
  // ends.
  const int id = AutofillContext::connectPlatform([&](AutofillContextAction action) { finished.push_back(action); });
  host.setRootView(makeView<AutofillGroup>(makeView<SizedBox>(10.0, 10.0), AutofillContextAction::cancel));
  host.pump();
  EXPECT_TRUE(finished.empty());
  // Replaces the cancel action by the default one. The group stays mounted, so nothing is reported
  // yet, but this later view decides what is reported when it goes.
  host.setRootView(makeView<AutofillGroup>(makeView<SizedBox>(10.0, 10.0)));
  host.pump();
  EXPECT_TRUE(finished.empty()) << "the same group in the same place stays";
  host.setRootView(makeView<SizedBox>(10.0, 10.0));
  host.pump();
  // Commit and not cancel: the action comes from the group's latest view, not from the one it was
  // first built with.
  EXPECT_EQ(finished, (std::vector<AutofillContextAction>{AutofillContextAction::commit}));
  AutofillContext::disconnectPlatform(id);
  // With the platform disconnected this reaches nobody, so the count stays at 1.
  AutofillContext::finish(AutofillContextAction::cancel);
  EXPECT_EQ(finished.size(), 1u);
}

}  // namespace
}  // namespace quillon
