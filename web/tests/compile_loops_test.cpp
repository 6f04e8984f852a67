/*
 * Checks how an `Animated` element with `loop: true` becomes a CSS animation. A style that reads
 * the looping variable is turned into keyframes, whereas a read that keyframes cannot express,
 * such as text, keeps its build-time value and is reported. The tests compile a whole page, then
 * read the keyframes from the page CSS and the animation settings from the HTML.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace loops_test {

bool loopHas(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Keeps the tree after the compile, so a test can check that the variables in it were left as they
// were.
struct Looped {
  explicit Looped(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    plan = compiler.compileToPlan(*root);
  }
  WebCompiler compiler{WebCompilerSettings{}};
  language::TovikRootElementPtr root;
  RenderPlan plan;
};

TEST(CompileLoops, AStyleThatReadsTheLoopValueBecomesKeyframes) {
  Looped page(
      "Column @t: 0.3\n  Animated loop: true value: $t\n    Opacity opacity: $t\n      Text \"pulse\"\n");
  // The value runs from 0 to 1 and is sampled in steps of 10 percent, so 10% holds `opacity: 0.1`.
  // Without a `duration` one round takes 600ms.
  EXPECT_TRUE(loopHas(page.plan.pageCss, "@keyframes rk0 { 0% { opacity: 0; } 10% { opacity: 0.1; }"))
      << page.plan.pageCss;
  EXPECT_TRUE(loopHas(page.plan.pageCss, "100% { opacity: 1; } }"));
  EXPECT_TRUE(loopHas(page.plan.html, "animation: rk0 600ms linear infinite")) << page.plan.html;
  EXPECT_TRUE(loopHas(page.plan.html, "data-tovik-loop=\"\""));
  // The variable keeps its build-time value.
  const auto* t = page.root->childElements().front()->params.find("t");
  // Sampling has to put other values into the variable's place. If the last one stayed, later
  // reads would see 1 instead of 0.3.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->objectAs<language::TovikSubscribeVariable>()->value(), language::TovikValue(0.3));
}

TEST(CompileLoops, DurationDelayPauseAndASecondLoop) {
  Looped page(
      "Column @a: 0 @b: 0\n  Animated loop: true value: $a duration: 3000 delay: 0 paused: true\n    Opacity "
      "opacity: "
      "$a\n      Text \"x\"\n  Animated loop: \"true\" value: $b duration: 450\n    Opacity opacity: $b\n    "
      "  Text "
      "\"y\"\n");
  // 3000 is written as `3s`, but 450 stays `450ms`. A delay of 0 adds no `animation-delay`, and
  // the second loop gets its own keyframe name, `rk1`.
  EXPECT_TRUE(loopHas(page.plan.html, "animation: rk0 3s linear infinite")) << page.plan.html;
  EXPECT_FALSE(loopHas(page.plan.html, "animation-delay"));
  EXPECT_TRUE(loopHas(page.plan.html, "animation-play-state: paused"));
  EXPECT_TRUE(loopHas(page.plan.html, "animation: rk1 450ms linear infinite"));
}

TEST(CompileLoops, ANumberDoesNotLoopAndATextReadIsFrozenWithAWarning) {
  // `loop` accepts true and the text "true"; the number 1 leaves the element without an animation.
  Looped numeric("Column @a: 0\n  Animated loop: 1 value: $a\n    Opacity opacity: $a\n      Text \"x\"\n");
  EXPECT_FALSE(loopHas(numeric.plan.html, "animation:")) << numeric.plan.html;

  Looped text("Column @a: 0\n  Animated loop: true value: $a\n    Text {\"at \" + a}\n");
  std::vector<std::string> frozen;
  // Filters by code, so other warnings do not disturb the count.
  for (const auto& warning : text.plan.warnings) {
    if (warning.code == "web_frozen_read") frozen.push_back(warning.message);
  }
  ASSERT_EQ(frozen.size(), 1u);
  // The first 9 characters are the quoted place of the read, `Text.0` with its backticks, and the
  // space after it.
  EXPECT_EQ(frozen[0].substr(0, 9), "`Text.0` ");
}

}  // namespace loops_test
}  // namespace tovik::web
