/*
 * Compiles small documents with the built-in builders and checks the nodes they give, then whole
 * pages. The style tables go through expectStyles, which makes a fresh Built for a case and
 * compares its root's styles as one string, so the order of declarations counts as much as their
 * values. Other tests read fill flags, flex factors, children and bindings straight from the
 * nodes. The last two tests run compileToPlan instead and look at the finished markup and
 * warnings, ending with a byte-for-byte comparison against a stored page.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "web/builders/layout_builders.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace {

// Keeps the map's own iteration order, and puts "; " only between entries, so an empty map gives
// "" and no text ends in a separator.
std::string styleText(const StyleMap& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

// The node tree of a document's first element, built by the built-in register.
struct Built {
  // The body runs after compiler and doc are constructed, which compileElement needs. The result
  // can be null, so callers that are not sure of their document check node first. Members are
  // destroyed in reverse order: the node goes before the document and the compiler.
  explicit Built(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  // A wrong index throws std::out_of_range from at() and fails the test instead of reading past
  // the vector. The reference is good only while this Built lives.
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

// One row of a style table: a document whose first element is compiled, and the complete style
// text expected for it. An empty styles string means that the element must write no style at all.
struct StyleCase {
  const char* document;
  const char* styles;
};

// A null node ends the whole table, because ASSERT_TRUE returns from this function; a style
// mismatch is only recorded and the next case still runs. Both print the document, as the cases
// share one source line.
void expectStyles(const std::vector<StyleCase>& cases) {
  for (const auto& entry : cases) {
    Built built(entry.document);
    ASSERT_TRUE(built.node) << entry.document;
    EXPECT_EQ(styleText(built.node->styles), entry.styles) << entry.document;
  }
}

// A builder must report the same name it is looked up by. The two casts fix the kind of builder:
// Row gets a list of children, Padding a single child.
TEST(WebBuilders, RegisterServesTheLandedFamilies) {
  auto defaults = WebRegister::defaults();
  for (const char* name :
       {"Column", "Row", "Text", "SelectableText", "Container", "Padding", "SizedBox.square"}) {
    const auto* builder = defaults.builderFor(name);
    ASSERT_NE(builder, nullptr) << name;
    EXPECT_EQ(builder->name(), name);
  }
  EXPECT_NE(dynamic_cast<const WebMultiBuilder*>(defaults.builderFor("Row")), nullptr);
  EXPECT_NE(dynamic_cast<const WebWidgetBuilder*>(defaults.builderFor("Padding")), nullptr);
}

TEST(WebBuilders, FlexLines) {
  // Cross alignment is written as center even when the document names none, while justify-content
  // appears only on request. A spacing of 0 or "10%" writes no gap, but 8 gives "gap: 8px". The
  // short names alignment and crossAlignment work like the long ones. Expanded compiled on its own
  // has no parent line to go by, so it gets both min-width and min-height.
  expectStyles({
      {"Column\n", "display: flex; flex-direction: column; align-items: center"},
      {"Row mainAxisAlignment: spaceBetween crossAxisAlignment: end spacing: 8\n",
       "display: flex; flex-direction: row; justify-content: space-between; align-items: flex-end; gap: 8px"},
      {"Row alignment: center crossAlignment: start\n",
       "display: flex; flex-direction: row; justify-content: center; align-items: flex-start"},
      {"Column spacing: 0\n", "display: flex; flex-direction: column; align-items: center"},
      {"Column spacing: \"10%\"\n", "display: flex; flex-direction: column; align-items: center"},
      {"Flex direction: horizontal\n", "display: flex; flex-direction: row; align-items: center"},
      {"Flex\n", "display: flex; flex-direction: column; align-items: center"},
      {"Spacer flex: 2.5\n", "flex: 2.5 1 0%"},
      {"Expanded\n", "flex: 1 1 0%; min-width: 0; min-height: 0"},
      {"Flexible flex: 2 fit: tight\n", "flex: 2 1 0%; min-width: 0; min-height: 0"},
      {"Wrap direction: vertical spacing: 8 runSpacing: 0 alignment: center\n",
       "display: flex; flex-wrap: wrap; flex-direction: column; justify-content: center; "
       "align-content: flex-start; column-gap: 8px"},
      {"Wrap runAlignment: end crossAxisAlignment: center runSpacing: 4\n",
       "display: flex; flex-wrap: wrap; flex-direction: row; align-content: flex-end; align-items: center; "
       "row-gap: 4px"},
  });
}

// A column fills its height and a row its width by default. "mainAxisSize: min" takes that away,
// and a stretched cross axis adds the other direction.
TEST(WebBuilders, FlexFillFlagsAndChildren) {
  Built column("Column\n");
  EXPECT_TRUE(column.node->fillsHeight);
  EXPECT_FALSE(column.node->fillsWidth);
  Built loose("Row mainAxisSize: min\n");
  EXPECT_FALSE(loose.node->fillsWidth || loose.node->fillsHeight);

  // The row's cross axis is vertical, so stretching adds "height: 100%" to its children. The
  // container keeps its own width and gets the height after it.
  Built stretched("Row crossAxisAlignment: stretch\n  Text \"a\"\n  Container width: 10\n");
  EXPECT_TRUE(stretched.node->fillsHeight);
  EXPECT_TRUE(stretched.node->fillsWidth);
  EXPECT_EQ(styleText(stretched.child(0).styles), "height: 100%");
  EXPECT_EQ(styleText(stretched.child(1).styles), "width: 10px; height: 100%");

  // A child that fills the cross axis stretches itself; one that fills the main axis does not.
  Built nested("Row\n  Column crossAxisAlignment: stretch\n  Row\n");
  // The inner column fills its height, which is the outer row's cross axis, so it gains
  // align-self. The inner row fills only its width, the main axis, and gains nothing.
  EXPECT_EQ(styleText(nested.child(0).styles),
            "display: flex; flex-direction: column; align-items: stretch; align-self: stretch");
  EXPECT_EQ(nested.child(1).styles.find("align-self"), nullptr);

  Built expanded("Column\n  Expanded flex: 2\n    Container\n");
  // Inside a column the line is known to be vertical, so only min-height is reset. Without that
  // reset a flex item keeps its automatic minimum and long content could push it past its share.
  EXPECT_EQ(styleText(expanded.child(0).styles), "flex: 2 1 0%; min-height: 0");
  EXPECT_TRUE(expanded.child(0).flexItem);

  // A loose Flexible grows from its content only around a child that stretches along the line.
  Built grows("Row\n  Flexible flex: 3\n    Row\n  Flexible flex: 3\n    Text \"t\"\n");
  // The inner row fills its width, which runs along the outer line, so the factor 3 becomes the
  // grow value.
  EXPECT_EQ(grows.child(0).styles.find("flex")->c_str(), std::string("3 1 auto"));
  EXPECT_EQ(*grows.child(1).styles.find("flex"), "0 1 auto");
  // The text does not fill the line and gets a grow value of 0, yet the document's factor of 3
  // stays on the node in flexFactor.
  EXPECT_EQ(grows.child(1).flexFactor, 3.0);

  Built tight("Row\n  Flexible fit: tight\n    Text \"t\"\n");
  // With a tight fit and no flex in the document, the style grows by 1 from a zero basis and
  // flexFactor stays unset.
  EXPECT_EQ(tight.child(0).flexFactor, std::nullopt);
  EXPECT_EQ(*tight.child(0).styles.find("flex"), "1 1 0%");
}

// An element with "display: contents" makes no box, so flex properties set on it would do nothing.
// flexTargets therefore gives its children in its place, an empty list if it has none, and the
// node itself in the ordinary case.
TEST(WebBuilders, FlexStylesPassThroughBoxlessNodes) {
  auto contents = makeNode("div");
  contents->styles.set("display", "contents");
  contents->children.push_back(makeNode("span"));
  contents->children.push_back(makeNode("span"));
  auto targets = flexTargets(*contents);
  ASSERT_EQ(targets.size(), 2u);
  // The targets are raw pointers to nodes that contents holds, so they must not be followed once
  // its children are cleared below.
  EXPECT_EQ(targets[0], contents->children[0].get());
  contents->children.clear();
  EXPECT_TRUE(flexTargets(*contents).empty());
  auto plain = makeNode("div");
  EXPECT_EQ(flexTargets(*plain), std::vector<WebNode*>{plain.get()});
}

TEST(WebBuilders, Boxes) {
  // Numbers and numeric strings become pixels, percentages pass through, and a word such as "wide"
  // writes nothing. A colour inside the decoration replaces the container's own, and 0xFF112233
  // loses its leading FF to become #112233. A web maxWidth replaces the margin with "0 auto" to
  // centre the box. Insets are written top, right, bottom, left, so "only left: 3" ends in 3px.
  expectStyles({
      {"Container width: 120 height: \"50%\"\n", "width: 120px; height: 50%"},
      {"Container width: \"120\"\n", "width: 120px"},
      {"Container color: red\n  #decoration color: blue\n", "background: blue"},
      {"Container color: 0xFF112233\n", "background: #112233"},
      {"Container clipBehavior: none\n", ""},
      {"Container clipBehavior: hardEdge\n", "overflow: hidden"},
      {"Container alignment: center\n", "display: flex; justify-content: center; align-items: center"},
      {"Container alignment: topLeft\n", "display: flex; align-items: center"},
      {"Container\n  #margin all 8\n  #padding symmetric horizontal: 4\n  #constraints minWidth: 10 "
       "maxHeight: 20\n",
       "padding: 0px 4px; margin: 8px; min-width: 10px; max-height: 20px"},
      {"Container\n  #margin all 8\n  #web maxWidth: 1120\n",
       "margin: 0 auto; max-width: 1120px; width: 100%"},
      {"Padding\n  #padding only left: 3\n", "padding: 0px 0px 0px 3px"},
      {"Padding\n", ""},
      {"SizedBox height: 16\n", "height: 16px"},
      {"SizedBox width: \"wide\"\n", ""},
      {"SizedBox.square 48\n", "width: 48px; height: 48px"},
      {"SizedBox.square \"25%\"\n", "width: 25%; height: 25%"},
      {"SizedBox.square dimension: 10\n", "width: 10px; height: 10px"},
      {"SizedBox.expand\n", "width: 100%; height: 100%"},
      {"SizedBox.shrink\n", "width: 0; height: 0"},
      {"ConstrainedBox\n  #constraints maxWidth: 600\n", "max-width: 600px; width: fit-content"},
      {"AspectRatio\n", "aspect-ratio: 1; height: 100%; width: auto; max-width: 100%"},
      {"AspectRatio aspectRatio: 1.5\n", "aspect-ratio: 1.5; height: 100%; width: auto; max-width: 100%"},
      {"ClipRRect\n  #borderRadius circular 8\n", "overflow: hidden; border-radius: 8px"},
      {"ColoredBox color: \"#abc\"\n", "background: #abc"},
      {"DecoratedBox\n  #decoration color: red\n", "background: red"},
      {"IntrinsicWidth\n", "width: max-content"},
      {"LimitedBox\n", ""},
  });
}

TEST(WebBuilders, BoxesAroundChildren) {
  // The column fills both directions. The box sets its own width, so only the height is passed up
  // as a fill flag. The single grid cell lets the child take the whole box, and minmax(0, 1fr)
  // lets that cell shrink below its content.
  Built sized("SizedBox width: 100\n  Column crossAxisAlignment: stretch\n");
  EXPECT_EQ(
      styleText(sized.node->styles),
      "width: 100px; display: grid; grid-template-rows: minmax(0, 1fr); grid-template-columns: minmax(0, "
      "1fr); place-items: stretch");
  EXPECT_TRUE(sized.node->fillsHeight);
  EXPECT_FALSE(sized.node->fillsWidth);

  // The fill flags come from the child, so a box without one has none, whatever size it sets.
  Built bare("SizedBox height: 16\n");
  EXPECT_FALSE(bare.node->fillsWidth || bare.node->fillsHeight);
  EXPECT_TRUE(bare.node->children.empty());

  Built capped("ConstrainedBox\n  #constraints maxWidth: 600\n  Row\n");
  // Around a child that fills its width the box takes the full width up to its cap, where the
  // childless one in the Boxes table shrinks to "fit-content". The cap also stops the fill flag
  // from going further up.
  EXPECT_EQ(*capped.node->styles.find("width"), "100%");
  EXPECT_FALSE(capped.node->fillsWidth);

  // A container stretches exactly where its child does and it sets no size.
  Built container("Container height: 40\n  Column crossAxisAlignment: stretch\n");
  EXPECT_TRUE(container.node->fillsWidth);
  EXPECT_FALSE(container.node->fillsHeight);
  EXPECT_EQ(*container.node->styles.find("display"), "grid");
  Built empty("Container\n");
  EXPECT_FALSE(empty.node->fillsWidth || empty.node->fillsHeight);

  Built dashed("Container\n  #decoration\n    #border all color: red width: 2 style: dashed\n  Text \"x\"\n");
  // The dashed border is an extra svg node placed after the text. The relative position makes the
  // container the reference box for whatever is positioned inside it.
  ASSERT_EQ(dashed.node->children.size(), 2u);
  EXPECT_EQ(dashed.node->children.back()->tag, "svg");
  EXPECT_EQ(*dashed.node->styles.find("position"), "relative");

  Built intrinsic("IntrinsicHeight\n  Row\n");
  // A plain row would have "align-items: center"; the surrounding IntrinsicHeight changes its
  // child's style to stretch.
  EXPECT_EQ(*intrinsic.child(0).styles.find("align-items"), "stretch");
  Built ratio("AspectRatio\n  Row\n");
  EXPECT_FALSE(ratio.node->fillsWidth);
  EXPECT_EQ(ratio.node->children.size(), 1u);
  // Its child takes the ratio's box, so that a childless coloured box inside still shows.
  EXPECT_EQ(styleText(ratio.node->styles),
            "aspect-ratio: 1; height: 100%; width: auto; max-width: 100%; display: grid; grid-template-rows: "
            "minmax(0, 1fr); grid-template-columns: minmax(0, 1fr); place-items: stretch");
}

TEST(WebBuilders, TextStyles) {
  // Declarations follow the builder's order, not the document's: fontWeight is named before
  // fontSize but comes out after it. The textAlign in the style wins over the one on the element,
  // and a stroke without a colour falls back to currentColor. Values without a mapping, such as
  // "wavy", write nothing. Ellipsis alone keeps the text on one line; with maxLines: 3 it switches
  // to a three-line clamp. Generic families such as serif stay unquoted.
  expectStyles({
      {"Text \"Hello\"\n", ""},
      {"Text \"a\\nb\"\n", "white-space: pre-line"},
      {"Text \"x\"\n  #style fontWeight: w300 fontSize: 14 height: 1.4\n",
       "font-size: 14px; font-weight: 300; line-height: 1.4"},
      {"Text \"x\"\n  #style fontWeight: bold fontSize: \"1.2rem\" letterSpacing: 0.5\n",
       "font-size: 1.2rem; font-weight: 700; letter-spacing: 0.5px"},
      {"Text \"x\"\n  #style strokeWidth: 2 color: red\n",
       "color: red; -webkit-text-stroke-width: 2px; -webkit-text-stroke-color: red"},
      {"Text \"x\"\n  #style strokeWidth: 2\n",
       "-webkit-text-stroke-width: 2px; -webkit-text-stroke-color: currentColor"},
      {"Text \"x\"\n  #style strokeWidth: 0 color: red\n", "color: red"},
      {"Text \"x\" textAlign: center\n  #style textAlign: right\n", "text-align: right"},
      {"Text \"x\"\n  #style textTransform: uppercase fontStyle: italic decoration: lineThrough\n",
       "text-transform: uppercase; font-style: italic; text-decoration: line-through"},
      {"Text \"x\"\n  #style textTransform: capitalize decoration: wavy\n", ""},
      {"Text \"x\"\n  #style fontFamily: Inter\n    #fontFamilyFallback Roboto serif\n",
       "font-family: 'Inter', 'Roboto', serif, sans-serif"},
      {"Text \"x\" overflow: ellipsis\n",
       "overflow: hidden; text-overflow: ellipsis; display: block; white-space: nowrap"},
      {"Text \"x\" overflow: ellipsis maxLines: 3\n",
       "overflow: hidden; text-overflow: ellipsis; display: -webkit-box; -webkit-line-clamp: 3; "
       "-webkit-box-orient: vertical"},
      {"Text \"x\" overflow: clip\n", "overflow: hidden; display: block; white-space: nowrap"},
      {"Text \"x\" maxLines: 3\n", ""},
      {"SelectableText \"x\"\n  #style color: blue\n", "color: blue"},
  });
}

// A literal goes into the node's text and needs no binding. A variable or an interpolated string
// gives one binding, whose filled member tells which of the two it is.
TEST(WebBuilders, TextContent) {
  Built plain("Text \"Hello\"\n");
  EXPECT_EQ(plain.node->tag, "span");
  EXPECT_EQ(plain.node->text, "Hello");
  EXPECT_TRUE(plain.node->bindings.empty());
  EXPECT_FALSE(plain.node->fillsWidth || plain.node->fillsHeight);

  Built number("Text 42\n");
  EXPECT_EQ(number.node->text, "42");

  testing::Doc variable("Column @name: null\n  Text $name\n");
  WebCompiler compiler{WebCompilerSettings{}};
  auto node = compiler.compileElement(variable.first());
  const WebNode& text = *node->children.at(0);
  // The text is present but empty for a variable that holds null, unlike the expression below,
  // where no text is set at all.
  EXPECT_EQ(text.text, "");
  ASSERT_EQ(text.bindings.size(), 1u);
  EXPECT_EQ(text.bindings[0].target, BindTarget::text);
  EXPECT_TRUE(text.bindings[0].variable);

  testing::Doc reactive("Column @n: 2\n  Text $\"${n * 2} items\"\n");
  // This replaces the first tree, so the text reference above must not be read after it.
  node = compiler.compileElement(reactive.first());
  const WebNode& live = *node->children.at(0);
  EXPECT_FALSE(live.text);
  ASSERT_EQ(live.bindings.size(), 1u);
  EXPECT_TRUE(live.bindings[0].expression);
}

// At this stage the expression has been worked out with the starting value: n is 2, so "${n * 2}
// items" is written as "4 items". Literal text is escaped on its way into the markup.
TEST(WebBuilders, TextCompilesToMarkup) {
  WebCompiler compiler{WebCompilerSettings{}};
  auto root =
      language::TovikElementParser::fromString("Column @n: 2\n  Text $\"${n * 2} items\"\n  Text \"<b>\"\n");
  auto plan = compiler.compileToPlan(*root);
  EXPECT_NE(plan.html.find("<span>4 items</span>"), std::string::npos) << plan.html;
  EXPECT_NE(plan.html.find("<span>&lt;b&gt;</span>"), std::string::npos) << plan.html;
  EXPECT_TRUE(plan.warnings.empty());
}

// Binary mode keeps line endings as they are, so the comparison below is exact. A path that cannot
// be opened gives an empty string and no error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The page of columns, rows, texts, containers and padding that the browser checks also load.
TEST(WebBuilders, GoldenLayoutPage) {
  // TOVIK_TEST_DATA_DIR must be defined as a string by the build. The folder holds both the source
  // page and the expected document.
  const std::string folder = std::string(TOVIK_TEST_DATA_DIR) + "/e2e/";
  WebCompiler compiler{WebCompilerSettings{}};
  auto root = language::TovikElementParser::fromString(readFile(folder + "layout_page.tovik"));
  auto plan = compiler.compileToPlan(*root);
  EXPECT_TRUE(plan.warnings.empty());
  // Keyed containers are in-page anchors: the only script is the anchor helper.
  EXPECT_TRUE(plan.script.starts_with("(function _anchor()"));
  // The whole document is compared, so a change in markup, style order or script made by the
  // builders or the compiler also needs a new layout_page.html.
  EXPECT_EQ(plan.toPage().toDocument("", ThemeSwitching::fixed, "layout_page"),
            readFile(folder + "layout_page.html"));
}

}  // namespace
}  // namespace tovik::web
