/*
 * Checks the Form element, the action texts and intents that reach it, the AutofillGroup element
 * and the field validation rules. The form tests show a document, send an action from an element
 * inside the form's body and read the bound variables, so they cover the way from the sender up to
 * the nearest form and into the document. What the form does not finish itself goes on to an
 * Actions element above it. The validation test needs no document and calls tovikValidateField
 * directly with rules and a stand-by set of form values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillon/views/layout_views.h"
#include "quillon/widgets/autofill_group.h"
#include "quillon/widgets/form.h"
#include "render/builders/widgets/forms/r_form.h"
#include "render/builders/widgets/forms/tovik_field_validation.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_form_intents.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;

class FormsElementsTest : public testing::HeadlessDocumentTest {
 protected:
  // An element below the form's body, to send from.
  quillon::Element& inside() { return *elementsOf<quillon::SizedBox>(rootElement()).back(); }
  // Needs a form in the document: at(0) throws without one. The state is reached through the first
  // form's element.
  RFormState& formState() {
    return *dynamic_cast<RFormState*>(elementsOf<RForm>(rootElement()).at(0)->stateOrNull());
  }
  std::string text(const std::string& name) { return language::tovikTextForm(valueOf(name)); }
};

TEST_F(FormsElementsTest, FormWithoutChildIsAZeroBoxAndItsFieldsAreItsVariables) {
  show("Column @email: \"a\" @count: 1\n  Form email: $email count: $count label: \"plain\" key: \"f\"\n", {200, 100});
  ASSERT_EQ(views<RForm>().size(), 1u);
  const RForm& form = *views<RForm>()[0];
  // Only the attributes bound to a variable with $ become fields; label is a plain text and key
  // becomes the view's key, so neither is counted.
  ASSERT_EQ(form.fields.size(), 2u);
  EXPECT_EQ(form.fields[0].first, "email");
  EXPECT_EQ(form.fields[1].first, "count");
  EXPECT_TRUE(form.key() != nullptr);
  EXPECT_EQ(rectOf<RForm>().size(), quillon::Size(0, 0));
  const auto values = formState().fieldValues();
  ASSERT_EQ(values.size(), 2u);
  // The values keep their types: count is compared with the number 1, not with a text.
  EXPECT_TRUE(*values.find("email") == TovikValue("a"));
  EXPECT_TRUE(*values.find("count") == TovikValue(1));
}

TEST_F(FormsElementsTest, ActionTextsSaveAndClearFieldsAndLeaveOthers) {
  show("Column @email: \"old\" @other: 0 @seen: \"\"\n"
       "  Actions \"form:reset\": (){ seen = \"reset\" }\n"
       "    Form email: $email\n"
       "      SizedBox width: 10 height: 10\n",
       {200, 100});
  struct Case {
    std::string action;
    std::string email;
  };
  // The cases run in order on one form, so each expected text is what the previous cases left.
  // That is why the refused actions, among them a value with a line break and a clear with
  // something after the field name, still show a:b:c.
  const std::vector<Case> cases = {
      {"form:save:email:a:b:c", "a:b:c"},  // the value keeps its colons
      {"form:save:email:", "a:b:c"},       // nothing after the colon matches nothing
      {"form:save:nobody:x", "a:b:c"},     // an unknown field changes nothing
      {"form:save:email:two\nlines", "a:b:c"},
      {"form:clear:email:x", "a:b:c"},
      {"form:clear:email", "none"},
      {"form:save:email:back", "back"},
  };
  for (const Case& c : cases) {
    TovikActionIntent::invoke(inside(), c.action);
    // Clearing sets the variable to none and not to an empty text, so none is given a word of its
    // own for the comparison.
    EXPECT_EQ(valueOf("email").isNone() ? "none" : text("email"), c.email) << c.action;
  }
  EXPECT_EQ(text("seen"), "") << "the form answered every form:save and form:clear text itself";
  EXPECT_FALSE(formState().handleTovikAction("form:reset")) << "other form: texts are not the form's";
  // A save text that names no field is still claimed by the form although it changes nothing,
  // unlike form:reset, which is turned down and left to others.
  EXPECT_TRUE(formState().handleTovikAction("form:save:"));
}

// The typed intents do what the action texts do. In the second document no form stands above the
// sender, so both calls have to return quietly and leave the variable alone.
TEST_F(FormsElementsTest, IntentsReachTheNearestFormAndNothingHappensWithoutOne) {
  show("Column @email: \"old\"\n  Form email: $email\n    SizedBox width: 10 height: 10\n", {200, 100});
  TovikFormSaveActionIntent::invoke(inside(), "email", "new");
  EXPECT_EQ(text("email"), "new");
  TovikFormClearActionIntent::invoke(inside(), "email");
  EXPECT_TRUE(valueOf("email").isNone());

  show("Column @email: \"old\"\n  SizedBox width: 10 height: 10\n", {200, 100});
  TovikFormSaveActionIntent::invoke(inside(), "email", "new");
  TovikFormSubmitActionIntent::invoke(inside());
  EXPECT_EQ(text("email"), "old");
}

// With no fields to save, submitting only passes form:submit on to the Actions above. The count
// rises once for the text and once for the typed intent, so both take the same way.
TEST_F(FormsElementsTest, SubmitWithoutFieldsRaisesSubmitAboveTheForm) {
  show("Column @sent: 0\n"
       "  Actions \"form:submit\": (){ sent = sent + 1 }\n"
       "    Form\n"
       "      SizedBox width: 10 height: 10\n",
       {200, 100});
  TovikActionIntent::invoke(inside(), "form:submit");
  EXPECT_TRUE(valueOf("sent") == TovikValue(1));
  TovikFormSubmitActionIntent::invoke(inside());
  EXPECT_TRUE(valueOf("sent") == TovikValue(2));
}

TEST_F(FormsElementsTest, AutofillGroupNeedsAChildAndEndsItsContextWhenItGoes) {
  std::vector<quillon::AutofillContextAction> finished;
  // The callback refers to the local list above, so it is disconnected by this id before the test
  // ends.
  const int id =
      quillon::AutofillContext::connectPlatform([&](quillon::AutofillContextAction a) { finished.push_back(a); });
  show("Column\n  AutofillGroup\n", {200, 100});
  EXPECT_TRUE(views<quillon::AutofillGroup>().empty());
  show("Column\n  AutofillGroup onDisposeAction: \"cancel\"\n    SizedBox width: 10 height: 10\n", {200, 100});
  ASSERT_EQ(views<quillon::AutofillGroup>().size(), 1u);
  // Showing this document removes the previous group, whose own action, cancel, is the first one
  // recorded.
  show("Column\n  AutofillGroup onDisposeAction: \"other\"\n    SizedBox width: 10 height: 10\n", {200, 100});
  // An unknown action name falls back to commit.
  EXPECT_EQ(views<quillon::AutofillGroup>()[0]->onDisposeAction, quillon::AutofillContextAction::commit);
  // Destroys the host and with it the last group, which then reports commit; nothing that uses the
  // host may follow.
  host.reset();
  EXPECT_EQ(finished, (std::vector<quillon::AutofillContextAction>{quillon::AutofillContextAction::cancel,
                                                                    quillon::AutofillContextAction::commit}));
  quillon::AutofillContext::disconnectPlatform(id);
}

// Rules as documents write them, checked against a text and the form's values.
TEST(FormsFieldValidation, RulesRunInOrderWithTheFormValuesWhenMatchNeedsThem) {
  // Looks the validator up by the name a document would use, with an empty argument list unless
  // one is given.
  const auto rule = [](const char* name, std::vector<project::ValidatorArgument> args = {}) {
    return TovikFieldRule{project::findValidator(name), std::move(args)};
  };
  // Counts how often the validation asks for the form's values, which it should do only when a
  // match rule needs them.
  int asked = 0;
  const auto values = [&] {
    ++asked;
    return project::FormFieldValues{{"password", std::string("secret")}, {"empty", std::nullopt}};
  };
  struct Case {
    TovikFieldValidators validators;
    std::optional<std::string> text;
    std::optional<std::string> error;
  };
  // Only the first unknown name, required, is reported; other is not mentioned.
  const std::string unknown =
      "No such validator: \"required\". Available: email, isEmpty, match, max, maxLength, min, minLength, "
      "numeric, pattern, phone, url.";
  // An unknown validator name wins over any rule result; otherwise the first failing rule gives
  // the error, so an empty text fails isEmpty before match is tried. Lengths count characters, not
  // bytes: the two emoji take eight bytes but are shorter than 3, while three blanks are long
  // enough. The text abcd passes minLength and then fails email. A field without text matches a
  // form value that is none as well.
  const std::vector<Case> cases = {
      {{{rule("isEmpty")}, {"required", "other"}}, "fine", unknown},
      {{{rule("isEmpty"), rule("match", {std::string("password")})}, {}}, "secret", std::nullopt},
      {{{rule("isEmpty"), rule("match", {std::string("password")})}, {}}, "", "This field is required"},
      {{{rule("isEmpty"), rule("match", {std::string("password")})}, {}}, "Secret", "The values do not match"},
      {{{rule("match", {std::string("missing"), std::string("No twin")})}, {}}, "x", "No twin"},
      {{{rule("match", {std::string("empty")})}, {}}, std::nullopt, std::nullopt},
      {{{rule("minLength", {3.0})}, {}}, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "Value is too short"},
      {{{rule("minLength", {3.0})}, {}}, "   ", std::nullopt},
      {{{rule("minLength", {3.0}), rule("email")}, {}}, "abcd", "Enter a valid email address"},
      {{{rule("pattern", {std::string("^\\d+$"), std::string("Digits only")})}, {}}, "12a", "Digits only"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tovikValidateField(c.validators, c.text, values), c.error) << c.text.value_or("<none>");
  }
  // The cases above have raised the counter, so it starts again from zero.
  asked = 0;
  (void)tovikValidateField({{rule("isEmpty"), rule("minLength", {2.0})}, {}}, "x", values);
  EXPECT_EQ(asked, 0) << "no match rule, no form values";
  (void)tovikValidateField({{rule("match", {std::string("a")}), rule("match", {std::string("b")})}, {}}, "x", values);
  EXPECT_EQ(asked, 1) << "read once per validation";
}

}  // namespace
}  // namespace tovik::render
