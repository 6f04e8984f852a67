/*
 * Compiles small widget documents with WebCompiler and compares the resulting nodes with exact
 * tags, attributes, styles and bindings, for ink, pointer, progress and animation widgets. Each
 * case builds a Moved, which parses the text and compiles its first element, and then reads that
 * node directly or a child of it through at(). Curve sampling, easing names and transition strings
 * are checked by calling WebCurves directly, without compiling a node. Where a whole style string
 * is compared, the order of the declarations is pinned along with their values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/variables/tovik_callback_variable.h"
#include "web/builders/pointer_builders.h"
#include "web/builders/web_curves.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace motion_builders_test {

// Joins declarations in the map's iteration order with no trailing separator, so a builder that
// writes the same styles in another sequence fails the comparison.
std::string motionStyles(const StyleMap& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

// The compiled first element of a document, or the child at `index` of it.
struct Moved {
  // The member initialisers have run before the body starts, so compiler and doc are both ready
  // when the element is compiled. All three members live together, which keeps the document alive
  // as long as the node.
  explicit Moved(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  const WebNode& at(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(WebBuilderMotion, InkCursorsAndIgnoredPointers) {
  Moved bare("InkWell onTap: \"go\"\n");
  EXPECT_EQ(bare.node->tag, "div");
  EXPECT_TRUE(bare.node->attributes.empty());

  // A string onTap produces no binding, even here where the class is added.
  Moved action("InkWell onTap: \"save\" hoverColor: red splashColor: blue\n  Text \"a\"\n");
  EXPECT_EQ(*action.node->attributes.find("class"), "rink");
  EXPECT_TRUE(action.node->bindings.empty());
  // The splash colour comes first although the document names hoverColor first: the order is the
  // builder's, not the author's.
  EXPECT_EQ(motionStyles(action.node->styles), "--rink-splash: blue; --rink-hover: red; --rink-hover-o: 1");

  // Unlike a string, a callback body that changes state becomes an event binding. The InkWell's
  // node also carries the switcher's rfadein, so its own class has to be appended to an existing
  // one, not replace it.
  Moved callback("Column @n: 0\n  InkWell onTap: (){n++}\n    AnimatedSwitcher\n      Text \"a\"\n");
  ASSERT_TRUE(callback.at(0).attributes.contains("class"));
  EXPECT_EQ(*callback.at(0).attributes.find("class"), "rfadein rink");
  ASSERT_EQ(callback.at(0).bindings.size(), 1u);
  EXPECT_EQ(callback.at(0).bindings[0].target, BindTarget::event);

  for (auto [name, css] : std::vector<std::pair<const char*, const char*>>{{"click", "pointer"},
                                                                           {"grab", "grab"},
                                                                           {"disappearing", "grabbing"},
                                                                           {"resizeUpLeft", "nw-resize"}}) {
    EXPECT_EQ(MouseRegionWebBuilder::cssCursor(name), css);
  }
  Moved cursor("MouseRegion cursor: click\n  Text \"a\"\n");
  EXPECT_EQ(motionStyles(cursor.node->styles), "cursor: pointer");
  Moved plain("MouseRegion cursor: \"\"\n  Text \"a\"\n");
  EXPECT_TRUE(plain.node->styles.empty());

  Moved ignoring("IgnorePointer\n  Text \"a\"\n");
  EXPECT_EQ(*ignoring.node->styles.find("pointer-events"), "none");
  Moved passing("IgnorePointer ignoring: false\n  Text \"a\"\n");
  EXPECT_EQ(passing.node->tag, "span");
  // A bound flag can change later, so the node starts at "auto" for the initial false and keeps a
  // binding whose coercion handles new values.
  Moved live("Column @busy: false\n  IgnorePointer ignoring: $busy\n    Text \"a\"\n");
  EXPECT_EQ(*live.at(0).styles.find("pointer-events"), "auto");
  ASSERT_FALSE(live.at(0).bindings.empty());
  EXPECT_EQ(live.at(0).bindings.back().coerce, "ignoring");
}

TEST(WebBuilderMotion, ProgressIndicators) {
  // The corner radius is half the height, 6 / 2 = 3, and the value becomes a percentage, 0.25 to
  // 25%.
  Moved quarter("LinearProgressIndicator value: 0.25 minHeight: 6\n");
  EXPECT_EQ(motionStyles(quarter.node->styles),
            "position: relative; width: 100%; height: 6px; border-radius: 3px; overflow: hidden; background: "
            "#c7d2fe");
  EXPECT_EQ(motionStyles(quarter.at(0).styles), "height: 100%; width: 25%; background: #6366f1");
  // Values above 1 are clamped: 2 gives a full bar, not 200%.
  Moved full("LinearProgressIndicator value: 2\n");
  EXPECT_EQ(*full.at(0).styles.find("width"), "100%");
  // Without a value the progress is unknown, so the bar gets a marker attribute and an endless
  // animation.
  Moved waiting("LinearProgressIndicator\n");
  EXPECT_TRUE(waiting.at(0).attributes.contains("data-tovik-wait"));
  EXPECT_EQ(*waiting.at(0).styles.find("animation"), "tovik-progress 1.4s linear infinite");

  Moved ring("CircularProgressIndicator\n");
  EXPECT_EQ(
      motionStyles(ring.node->styles),
      "width: 36px; height: 36px; border: 4px solid transparent; border-top-color: #6366f1; border-radius: "
      "50%; box-sizing: border-box; animation: tovik-spin 1s linear infinite");

  Moved ticks("CupertinoActivityIndicator\n");
  EXPECT_EQ(*ticks.node->styles.find("width"), "20px");
  // Twelve ticks divide the circle into steps of 30 degrees, so the last, at index 11, stands at
  // 11 * 30 = 330. Opacity runs from 0.25 on the first to 1 on the last.
  ASSERT_EQ(ticks.node->children.size(), 12u);
  EXPECT_EQ(*ticks.at(0).styles.find("width"), "2.5px");
  EXPECT_EQ(*ticks.at(0).styles.find("height"), "5.5px");
  EXPECT_EQ(*ticks.at(0).styles.find("opacity"), "0.25");
  EXPECT_EQ(*ticks.at(11).styles.find("opacity"), "1");
  EXPECT_EQ(*ticks.at(11).styles.find("transform"), "translateX(-50%) rotate(330deg)");
}

TEST(WebBuilderMotion, CurvesSampleAndEase) {
  EXPECT_NEAR(WebCurves::curveValue("easeInOut", 0.5), 0.5, 1e-6);
  // The back curves leave the 0 to 1 range by design, so samples must not be clamped.
  EXPECT_GT(WebCurves::curveValue("easeOutBack", 0.6), 1.0);
  EXPECT_LT(WebCurves::curveValue("easeInBack", 0.1), 0.0);
  // These two compare without a tolerance: elastic curves must land exactly on their end values.
  EXPECT_EQ(WebCurves::curveValue("elasticOut", 1.0), 1.0);
  EXPECT_EQ(WebCurves::curveValue("elasticIn", 0.0), 0.0);
  EXPECT_NEAR(WebCurves::curveValue("bounceOut", 1.0), 1.0, 1e-12);
  // Matches 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(WebCurves::curveValue("decelerate", 0.5), 0.75, 1e-12);
  EXPECT_NEAR(WebCurves::curveValue("fastEaseInToSlowEaseOut", 0.198), 0.541, 1e-3);
  // An unknown name samples as easeOut, while easing() below turns the same name into the keyword
  // "ease". The two fallbacks differ.
  for (double t : {0.1, 0.3, 0.7}) {
    EXPECT_EQ(WebCurves::curveValue("wobbly", t), WebCurves::curveValue("easeOut", t));
  }
  EXPECT_EQ(WebCurves::easing(language::TovikValue("wobbly")), "ease");
  // bounceOut and decelerate can be sampled by curveValue, yet as CSS easing they fall back to
  // "ease" like an unknown name.
  EXPECT_EQ(WebCurves::easing(language::TovikValue("bounceOut")), "ease");
  EXPECT_EQ(WebCurves::easing(language::TovikValue("decelerate")), "ease");
  EXPECT_EQ(WebCurves::easing(language::TovikValue("easeInOutExpo")), "cubic-bezier(1, 0, 0, 1)");
  EXPECT_EQ(WebCurves::easing(language::TovikValue("easeInSine")), "cubic-bezier(0.47, 0, 0.745, 0.715)");
  EXPECT_EQ(WebCurves::easing(language::TovikValue("easeIn")), "ease-in");
  // Rounds to the nearest millisecond; truncating would give 250. Text that is no number gives
  // nullopt, not zero.
  EXPECT_EQ(WebCurves::durationMsOf(language::TovikValue(250.6)), 251);
  EXPECT_EQ(WebCurves::durationMsOf(language::TovikValue("fast")), std::nullopt);

  EXPECT_EQ(WebCurves::transition(testing::Doc("Animation\n").first(), "opacity"), "opacity 300ms ease");
  // A negative delay is dropped. A positive one goes last, because CSS reads the first time in a
  // transition as the duration and the second as the delay.
  EXPECT_EQ(WebCurves::transition(testing::Doc("Animation delay: -50\n").first(), "all"), "all 300ms ease");
  EXPECT_EQ(WebCurves::transition(testing::Doc("Animation delay: 100 duration: 500 curve: easeOut\n").first(),
                                  "all"),
            "all 500ms ease-out 100ms");
}

TEST(WebBuilderMotion, AnimatedBuildersWriteTheirLookAndATransition) {
  Moved red("AnimatedContainer color: red\n  Text \"a\"\n");
  EXPECT_EQ(motionStyles(red.node->styles),
            "transition: all 300ms ease; background: red; display: grid; grid-template-rows: minmax(0, 1fr); "
            "grid-template-columns: minmax(0, 1fr)");
  Moved clipped("AnimatedContainer clipBehavior: hardEdge width: 40 alignment: topLeft\n");
  EXPECT_EQ(
      motionStyles(clipped.node->styles),
      "transition: all 300ms ease; display: flex; justify-content: flex-start; align-items: flex-start; "
      "width: 40px; overflow: hidden");
  // No clipping means no overflow declaration at all, not "overflow: visible".
  Moved unclipped("AnimatedContainer clipBehavior: none\n");
  EXPECT_EQ(unclipped.node->styles.find("overflow"), nullptr);

  Moved bound("Column @w: 10\n  AnimatedContainer width: $w\n");
  ASSERT_FALSE(bound.at(0).bindings.empty());
  EXPECT_EQ(bound.at(0).bindings[0].name, "width");
  // The "px" coercion gives later values of $w their unit, as a literal width gets one at compile
  // time.
  EXPECT_EQ(bound.at(0).bindings[0].coerce, "px");

  // A quoted number still counts as a length, 12px, while auto is left out.
  Moved positioned("AnimatedPositioned top: \"12\" left: auto\n");
  EXPECT_EQ(motionStyles(positioned.node->styles),
            "position: absolute; transition: all 300ms ease; top: 12px");
  Moved opacity("AnimatedOpacity\n");
  EXPECT_EQ(motionStyles(opacity.node->styles), "opacity: 1; transition: opacity 300ms ease");

  Moved entrance("AnimatedSwitcher duration: 500 switchInCurve: easeIn\n  Card\n");
  EXPECT_EQ(*entrance.node->attributes.find("class"), "rfadein");
  EXPECT_EQ(*entrance.node->styles.find("animation-duration"), "500ms");
  EXPECT_EQ(*entrance.node->styles.find("animation-timing-function"), "ease-in");
  // 500 above is written inline, but 300 must leave the property out.
  Moved standard("AnimatedSwitcher duration: 300\n  Card\n");
  EXPECT_EQ(standard.node->styles.find("animation-duration"), nullptr);
  Moved empty("AnimatedSwitcher\n");
  EXPECT_EQ(empty.node->tag, "div");

  // Opacity 1 adds no opacity declaration but still names the property in the transition. Only the
  // properties given are listed, so the next case adds transform for its scale.
  Moved fade("Animation opacity: 1\n");
  EXPECT_EQ(motionStyles(fade.node->styles), "transition: opacity 300ms ease");
  Moved grow("Animation opacity: 0.5 scale: 2\n");
  EXPECT_EQ(motionStyles(grow.node->styles),
            "transform: scale(2); opacity: 0.5; transition: opacity 300ms ease, transform 300ms ease");
  Moved none("Animation\n");
  EXPECT_TRUE(none.node->styles.empty());

  // The inline-block matters because CSS transforms have no effect on plain inline boxes.
  Moved turn("RotationTransition\n");
  EXPECT_EQ(motionStyles(turn.node->styles), "display: inline-block; transform: rotate(0turn)");
  // Offsets count in multiples of the element's own size: a translate percentage refers to its own
  // box, so -1 moves it one full width to the left.
  Moved slide("SlideTransition x: -1\n");
  EXPECT_EQ(motionStyles(slide.node->styles), "transform: translate(calc(-1 * 100%), calc(0 * 100%))");
  Moved scale("ScaleTransition\n");
  EXPECT_EQ(motionStyles(scale.node->styles), "transform: scale(1)");
  Moved faded("FadeTransition opacity: 0.25\n  Text \"a\"\n");
  EXPECT_EQ(faded.node->tag, "div");
  EXPECT_EQ(*faded.node->styles.find("opacity"), "0.25");
  EXPECT_TRUE(faded.compiler.warnings().empty());
  Moved fadeBound("Column @o: 0.5\n  FadeTransition opacity: $o\n    Text \"a\"\n");
  ASSERT_FALSE(fadeBound.at(0).bindings.empty());
  EXPECT_EQ(fadeBound.at(0).bindings[0].name, std::optional<std::string>("opacity"));
}

}  // namespace motion_builders_test
}  // namespace tovik::web
