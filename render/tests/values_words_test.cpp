/*
 * Pins the vocabulary of TovikValueParser: which words each parser accepts and what it answers for
 * others. Layout words, curves and cursors fall back to a fixed value, while keys and shortcuts
 * give an empty optional. Most checks are direct calls with a word; density and tolerance are read
 * from one-line objects made by objectLine. A changed fallback here means that documents with a
 * misspelt word would render differently.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using testing::objectLine;
using P = TovikValueParser;

TEST(ValuesWords, LayoutWordsAndFallbacks) {
  EXPECT_EQ(P::parseAxis("horizontal"), quillon::Axis::horizontal);
  // Words match by exact case, so the capital letter leads to the fallback, vertical.
  EXPECT_EQ(P::parseAxis("Horizontal"), quillon::Axis::vertical);
  EXPECT_EQ(P::parseMainAxisAlignment("spaceEvenly"), quillon::MainAxisAlignment::spaceEvenly);
  EXPECT_EQ(P::parseMainAxisAlignment("between"), quillon::MainAxisAlignment::start);
  EXPECT_EQ(P::parseMainAxisSize("min"), quillon::MainAxisSize::min);
  EXPECT_EQ(P::parseMainAxisSize("mini"), quillon::MainAxisSize::max);
  EXPECT_EQ(P::parseCrossAxisAlignment("baseline"), quillon::CrossAxisAlignment::baseline);
  EXPECT_EQ(P::parseCrossAxisAlignment("top"), quillon::CrossAxisAlignment::center);
  EXPECT_EQ(P::parseWrapAlignment("spaceAround"), quillon::WrapAlignment::spaceAround);
  // spaceAround is a word for the main wrap alignment only; across the run it is unknown and gives
  // start.
  EXPECT_EQ(P::parseWrapCrossAlignment("spaceAround"), quillon::WrapCrossAlignment::start);
  EXPECT_EQ(P::parseVerticalDirection("up"), quillon::VerticalDirection::up);
  EXPECT_EQ(P::parseStackFit("passthrough"), quillon::StackFit::passthrough);
  // The capital makes this an unknown word, and the fallback still clips.
  EXPECT_EQ(P::parseClip("None"), quillon::Clip::hardEdge);
  EXPECT_EQ(P::parseClip("none"), quillon::Clip::none);
  EXPECT_EQ(P::parseBoxFit("stretch"), quillon::BoxFit::cover);
  EXPECT_EQ(P::parseBoxFit("scaleDown"), quillon::BoxFit::scaleDown);
  EXPECT_EQ(P::parseHitTestBehavior("translucent"), quillon::HitTestBehavior::translucent);
  EXPECT_EQ(P::parseDragStartBehavior("down"), TovikDragStartBehavior::down);
  EXPECT_EQ(P::parseBrightness("dark"), TovikBrightness::dark);
  EXPECT_TRUE(P::parseStorageScope("session"));
  EXPECT_FALSE(P::parseStorageScope("Session"));
  // `none` is not a word for switching scrolling off. It falls back to always; `never` is the word
  // that does so.
  EXPECT_EQ(P::parseScrollPhysics("none"), TovikScrollPhysics::always);
  EXPECT_EQ(P::parseScrollPhysics("clamp"), TovikScrollPhysics::clamping);
  EXPECT_EQ(P::parseScrollPhysics("never"), TovikScrollPhysics::never);
}

TEST(ValuesWords, CurvesAndCursorsByName) {
  // Walks the enum by number, so its values must run from 0 without gaps. Each name has to parse
  // back to the curve it came from.
  for (int i = 0; i < kTovikCurveCount; ++i) {
    auto curve = static_cast<TovikCurve>(i);
    EXPECT_EQ(P::parseCurve(tovikCurveName(curve)), curve) << tovikCurveName(curve);
  }
  // The loop would accept any set of names that round-trips, so one spelling is fixed here.
  EXPECT_EQ(tovikCurveName(TovikCurve::elasticInOut), "elasticInOut");
  EXPECT_EQ(P::parseCurve("easeinout"), TovikCurve::linear);
  // The range runs two past the system count, to take in the two cursors numbered after the system
  // ones.
  for (int i = 0; i < kTovikSystemCursorCount + 2; ++i) {
    auto cursor = static_cast<TovikMouseCursor>(i);
    EXPECT_EQ(P::parseMouseCursor(tovikMouseCursorName(cursor)), cursor) << tovikMouseCursorName(cursor);
  }
  EXPECT_EQ(tovikMouseCursorName(TovikMouseCursor::zoomOut), "zoomOut");
  EXPECT_EQ(P::parseMouseCursor("pointer"), TovikMouseCursor::defer);
}

TEST(ValuesWords, DensityAndTolerance) {
  auto compact = P::parseVisualDensity(objectLine("#d compact horizontal:3 vertical:3").object("d"));
  EXPECT_EQ(compact.kind, TovikVisualDensity::Kind::compact);
  // The kind word wins over the written numbers: horizontal:3 is ignored and -2 stays.
  EXPECT_EQ(compact.horizontal, -2);
  // With no kind word the density is custom, and the axis left out is 0.
  EXPECT_EQ(P::parseVisualDensity(objectLine("#d horizontal:-1").object("d")),
            (TovikVisualDensity{TovikVisualDensity::Kind::custom, -1, 0}));
  // Only time is written, so the other two numbers keep 0.001.
  EXPECT_EQ(P::parseTolerance(objectLine("#t time:0.5").object("t")), (TovikTolerance{0.001, 0.5, 0.001}));
}

TEST(ValuesWords, KeysAndShortcuts) {
  using K = TovikLogicalKey;
  EXPECT_EQ(P::parseLogicalKey("q"), K::q);
  EXPECT_EQ(P::parseLogicalKey("esc"), K::escape);
  EXPECT_EQ(P::parseLogicalKey("f12"), K::f12);
  // Function keys are matched by exact name: f12 exists, but f13 and the padded f01 do not.
  EXPECT_EQ(P::parseLogicalKey("f13"), std::nullopt);
  EXPECT_EQ(P::parseLogicalKey("f01"), std::nullopt);
  EXPECT_EQ(P::parseLogicalKey("1"), std::nullopt);
  EXPECT_EQ(P::parseLogicalKey("Q"), std::nullopt);

  EXPECT_EQ(P::parseShortcut("ctrl+s"), (TovikShortcut{K::s, false, true, false, false}));
  // A shortcut ignores case, although parseLogicalKey refuses a capital Q.
  EXPECT_EQ(P::parseShortcut("CTRL+S"), (TovikShortcut{K::s, false, true, false, false}));
  EXPECT_EQ(P::parseShortcut("cmd+shift+z"), (TovikShortcut{K::z, true, false, false, true}));
  // control and ctrl set the same flag, so repeating the modifier changes nothing, and `up` stands
  // for arrowUp.
  EXPECT_EQ(P::parseShortcut("option+control+ctrl+up"),
            (TovikShortcut{K::arrowUp, false, true, true, false}));
  // An unknown modifier is dropped and the rest of the shortcut survives. An unknown or empty key,
  // as in the cases below, voids the whole shortcut.
  EXPECT_EQ(P::parseShortcut("hyper+a"), (TovikShortcut{K::a, false, false, false, false}));
  EXPECT_EQ(P::parseShortcut("ctrl+1"), std::nullopt);
  EXPECT_EQ(P::parseShortcut("ctrl+delete"), std::nullopt);
  EXPECT_EQ(P::parseShortcut(""), std::nullopt);
  EXPECT_EQ(P::parseShortcut("ctrl+"), std::nullopt);
}

}  // namespace
}  // namespace tovik::render
