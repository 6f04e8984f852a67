/*
 * Checks how trees of star elements become positioned HTML boxes, and how their styles are merged,
 * bound to variables or repeated. Painted parses a document, marks its elements as mounted and
 * then compiles the last top-level one; its node is null when nothing is drawn. The first star
 * element in a tree becomes a box in the page flow, and those below it are laid over their parent.
 * Tests read the styles of the finished nodes, plus the compiler's warnings and records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace paint_trees_test {

// Joins the styles in their stored order, so a comparison with this text also pins the order of
// the declarations.
std::string treeStyles(const WebNode& node) {
  std::string out;
  for (const auto& [name, value] : node.styles) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

std::string treeStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

void treeMountPage(language::TovikElement& element) {
  // The return skips the whole subtree, so elements below a macro stay unmounted too.
  if (element.kind() == language::TovikElementKind::macros) return;
  element.setMountedToWidgetTree();
  for (const auto& child : element.childElements()) treeMountPage(*child);
}

// The last top-level element of a document compiled as a page element.
struct Painted {
  // Mounting comes before compiling, so the compiler sees the tree as a live page.
  explicit Painted(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    treeMountPage(*root);
    node = compiler.compileElement(*root->childElements().back());
  }
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  language::TovikRootElementPtr root;
  WebNodePtr node;
};

// The outermost box takes part in the page layout and so is relative with full width and height. A
// nested one is absolute with inset 0, which covers the parent without needing a size.
TEST(PaintTrees, RootBoxFillsItsPlaceAndNestedBoxesCoverTheirParent) {
  Painted stack("*Stack\n  *Stack\n");
  ASSERT_TRUE(stack.node);
  EXPECT_EQ(treeStyles(*stack.node), "position: relative; width: 100%; height: 100%; box-sizing: border-box");
  // The same fact is kept as flags on the node, beside the CSS text.
  EXPECT_TRUE(stack.node->fillsWidth && stack.node->fillsHeight);
  EXPECT_EQ(treeStyles(stack.child(0)), "position: absolute; inset: 0; box-sizing: border-box");

  // An ordinary element inside the tree covers the box unless it places itself.
  Painted bridged("*Stack\n  Text \"hi\"\n");
  EXPECT_EQ(treeStyle(bridged.child(0), "position"), "absolute");
  EXPECT_EQ(treeStyle(bridged.child(0), "inset"), "0");
}

// Inside a tree, a grouping element with one child makes no box of its own: the circle clip and
// the red background land on the same node. At the root it keeps its own box, which holds the
// child.
TEST(PaintTrees, GroupingComponentsPutTheirStylesOnASingleChild) {
  Painted nested("*Stack\n  *Clip shape: circle\n    *Colored color: red\n");
  const WebNode& clipped = nested.child(0);
  EXPECT_EQ(treeStyle(clipped, "background"), "red");
  EXPECT_EQ(treeStyle(clipped, "overflow"), "hidden");
  EXPECT_EQ(treeStyle(clipped, "border-radius"), "50%");

  Painted atRoot("*Clip shape: circle\n  *Colored color: red\n");
  EXPECT_EQ(treeStyle(*atRoot.node, "position"), "relative");
  EXPECT_EQ(treeStyle(*atRoot.node, "border-radius"), "50%");
  ASSERT_EQ(atRoot.node->children.size(), 1u);

  // With no child there is nothing to fade, so no node is made. Two children cannot share one
  // style, so the group gets a box and the opacity is set there.
  EXPECT_FALSE(Painted("*Opacity value: 0.5\n").node);
  Painted faded("*Opacity value: 0.5\n  *Colored\n  *Colored\n");
  EXPECT_EQ(treeStyle(*faded.node, "opacity"), "0.5");
  EXPECT_EQ(faded.node->children.size(), 2u);
}

// Positions and shifts are fractions of the box and come out as percentages, so x 0.25 gives 25%,
// while radius and padding are pixels. A rectangle without a width fills its parent. A gradient
// with one colour keeps its box but sets no background.
TEST(PaintTrees, ComponentGeometry) {
  struct Case {
    const char* document;
    const char* property;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"*Stack\n  *Transform rotate: 45\n    *Colored\n", "transform", "rotate(45deg)"},
      {"*Stack\n  *Transform rotate: 45\n    *Colored\n", "transform-origin", "50% 50%"},
      {"*Stack\n  *Transform translateX: 0.5\n    *Colored\n", "transform", "translate(50%, 0%)"},
      {"*Stack\n  *Rect\n", "width", "100%"},
      {"*Stack\n  *Rect x: 0.25 w: 0.5 radius: 4\n", "left", "25%"},
      {"*Stack\n  *Rect x: 0.25 w: 0.5 radius: 4\n", "border-radius", "4px"},
      {"*Stack\n  *Padding horizontal: 8\n    *Colored\n", "padding", "0px 8px"},
      {"*Stack\n  *Gradient from: red\n", "background", "<none>"},
      {"*Stack\n  *Gradient from: red to: blue angle: 90\n", "background",
       "linear-gradient(180deg, red, blue)"},
  };
  for (const auto& entry : cases) {
    Painted tree(entry.document);
    ASSERT_TRUE(tree.node) << entry.document;
    EXPECT_EQ(treeStyle(tree.child(0), entry.property), entry.value) << entry.document;
  }
}

// A changing position cannot be fixed in the CSS alone, so the node records a binding to the
// variable. Its pct conversion turns a fraction such as 0.2 into a percentage when the value is
// applied.
TEST(PaintTrees, RectGeometryFollowsAVariableAsAPercentage) {
  Painted tree("*Stack @left: 0.2\n  *Rect x: $left\n");
  const auto& bindings = tree.child(0).bindings;
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(*bindings[0].name, "left");
  EXPECT_EQ(*bindings[0].coerce, "pct");
  EXPECT_TRUE(bindings[0].variable);
}

// The copies sit together in one wrapper, so the stack has a single child with three inside. The
// index starts at 0, which makes the third text n2.
TEST(PaintTrees, RepeatCopiesItsTemplateWithTheirIndex) {
  Painted repeated("*Stack\n  *Repeat count: 3\n    @Dot\n      *Text {\"n\" + index}\n");
  ASSERT_EQ(repeated.node->children.size(), 1u);
  const WebNode& copies = repeated.child(0);
  ASSERT_EQ(copies.children.size(), 3u);
  EXPECT_EQ(*copies.children[2]->text, "n2");
  // A count of zero or a missing template leaves nothing to draw, and the node is null.
  EXPECT_FALSE(Painted("*Repeat count: 0\n  @Dot\n    *Text \"x\"\n").node);
  EXPECT_FALSE(Painted("*Repeat count: 2\n").node);
}

TEST(PaintTrees, TextAndAnimatedComponents) {
  Painted text("*Stack\n  *Text \"label\" fontSize: 12\n");
  EXPECT_EQ(*text.child(0).text, "label");
  EXPECT_EQ(treeStyle(text.child(0), "font-size"), "12px");
  // Empty text is dropped instead of leaving an empty box behind.
  EXPECT_EQ(Painted("*Stack\n  *Text \"\"\n").node->children.size(), 0u);

  // Compiling writes the target 0.75 into the variable that started at 0, so the page is built in
  // its final state. No animated number is recorded for the browser in this case.
  Painted animated("Column @level: 0\n  *Animated value: $level of: 0.75\n    *Colored\n");
  ASSERT_TRUE(animated.node);
  const auto* level = animated.root->childElements().back()->params.find("level");
  ASSERT_TRUE(level);
  auto variable = level->objectAs<language::TovikSubscribeVariable>();
  ASSERT_TRUE(variable);
  EXPECT_EQ(variable->value(), language::TovikValue(0.75));
  EXPECT_TRUE(animated.compiler.clientRecords().animatedNumbers.empty());
}

TEST(PaintTrees, AStarNameOutsideThePaintSetIsOneUnsupportedWidget) {
  // A typo of `*Rect` used to bounce between the paint tree and the dispatch until the stack ran out.
  for (const char* text : {"Column\n  *Rectangle\n  Text \"after\"\n",
                           "Column\n  *Stack\n    *Rectangle\n    *Colored color: red\n  Text \"after\"\n"}) {
    Painted page(text);
    ASSERT_TRUE(page.node) << text;
    std::size_t unsupported = 0;
    for (const auto& warning : page.compiler.warnings()) {
      if (warning.code == "web_unsupported_element") {
        ++unsupported;
        EXPECT_EQ(warning.message, "unsupported widget: *Rectangle");
      }
    }
    // Exactly one warning is expected, since a repeat would mean the element had been handled
    // twice.
    EXPECT_EQ(unsupported, 1u) << text;
    // The text that follows must still be compiled, which shows that an unknown element does not
    // stop the rest of the page.
    EXPECT_EQ(page.node->children.back()->text, std::optional<std::string>("after")) << text;
  }
}

}  // namespace paint_trees_test
}  // namespace tovik::web
