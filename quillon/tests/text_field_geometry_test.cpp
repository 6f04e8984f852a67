/*
 * Lays out material text fields in a headless 300 by 300 host and checks where the editable text,
 * label, hint, helper and counter land, along with focus, typing and number handling. The fixture
 * wraps the given fields in a light theme, renders them, then finds views in the element tree and
 * reads their rectangles back. Tests hold the field through a shared_ptr, so they can drive its
 * controller and focus node after it is shown. Such changes are followed by host.pump() before the
 * layout is read again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/editing/editable_text.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/text_field.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

using testing::elementsOf;
using testing::globalRect;

class TextFieldTest : public ::testing::Test {
 protected:
  // Stacks the fields from the top left, each in a box of fixed width with no height given, so a
  // field takes its own natural height and the tests can measure it.
  void show(ViewList fields, double width = 200) {
    FlexConfig column;
    column.direction = Axis::vertical;
    column.mainAxisSize = MainAxisSize::min;
    column.crossAxisAlignment = CrossAxisAlignment::start;
    ViewList sized;
    for (ViewRef& f : fields) sized.push_back(makeView<SizedBox>(width, std::nullopt, f));
    host.render(makeView<Theme>(ThemeData::light(),
                                makeView<Align>(Alignment::topLeft(), makeView<Flex>(column, std::move(sized)))));
  }
  void show(ViewRef field, double width = 200) { show(ViewList{std::move(field)}, width); }
  Element& root() { return *host.binding().rootElement(host.viewId()); }
  // Global coordinates, so the tests subtract one rect from another to get offsets inside a field.
  Rect fieldRect(size_t i = 0) { return globalRect(*elementsOf<TextField>(root()).at(i)); }
  Rect editableRect(size_t i = 0) { return globalRect(*elementsOf<EditableText>(root()).at(i)); }
  // The rect of the text view showing `text`, or an empty rect when none shows it.
  std::optional<Rect> textRect(const std::string& text) {
    // The whole string must match, and the first match wins. With no match the result is nullopt,
    // so tests can assert on it before dereferencing.
    for (Element* e : elementsOf<Text>(root()))
      if (static_cast<const Text&>(e->view()).data == text) return globalRect(*e);
    return std::nullopt;
  }
  // Searches as textRect does but hands out the view, so that its style can be read. The pointer
  // is borrowed from the element tree and is null without a match; use it before the next show().
  const Text* textView(const std::string& text) {
    for (Element* e : elementsOf<Text>(root()))
      if (static_cast<const Text&>(e->view()).data == text) return &static_cast<const Text&>(e->view());
    return nullptr;
  }

  // Declaration order matters: the loop is built on the clock and the binding on the loop, and
  // destruction runs the other way round.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{300, 300}};
};

// Takes the decoration by value, so a test can go on changing its own copy without touching a
// field already made.
std::shared_ptr<TextField> field(InputDecoration decoration = {}) {
  auto f = std::make_shared<TextField>();
  f->decoration = std::move(decoration);
  return f;
}

TEST_F(TextFieldTest, DecoratedFieldsHaveTheMaterialHeightsAndPadding) {
  struct Case {
    const char* name;
    InputDecoration decoration;
    // The text offsets are measured from the field's own top left corner.
    double height, textLeft, textTop;
  };
  InputDecoration filled;
  filled.filled = true;
  InputDecoration outlined;
  outlined.border = InputBorder::outline();
  InputDecoration dense;
  dense.isDense = true;
  InputDecoration padded;
  padded.contentPadding = EdgeInsets::fromLTRB(5, 6, 7, 8);
  InputDecoration collapsed;
  collapsed.isCollapsed = true;
  // Heights are the 24 text line plus the padding above and below: 16 + 24 + 16 = 56, dense 8 + 24
  // + 8 = 40, own padding 6 + 24 + 8 = 38. The filled and outlined fields also indent the text by
  // 12, while the underlined one starts flush left.
  const std::vector<Case> cases = {
      {"underline", {}, 56, 0, 16},
      {"filled", filled, 56, 12, 16},
      {"outline", outlined, 56, 12, 16},
      {"dense", dense, 40, 0, 8},
      {"own padding", padded, 6 + 24 + 8, 5, 6},
      {"collapsed", collapsed, 24, 0, 0},
  };
  for (const Case& c : cases) {
    show(field(c.decoration));
    EXPECT_DOUBLE_EQ(fieldRect().height(), c.height) << c.name;
    EXPECT_DOUBLE_EQ(editableRect().left - fieldRect().left, c.textLeft) << c.name;
    EXPECT_DOUBLE_EQ(editableRect().top - fieldRect().top, c.textTop) << c.name;
    EXPECT_DOUBLE_EQ(editableRect().height(), 24) << c.name;
  }

  auto bare = std::make_shared<TextField>();
  // No decoration differs from a default one: InputDecoration{} gives 56 in the table above,
  // nullopt only the 24 line.
  bare->decoration = std::nullopt;
  show(bare);
  EXPECT_DOUBLE_EQ(fieldRect().height(), 24) << "no decoration: the text line alone";
}

TEST_F(TextFieldTest, ALabelRestsInTheTextsPlaceAndFloatsAboveItWithFocusOrText) {
  InputDecoration decoration;
  decoration.labelText = "Name";
  decoration.hintText = "Your name";
  auto f = field(decoration);
  f->controller = std::make_shared<TextEditingController>();
  f->focusNode = std::make_shared<FocusNode>("name");
  show(f);
  ASSERT_TRUE(textRect("Name"));
  EXPECT_EQ(textRect("Name")->topLeft(), editableRect().topLeft()) << "resting label";
  EXPECT_FALSE(textRect("Your name")) << "the hint waits for the label to float";
  EXPECT_DOUBLE_EQ(fieldRect().height(), 56);

  f->focusNode->requestFocus();
  host.pump();
  ASSERT_TRUE(textRect("Name"));
  // Floating the label must not change the height: 8 above, a 16 label, the text from 8 + 16 = 24
  // to 48, and 8 left below make 56.
  EXPECT_DOUBLE_EQ(textRect("Name")->top - fieldRect().top, 8);
  EXPECT_DOUBLE_EQ(textRect("Name")->height(), 16) << "small label";
  EXPECT_DOUBLE_EQ(editableRect().top - fieldRect().top, 24);
  EXPECT_DOUBLE_EQ(editableRect().height(), 24);
  EXPECT_DOUBLE_EQ(textRect("Your name")->height(), 24);
  EXPECT_DOUBLE_EQ(fieldRect().height(), 56);
  ASSERT_TRUE(textRect("Your name"));
  EXPECT_EQ(textRect("Your name")->topLeft(), editableRect().topLeft()) << "the hint lies where the text goes";

  f->focusNode->unfocus();
  host.pump();
  // Four units down is above even a floated label, which starts at 8, so the tap lands on the
  // decoration and not on the editable text.
  host.tap(Offset(fieldRect().left + 100, fieldRect().top + 4));
  host.pump();
  EXPECT_TRUE(f->focusNode->hasFocus()) << "a press above the text focuses the field too";
  // Focus is dropped before the text is set, so that only the text can be holding the label up.
  f->focusNode->unfocus();
  f->controller->setText("Ada");
  host.pump();
  EXPECT_DOUBLE_EQ(textRect("Name")->top - fieldRect().top, 8) << "text keeps the label up";
  EXPECT_FALSE(textRect("Your name")) << "no hint over text";
}

TEST_F(TextFieldTest, TypingOverAHintOrAFloatingLabelKeepsTheFocus) {
  InputDecoration hinted;
  hinted.hintText = "Search";
  InputDecoration labelled;
  labelled.labelText = "Name";
  for (const InputDecoration& decoration : {hinted, labelled}) {
    auto f = field(decoration);
    f->controller = std::make_shared<TextEditingController>();
    f->focusNode = std::make_shared<FocusNode>("typed");
    show(f);
    f->focusNode->requestFocus();
    host.pump();
    // Going from empty to one character takes the hint away, which changes the views around the
    // editable text; the focus must survive that.
    host.typeText("a");
    host.pump();
    EXPECT_TRUE(f->focusNode->hasPrimaryFocus()) << "the first character";
    host.typeText("b");
    host.pump();
    EXPECT_EQ(f->controller->text(), "ab");
    EXPECT_FALSE(textRect("Search")) << "no hint over text";
    // Emptying the text runs the same change backwards, again with the focus held.
    f->controller->setText("");
    host.pump();
    EXPECT_TRUE(f->focusNode->hasPrimaryFocus()) << "emptied again";
  }
}

TEST_F(TextFieldTest, AnOutlineCarriesAFloatingLabelOnItsTopEdge) {
  InputDecoration decoration;
  decoration.labelText = "Mail";
  decoration.border = InputBorder::outline();
  // Floats the label without focus or text, so the first layout can be measured directly.
  decoration.floatingLabelBehavior = FloatingLabelBehavior::always;
  show(field(decoration));
  const Rect label = *textRect("Mail");
  EXPECT_DOUBLE_EQ(label.top, fieldRect().top);
  // The 16 high label straddles the outline: 8 of it stand above, then the outline's usual padding
  // of 16 leads to the text at 24.
  EXPECT_DOUBLE_EQ(editableRect().top - fieldRect().top, 8 + 16) << "half the label above the outline";
  EXPECT_DOUBLE_EQ(label.left - fieldRect().left, 12);
  EXPECT_DOUBLE_EQ(label.height(), 16) << "one small line";
}

TEST_F(TextFieldTest, HelperErrorAndCounterSitBelowAndALimitHolds) {
  InputDecoration decoration;
  decoration.helperText = "Help";
  auto f = field(decoration);
  f->controller = std::make_shared<TextEditingController>("abc");
  f->maxLength = 5;
  std::vector<std::string> changes;
  f->onChanged = [&](const std::string& text) { changes.push_back(text); };
  // Gives the field the focus on show, so the typing below needs no tap first.
  f->autofocus = true;
  show(f);
  ASSERT_TRUE(textRect("Help"));
  ASSERT_TRUE(textRect("3/5"));
  // The field's rect includes the line below the box: 56 for the box, a gap of 4 and a 16 line
  // make 76. Helper and counter share that line, the counter ending at the right edge.
  EXPECT_DOUBLE_EQ(textRect("Help")->top - fieldRect().top, 56 + 4);
  EXPECT_DOUBLE_EQ(textRect("3/5")->right, fieldRect().right);
  EXPECT_DOUBLE_EQ(fieldRect().height(), 56 + 4 + 16);

  // Three of five characters are taken, so only "de" of "defg" fits, and onChanged reports the cut
  // text.
  host.typeText("defg");
  host.pump();
  EXPECT_EQ(f->controller->text(), "abcde");
  EXPECT_EQ(changes.back(), "abcde");
  EXPECT_TRUE(textRect("5/5"));

  // The helper text is still set in this decoration, so the second field carries both and has to
  // choose.
  decoration.errorText = "Wrong";
  auto failing = field(decoration);
  show(failing);
  EXPECT_TRUE(textRect("Wrong"));
  EXPECT_FALSE(textRect("Help")) << "the error takes the helper's place";
  EXPECT_EQ(textView("Wrong")->style.color, ThemeData::light().colorScheme.error());
}

TEST_F(TextFieldTest, NonsenseNumbersAreClampedOrIgnored) {
  auto f = field();
  f->controller = std::make_shared<TextEditingController>("abcdef");
  f->maxLength = -3;
  f->maxLines = 0;
  f->minLines = -2;
  f->cursorWidth = -1;
  f->cursorHeight = -5;
  show(f);
  EXPECT_DOUBLE_EQ(fieldRect().height(), 56) << "one line";
  // A negative limit counts as none; taken literally, six characters would show this counter.
  EXPECT_FALSE(textRect("6/-3")) << "no counter without a limit";
  EXPECT_FALSE(f->effectiveMaxLength());

  auto multi = field();
  multi->maxLines = 3;
  multi->minLines = 5;
  show(multi);
  EXPECT_DOUBLE_EQ(editableRect().height(), 3 * 24) << "minLines never exceeds maxLines";
}

TEST_F(TextFieldTest, TabMovesTheFocusAndSubmitEndsEditing) {
  auto first = field(), second = field();
  first->focusNode = std::make_shared<FocusNode>("first");
  second->focusNode = std::make_shared<FocusNode>("second");
  std::vector<std::string> submitted;
  first->onSubmitted = [&](const std::string& text) { submitted.push_back(text); };
  first->autofocus = true;
  show(ViewList{first, second});
  ASSERT_TRUE(first->focusNode->hasFocus());
  host.pressKey(keys::tab);
  host.pump();
  EXPECT_TRUE(second->focusNode->hasFocus());
  // Shift is held down around the Tab press to walk the focus backwards, then released so that it
  // does not affect the typing that follows.
  host.sendKey(KeyEventKind::down, keys::shiftLeft);
  host.pressKey(keys::tab);
  host.sendKey(KeyEventKind::up, keys::shiftLeft);
  host.pump();
  EXPECT_TRUE(first->focusNode->hasFocus());

  host.typeText("hi");
  host.pressKey(keys::enter);
  host.pump();
  EXPECT_EQ(submitted, std::vector<std::string>{"hi"});
  EXPECT_FALSE(first->focusNode->hasFocus()) << "done gives up the focus";

  // With this action Enter passes the focus to the following field, where the default above merely
  // gave it up.
  first->inputSettings.textInputAction = TextInputAction::next;
  show(ViewList{first, second});
  first->focusNode->requestFocus();
  host.pressKey(keys::enter);
  host.pump();
  EXPECT_TRUE(second->focusNode->hasFocus()) << "next moves on";
}

TEST_F(TextFieldTest, ADisabledFieldTakesNoFocusAndReadOnlyObscuredTextCannotBeSelected) {
  auto f = field();
  f->enabled = false;
  f->focusNode = std::make_shared<FocusNode>("off");
  show(f);
  host.tap(editableRect().center());
  host.pump();
  EXPECT_FALSE(f->focusNode->hasFocus());

  // Never shown: the effective values are worked out from the view's own members, so no host is
  // needed.
  TextField secret;
  secret.readOnly = true;
  secret.obscureText = true;
  // While enableInteractiveSelection is unset, read-only and obscured together turn selection off;
  // an explicit true overrides that.
  EXPECT_FALSE(secret.effectiveInteractiveSelection());
  secret.enableInteractiveSelection = true;
  EXPECT_TRUE(secret.effectiveInteractiveSelection());
  EXPECT_EQ(effectiveKeyboardType(secret.inputSettings, 1).kind, TextInputKind::text);
  EXPECT_EQ(effectiveKeyboardType(secret.inputSettings, 3).kind, TextInputKind::multiline);
}

}  // namespace
}  // namespace quillon
