/*
 * Tests the studio's small controls at two levels. The stepper's rules and model and the button
 * colour functions are called directly, with callbacks recorded in a log. The views are rendered
 * in a headless window, found in the element tree by type, then measured and driven with taps,
 * pointer moves and keys. After an interaction the window has to be pumped before the tree or
 * geometry is read, which the window's tap helper does itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_ui/controls/submit_on_enter.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/controls/tovik_segmented_control.h"
#include "editor_ui/controls/tovik_stepper.h"
#include "editor_ui/controls/tovik_stepper_model.h"
#include "editor_ui/controls/tovik_toggle.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/keys/key_event.h"
#include "quillon/layout/container.h"
#include "quillon/layout/decoration.h"
#include "quillon/material/text_field.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/theme.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor_ui {
namespace studio_controls_test {

namespace qt = quillon::testing;

// What a stepper model reported.
struct StepperLog {
  // Values reported while the number is changing go to live, and values reported as final go to
  // commits, so a test can tell the two kinds of report apart.
  std::vector<double> live, commits;
  // Texts the model asked to have written into its field; an empty list proves that the user's
  // typing was left alone.
  std::vector<std::string> texts;
};

// The callbacks hold a reference to the log and not to the model, so the model can be returned by
// value, but the log must outlive it.
TovikStepperModel stepperLoggingTo(StepperLog& log, TovikStepperRules rules, double value) {
  TovikStepperModel model(rules, value);
  model.onChanged = [&log](double v) { log.live.push_back(v); };
  model.onCommit = [&log](double v) { log.commits.push_back(v); };
  model.setText = [&log](const std::string& t) { log.texts.push_back(t); };
  return model;
}

TEST(TovikStepperRules, RoundingAndWritingFollowTheDecimalPlaces) {
  struct Case {
    int decimals;
    double value;
    std::string text;
    double rounded;
  };
  // With 0 decimal places only the text is rounded: 2.6 is written "3" but stays 2.6. Halves go
  // away from zero, so -2.5 is written "-3". With 2 places, 0.1 + 0.2 must come back as exactly
  // 0.3, without its floating-point remainder.
  for (const Case& c : std::vector<Case>{{0, 2.6, "3", 2.6},
                                         {0, -2.5, "-3", -2.5},
                                         {2, 0.1 + 0.2, "0.30", 0.3},
                                         {1, 7, "7.0", 7},
                                         {3, 1.23456, "1.235", 1.235}}) {
    const TovikStepperRules rules{.decimals = c.decimals};
    EXPECT_EQ(rules.format(c.value), c.text) << c.value;
    EXPECT_EQ(rules.round(c.value), c.rounded) << c.value;
  }
  const TovikStepperRules bounded{.min = 0, .max = 12};
  EXPECT_EQ(bounded.clamp(-1), 0);
  EXPECT_EQ(bounded.clamp(13), 12);
  // Exponents and hexadecimal are refused although the standard C conversion functions accept
  // them, and a number followed by more text is refused as a whole.
  for (const char* text : {"abc", "", "-", "1e3", "0x10", "1.2.3", "."})
    EXPECT_FALSE(tovikStepperParse(text)) << text;
  // Spaces around the number are ignored.
  EXPECT_EQ(tovikStepperParse(" -5 "), -5);
  EXPECT_EQ(tovikStepperParse("2.50"), 2.5);
}

TEST(TovikStepperModel, PlusStopsAtTheMaximumAndStillReportsEachPress) {
  StepperLog log;
  TovikStepperModel model = stepperLoggingTo(log, {.min = 0, .max = 12, .step = 1}, 10);
  for (int i = 0; i < 3; ++i) model.bump(1);
  // From 10 the presses reach 11 and 12, and the third is held at 12 but is still reported, both
  // as a live value and as a commit.
  EXPECT_EQ(log.live, (std::vector<double>{11, 12, 12}));
  EXPECT_EQ(log.commits, (std::vector<double>{11, 12, 12}));

  StepperLog decimals;
  TovikStepperModel tenths = stepperLoggingTo(decimals, {.step = 0.2, .decimals = 2}, 0.1);
  tenths.bump(1);
  EXPECT_EQ(decimals.texts.back(), "0.30");
  // The sum is rounded to the two decimal places before it is reported, otherwise this exact
  // comparison would fail.
  EXPECT_EQ(decimals.live.back(), 0.3);
}

TEST(TovikStepperModel, DraggingTakesAStepEveryFourPixelsAndCommitsAtTheEnd) {
  struct Case {
    std::vector<double> moves;
    double reached;
  };
  // A half step counts as a whole one in either direction: 10 pixels are 2.5 steps, taken as 3, so
  // 20 + 3 * 5 = 35, and -10 pixels lead to 5. Moves of 3, 3 and 4 end where a single move of 10
  // does, and 8 followed by -8 returns to 20.
  for (const Case& c : std::vector<Case>{{{10}, 35}, {{6}, 30}, {{-10}, 5}, {{3, 3, 4}, 35}, {{8, -8}, 20}}) {
    StepperLog log;
    TovikStepperModel model = stepperLoggingTo(log, {.step = 5}, 20);
    for (double dx : c.moves) model.dragBy(dx);
    EXPECT_TRUE(log.commits.empty());
    model.dragEnd();
    EXPECT_EQ(model.current(), c.reached);
    // One commit per drag, even when the drag ended on the value it started from.
    EXPECT_EQ(log.commits, (std::vector<double>{c.reached}));
  }
  // An end without a drag commits nothing.
  StepperLog idle;
  TovikStepperModel model = stepperLoggingTo(idle, {.step = 5}, 20);
  model.dragEnd();
  EXPECT_TRUE(idle.commits.empty());
}

TEST(TovikStepperModel, TypingTakesNumbersClampedWithoutRewritingTheText) {
  StepperLog log;
  TovikStepperModel model = stepperLoggingTo(log, {.min = 0, .step = 1}, 4);
  model.typed("abc");
  EXPECT_TRUE(log.live.empty());
  model.typed("-5");
  // Below the minimum of 0, the typed -5 is reported as 0, but the field keeps the text "-5" so
  // that it does not change under the user's hands.
  EXPECT_EQ(log.live, (std::vector<double>{0}));
  EXPECT_TRUE(log.texts.empty());
  // Submitting something that is not a number commits nothing, not even the last good value.
  model.submitted("letters");
  EXPECT_TRUE(log.commits.empty());
  model.submitted(" -5 ");
  EXPECT_EQ(log.commits, (std::vector<double>{0}));

  // The owner's new value is ignored while the field has focus, and taken when it has not.
  model.ownerValue(9, true, "-5");
  EXPECT_EQ(model.current(), 0);
  model.ownerValue(9, false, "-5");
  EXPECT_EQ(model.current(), 9);
  // Taking the owner's value also writes it to the field, replacing what was typed.
  EXPECT_EQ(log.texts.back(), "9");
}

// A dark studio window showing one control at its top left.
struct ControlWindow {
  quillon::HeadlessHost host{{320, 120}};
  // Calling this again replaces the control on screen. The theme has to be above the control
  // because its colours come from there, and the alignment lets the control keep its own size
  // instead of filling the window, which the size checks rely on.
  void show(quillon::ViewRef control) {
    host.render(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::all(10),
            quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), control))));
  }
  // Looked up on each call, so a search after a rebuild starts from the current tree.
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }
  // Tests pick results by index, so they depend on the order in which elements are found, such as
  // minus before plus in the stepper.
  template <class V>
  std::vector<quillon::Element*> all() {
    return qt::elementsOf<V>(root());
  }
  // Pumps after the tap so that the next search or measurement sees the result.
  void tap(quillon::Element& e) {
    host.tap(qt::globalRect(e).center());
    host.pump();
  }
  // The casts are unchecked: the element must belong to a Container whose decoration is a box
  // decoration.
  const quillon::BoxDecoration& decorationOf(quillon::Element& e) {
    const auto& c = static_cast<const quillon::Container&>(e.view());
    return static_cast<const quillon::BoxDecorationPainter&>(*c.decoration).decoration();
  }
};

TEST(TovikStepperView, ShowsTheWrittenValueAndStepsFromItsButtons) {
  ControlWindow window;
  std::vector<double> live, commits;
  auto stepper = std::make_shared<TovikStepper>(2.6, [&](double v) { live.push_back(v); });
  stepper->onCommit = [&](double v) { commits.push_back(v); };
  stepper->width = 120;
  window.show(stepper);
  // The controller is kept from before the tap, so the later text checks also require the stepper
  // to go on using the same one.
  const auto text =
      static_cast<const quillon::TextField&>(window.all<quillon::TextField>().at(0)->view()).controller;
  EXPECT_EQ(text->text(), "3");
  EXPECT_EQ(qt::globalRect(*window.all<TovikStepper>().at(0)).height(), 28);
  auto buttons = window.all<quillon::InkWell>();
  ASSERT_EQ(buttons.size(), 2u);
  // The second ink well is the plus button.
  window.tap(*buttons[1]);
  EXPECT_EQ(live, (std::vector<double>{3.6}));  // no decimal places: reported unrounded, written whole
  EXPECT_EQ(text->text(), "4");
  EXPECT_EQ(commits.size(), 1u);

  // A drag across the box scrubs: 12 pixels are three steps.
  const quillon::Offset middle = qt::globalRect(*window.all<TovikStepper>().at(0)).center();
  window.host.sendPointer(quillon::PointerChange::down, middle);
  // Six moves of 4 pixels cover 24 pixels in all, sent one by one as a real drag would arrive.
  for (int i = 1; i <= 6; ++i)
    window.host.sendPointer(quillon::PointerChange::move, middle + quillon::Offset{4.0 * i, 0});
  window.host.sendPointer(quillon::PointerChange::up, middle + quillon::Offset{24, 0});
  window.host.pump();
  // The whole drag adds a single commit to the one made by the button. Its exact value is left
  // open; it just has to be above 3.6.
  EXPECT_EQ(commits.size(), 2u);
  EXPECT_GT(commits.back(), 3.6);
}

TEST(TovikSegmentedControlView, OnlyOuterCornersAreRoundedAndEveryTapReports) {
  ControlWindow window;
  std::vector<std::string> chosen;
  using Control = TovikSegmentedControl<std::string>;
  window.show(std::make_shared<quillon::SizedBox>(
      240.0, std::nullopt,
      std::make_shared<Control>(std::vector<Control::Option>{{"Left", "l"}, {"Mid", "m"}, {"Right", "r"}},
                                "m", [&](const std::string& v) { chosen.push_back(v); })));
  auto boxes = window.all<quillon::Container>();
  ASSERT_EQ(boxes.size(), 3u);
  const quillon::Radius round = quillon::Radius::circular(4);
  // Neighbouring segments meet at square corners, so the first is rounded on its outer side only,
  // the last on the other, and the middle one not at all.
  EXPECT_EQ(window.decorationOf(*boxes[0]).borderRadius->topLeft, round);
  EXPECT_EQ(window.decorationOf(*boxes[0]).borderRadius->topRight, quillon::Radius{});
  EXPECT_EQ(*window.decorationOf(*boxes[1]).borderRadius, quillon::BorderRadius{});
  EXPECT_EQ(window.decorationOf(*boxes[2]).borderRadius->bottomRight, round);
  const auto& colors = project::TovikEditorTheme::dark().colors;
  EXPECT_EQ(window.decorationOf(*boxes[1]).color, quillon::Color(colors.primarySoft));
  // The 240 pixels are shared equally: 240 / 3 = 80.
  EXPECT_EQ(qt::globalRect(*boxes[0]).width(), 80);
  EXPECT_EQ(qt::globalRect(*boxes[0]).height(), 26);
  // "m" is already selected, and tapping it is reported all the same.
  window.tap(*boxes[1]);
  window.tap(*boxes[2]);
  EXPECT_EQ(chosen, (std::vector<std::string>{"m", "r"}));

  // A single segment is first and last at once, so all four corners are round. The value "x"
  // matches no option and there is no callback, and the control must still render.
  window.show(std::make_shared<quillon::SizedBox>(
      100.0, std::nullopt,
      std::make_shared<Control>(std::vector<Control::Option>{{"Only", "o"}}, "x", nullptr)));
  EXPECT_EQ(*window.decorationOf(*window.all<quillon::Container>().at(0)).borderRadius,
            quillon::BorderRadius::circular(4));
}

TEST(TovikToggleView, TheKnobIsTwoPixelsInAndATapAsksForTheOtherValue) {
  ControlWindow window;
  std::vector<bool> asked;
  window.show(std::make_shared<TovikToggle>(true, [&](bool v) { asked.push_back(v); }));
  auto knob = window.all<quillon::KeyedSubtree>().at(0);
  // The key makes sure that the subtree measured below is the knob and not some other keyed view.
  EXPECT_TRUE(knob->view().key()->equals(*quillon::makeValueKey(std::string("tovik-toggle-knob"))));
  const quillon::Rect k = qt::globalRect(*knob);
  const quillon::Rect track = qt::globalRect(*window.all<TovikToggle>().at(0));
  EXPECT_EQ(k.width(), 11);
  EXPECT_EQ(track.width(), 26);
  EXPECT_EQ(track.right - k.right, 2);  // on: at the right end
  window.tap(*window.all<TovikToggle>().at(0));
  EXPECT_EQ(asked, (std::vector<bool>{false}));
  EXPECT_EQ(qt::globalRect(*window.all<quillon::KeyedSubtree>().at(0)).right,
            k.right);  // it shows what it is given
}

TEST(TovikButtonLooks, VariantsAndTheDisabledLookComeFromThePalette) {
  const auto& c = project::TovikEditorTheme::light().colors;
  // A look lists the fill, the text colour and an optional border, in that order. An enabled
  // primary button on the light theme has white text.
  EXPECT_EQ(tovikButtonLook(TovikButtonVariant::primary, true, c),
            (TovikButtonLook{c.primary, 0xFFFFFFFF, {}}));
  // White on the dark theme's light primary reads 2.8:1; the page's dark reads.
  const auto& d = project::TovikEditorTheme::dark().colors;
  EXPECT_EQ(tovikButtonLook(TovikButtonVariant::primary, true, d), (TovikButtonLook{d.primary, d.backgroundPage, {}}));
  EXPECT_EQ(tovikButtonLook(TovikButtonVariant::secondary, true, c),
            (TovikButtonLook{c.backgroundElevated, c.textPrimary, c.border}));
  // A fill of 0 is fully transparent.
  EXPECT_EQ(tovikButtonLook(TovikButtonVariant::ghost, true, c), (TovikButtonLook{0, c.textSecondary, {}}));
  // When disabled, the variants can no longer be told apart: they share one fill and one text
  // colour, and the secondary loses its border.
  for (auto variant : {TovikButtonVariant::primary, TovikButtonVariant::secondary, TovikButtonVariant::ghost})
    EXPECT_EQ(tovikButtonLook(variant, false, c), (TovikButtonLook{c.primaryUnfocused, c.textFaint, {}}));

  // An inactive icon ignores the accent it is given. An active one uses the accent, or the primary
  // colour if there is none, and an accent also tints the background with its alpha lowered to
  // 0x29, 41 of 255 or about 16 percent.
  EXPECT_EQ(tovikIconButtonLook(false, 0xFFFF0000, c), (TovikIconButtonLook{c.textMuted, {}}));
  EXPECT_EQ(tovikIconButtonLook(true, std::nullopt, c), (TovikIconButtonLook{c.primary, {}}));
  EXPECT_EQ(tovikIconButtonLook(true, 0xFFFF0000, c), (TovikIconButtonLook{0xFFFF0000, 0x29FF0000}));
}

TEST(TovikButtonView, IsAtLeast32HighAndDoesNothingWithoutAPress) {
  ControlWindow window;
  int presses = 0;
  window.show(std::make_shared<TovikButton>(
      "Save", [&] { ++presses; }, TovikButtonVariant::secondary));
  EXPECT_EQ(qt::globalRect(*window.all<TovikButton>().at(0)).height(), 32);
  window.tap(*window.all<TovikButton>().at(0));
  EXPECT_EQ(presses, 1);
  window.show(std::make_shared<TovikButton>("Save", nullptr));
  // Without a callback the button builds no ink well at all, so there is nothing that could react
  // to a tap.
  EXPECT_TRUE(window.all<quillon::InkWell>().empty());
}

TEST(SubmitOnEnterView, PlainEnterSubmitsAndShiftEnterGoesToTheField) {
  ControlWindow window;
  int submits = 0;
  auto field = std::make_shared<quillon::TextField>();
  field->controller = std::make_shared<quillon::TextEditingController>("hi");
  // Several lines are allowed because only then does Enter have a second meaning, a line break,
  // that competes with submitting.
  field->maxLines = 3;
  window.show(std::make_shared<quillon::SizedBox>(
      200.0, std::nullopt, std::make_shared<SubmitOnEnter>([&] { ++submits; }, field)));
  // The tap gives the field focus, so that the key presses reach it and the wrapper around it.
  window.tap(*window.all<quillon::TextField>().at(0));
  window.host.pressKey(quillon::keys::enter);
  EXPECT_EQ(submits, 1);
  // Shift is held down around the whole press of Enter and released afterwards. The count staying
  // at 1 shows that the wrapper let this Enter pass.
  window.host.sendKey(quillon::KeyEventKind::down, quillon::keys::shiftLeft);
  window.host.pressKey(quillon::keys::enter);
  window.host.sendKey(quillon::KeyEventKind::up, quillon::keys::shiftLeft);
  EXPECT_EQ(submits, 1);
}

}  // namespace studio_controls_test
}  // namespace tovik::editor_ui
