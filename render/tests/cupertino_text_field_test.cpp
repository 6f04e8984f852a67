/*
 * Checks the Cupertino text field and the search bar as built from document text, above all the
 * two-way link between a field and a document variable. Tests focus a field with a tap, type
 * through the host, and read the variables that the callbacks wrote. The link is also driven from
 * the other side, by setting the variable and looking at the text controller. Each change needs a
 * pumped frame before the views are read.
 */
#include "quillon/cupertino/cupertino_text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/editing/editable_text.h"
#include "quillon/material/search_bar.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/text_input/tovik_bound_text_field.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

class CupertinoFieldTest : public testing::HeadlessDocumentTest {
 protected:
  void show(const std::string& text) {
    HeadlessDocumentTest::show(text, {400, 400});
    host->pump();
  }
  // Half a second is added by hand so that work waiting on the clock after a tap can run before
  // typing begins.
  void settle() {
    clock.advance(std::chrono::milliseconds(500));
    loop.runUntilIdle();
    host->pump();
  }
  // Taps the centre of the i-th V, which is how a user would focus it. Typing before this has no
  // field to go to.
  template <class V>
  void focus(std::size_t i = 0) {
    host->tap(globalRect(*elementsOf<V>(rootElement()).at(i)).center());
    settle();
  }
  // Looks the view up anew on each call. Call it again after a frame instead of keeping the
  // reference, since a rebuild may replace the view.
  const quillon::EditableText& editable(std::size_t i = 0) { return *views<quillon::EditableText>().at(i); }
  const quillon::CupertinoTextField& field(std::size_t i = 0) {
    return *views<quillon::CupertinoTextField>().at(i);
  }
};

TEST_F(CupertinoFieldTest, TypingIntoABoundFieldWritesTheVariableThenCallsOnChanged) {
  // "$name" hands the field the variable itself, while "plain" is just a text. The first is
  // wrapped in a binding view, the second is not.
  show(
      "Column @name: \"Al\" @got: \"\"\n"
      "  SizedBox width: 200\n"
      "    CupertinoTextField key: \"#n\" value: $name onChanged: (value){ got = value } placeholder: "
      "\"Name\"\n"
      "  SizedBox width: 200\n"
      "    CupertinoTextField value: \"plain\" key: \"#p\"\n");
  EXPECT_EQ(editable(0).controller->text(), "Al");
  EXPECT_EQ(editable(1).controller->text(), "") << "a plain-text value is not shown";
  const auto bound = views<TovikBoundTextField>();
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0]->key()->toString(), "[GlobalValueKey n]") << "bound: the key is on the binding view";
  EXPECT_FALSE(field(0).key());
  EXPECT_EQ(field(1).key()->toString(), "[GlobalValueKey p]");

  focus<quillon::CupertinoTextField>(0);
  // "ex" lands after the existing "Al", giving "Alex". Both the variable and onChanged receive the
  // whole text, not just the typed part.
  host->typeText("ex");
  host->pump();
  EXPECT_TRUE(valueOf("name") == TovikValue("Alex"));
  EXPECT_TRUE(valueOf("got") == TovikValue("Alex"));

  // Sets the variable directly, past the field, and the next frame must carry the new value into
  // the controller.
  root->children.at(0)->params.find("name")->objectPtr<language::TovikSubscribeVariable>()->setValue(
      TovikValue("Bo"));
  host->pump();
  EXPECT_EQ(editable(0).controller->text(), "Bo") << "a change of the variable elsewhere replaces the text";
}

TEST_F(CupertinoFieldTest, DefaultsAndTheObscuredForm) {
  show(
      "Column\n"
      "  SizedBox width: 200\n"
      "    CupertinoTextField\n"
      "  SizedBox width: 200\n"
      "    CupertinoTextField obscureText: true maxLines: 3 maxLength: 4 readOnly: true\n");
  // The first field has no attributes, so these lines pin the defaults: padding 6 on each side,
  // one line, a plain text keyboard and smart dashes on.
  EXPECT_EQ(field(0).padding, quillon::EdgeInsets::all(6));
  EXPECT_EQ(field(0).maxLines, std::optional<int>(1));
  EXPECT_EQ(field(0).effectiveKeyboardType().kind, quillon::TextInputKind::text);
  EXPECT_EQ(field(0).effectiveSmartDashes(), quillon::SmartDashesType::enabled);
  EXPECT_TRUE(field(0).effectiveInteractiveSelection());
  // Obscuring switches smart quotes off, while maxLines: 3 still selects the multiline keyboard.
  EXPECT_EQ(field(1).effectiveSmartQuotes(), quillon::SmartQuotesType::disabled);
  EXPECT_EQ(field(1).effectiveKeyboardType().kind, quillon::TextInputKind::multiline);
  EXPECT_FALSE(field(1).effectiveInteractiveSelection()) << "read-only and obscured: no selection";
  EXPECT_TRUE(editable(1).obscureText);
  EXPECT_EQ(editable(1).obscuringCharacter, "\u2022");
  // Each character is replaced by one bullet, so three letters give three.
  EXPECT_EQ(quillon::obscuredText("abc", editable(1).obscuringCharacter), "\u2022\u2022\u2022");
}

TEST_F(CupertinoFieldTest, ASearchBarKeepsItsTextAndGivenLooksHoldInEveryState) {
  show(
      "Column @typed: \"\" @sent: \"\"\n"
      "  SizedBox width: 300\n"
      "    SearchBar hintText: \"Search\" backgroundColor: \"#FF00AA00\" onChanged: (value){ typed = value } "
      "onSubmitted: (value){ sent = value }\n"
      "  SizedBox width: 300\n"
      "    SearchBar onSubmitted: \"action\"\n");
  const auto bars = views<quillon::SearchBar>();
  ASSERT_EQ(bars.size(), 2u);
  const quillon::ThemeData theme = quillon::ThemeData::light();
  using S = quillon::WidgetState;
  // The document gives one colour, and it must hold at rest, hovered and pressed alike instead of
  // being replaced by a state's own colour.
  for (const quillon::WidgetStates& states :
       {quillon::WidgetStates{}, quillon::WidgetStates{S::hovered}, quillon::WidgetStates{S::pressed}}) {
    EXPECT_EQ(quillon::searchBarLookFor(*bars[0], theme, states).backgroundColor, quillon::Color(0xFF00AA00));
  }
  EXPECT_NE(quillon::searchBarLookFor(*bars[1], theme, {S::hovered}).elevation,
            quillon::searchBarLookFor(*bars[1], theme, {}).elevation)
      << "without attributes the bar's own state-dependent look applies";
  EXPECT_FALSE(bars[1]->onSubmitted) << "an action text is no callback variable";

  focus<quillon::SearchBar>(0);
  host->typeText("tea");
  host->pump();
  EXPECT_TRUE(valueOf("typed") == TovikValue("tea"));
  // onChanged has filled "typed" during typing. "sent" is written by onSubmitted, which Enter sets
  // off.
  host->pressKey(quillon::keys::enter);
  host->pump();
  EXPECT_TRUE(valueOf("sent") == TovikValue("tea")) << "submitting sends the current text";
}

}  // namespace
}  // namespace tovik::render
