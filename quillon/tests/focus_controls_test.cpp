/*
 * Runs two tables of cases: controlKeyOf reduces a key event to a control action, and
 * SliderTrack::stepFrom gives the value one step up or down. A failing row prints its inputs.
 */
#include <gtest/gtest.h>

#include <optional>

#include "quillon/focus/control_keys.h"
#include "quillon/selection/slider.h"

namespace quillon {
namespace {

TEST(FocusControls, KeysOfAFocusedControl) {
  struct Case {
    KeyEventKind kind;
    LogicalKeyboardKey key;
    ControlKey expected;
  };
  // Arrows step on repeats as well, so holding one keeps moving, while a repeated space gives none
  // and a held key activates once.
  const Case cases[] = {
      {KeyEventKind::down, keys::enter, ControlKey::activate},
      {KeyEventKind::down, keys::numpadEnter, ControlKey::activate},
      {KeyEventKind::down, keys::space, ControlKey::activate},
      {KeyEventKind::repeat, keys::space, ControlKey::none},
      {KeyEventKind::up, keys::space, ControlKey::none},
      {KeyEventKind::down, keys::arrowRight, ControlKey::stepUp},
      {KeyEventKind::repeat, keys::arrowUp, ControlKey::stepUp},
      {KeyEventKind::down, keys::arrowLeft, ControlKey::stepDown},
      {KeyEventKind::down, keys::arrowDown, ControlKey::stepDown},
      {KeyEventKind::up, keys::arrowDown, ControlKey::none},
      {KeyEventKind::down, keys::tab, ControlKey::none},
      {KeyEventKind::down, keys::letter('a'), ControlKey::none},
  };
  for (const Case& c : cases) {
    KeyEvent event;
    event.kind = c.kind;
    event.logicalKey = c.key;
    EXPECT_EQ(controlKeyOf(event), c.expected) << c.key.keyLabel << " " << int(c.kind);
  }
}

TEST(FocusControls, SliderStepsStayOnTheDivisionsAndInTheRange) {
  struct Case {
    double min, max;
    std::optional<int> divisions;
    double value;
    int direction;
    double expected;
  };
  // With 4 divisions on 0..1 the stops are 0.25 apart, and 0.3 goes up to 0.5 or down to 0.25, the
  // next stop on that side. Without divisions a step is 0.05 of the range, so 9.8 on 0..10 would
  // reach 10.3 and is held at 10. On -1..1, 2.5 counts as 1 before stepping down to 0. An empty
  // range returns the value untouched.
  const Case cases[] = {
      {0, 1, 4, 0.0, 1, 0.25},
      {0, 1, 4, 0.3, 1, 0.5},
      {0, 1, 4, 0.3, -1, 0.25},
      {0, 1, 4, 1.0, 1, 1.0},
      {0, 1, 4, 0.0, -1, 0.0},
      {0, 1, std::nullopt, 0.5, 1, 0.55},
      {0, 10, std::nullopt, 9.8, 1, 10},
      {-1, 1, 2, 2.5, -1, 0},
      {0, 1, std::nullopt, 0.5, -1, 0.45},
      {1, 1, 4, 0.5, 1, 0.5},
  };
  for (const Case& c : cases) {
    SliderTrack track{c.min, c.max, c.divisions, 10, 200};
    EXPECT_NEAR(track.stepFrom(c.value, c.direction, 0.05), c.expected, 1e-9)
        << c.min << ".." << c.max << " from " << c.value << " by " << c.direction;
  }
}

}  // namespace
}  // namespace quillon
