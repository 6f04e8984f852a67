/*
 * Checks elements whose look depends on measured size or on a state that changes in the browser.
 * Pages that need script, attributes or container queries are compiled to a full plan, while the
 * structure of a single element is read from its node tree. Where CSS can follow a width, the page
 * gets a container query or `calc()`; where it cannot, the value is fixed and a warning says so.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace responsive_test {

std::string boxStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// Compiles a full page, for the tests that need the script and the rendered HTML.
struct Page {
  explicit Page(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    plan = compiler.compileToPlan(*root);
  }
  // Looks in three outputs at once, because a style may be written inline or into a shared class.
  // A match does not tell which of them holds the text, and `pageCss` is not searched.
  bool has(const std::string& part) const {
    return plan.html.find(part) != std::string::npos || plan.css.find(part) != std::string::npos ||
           plan.script.find(part) != std::string::npos;
  }
  WebCompiler compiler{WebCompilerSettings{}};
  language::TovikRootElementPtr root;
  RenderPlan plan;
};

// Compiles one element to its node, for tests on structure and styles that need no script.
struct Built {
  explicit Built(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(CompileResponsive, LayoutBuilderSeedsItsWidthAndIsMeasuredInTheBrowser) {
  Page page(
      "Column @w: 10\n  LayoutBuilder maxWidth: $w\n    Text \"wide\" if: {w > 600}\n    Text \"narrow\" if: "
      "{w <= 600}\n");
  // The width is the widest band's while the page compiles, its own value again afterwards.
  EXPECT_TRUE(page.has("data-tovik-size=\"0\"")) << page.plan.html;
  EXPECT_TRUE(page.has("container-type: inline-size")) << page.plan.css;
  EXPECT_TRUE(page.has("_size(0, function (_w, _h) {")) << page.plan.script;
  // The conditions on the width became container queries: both texts are in the page.
  EXPECT_TRUE(page.has(">wide<") && page.has(">narrow<")) << page.plan.html;
  EXPECT_TRUE(page.has("@container (")) << page.plan.css;
  for (const auto& warning : page.plan.warnings)
    EXPECT_NE(warning.code, "web_unsupported_element") << warning.message;

  // Without a variable for the width there is nothing to measure, so the result is the child
  // itself and not a box around it.
  Built bare("LayoutBuilder\n  Text \"only\"\n");
  ASSERT_TRUE(bare.node);
  EXPECT_EQ(bare.node->text, std::optional<std::string>("only"));
}

TEST(CompileResponsive, AWidthReadCSSCannotFollowIsWarnedAsFrozen) {
  // `w * w` is quadratic and `calc()` cannot multiply two lengths, so the width is frozen. `w / 2`
  // further down is linear and must pass without this warning.
  Page page("Column @w: 10\n  LayoutBuilder maxWidth: $w\n    Container width: {w * w / 100} height: 4\n");
  std::vector<std::string> frozen;
  for (const auto& warning : page.plan.warnings)
    if (warning.code == "web_frozen_read") frozen.push_back(warning.message);
  // Exactly one warning is expected, although the same element also has a `height`, which is a
  // literal and does not read `w`.
  ASSERT_EQ(frozen.size(), 1u) << page.plan.css;
  EXPECT_EQ(frozen[0],
            "the width behind `width:` cannot become CSS — the value is fixed at the widest layout. A container query "
            "needs a literal threshold and `calc()` a linear width; compare the width to a number, or drive the value "
            "from a variable the runtime sets.");
  Page linear("Column @w: 10\n  LayoutBuilder maxWidth: $w\n    Container width: {w / 2} height: 4\n");
  for (const auto& warning : linear.plan.warnings) EXPECT_NE(warning.code, "web_frozen_read") << warning.message;
}

TEST(CompileResponsive, AnimatedSizeBoxIsWatchedByTheRuntime) {
  Page page("AnimatedSize duration: 200\n  Text \"grow\"\n");
  // The 0 in the attribute and the 0 in `_animSize(0)` must be the same number, since the script
  // finds the box by it.
  EXPECT_TRUE(page.has("data-tovik-animsize=\"0\"")) << page.plan.html;
  EXPECT_TRUE(page.has("transition: height 200ms")) << page.plan.html << page.plan.css;
  EXPECT_TRUE(page.has("_animSize(0);")) << page.plan.script;
}

TEST(CompileResponsive, AnimatedCrossFadeStacksBothHalves) {
  Built fixed(
      "AnimatedCrossFade crossFadeState: showSecond\n  Text \"A\" id: first\n  Text \"B\" id: second\n");
  ASSERT_TRUE(fixed.node);
  EXPECT_EQ(boxStyle(*fixed.node, "justify-items"), "center");
  EXPECT_EQ(boxStyle(*fixed.node, "align-items"), "start");
  ASSERT_EQ(fixed.node->children.size(), 2u);
  const WebNode& first = *fixed.node->children[0];
  const WebNode& second = *fixed.node->children[1];
  // Both halves stay in the tree on top of each other. The faded one also gives up pointer events;
  // otherwise it could still take the clicks meant for the visible half.
  EXPECT_EQ(boxStyle(first, "opacity"), "0");
  EXPECT_EQ(boxStyle(first, "pointer-events"), "none");
  EXPECT_EQ(boxStyle(second, "opacity"), "1");
  EXPECT_EQ(boxStyle(second, "pointer-events"), "<none>");
  // No duration is given in the document, so this is the default of 300ms.
  EXPECT_EQ(boxStyle(second, "transition"), "opacity 300ms ease");
  EXPECT_TRUE(fixed.compiler.warnings().empty());

  // There are places for `first` and `second` only; a further child without an id is reported.
  Built extra("AnimatedCrossFade\n  Text \"A\" id: first\n  Text \"B\" id: second\n  Text \"C\"\n");
  ASSERT_EQ(extra.compiler.warnings().size(), 1u);
  EXPECT_EQ(extra.compiler.warnings()[0].code, "web_unsupported_element");

  // A state the browser changes switches the halves there.
  Page live(
      "Column @s: \"showFirst\"\n  TextButton onPressed: (){s = \"showSecond\"}\n    Text \"go\"\n"
      "  AnimatedCrossFade crossFadeState: $s\n    Text \"A\" id: first\n    Text \"B\" id: second\n");
  // The script must change opacity and pointer events together, as the fixed version above sets
  // both.
  EXPECT_TRUE(live.has("'showSecond'") && live.has("'opacity'") && live.has("'pointer-events'"))
      << live.plan.script;
}

}  // namespace responsive_test
}  // namespace tovik::web
