/*
 * Drives forms the way a user does: it taps fields and buttons, types, and checks the messages
 * shown and the variables written. A tap on a button sends an action text such as form:submit, the
 * form then validates its fields, and only a valid form writes the named fields to its variables
 * and raises the submit above it. Field and button indexes follow the order of the elements in the
 * document. Every tap is followed by settle, because neither the focus nor a button's action can
 * be relied on before the gesture has resolved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/material/elevated_button.h"
#include "quillon/material/text_field.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/text_form_field.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

// Documents with a form, driven by taps and typing on the headless host.
class FormsInteractionTest : public testing::HeadlessDocumentTest {
 protected:
  // Taps the centre of the button's laid-out rectangle, so the button has to lie within the shown
  // size; an index without a button throws.
  void tapButton(std::size_t index = 0) {
    host->tap(globalRect(*elementsOf<quillon::ElevatedButton>(rootElement()).at(index)).center());
    settle();
  }
  // Lets the gestures of a tap resolve (a tap waits out a second one), then draws.
  void settle() {
    // The order matters: the clock moves past the wait for a second tap, the loop then runs what
    // has become due, and the pump draws the outcome.
    clock.advance(std::chrono::milliseconds(500));
    loop.runUntilIdle();
    host->pump();
  }
  void focusField(std::size_t field) {
    host->tap(globalRect(*elementsOf<quillon::TextField>(rootElement()).at(field)).center());
    settle();
  }
  // Typing goes to the focused field and adds to the text already there; nothing is cleared first.
  void typeInto(std::size_t field, const std::string& text) {
    focusField(field);
    host->typeText(text);
    host->pump();
  }
  // Gives access to the field's own error state, for checks that do not depend on how the message
  // is drawn.
  quillon::TextFormFieldState& field(std::size_t index = 0) {
    return *dynamic_cast<quillon::TextFormFieldState*>(
        elementsOf<quillon::TextFormField>(rootElement()).at(index)->stateOrNull());
  }
  // Looks for a text view whose whole text is equal; a part of a longer text does not count.
  bool shows(const std::string& text) {
    for (const quillon::Text* view : views<quillon::Text>())
      if (view->data == text) return true;
    return false;
  }
  // Gives none a text of its own, so that a cleared variable can be told from one that holds an
  // empty text.
  std::string text(const std::string& name) {
    const TovikValue value = valueOf(name);
    return value.isNone() ? "<none>" : language::tovikTextForm(value);
  }
};

TEST_F(FormsInteractionTest, RequiredFieldRefusesEmptyThenSubmitSavesAndRaisesSubmitAbove) {
  show("Column @email: \"keep\" @sent: 0\n"
       "  Actions \"form:submit\": (){ sent = sent + 1 }\n"
       "    Form email: $email\n"
       "      SizedBox width: 300\n"
       "        Column\n"
       "          TextFormField name: \"email\"\n"
       "            #validators\n"
       "              #isEmpty\n"
       "          ElevatedButton onPressed: \"form:submit\"\n"
       "            Text \"Send\"\n",
       {320, 240});
  // The field is empty from the start, yet no message shows until a submit has validated it.
  EXPECT_FALSE(shows("This field is required"));
  tapButton();
  EXPECT_TRUE(shows("This field is required"));
  EXPECT_EQ(text("email"), "keep") << "an invalid form saves nothing";
  EXPECT_EQ(text("sent"), "0");

  // The field is still empty although its variable holds "keep": a field that has only a name does
  // not take up the variable's value.
  typeInto(0, "anna@example.com");
  EXPECT_EQ(text("email"), "keep") << "an unbound field writes only when the form saves";
  tapButton();
  EXPECT_FALSE(shows("This field is required"));
  EXPECT_EQ(text("email"), "anna@example.com");
  EXPECT_EQ(text("sent"), "1");
}

TEST_F(FormsInteractionTest, PatternRuleRefusesBadInputWithItsMessage) {
  show("Column @code: \"\" @sent: 0\n"
       "  Actions \"form:submit\": (){ sent = sent + 1 }\n"
       "    Form code: $code\n"
       "      SizedBox width: 300\n"
       "        Column\n"
       "          TextFormField name: \"code\"\n"
       "            #validators\n"
       "              #pattern \"^[A-Z][A-Z][A-Z]\" \"Three capitals\"\n"
       "          ElevatedButton onPressed: \"form:submit\"\n"
       "            Text \"Send\"\n",
       {320, 240});
  // The small letters and the digit both break the pattern, and the message shown is the one
  // written in the document instead of a built-in text.
  typeInto(0, "ab1");
  tapButton();
  EXPECT_TRUE(shows("Three capitals"));
  EXPECT_EQ(text("code"), "");
  EXPECT_EQ(text("sent"), "0");
  focusField(0);
  // One backspace for each character of "ab1", since the new text would otherwise be added to the
  // old.
  for (int i = 0; i < 3; ++i) host->pressKey(quillon::keys::backspace);
  host->typeText("ABC");
  host->pump();
  tapButton();
  EXPECT_FALSE(shows("Three capitals"));
  EXPECT_EQ(text("code"), "ABC");
  EXPECT_EQ(text("sent"), "1");
}

TEST_F(FormsInteractionTest, BoundFieldWritesEachEditAndEmptyNamedFieldClearsOnSubmit) {
  show("Column @draft: \"\" @email: \"x\" @note: \"old\" @changes: 0\n"
       "  Form email: $email note: $note\n"
       "    SizedBox width: 300\n"
       "      Column\n"
       "        TextFormField name: \"email\" value: $draft onChanged: (value){ changes = changes + 1 }\n"
       "        TextFormField name: \"note\"\n"
       "        ElevatedButton onPressed: \"form:submit\"\n"
       "          Text \"Send\"\n",
       {320, 240});
  typeInto(0, "ab");
  EXPECT_EQ(text("draft"), "ab");
  // Each typed character is an edit of its own, so "ab" calls onChanged twice.
  EXPECT_EQ(text("changes"), "2");
  // The edits go to draft, the variable bound by value; the form's variable email changes only
  // with the submit below.
  EXPECT_EQ(text("email"), "x");
  tapButton();
  EXPECT_EQ(text("email"), "ab");
  // Nothing was typed into this field, so submitting replaces "old" with none.
  EXPECT_EQ(text("note"), "<none>") << "an empty named field clears its variable";
}

// No text field is involved: the buttons' action texts change the form's variable directly, first
// to none and then to the given value.
TEST_F(FormsInteractionTest, ClearAndSaveByActionTextsFromButtons) {
  show("Column @email: \"old\"\n"
       "  Form email: $email\n"
       "    Column\n"
       "      ElevatedButton onPressed: \"form:clear:email\"\n"
       "        Text \"Clear\"\n"
       "      ElevatedButton onPressed: \"form:save:email:a@b.c\"\n"
       "        Text \"Fill\"\n",
       {320, 240});
  tapButton(0);
  EXPECT_EQ(text("email"), "<none>");
  tapButton(1);
  EXPECT_EQ(text("email"), "a@b.c");
}

// The fields have no names here. The rule's "password" is a field of the form, whose variable the
// first text field keeps current with each edit, so the comparison sees the typed text before
// anything is submitted.
TEST_F(FormsInteractionTest, MatchComparesWithTheOtherBoundFieldsVariable) {
  show("Column @password: \"\" @repeat: \"\"\n"
       "  Form password: $password repeat: $repeat\n"
       "    SizedBox width: 300\n"
       "      Column\n"
       "        TextFormField value: $password\n"
       "        TextFormField value: $repeat\n"
       "          #validators\n"
       "            #isEmpty\n"
       "            #match \"password\" \"Passwords differ\"\n"
       "        ElevatedButton onPressed: \"form:submit\"\n"
       "          Text \"Send\"\n",
       {320, 240});
  typeInto(0, "secret");
  // Differs from the first field only in the case of its last letter, which is enough for a
  // mismatch.
  typeInto(1, "secreT");
  tapButton();
  EXPECT_EQ(field(1).errorText(), std::optional<std::string>("Passwords differ"));
  focusField(1);
  // Removes the capital T, leaving "secre", so that the typed t completes "secret" and the next
  // submit clears the error.
  host->pressKey(quillon::keys::backspace);
  host->typeText("t");
  host->pump();
  tapButton();
  EXPECT_FALSE(field(1).hasError());
}

TEST_F(FormsInteractionTest, FormScreenPicture) {
  show("Column @email: \"\"\n"
       "  Form email: $email\n"
       "    Padding\n"
       "      #padding all 16\n"
       "      SizedBox width: 288\n"
       "        Column crossAxisAlignment: \"start\"\n"
       "          Text \"Sign in\"\n"
       "          TextFormField name: \"email\"\n"
       "            #decoration labelText: \"Email\"\n"
       "            #validators\n"
       "              #isEmpty\n"
       "          ElevatedButton onPressed: \"form:submit\"\n"
       "            Text \"Send\"\n",
       {320, 240});
  // Submits the empty required field first, so the picture shows the form with its error message.
  tapButton();
  host->pump();
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "forms/form_screen.png"));
}

}  // namespace
}  // namespace tovik::render
