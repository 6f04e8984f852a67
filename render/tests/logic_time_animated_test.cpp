/*
 * Checks time-driven document elements and the value helpers beneath them. Some tests call curve
 * lookup, interpolation or calendar parts directly, and one drives an AnimationController through
 * AnimationDriver commands. The rest render a small document, move a fake clock or set a declared
 * variable, and read what the elements wrote into other variables. Outputs often start at -1,
 * outside the expected values, so a change proves a write. Time of day still comes from the system
 * clock, so minutes and seconds are checked as ranges.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "quillon/animation/animation_controller.h"
#include "quillon/views/binding.h"
#include "quillon/views/media_query.h"
#include "render/builders/widgets/logic/tovik_time_data_builder.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/canvas/animation_driver.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/pipeline/canvas/tovik_value_lerp.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace logic_time_animated_test {

using language::TovikValue;
using namespace std::chrono_literals;

TovikValue numbers(std::vector<TovikValue> items) { return TovikValue::list(std::move(items)); }

// NAN fails equality, ordering and near checks alike, so a variable holding text or a list fails
// the test instead of passing as 0.
double number(const TovikValue& v) { return v.isNumber() ? v.asDouble() : NAN; }

TEST(AnimationValues, CurveByNameEasesOutForUnknownNames) {
  EXPECT_EQ(curveByName(std::nullopt)->transform(0.5), quillon::curveFor(quillon::CurveKind::easeOut).transform(0.5));
  EXPECT_EQ(curveByName("nonsense")->transform(0.5), quillon::curveFor(quillon::CurveKind::easeOut).transform(0.5));
  EXPECT_EQ(curveByName("linear")->transform(0.25), 0.25);
  EXPECT_EQ(curveByName("easeIn")->transform(0.5), quillon::curveFor(quillon::CurveKind::easeIn).transform(0.5));
}

TEST(AnimationValues, LerpDynamicTable) {
  struct Case {
    TovikValue from, to;
    double t;
    TovikValue expected;
  };
  // At the top level a pair that is not two numbers or two lists gives the target at once, even at
  // t 0.1. Inside lists a non-number counts as 0, so 0 to "x" stays 0. The source list is first
  // resampled to the target's length: {0, 10, 20} becomes {0, 20}, and half way to {0, 0} that is
  // {0, 10}.
  const std::vector<Case> cases = {
      {TovikValue(10), TovikValue(20), 0.5, TovikValue(15.0)},
      {TovikValue("x"), TovikValue(20), 0.5, TovikValue(20)},
      {TovikValue(1), TovikValue("end"), 0.1, TovikValue("end")},
      {TovikValue(), numbers({0, 10}), 0.5, numbers({0, 10})},
      {numbers({0, 0}), numbers({10, "x"}), 0.5, numbers({5.0, 0})},
      {numbers({0}), numbers({10, 20}), 0.5, numbers({5.0, 10.0})},
      {numbers({0, 10, 20}), numbers({0, 0}), 0.5, numbers({0.0, 10.0})},
  };
  for (const Case& c : cases) {
    const TovikValue got = lerpDynamic(c.from, c.to, c.t);
    EXPECT_TRUE(deepEqualValue(got, c.expected)) << c.t;
  }
}

TEST(AnimationValues, ResampleAndDeepEquality) {
  // Resampling spreads the new positions evenly from first to last, so the middle one of three
  // falls half way between 0 and 10.
  EXPECT_TRUE(deepEqualValue(resampleList(numbers({0, 10}), 3), numbers({0, 5, 10})));
  EXPECT_TRUE(deepEqualValue(resampleList(numbers({"a"}), 2), numbers({0, 0})));
  EXPECT_TRUE(deepEqualValue(resampleList(numbers({1, 2}), 0), numbers({})));
  // Integer 1 equals 1.0, also inside nested lists, while number 1 and text "1" differ.
  EXPECT_TRUE(deepEqualValue(numbers({1, numbers({2})}), numbers({1.0, numbers({2})})));
  EXPECT_FALSE(deepEqualValue(numbers({1, 2}), numbers({1})));
  EXPECT_FALSE(deepEqualValue(TovikValue(1), TovikValue("1")));
}

// The declaration order matters: the loop is built on the clock, the binding on the loop and the
// controller on the binding's scheduler, and they are destroyed in reverse.
class AnimationDriverTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::AnimationController controller{binding.scheduler(), 100ms};
  // Covers 300 ms in 10 ms frames, three times the controller's 100 ms, so a started move has
  // ended on return. The last pump shows the frame for the final clock step.
  void run() {
    for (int i = 0; i < 30; ++i) {
      binding.scheduler().pumpFrame();
      clock.advance(10ms);
    }
    binding.scheduler().pumpFrame();
  }
};

TEST_F(AnimationDriverTest, CommandsMoveTheController) {
  const AnimationDriver driver(0, 100, curveByName("linear"));
  EXPECT_DOUBLE_EQ(driver.outputFor(0.25), 25.0);
  EXPECT_DOUBLE_EQ(driver.outputFor(3.0), 100.0);
  // A number is a point in the output range, not a position: 50 between 0 and 100 becomes 0.5.
  driver.apply(controller, TovikValue(50));
  run();
  EXPECT_NEAR(controller.value(), 0.5, 1e-9);
  driver.apply(controller, TovikValue(500));  // clamped to the end
  run();
  EXPECT_NEAR(controller.value(), 1.0, 1e-9);
  // Text commands that set a position take effect without a frame, so there is no run() before
  // these checks. Neither "stop" nor an unknown command moves the value from 1.
  driver.apply(controller, TovikValue("reset"));
  EXPECT_EQ(controller.value(), 0.0);
  driver.apply(controller, TovikValue("fromEndToStart"));
  EXPECT_EQ(controller.value(), 1.0);
  driver.apply(controller, TovikValue("stop"));
  driver.apply(controller, TovikValue("sideways"));
  EXPECT_EQ(controller.value(), 1.0);
  // Equal ends leave a span of 0, so a number cannot be divided by it to find a position.
  const AnimationDriver flat(5, 5, curveByName("linear"));
  flat.apply(controller, TovikValue(0.25));  // no range: the number is the position itself
  run();
  EXPECT_NEAR(controller.value(), 0.25, 1e-9);
}

class LogicTimeAnimatedTest : public testing::HeadlessDocumentTest {
 protected:
  // Small steps let timers and frames that fall due on the way run at their own times. The total
  // is rounded up to a multiple of 10 ms, so 15 ms would move the clock by 20.
  void advance(std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 10ms) clock.advance(10ms);
  }
  // Finds a variable declared with @ on the document's first element. The name must be declared
  // there, since the lookup result is dereferenced unchecked.
  language::TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>();
  }
  // Returns an index for heard(). Counting starts at this call, so writes made while the document
  // was first built are not included. The callback and the fixture share the counter.
  int listen(const std::string& name) {
    auto counter = std::make_shared<int>(0);
    counters_.push_back(counter);
    listeners_.push_back(language::makeTovikListener([counter] { ++*counter; }));
    variable(name).addListener(listeners_.back());
    return static_cast<int>(counters_.size() - 1);
  }
  int heard(int index) const { return *counters_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<std::shared_ptr<int>> counters_;
  std::vector<language::TovikListener> listeners_;
};

TEST_F(LogicTimeAnimatedTest, TimeDataWritesSilentlyAtStartThenNotifiesEveryTick) {
  // The hour is given a plain number instead of a variable, and the element must still write the
  // other two parts.
  show("Column @minute: -1 @year: -1\n  TimeData minute: $minute hour: 5 year: $year\n    SizedBox width: 10 height: 10\n",
       {100, 100});
  const auto now = std::chrono::system_clock::now();
  EXPECT_TRUE(valueOf("year") == tovikTimePart("year", now));
  EXPECT_GE(number(valueOf("minute")), 0);
  EXPECT_LE(number(valueOf("minute")), 59);
  const int heardMinute = listen("minute");
  // Putting -1 back makes the next tick see a difference, and doing it silently keeps the
  // listener's count at 0. No tick is set, so the first one is due after 60 seconds: nothing at
  // 59, one write a second later.
  variable("minute").setValueWithoutNotify(TovikValue(-1));
  advance(59'000ms);
  EXPECT_EQ(heard(heardMinute), 0);
  EXPECT_EQ(number(valueOf("minute")), -1);
  advance(1'000ms);
  EXPECT_EQ(heard(heardMinute), 1);
  EXPECT_GE(number(valueOf("minute")), 0);
  advance(60'000ms);  // unchanged values are not written again (unless a real minute passed)
  EXPECT_LE(heard(heardMinute), 2);
}

TEST_F(LogicTimeAnimatedTest, TimeDataTickIsMillisecondsAndBadTicksFallBack) {
  show("Column @second: -1\n  TimeData second: $second tick: 1000\n", {100, 100});
  variable("second").setValueWithoutNotify(TovikValue(-1));
  advance(1'000ms);
  EXPECT_GE(number(valueOf("second")), 0);
  // A zero tick would spin the loop: it falls back to a minute.
  show("Column @second: -1\n  TimeData second: $second tick: 0\n", {100, 100});
  variable("second").setValueWithoutNotify(TovikValue(-1));
  advance(1'000ms);
  EXPECT_EQ(number(valueOf("second")), -1);
  // Together with the second already passed this makes 60 seconds, when the fallback tick is due.
  advance(59'000ms);
  EXPECT_GE(number(valueOf("second")), 0);
}

TEST(TimeParts, LocalCalendarParts) {
  // tm_year counts from 1900 and tm_mon from 0, so 2 means March and month must answer 3. Sunday
  // answers 7, not the 0 of tm_wday. A tm_isdst of -1 lets mktime work out daylight saving itself.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 3;  // a Sunday
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 6;
  when.tm_isdst = -1;
  // A time_t holds whole seconds here, so the added 789 ms is what the timestamp check finds in
  // its last three digits.
  const auto at = std::chrono::system_clock::from_time_t(std::mktime(&when)) + 789ms;
  EXPECT_TRUE(tovikTimePart("weekday", at) == TovikValue(7));
  EXPECT_TRUE(tovikTimePart("day", at) == TovikValue(3));
  EXPECT_TRUE(tovikTimePart("month", at) == TovikValue(3));
  EXPECT_TRUE(tovikTimePart("hour", at) == TovikValue(4));
  EXPECT_TRUE(tovikTimePart("second", at) == TovikValue(6));
  EXPECT_EQ(tovikTimePart("timestamp", at).asInt() % 1000, 789);
}

TEST_F(LogicTimeAnimatedTest, TickerTicksWhileOnTickAnswersYes) {
  show("Column @go: 0 @n: 0 @m: 0\n"
       "  Ticker notifier: $go onTick: (){ n = n + 1; n < 3 } duration: 100\n"
       "  Ticker notifier: $go onTick: (){ m = m + 1 } duration: 100\n"
       "  Ticker onTick: (){ m = m + 100 } duration: 100\n",
       {100, 100});
  advance(500ms);
  EXPECT_EQ(number(valueOf("n")), 0) << "nothing ticks before the variable changes";
  // There is time for about ten ticks, yet the first ticker stops when n reaches 3 and its answer
  // turns false. The ticker without a notifier would add 100 to m, so a stray tick could not pass
  // as 1.
  variable("go").setValue(TovikValue(1));
  advance(1000ms);
  EXPECT_EQ(number(valueOf("n")), 3);
  EXPECT_EQ(number(valueOf("m")), 1) << "a none answer stops after one tick; no notifier never ticks";
  variable("go").setValue(TovikValue(2));
  advance(1000ms);
  EXPECT_EQ(number(valueOf("m")), 2);
}

TEST_F(LogicTimeAnimatedTest, TickerStopsWhenItLeaves) {
  show("Column @go: 0 @n: 0\n  Ticker notifier: $go onTick: (){ n = n + 1; true } duration: 100\n", {100, 100});
  variable("go").setValue(TovikValue(1));
  advance(300ms);
  EXPECT_EQ(number(valueOf("n")), 3);
  // With the host gone the count is read from the parsed tree, which kept holds. Five more ticks
  // would have fitted in the 500 ms.
  const language::TovikRootElementPtr kept = root;
  host.reset();
  advance(500ms);
  EXPECT_EQ(kept->children.at(0)->params.find("n")->objectPtr<language::TovikSubscribeVariable>()->value().asInt(), 3);
}

TEST_F(LogicTimeAnimatedTest, AnimatedLoopStartsAtThePhaseOfANegativeDelay) {
  show("Column @v: -1 @w: -1\n"
       "  Animated value: $v loop: true duration: 1000 delay: -250 curve: \"linear\" from: 0 to: 100\n"
       "  Animated value: $w loop: true duration: 1000 delay: 500 curve: \"linear\" from: 0 to: 100\n",
       {100, 100});
  // A delay of -250 in a 1000 ms loop starts a quarter of the way in, at 25, while the positive
  // delay holds its element at the start value. After 400 ms the first stands at (250 + 400) /
  // 1000, or 65.
  EXPECT_NEAR(number(valueOf("v")), 25, 1e-9);
  EXPECT_NEAR(number(valueOf("w")), 0, 1e-9);
  advance(400ms);
  EXPECT_NEAR(number(valueOf("v")), 65, 2);
  EXPECT_NEAR(number(valueOf("w")), 0, 1e-9);
  advance(350ms);  // the second started after half a second
  EXPECT_NEAR(number(valueOf("w")), 25, 4);
  advance(500ms);  // the first wrapped round at 750 ms and is half way through its second run
  EXPECT_NEAR(number(valueOf("v")), 50, 4);
}

TEST_F(LogicTimeAnimatedTest, AnimatedFollowsOfFromWhereItStands) {
  show("Column @target: 0 @v: -1\n  Animated value: $v of: $target\n", {100, 100});
  EXPECT_EQ(number(valueOf("v")), 0);
  variable("target").setValue(TovikValue(10));
  advance(200ms);
  const double halfway = number(valueOf("v"));
  // Half the curve at 200 ms means that a move lasts 400 ms when the document gives no duration.
  const double easeOut = 10 * quillon::curveFor(quillon::CurveKind::easeOut).transform(0.5);
  EXPECT_NEAR(halfway, easeOut, 1.0);
  variable("target").setValue(TovikValue(20));
  advance(10ms);
  EXPECT_GE(number(valueOf("v")), halfway - 0.5) << "the next move starts from the value reached";
  advance(500ms);
  EXPECT_NEAR(number(valueOf("v")), 20, 1e-9);
}

TEST_F(LogicTimeAnimatedTest, AnimatedControllerCommands) {
  show("Column @c: 0 @v: -1\n  Animated value: $v controller: $c curve: \"linear\" from: 0 to: 100\n", {100, 100});
  EXPECT_EQ(number(valueOf("v")), 0);
  variable("c").setValue(TovikValue(50));
  advance(700ms);
  EXPECT_NEAR(number(valueOf("v")), 50, 1e-6);
  variable("c").setValue(TovikValue("reset"));
  advance(20ms);
  EXPECT_NEAR(number(valueOf("v")), 0, 1e-9);
  // Half the range after 300 ms means a full controller run of 600 ms, longer than the 400 ms of a
  // move that follows a target.
  variable("c").setValue(TovikValue("fromStartToEnd"));
  advance(300ms);
  EXPECT_NEAR(number(valueOf("v")), 50, 3);
  advance(400ms);
  EXPECT_NEAR(number(valueOf("v")), 100, 1e-9);
}

TEST_F(LogicTimeAnimatedTest, AnimatedLoopWaitsWhileAnimationsAreDisabled) {
  // The tree is assembled by hand so that a MediaQuery with animations disabled wraps the builder.
  root = language::TovikElementParser::fromString(
      "Column @v: -1\n  Animated value: $v loop: true duration: 1000 curve: \"linear\" from: 0 to: 100\n");
  host = std::make_unique<quillon::HeadlessHost>(quillon::Size(100, 100));
  quillon::MediaQueryData media;
  media.disableAnimations = true;
  host->render(quillon::makeView<quillon::MediaQuery>(media, quillon::makeView<TovikBuilder>(root)));
  advance(500ms);
  EXPECT_EQ(number(valueOf("v")), 0);
  // The switch is static and would carry over into later tests. The check above does not return on
  // failure, so this line is reached either way.
  TovikMotion::setDisabled(false);
}

TEST_F(LogicTimeAnimatedTest, AnimatedValueThatIsNoVariableFailsTheElementOnly) {
  std::vector<std::string> errors;
  tovikRenderHost().build.onError = [&errors](const TovikErrorInfo& info) { errors.push_back(info.message); };
  show("Column\n  Animated value: 3\n  SizedBox width: 10 height: 10\n", {100, 100});
  // The handler refers to the local errors vector, so it is removed before the ASSERT below, which
  // may leave the test early.
  tovikRenderHost().build.onError = nullptr;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(rectOf<quillon::SizedBox>(views<quillon::SizedBox>().size() - 1).size(), quillon::Size(10, 10));
}

}  // namespace logic_time_animated_test
}  // namespace tovik::render
