#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "quillon/navigation/hero.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/transitions/animated_cross_fade.h"
#include "quillon/transitions/animated_opacity.h"
#include "quillon/transitions/animated_positioned.h"
#include "quillon/transitions/animated_scale.h"
#include "quillon/transitions/animated_switcher.h"
#include "quillon/views/media_query.h"
#include "render/builders/widgets/animations/tovik_implicit_timing.h"
#include "render/pipeline/canvas/tovik_motion.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace animations_elements_test {

using language::TovikValue;
using namespace std::chrono_literals;

template <typename T>
T* findRender(quillon::RenderObject& r) {
  if (auto* t = dynamic_cast<T*>(&r)) return t;
  T* found = nullptr;
  r.visitChildren([&](quillon::RenderObject& c) {
    if (!found) found = findRender<T>(c);
  });
  return found;
}

template <typename T>
std::vector<T*> allRenders(quillon::RenderObject& r, std::vector<T*> into = {}) {
  if (auto* t = dynamic_cast<T*>(&r)) into.push_back(t);
  r.visitChildren([&](quillon::RenderObject& c) { into = allRenders<T>(c, std::move(into)); });
  return into;
}

TEST(ImplicitTiming, DelayIsFoldedIntoTheCurve) {
  const quillon::CurveRef easeOut = quillon::curveRef(quillon::CurveKind::easeOut);
  const TovikCurvedDuration delayed = tovikWithDelay(300, easeOut, 200);
  EXPECT_EQ(delayed.duration, 500ms);
  EXPECT_EQ(delayed.curve->transform(0.4), 0.0);
  EXPECT_NEAR(delayed.curve->transform(0.7), easeOut->transform(0.5), 1e-9);
  const TovikCurvedDuration disabled = tovikWithDelay(0, easeOut, 200);
  EXPECT_EQ(disabled.duration, 200ms);
  EXPECT_EQ(disabled.curve->transform(0.99), 0.0) << "it holds still for the whole delay, then jumps";
  const TovikCurvedDuration none = tovikWithDelay(300, easeOut, 0);
  EXPECT_EQ(none.duration, 300ms);
  EXPECT_EQ(none.curve, easeOut);
}

class AnimationsElementsTest : public testing::HeadlessDocumentTest {
 protected:
  void TearDown() override {
    TovikMotion::setDisabled(false);
    HeadlessDocumentTest::TearDown();
  }
  void advance(std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 10ms) clock.advance(10ms);
  }
  void set(const std::string& name, TovikValue value) {
    root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>()->setValue(std::move(value));
  }
  quillon::RenderObject& renderRoot() { return *binding.renderView(host->viewId()); }
};

TEST_F(AnimationsElementsTest, AnimatedContainerHalfwayHasTheInterpolatedSize) {
  show("Column @w: 0\n  AnimatedContainer width: $w height: 20 duration: 400 color: \"#FF0000\"\n", {200, 100});
  EXPECT_EQ(rectOf<quillon::AnimatedContainer>().width(), 0);
  set("w", TovikValue(100));
  advance(200ms);  // the move starts with the frame after the change
  EXPECT_NEAR(rectOf<quillon::AnimatedContainer>().width(), 50, 8);
  advance(250ms);
  EXPECT_EQ(rectOf<quillon::AnimatedContainer>().width(), 100);
}

TEST_F(AnimationsElementsTest, AnimatedOpacityHoldsForItsDelay) {
  show("Column @o: 1.0\n  AnimatedOpacity opacity: $o duration: 400 delay: 100\n    SizedBox width: 10 height: 10\n",
       {200, 100});
  auto* opacity = findRender<quillon::RenderOpacity>(renderRoot());
  ASSERT_NE(opacity, nullptr);
  set("o", TovikValue(0.0));
  advance(90ms);
  EXPECT_EQ(opacity->opacity(), 1.0);
  advance(210ms);
  EXPECT_NEAR(opacity->opacity(), 0.5, 0.1);
  advance(250ms);
  EXPECT_EQ(opacity->opacity(), 0.0);
}

TEST_F(AnimationsElementsTest, CurvesAreTheNamedOnesAndDefaultsDiffer) {
  show("Column\n"
       "  AnimatedContainer key: \"plain\"\n"
       "  AnimatedDecoratedBox key: \"box\"\n"
       "  AnimatedContainer key: \"named\" curve: \"easeOutBack\"\n"
       "  AnimatedContainer key: \"half\" delay: 0.5\n",
       {200, 100});
  const auto containers = views<quillon::AnimatedContainer>();
  ASSERT_EQ(containers.size(), 4u);
  const double t = 0.3;
  EXPECT_EQ(containers[0]->curve->transform(t), t);
  EXPECT_EQ(containers[1]->curve->transform(t), quillon::curveFor(quillon::CurveKind::easeInOut).transform(t));
  EXPECT_EQ(containers[2]->curve->transform(t), quillon::curveFor(quillon::CurveKind::easeOutBack).transform(t));
  EXPECT_EQ(containers[3]->duration, 300ms) << "half a millisecond is no delay";
}

TEST_F(AnimationsElementsTest, DisabledAnimationsJumpAfterTheDelay) {
  root = language::TovikElementParser::fromString(
      "Column @w: 0\n  AnimatedContainer width: $w height: 20 duration: 400\n  AnimatedContainer width: $w height: 20 "
      "duration: 400 delay: 200\n");
  host = std::make_unique<quillon::HeadlessHost>(quillon::Size(200, 100));
  quillon::MediaQueryData media;
  media.disableAnimations = true;
  host->render(quillon::makeView<quillon::MediaQuery>(
      media, quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), quillon::makeView<TovikBuilder>(root))));
  set("w", TovikValue(100));
  advance(30ms);
  EXPECT_EQ(rectOf<quillon::AnimatedContainer>(0).width(), 100);
  EXPECT_EQ(rectOf<quillon::AnimatedContainer>(1).width(), 0);
  advance(200ms);
  EXPECT_EQ(rectOf<quillon::AnimatedContainer>(1).width(), 100);
}

TEST_F(AnimationsElementsTest, AnimatedSwitcherCrossFadesBetweenKeyedChildren) {
  show("Column @a: true\n"
       "  AnimatedSwitcher duration: 200\n"
       "    SizedBox if: $a key: \"one\" width: 20 height: 20\n"
       "    SizedBox key: \"two\" width: 30 height: 20\n",
       {200, 100});
  EXPECT_EQ(views<quillon::SizedBox>().size(), 1u);
  set("a", TovikValue(false));
  advance(100ms);
  const auto fading = allRenders<quillon::RenderOpacity>(renderRoot());
  ASSERT_EQ(fading.size(), 2u) << "the old and the new child are both shown mid-way";
  EXPECT_NEAR(fading[0]->opacity() + fading[1]->opacity(), 1.0, 0.15);
  advance(200ms);
  EXPECT_EQ(allRenders<quillon::RenderOpacity>(renderRoot()).size(), 1u);
}

TEST_F(AnimationsElementsTest, CrossFadeSlotsAndMissingSlots) {
  show("Column @s: \"showSecond\"\n"
       "  AnimatedCrossFade crossFadeState: $s duration: 100\n"
       "    SizedBox id: \"second\" width: 30 height: 30\n",
       {200, 100});
  EXPECT_EQ(rectOf<quillon::AnimatedCrossFade>().size(), quillon::Size(30, 30));
  set("s", TovikValue("other"));
  advance(300ms);
  EXPECT_EQ(rectOf<quillon::AnimatedCrossFade>().size(), quillon::Size(0, 0));
}

TEST_F(AnimationsElementsTest, AnimationWithoutScaleOrOpacityIsItsChild) {
  show("Column\n  Animation duration: 100\n    SizedBox key: \"c\" width: 12 height: 12\n", {200, 100});
  EXPECT_TRUE(views<quillon::AnimatedOpacity>().empty());
  EXPECT_TRUE(views<quillon::AnimatedScale>().empty());
  EXPECT_EQ(rectOf<quillon::SizedBox>().size(), quillon::Size(12, 12));
  show("Column\n  Animation scale: 0.5 opacity: 0.5 key: \"k\"\n    SizedBox width: 12 height: 12\n", {200, 100});
  ASSERT_EQ(views<quillon::AnimatedOpacity>().size(), 1u);
  EXPECT_NE(views<quillon::AnimatedOpacity>()[0]->key(), nullptr);
  EXPECT_EQ(views<quillon::AnimatedScale>()[0]->key(), nullptr);
}

TEST_F(AnimationsElementsTest, TransitionsApplyFixedValues) {
  show("Column\n  SlideTransition x: 0.5\n    SizedBox width: 40 height: 10\n", {200, 100});
  EXPECT_EQ(rectOf<quillon::SizedBox>().left, 20);
  show("Column\n  FadeTransition opacity: 0.25\n    SizedBox width: 40 height: 10\n", {200, 100});
  EXPECT_EQ(findRender<quillon::RenderOpacity>(renderRoot())->opacity(), 0.25);
}

TEST_F(AnimationsElementsTest, PositionedWithoutChildAndHeroTags) {
  show("Stack\n  SizedBox width: 100 height: 100\n  AnimatedPositioned left: 10 top: 20\n", {200, 200});
  ASSERT_EQ(views<quillon::AnimatedPositioned>().size(), 1u);
  EXPECT_EQ(rectOf<quillon::AnimatedPositioned>(), quillon::Rect::fromLTWH(10, 20, 0, 0));
  show("Column\n  Hero\n  Hero \"p\"\n  Hero tag: \"t\"\n", {200, 200});
  const auto heroes = views<quillon::Hero>();
  ASSERT_EQ(heroes.size(), 3u);
  EXPECT_EQ(heroes[0]->tag, "");
  EXPECT_EQ(heroes[1]->tag, "p");
  EXPECT_EQ(heroes[2]->tag, "t");
}

TEST_F(AnimationsElementsTest, SwitcherShowsTheChildWhoseIdMatches) {
  struct Case {
    std::string value;
    double width;
  };
  const std::vector<Case> cases = {{"\"b\"", 20}, {"\"zzz\"", 10}, {"1", 10}, {"2", 30}};
  for (const Case& c : cases) {
    show("Column\n  Switcher " + c.value +
             "\n    SizedBox id: \"a\" width: 10 height: 10\n    SizedBox id: \"b\" width: 20 height: 10\n"
             "    SizedBox id: \"1\" width: 25 height: 10\n    SizedBox id: 2 width: 30 height: 10\n",
         {200, 100});
    ASSERT_EQ(views<quillon::SizedBox>().size(), 1u) << c.value;
    EXPECT_EQ(rectOf<quillon::SizedBox>().width(), c.width) << c.value;
  }
}

}  // namespace animations_elements_test
}  // namespace tovik::render
