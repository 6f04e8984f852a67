/*
 * Checks the elements that handle focus, key bindings, focus traversal, back navigation and
 * semantics. Some tests move the focus, press keys or send pointer events and then read the
 * document variables that callbacks and state attributes write to. Others inspect the toolkit
 * views built from the attributes, including what remains when an element has no child.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/navigation/pop_scope.h"
#include "quillon/semantics/semantics.h"
#include "quillon/widgets/focus/focus_traversal_group.h"
#include "quillon/widgets/focus/focus_traversal_order.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "render/tests/focus_test_support.h"

namespace tovik::render {
namespace focus_elements_test {

using language::TovikValue;

class FocusElementsTest : public testing::FocusDocumentTest {
 protected:
  // Reads the current value of a variable that the document declares, from the parameters of the
  // root's first child. The name must have been declared in the shown document, because a missing
  // one is not checked for.
  TovikValue var(const std::string& name) {
    return root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>()->value();
  }
};

TEST_F(FocusElementsTest, FocusWritesItsStateIntoAVariableOnly) {
  display("@f: false",
          "    Focus isFocused: $f\n      SizedBox width: 10 height: 10\n"
          "    Focus isFocused: \"text\"\n      SizedBox width: 10 height: 10\n");
  ASSERT_EQ(focusable().size(), 2u);
  focus(0);
  EXPECT_TRUE(var("f") == TovikValue(true));
  focus(1);  // a text in place of a variable: focus works, nothing is written
  // Moving the focus away makes the first element write false, so the variable follows both gain
  // and loss.
  EXPECT_TRUE(var("f") == TovikValue(false));
  EXPECT_TRUE(focusable()[1]->hasPrimaryFocus());
}

TEST_F(FocusElementsTest, FocusableActionDetectorRunsOnPressedOnTapAndActivation) {
  // Both detectors write to the same f, while only the first has a callback and a hover variable.
  display("@n: 0 @f: false @h: false",
          "    FocusableActionDetector isFocused: $f isHovered: $h onPressed: (){ n = n + 1 }\n"
          "      ColoredBox color: \"#FF0000\"\n        SizedBox width: 40 height: 40\n"
          "    FocusableActionDetector isFocused: $f\n      SizedBox width: 40 height: 40\n");
  focus(0);
  EXPECT_TRUE(var("f") == TovikValue(true));
  press(quillon::keys::enter);
  press(quillon::keys::space);
  // Enter and Space each ran the callback once.
  EXPECT_EQ(var("n").asInt(), 2);
  host->tap({150, 30});  // the child stands at the centre
  // The count is read only after the test clock has moved on, so a tap that waits on a timer
  // shorter than 400 ms has been delivered.
  clock.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(var("n").asInt(), 3);
  // Sent with no button pressed, so it enters the detector without tapping it. The second hover,
  // near the far corner, lies outside the 40 by 40 child and makes it leave.
  host->sendPointer(quillon::PointerChange::hover, {150, 30}, 0);
  host->pump();
  EXPECT_TRUE(var("h") == TovikValue(true));
  host->sendPointer(quillon::PointerChange::hover, {290, 190}, 0);
  host->pump();
  EXPECT_TRUE(var("h") == TovikValue(false));
  focus(1);  // without onPressed the activate key does nothing, and the focus is still reported
  // The first detector reports its loss and the second its gain into one variable, so true here
  // means that the loss was not the last value written.
  EXPECT_TRUE(var("f") == TovikValue(true));
  press(quillon::keys::enter);
  EXPECT_EQ(var("n").asInt(), 3);
}

TEST_F(FocusElementsTest, CallbackShortcutsBindCombinationsTheLaterWinning) {
  // Four entries leave one binding: both spellings of ctrl+s name the same combination and the
  // later replaces the earlier, "1" is not bound although it has a callback, and escape has a text
  // where a callback is needed.
  display("@a: 0 @b: 0 @c: 0",
          "    CallbackShortcuts ctrl+s: (){ a = a + 1 } \"ctrl+s\": (){ b = b + 1 } \"1\": (){ c = c + 1 } "
          "escape: \"notACallback\"\n"
          "      Focus autofocus: true\n        SizedBox width: 10 height: 10\n");
  ASSERT_EQ(views<quillon::CallbackShortcuts>().size(), 1u);
  EXPECT_EQ(views<quillon::CallbackShortcuts>()[0]->bindings.size(), 1u);
  focus(0);
  // Control is held down around the letter and released afterwards, so the key arrives as a
  // combination and the modifier does not stay pressed.
  host->sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
  host->pressKey(quillon::keys::letter('s'));
  host->sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
  host->pump();
  // The replaced callback must not run as well, so a stays 0 while b counts the press.
  EXPECT_EQ(var("a").asInt(), 0);
  EXPECT_EQ(var("b").asInt(), 1);
}

TEST_F(FocusElementsTest, TraversalElementsPolicyAndMissingChildren) {
  struct Case {
    std::string policy;
    quillon::TraversalPolicy expected;
  };
  // "ordered" and "numerical" are two names for one policy, and an unknown text falls back to
  // reading order.
  const std::vector<Case> cases = {{"ordered", quillon::TraversalPolicy::ordered},
                                   {"numerical", quillon::TraversalPolicy::ordered},
                                   {"widgetOrder", quillon::TraversalPolicy::viewOrder},
                                   {"other", quillon::TraversalPolicy::readingOrder}};
  for (const Case& c : cases) {
    // Each pass replaces the shown document, so exactly one group is found each time.
    show("Column\n  FocusTraversalGroup policy: \"" + c.policy +
             "\"\n    FocusTraversalOrder order: 2\n      SizedBox width: 5 height: 5\n",
         {100, 100});
    ASSERT_EQ(views<quillon::FocusTraversalGroup>().size(), 1u) << c.policy;
    EXPECT_EQ(views<quillon::FocusTraversalGroup>()[0]->policy, c.expected) << c.policy;
    EXPECT_EQ(views<quillon::FocusTraversalOrder>()[0]->order, 2.0);
  }
  // None of these four has a child. The two traversal elements then produce no view of their own,
  // while PopScope and Semantics are still built, PopScope with zero size.
  show("Column\n  FocusTraversalGroup\n  FocusTraversalOrder\n  PopScope canPop: false\n  Semantics label: \"x\"\n",
       {100, 100});
  EXPECT_TRUE(views<quillon::FocusTraversalGroup>().empty());
  EXPECT_TRUE(views<quillon::FocusTraversalOrder>().empty());
  ASSERT_EQ(views<quillon::PopScope>().size(), 1u);
  EXPECT_FALSE(views<quillon::PopScope>()[0]->canPop);
  EXPECT_EQ(rectOf<quillon::PopScope>().size(), quillon::Size(0, 0));
  ASSERT_EQ(views<quillon::Semantics>().size(), 1u);
}

TEST_F(FocusElementsTest, SemanticsLabelsReachTheToolkit) {
  show("Column\n  Semantics label: \"Save\" hint: \"Saves the file\" button: true excludeSemantics: true\n"
       "    SizedBox width: 10 height: 10\n",
       {100, 100});
  ASSERT_EQ(views<quillon::Semantics>().size(), 1u);
  const quillon::Semantics& s = *views<quillon::Semantics>()[0];
  EXPECT_EQ(s.properties.label, "Save");
  EXPECT_EQ(s.properties.hint, "Saves the file");
  // The property is optional, so this checks both that it is present and that it is true.
  EXPECT_EQ(s.properties.button, true);
  EXPECT_EQ(s.properties.checked, std::nullopt) << "absent means not stated";
  EXPECT_TRUE(s.excludeSemantics);
  // Not set in the document, so it keeps its default.
  EXPECT_FALSE(s.container);
}

}  // namespace focus_elements_test
}  // namespace tovik::render
