/*
 * Drives checkboxes, switches, radios, toggle buttons and sliders by keyboard and checks both the
 * variables they write and the pixels they paint. A test lays out a small document with display,
 * gives the focus to one node of the traversal order with focus(index), sends keys with press and
 * reads the result through valueOf. The focus has to be given before the keys are sent, and every
 * new display needs the focus given again. Variables start at a value that the expected result
 * differs from wherever a change has to be proved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quillon/selection/checkbox.h"
#include "quillon/selection/radio.h"
#include "quillon/selection/slider.h"
#include "quillon/selection/switch.h"
#include "quillon/selection/toggle_buttons.h"
#include "render/tests/focus_test_support.h"

namespace tovik::render {
namespace focus_selection_test {

using language::TovikValue;
using quillon::Color;

// Inherits the default tolerance of 2 per channel and leaves alpha out of the comparison.
bool near(Color a, Color b) { return testing::nearColor(a, b); }

using FocusSelectionTest = testing::FocusDocumentTest;

// Enter acts on the value that Space left, so each pair is one sequence from v = false: a
// two-state control goes to true and back to false, while the tristate checkbox goes to true and
// then to none.
TEST_F(FocusSelectionTest, SpaceAndEnterToggleTheFocusedControl) {
  struct Case {
    const char* control;
    std::vector<TovikValue> after;  // v after Space, then after Enter
  };
  const Case cases[] = {
      {"Checkbox value: {v} onChanged: (value){ v = value }", {TovikValue(true), TovikValue(false)}},
      {"Checkbox value: {v} tristate: true onChanged: (value){ v = value }",
       {TovikValue(true), TovikValue()}},
      {"Switch value: {v} onChanged: (value){ v = value }", {TovikValue(true), TovikValue(false)}},
      {"CupertinoSwitch value: {v} onChanged: (value){ v = value }", {TovikValue(true), TovikValue(false)}},
  };
  for (const Case& c : cases) {
    display("@v: false", std::string("    ") + c.control + "\n");
    focus(0);
    press(quillon::keys::space);
    EXPECT_TRUE(valueOf("v") == c.after[0]) << c.control;
    press(quillon::keys::enter);
    EXPECT_TRUE(valueOf("v") == c.after[1]) << c.control;
    // A letter is no activation key, so the value that Enter left has to survive it.
    press(quillon::keys::letter('x'));
    EXPECT_TRUE(valueOf("v") == c.after[1]) << c.control;
  }
}

TEST_F(FocusSelectionTest, SpaceChoosesTheFocusedRadioAndPressesTheFocusedToggleButton) {
  display("@g: 2 @pressed: -1",
          "    Radio value: 1 groupValue: {g} onChanged: (value){ g = value }\n"
          "    Radio value: 2 groupValue: {g} onChanged: (value){ g = value }\n"
          "    ToggleButtons isSelected: \"true,false\" onPressed: (index){ pressed = index }\n"
          "      Text \"a\"\n"
          "      Text \"b\"\n");
  // The indexes below rest on this order: 0 and 1 are the radios, 2 and 3 the two toggle buttons.
  // The assertion ends the test before a wrong count could make them point elsewhere.
  ASSERT_EQ(focusable().size(), 4u);
  focus(1);
  press(quillon::keys::space);
  EXPECT_TRUE(valueOf("g") == TovikValue(2)) << "the chosen radio stays chosen";
  focus(0);
  press(quillon::keys::space);
  EXPECT_TRUE(valueOf("g") == TovikValue(1));
  // Node 3 is the second toggle button, which reports its own index 1 within the group; pressed
  // starts at -1 so that a missing call cannot look like a press.
  focus(3);
  press(quillon::keys::space);
  EXPECT_TRUE(valueOf("pressed") == TovikValue(1));
}

TEST_F(FocusSelectionTest, ArrowKeysMoveTheFocusedSliderByAStep) {
  struct Case {
    const char* attributes;
    double start;
    std::vector<std::pair<bool, double>> steps;  // (right, expected value)
  };
  // With 4 divisions the stops are 0.25 apart, and a start between stops moves to the next stop in
  // the arrow's direction: 0.3 goes right to 0.5 and left to 0.25. Without divisions a step is a
  // twentieth of the range, 0.05 for 0 to 1 and 0.5 for 0 to 10. At the maximum, right stays at
  // 10.
  const Case cases[] = {
      {"divisions: 4", 0.0, {{true, 0.25}, {true, 0.5}, {false, 0.25}}},
      {"divisions: 4", 0.3, {{true, 0.5}}},
      {"divisions: 4", 0.3, {{false, 0.25}}},
      {"", 0.5, {{true, 0.55}, {false, 0.5}}},
      {"min: 0 max: 10", 10.0, {{true, 10.0}, {false, 9.5}}},
  };
  for (const char* element : {"Slider", "CupertinoSlider"}) {
    for (const Case& c : cases) {
      display("@s: " + std::to_string(c.start), std::string("    ") + element + " value: {s} " +
                                                    c.attributes + " onChanged: (value){ s = value }\n");
      focus(0);
      for (const auto& [right, expected] : c.steps) {
        press(right ? quillon::keys::arrowRight : quillon::keys::arrowLeft);
        const TovikValue value = valueOf("s");
        // Stops here if the variable no longer holds a number, before asDouble reads it.
        ASSERT_TRUE(value.isNumber()) << element << " " << c.attributes;
        EXPECT_NEAR(value.asDouble(), expected, 1e-9)
            << element << " " << c.attributes << " from " << c.start;
      }
    }
  }
  // Up and down step as right and left do.
  display("@s: 0.5", "    Slider value: {s} divisions: 10 onChanged: (value){ s = value }\n");
  focus(0);
  press(quillon::keys::arrowUp);
  EXPECT_NEAR(valueOf("s").asDouble(), 0.6, 1e-9);
  // Two steps down from 0.6 cross the starting value, so 0.4 cannot be mistaken for an unchanged
  // 0.5.
  press(quillon::keys::arrowDown);
  press(quillon::keys::arrowDown);
  EXPECT_NEAR(valueOf("s").asDouble(), 0.4, 1e-9);
}

TEST_F(FocusSelectionTest, AFocusedControlPaintsItsFocusColour) {
  struct Case {
    const char* control;
    // Where the state layer shows, from the control's top-left corner (10 in from the page's).
    double dx, dy;
  };
  const Case cases[] = {
      {"Checkbox value: false focusColor: \"#FF00C000\" onChanged: (value){ v = value }", 30, 13},
      {"Radio value: 1 groupValue: 2 focusColor: \"#FF00C000\" onChanged: (value){ v = value }", 30, 13},
      // The thumb of a switch that is off sits at the track's left end.
      {"Switch value: false focusColor: \"#FF00C000\" onChanged: (value){ v = value }", 32, 16},
  };
  for (const Case& c : cases) {
    display("@v: false", std::string("    ") + c.control + "\n");
    auto nodes = focusable();
    ASSERT_EQ(nodes.size(), 1u) << c.control;
    // Read before the focus is given, so that the colour found afterwards can only come from the
    // focus.
    EXPECT_TRUE(near(pixel(c.dx, c.dy), quillon::colors::white)) << c.control << ": nothing before the focus";
    focus(0);
    EXPECT_TRUE(near(pixel(c.dx, c.dy), Color(0xFF00C000))) << c.control;
    focusable().front()->unfocus();
    // Unlike the fixture's focus, unfocus on the node draws nothing by itself, so a frame is
    // pumped before the pixel is read.
    host->pump();
    EXPECT_TRUE(near(pixel(c.dx, c.dy), quillon::colors::white)) << c.control << ": gone with the focus";
  }

  // A focused toggle button takes the focus colour as its fill.
  display("@v: -1",
          "    ToggleButtons focusColor: \"#FF00C000\" onPressed: (index){ v = index }\n      Text \"a\"\n   "
          "   Text \"b\"\n");
  // Index 1 is button b, at the right end; the sample near the left end falls in button a, which
  // has to stay white.
  focus(1);
  const quillon::Rect whole = rectOf<quillon::ToggleButtons>();
  EXPECT_TRUE(near(pixel(whole.right - 4, whole.top + 4), Color(0xFF00C000)));
  EXPECT_TRUE(near(pixel(whole.left + 4, whole.top + 4), quillon::colors::white));
}

// None of these controls has an onChanged, which is what disables them and keeps them out of the
// traversal order.
TEST_F(FocusSelectionTest, ADisabledControlCannotTakeTheFocus) {
  display("",
          "    Checkbox value: true\n    Switch value: true\n    Slider value: 0.5\n    Radio value: 1 "
          "groupValue: 1\n");
  EXPECT_TRUE(focusable().empty());
}

}  // namespace focus_selection_test
}  // namespace tovik::render
