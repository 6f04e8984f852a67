#include <gtest/gtest.h>

#include <string>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/canvas/tovik_animated.h"

namespace tovik::render {
namespace {

using language::TovikValue;

namespace canvas_animated_test {

// An animated component over the second element of "Chain @src: … @c: …\n  *Animated …".
class AnimatedOver {
 public:
  explicit AnimatedOver(const std::string& document) : root_(language::TovikElementParser::fromString(document)) {
    auto& chain = *root_->children.at(0);
    mountTovikElement(chain);
    mountTovikElement(*chain.childElements().at(0));
    value = std::make_shared<language::TovikSubscribeVariable>();
    animated = std::make_shared<TovikAnimated>(value, TovikParams::fromElement(*chain.childElements().at(0)),
                                               std::vector<TovikListenablePtr>{});
  }
  language::TovikSubscribeVariable& variable(const std::string& name) {
    return *root_->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>();
  }
  double shown() const { return value->value().isNumber() ? value->value().asDouble() : -1e9; }
  // Retargets as the tree box does.
  bool retarget(double nowMs) {
    if (!animated->onSourceChanged()) return false;
    animated->arm(nowMs);
    return true;
  }

  language::TovikSubscribeVariablePtr value;
  std::shared_ptr<TovikAnimated> animated;

 private:
  language::TovikRootElementPtr root_;
};

}  // namespace canvas_animated_test

using canvas_animated_test::AnimatedOver;

TEST(CanvasAnimated, ControllerCommandsBoundTheTarget) {
  AnimatedOver a("Chain @c: \"forward\"\n  *Animated controller: $c from: 0 to: 100 duration: 100 curve: \"linear\"\n");
  a.animated->publishResting();
  EXPECT_EQ(a.shown(), 0) << "rests at from";
  ASSERT_TRUE(a.retarget(0));
  EXPECT_TRUE(a.animated->tick(50));
  EXPECT_NEAR(a.shown(), 50, 1e-9);
  a.variable("c").setValue(TovikValue("pause"));
  EXPECT_TRUE(a.retarget(50)) << "pausing holds the value shown";
  EXPECT_FALSE(a.animated->tick(150));
  EXPECT_NEAR(a.shown(), 50, 1e-9);
  struct Case {
    TovikValue command;
    double target;
  };
  const Case cases[] = {{TovikValue(150), 100}, {TovikValue(-5), 0}, {TovikValue("reverse"), 0},
                        {TovikValue("forward"), 100}, {TovikValue("reset"), 0}};
  double now = 1000;
  for (const Case& c : cases) {
    a.variable("c").setValue(c.command);
    a.retarget(now);
    a.animated->tick(now + 100);
    EXPECT_NEAR(a.shown(), c.target, 1e-9) << tovikTextForm(c.command);
    now += 1000;
  }
}

TEST(CanvasAnimated, FollowModeRunsAndEnds) {
  AnimatedOver a("Chain @src: 10\n  *Animated of: $src duration: 0\n");
  a.animated->publishResting();
  EXPECT_EQ(a.shown(), 10);
  EXPECT_FALSE(a.retarget(0)) << "nothing changed";
  a.variable("src").setValue(TovikValue(20));
  ASSERT_TRUE(a.retarget(0));
  EXPECT_FALSE(a.animated->tick(0)) << "no duration: the first tick writes the target";
  EXPECT_EQ(a.shown(), 20);
  EXPECT_FALSE(a.animated->isRunning());
}

TEST(CanvasAnimated, DefaultCurveEasesOutAndTextsJump) {
  AnimatedOver eased("Chain @src: 0\n  *Animated of: $src\n");
  eased.animated->publishResting();
  eased.variable("src").setValue(TovikValue(100));
  eased.retarget(0);
  EXPECT_TRUE(eased.animated->tick(200));
  EXPECT_GT(eased.shown(), 50) << "half of the 400 ms default, eased out";
  EXPECT_TRUE(eased.animated->tick(399));
  EXPECT_FALSE(eased.animated->tick(400));
  EXPECT_EQ(eased.shown(), 100);

  AnimatedOver text("Chain @src: \"red\"\n  *Animated of: $src\n");
  text.animated->publishResting();
  text.variable("src").setValue(TovikValue("blue"));
  text.retarget(0);
  text.animated->tick(1);
  EXPECT_EQ(text.value->value(), TovikValue("blue"));
}

TEST(CanvasAnimated, ALerpCallbackComputesTheValue) {
  AnimatedOver a("Chain @src: 0 @seen: 0\n  *Animated of: $src duration: 100 lerp: (from, to, t){ seen = to; 42 }\n");
  a.animated->publishResting();
  a.variable("src").setValue(TovikValue(7));
  a.retarget(0);
  EXPECT_TRUE(a.animated->tick(50));
  EXPECT_EQ(a.shown(), 42);
  EXPECT_EQ(a.variable("seen").value(), TovikValue(7));
}

TEST(CanvasAnimated, WithoutAVariableTheRunEndsAtOnce) {
  auto parsed = language::TovikElementParser::fromString("*Animated of: 3\n");
  TovikAnimated a(nullptr, TovikParams::fromElement(*parsed->children.at(0)), {});
  a.publishResting();
  EXPECT_FALSE(a.onSourceChanged());
  EXPECT_FALSE(a.tick(10));
}

}  // namespace
}  // namespace tovik::render
