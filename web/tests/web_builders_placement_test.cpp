/*
 * Verifies the exact CSS that layout, scrolling, surface, visibility, filter and transform widgets
 * compile to. A Placed compiles the first element of a document and exposes its node, children and
 * joined styles, while expectPlacedStyles runs the same check over a table of document and style
 * pairs. Besides styles, the tests follow the fillsWidth and fillsHeight flags that builders set
 * on nodes. Several cases show a builder choosing another output because of its child, or because
 * a value is bound and not literal. A few helpers, such as cssTransform and axisProblem, are
 * called directly on a parsed element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/builders/effect_builders.h"
#include "web/builders/scroll_builders.h"
#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace placement_builders_test {

// Keeps the map's own order, so comparing one long string also checks the sequence of
// declarations. A node without styles gives an empty string.
std::string placementStyles(const StyleMap& styles) {
  std::string out;
  for (const auto& [name, value] : styles) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

// The node of a document's first element, built by the built-in register.
struct Placed {
  // node is assigned in the body, after compiler and doc exist. The accessors below dereference it
  // unchecked, so they need a document whose first element compiles to a node.
  explicit Placed(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  std::string styles() const { return placementStyles(node->styles); }
  std::string childStyles(std::size_t index) const { return placementStyles(child(index).styles); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

// Both members point at string literals, which live for the whole run. A pointer into a temporary
// string would dangle by the time the table is walked.
struct PlacedCase {
  const char* document;
  const char* styles;
};

// The document is streamed into each failure, since the loop would otherwise not show which case
// broke.
void expectPlacedStyles(const std::vector<PlacedCase>& cases) {
  for (const auto& entry : cases) {
    Placed placed(entry.document);
    // A fatal assertion only returns from this helper: the remaining cases of the table are
    // skipped, but the calling test goes on.
    ASSERT_TRUE(placed.node) << entry.document;
    EXPECT_EQ(placed.styles(), entry.styles) << entry.document;
  }
}

TEST(WebBuilderPlacement, StacksShareOneCellInLayers) {
  // With nothing but Positioned children there is no in-flow content to give the stack a size, so
  // it fills its parent. Each layer sits in grid cell 1 / 1, and its z-index is its position among
  // the children, so later ones lie on top.
  Placed positioned("Stack\n  Positioned left: 0 top: 0\n    Text \"a\"\n  Positioned right: 0\n");
  EXPECT_EQ(positioned.styles(),
            "display: grid; position: relative; place-items: flex-start flex-start; overflow: hidden; "
            "isolation: isolate; width: 100%; height: 100%");
  EXPECT_TRUE(positioned.node->fillsWidth && positioned.node->fillsHeight);
  EXPECT_EQ(*positioned.child(1).styles.find("z-index"), "1");
  EXPECT_EQ(*positioned.child(0).styles.find("grid-area"), "1 / 1");

  // An in-flow child sizes the stack, so the 100% width and height and the fill flag are gone. The
  // stack's own declarations are added after those the Column already has.
  Placed inFlow("Stack alignment: bottomRight clipBehavior: none\n  Column\n");
  EXPECT_EQ(inFlow.styles(),
            "display: grid; position: relative; place-items: flex-end flex-end; overflow: visible; "
            "isolation: isolate");
  EXPECT_FALSE(inFlow.node->fillsWidth);
  EXPECT_EQ(inFlow.childStyles(0),
            "display: flex; flex-direction: column; align-items: center; grid-area: 1 / 1; z-index: 0; "
            "align-self: stretch");

  Placed expand("Stack fit: expand\n  Text \"a\"\n");
  EXPECT_EQ(*expand.node->styles.find("place-items"), "stretch stretch");
  EXPECT_TRUE(expand.node->fillsHeight);

  // One child with real depth switches the whole stack to a shared 3D space. isolation has to go
  // because it forces flattening, which would cancel preserve-3d, and z-index is left out on the
  // layers.
  Placed deep("Stack\n  Transform translateZ: 20\n  Text \"a\"\n");
  EXPECT_EQ(*deep.node->styles.find("transform-style"), "preserve-3d");
  EXPECT_EQ(deep.node->styles.find("isolation"), nullptr);
  EXPECT_EQ(deep.child(1).styles.find("z-index"), nullptr);

  // Numbers become pixels and percentages pass through, while text that is no length, such as
  // "abc", is dropped without affecting the other sides.
  expectPlacedStyles({
      {"Positioned left: 10 width: \"50%\"\n", "position: absolute; left: 10px; width: 50%"},
      {"Positioned top: \"abc\" bottom: 4\n", "position: absolute; bottom: 4px"},
  });
  Placed passive("Positioned\n  IgnorePointer\n    Text \"a\"\n");
  EXPECT_NE(passive.node, nullptr);
}

TEST(WebBuilderPlacement, AlignmentAndFitting) {
  // place-items names the vertical axis first. A Column is stretched vertically and centred
  // horizontally; the Row with mainAxisSize max below is the reverse, so each child keeps room
  // along its main axis.
  Placed column("Center\n  Column\n");
  EXPECT_EQ(column.styles(), "display: grid; place-items: stretch center");
  Placed wide("Center\n  Row mainAxisSize: max\n");
  EXPECT_EQ(wide.styles(), "display: grid; place-items: center stretch");
  // A child with a maximum width is centred with flex instead and gets width 100%, so it grows up
  // to its cap and is centred beyond that.
  Placed capped("Center\n  Container\n    #web maxWidth: 600\n    Row\n");
  EXPECT_EQ(capped.styles(), "display: flex; align-items: center; justify-content: center");
  EXPECT_EQ(*capped.child(0).styles.find("width"), "100%");
  Placed empty("Center\n");
  EXPECT_TRUE(empty.node->children.empty());
  EXPECT_TRUE(empty.node->fillsWidth && empty.node->fillsHeight);

  expectPlacedStyles({
      {"Align alignment: bottomRight\n", "display: flex; justify-content: flex-end; align-items: flex-end"},
      {"Align alignment: topStart\n", "display: flex; justify-content: center; align-items: flex-start"},
      {"UnconstrainedBox alignment: centerLeft\n",
       "display: flex; justify-content: flex-start; align-items: center"},
      {"OverflowBox\n", "display: flex; overflow: visible; justify-content: center; align-items: center"},
      {"FractionallySizedBox\n",
       "display: flex; width: 100%; height: 100%; justify-content: center; align-items: center"},
  });
  // A width factor releases only the horizontal axis; the height still fills.
  Placed factor("Align widthFactor: 2\n");
  EXPECT_FALSE(factor.node->fillsWidth);
  EXPECT_TRUE(factor.node->fillsHeight);

  // The fit is not expressed in CSS here but handed on in data attributes, with the origin written
  // horizontal part first. Without arguments it is contain, and the origin is the centre.
  Placed fitted("FittedBox alignment: topLeft\n  Text \"a\"\n");
  EXPECT_EQ(*fitted.node->attributes.find("data-fit-origin"), "left top");
  EXPECT_EQ(*fitted.node->attributes.find("data-fit"), "contain");
  EXPECT_EQ(*fitted.node->attributes.find("class"), "fbox");
  Placed plainFit("FittedBox fit: cover\n");
  EXPECT_EQ(*plainFit.node->attributes.find("data-fit-origin"), "center center");
  EXPECT_EQ(*plainFit.node->attributes.find("data-fit"), "cover");

  // A factor becomes a percentage, 0.5 to 50%, and the axis without a factor takes the full 100%.
  Placed half("FractionallySizedBox widthFactor: 0.5\n  Text \"a\"\n");
  EXPECT_EQ(half.childStyles(0), "width: 50%; height: 100%");
  // flex-shrink: 0 is what allows the overflow: a flex container would otherwise squeeze the 300px
  // child back to its own width.
  Placed overflow("OverflowBox maxWidth: 300\n  Text \"a\"\n");
  EXPECT_EQ(overflow.childStyles(0), "width: 300px; flex-shrink: 0");
  Placed bare("OverflowBox\n  Text \"a\"\n");
  EXPECT_EQ(bare.childStyles(0), "flex-shrink: 0");
}

TEST(WebBuilderPlacement, ListsGridsAndScrolls) {
  // The two overflow values are horizontal, then vertical, so only the main axis scrolls. The
  // extent sits on the element inside the li, and flex: 0 0 56px keeps it from growing or
  // shrinking.
  Placed vertical("ListView itemExtent: 56\n  Text \"a\"\n  Text \"b\"\n");
  EXPECT_EQ(vertical.node->tag, "ul");
  EXPECT_EQ(vertical.styles(), "display: flex; flex-direction: column; overflow: hidden auto; min-height: 0");
  EXPECT_EQ(vertical.child(1).tag, "li");
  EXPECT_EQ(placementStyles(vertical.child(0).children.at(0)->styles),
            "width: 100%; height: 56px; flex: 0 0 56px");

  Placed horizontal("ListView scrollDirection: horizontal\n  Text \"a\"\n");
  EXPECT_EQ(horizontal.styles(), "display: flex; flex-direction: row; overflow: auto hidden; min-width: 0");
  EXPECT_EQ(placementStyles(horizontal.child(0).children.at(0)->styles), "height: 100%; flex-shrink: 0");
  // The direction is matched with its case, so "Horizontal" falls back to a vertical list.
  Placed otherCase("ListView scrollDirection: Horizontal\n  Text \"a\"\n");
  EXPECT_EQ(*otherCase.node->styles.find("flex-direction"), "column");

  // The column count is truncated, 3.7 to 3. A cell without a ratio of its own gets 1, while the
  // AspectRatio child keeps its 2.
  Placed grid("GridView crossAxisCount: 3.7\n  Text \"a\"\n  AspectRatio aspectRatio: 2\n");
  EXPECT_EQ(grid.styles(),
            "display: grid; grid-template-columns: repeat(3, 1fr); align-content: start; overflow: hidden; "
            "row-gap: 0px; column-gap: 0px");
  EXPECT_EQ(*grid.child(0).children.at(0)->styles.find("aspect-ratio"), "1");
  EXPECT_EQ(*grid.child(1).styles.find("aspect-ratio"), "2");

  // Children keep their own element inside the list item: a picture stays an img, a button a button.
  for (const char* list :
       {"ListView itemExtent: 56\n  Image src: \"a.png\"\n  TextButton\n    Text \"Go\"\n  Column\n",
        "GridView\n  Image src: \"a.png\"\n  TextButton\n    Text \"Go\"\n  Column\n"}) {
    Placed items(list);
    ASSERT_EQ(items.node->children.size(), 3u) << list;
    for (std::size_t index : {0u, 1u}) {
      EXPECT_EQ(items.child(index).tag, "li") << list;
      // display: contents removes the li's own box, so the inner element takes part in the list's
      // flex or grid layout directly. That is why sizes must be set on the inner element.
      EXPECT_EQ(items.childStyles(index), "display: contents") << list;
      ASSERT_EQ(items.child(index).children.size(), 1u) << list;
    }
    EXPECT_EQ(items.child(0).children[0]->tag, "img") << list;
    EXPECT_EQ(items.child(1).children[0]->tag, "button") << list;
    // A plain box is the item itself.
    EXPECT_EQ(items.child(2).tag, "li") << list;
    EXPECT_TRUE(items.child(2).children.empty()) << list;
  }
  // The extent has to reach the img itself; on the li it would have no effect, as that has no box.
  Placed sized("ListView itemExtent: 56\n  Image src: \"a.png\"\n");
  EXPECT_NE(placementStyles(sized.child(0).children.at(0)->styles).find("height: 56px; flex: 0 0 56px"),
            std::string::npos);

  // max-content lets the Row grow as wide as its content, so there is something to scroll. The
  // view claims neither axis.
  Placed scroll("SingleChildScrollView scrollDirection: horizontal\n  Row\n");
  EXPECT_EQ(scroll.styles(), "overflow-x: auto");
  EXPECT_EQ(*scroll.child(0).styles.find("width"), "max-content");
  EXPECT_FALSE(scroll.node->fillsWidth || scroll.node->fillsHeight);

  const std::string env = "env(safe-area-inset-";
  // Paddings are listed top, right, bottom, left. A side that is switched off loses its inset but
  // keeps its minimum: top: false with a minimum of 8 still gives 8px. A side that is on takes the
  // larger of the two, hence max(16px, env(...)) for left, while the three others are a plain
  // 16px. For the constrained box, the auto margin at the start pushes it to the end.
  expectPlacedStyles({
      {"SafeArea\n",
       "padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) "
       "env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)"},
      {"SliverSafeArea top: false bottom: false left: false right: false\n", "padding: 0px 0px 0px 0px"},
      {"SafeArea top: false right: false bottom: false\n  #minimum only top: 8\n",
       "padding: 8px 0px 0px env(safe-area-inset-left, 0px)"},
      {"SafeArea top: false right: false bottom: false\n  #minimum all 16\n",
       "padding: 16px 16px 16px max(16px, env(safe-area-inset-left, 0px))"},
      {"SliverConstrainedBox alignment: end\n", "width: 100%; margin-inline: auto 0"},
      {"SliverConstrainedBox\n  #constraints maxWidth: 600\n",
       "width: 100%; max-width: 600px; margin-inline: auto"},
      {"SliverFillRemaining\n", "flex-grow: 1; flex-shrink: 0; flex-basis: auto; min-height: 0"},
      {"SliverMainAxisGroup\n", "display: contents"},
      {"SliverPadding\n  #padding all 4\n", "padding: 4px"},
  });
}

TEST(WebBuilderPlacement, SurfacesKeepTheirFixedLook) {
  // Elevation drives the shadow, with a blur of twice the offset: 4 gives 4px and 8px, and 0
  // writes no shadow at all. The Placeholder draws its two diagonals as gradients whose coloured
  // band reaches half the stroke to each side of the middle, 3 / 2 = 1.5px, so the line is as
  // thick as the border.
  expectPlacedStyles({
      {"Card\n",
       "background: var(--backgroundSurface, #ffffff); border-radius: 12px; box-shadow: 0 1px 2px "
       "rgba(0,0,0,0.2)"},
      {"Material elevation: 0\n", ""},
      {"Material elevation: 4 color: red\n", "background: red; box-shadow: 0 4px 8px rgba(0,0,0,0.2)"},
      {"Divider\n", "border-top: 1px solid #e0e0e0"},
      {"Divider indent: 16 thickness: 2\n", "border-top: 2px solid #e0e0e0; margin-left: 16px"},
      {"Drawer\n",
       "background: var(--backgroundSurface, #ffffff); height: 100%; box-shadow: 2px 0 8px "
       "rgba(0,0,0,0.2)"},
      {"Placeholder strokeWidth: 3\n",
       "width: 100%; height: 100%; min-width: 400px; min-height: 400px; border: 3px solid #455a64; "
       "box-sizing: "
       "border-box; background: linear-gradient(to top right, transparent calc(50% - 1.5px), #455a64 "
       "calc(50% - "
       "1.5px), #455a64 calc(50% + 1.5px), transparent calc(50% + 1.5px)), linear-gradient(to bottom right, "
       "transparent calc(50% - 1.5px), #455a64 calc(50% - 1.5px), #455a64 calc(50% + 1.5px), transparent "
       "calc(50% + 1.5px))"},
  });
  // A dialog with an id starts hidden and fixed, and carries the id as the handle to find it by.
  // Without an id there is no such attribute, and the content is a direct child.
  Placed dialog("Dialog id: terms\n  Text \"a\"\n");
  EXPECT_EQ(*dialog.node->attributes.find("data-tovik-dialog"), "terms");
  EXPECT_EQ(*dialog.node->styles.find("display"), "none");
  EXPECT_EQ(*dialog.node->styles.find("position"), "fixed");
  Placed inPlace("Dialog\n  Text \"a\"\n");
  EXPECT_EQ(inPlace.node->attributes.find("data-tovik-dialog"), nullptr);
  EXPECT_EQ(inPlace.child(0).text, "a");

  // The sheet's surface is the child, pushed to the end of the outer node. Its shadow has a
  // negative offset, so it falls upwards onto the page.
  Placed sheet("BottomSheet elevation: 8\n  Text \"a\"\n");
  EXPECT_EQ(*sheet.child(0).styles.find("box-shadow"), "0 -2px 12px rgba(0,0,0,0.2)");
  EXPECT_EQ(*sheet.node->styles.find("justify-content"), "flex-end");

  // The ribbon follows the content, so it is child 1 here and child 0 in the banner without
  // content. Turning off pointer events lets taps reach what lies beneath it.
  Placed left("Banner location: topStart message: \"New\"\n  Text \"a\"\n");
  EXPECT_EQ(
      left.childStyles(1),
      "position: absolute; top: 14px; left: -24px; transform: rotate(-45deg); background: #dc2626; color: "
      "#ffffff; font-size: 10px; font-weight: 700; padding: 2px 28px; pointer-events: none");
  EXPECT_EQ(left.child(1).text, "New");
  Placed bottom("Banner location: bottomEnd\n");
  EXPECT_EQ(*bottom.child(0).styles.find("right"), "-24px");
  EXPECT_EQ(*bottom.child(0).styles.find("top"), "14px");
}

TEST(WebBuilderPlacement, VisibilityOffstageOpacityAndTheme) {
  // A literal false can never change, so the child is dropped from the tree and only the hidden
  // node remains.
  Placed hidden("Visibility visible: false\n  Text \"a\"\n");
  EXPECT_EQ(hidden.styles(), "display: none");
  EXPECT_TRUE(hidden.node->children.empty());
  Placed shown("Visibility visible: true\n  Text \"a\"\n");
  EXPECT_EQ(shown.node->tag, "span");
  // Only the exact lower-case word hides: "False" counts as visible.
  Placed otherCase("Visibility visible: False\n  Text \"a\"\n");
  EXPECT_EQ(otherCase.node->tag, "span");

  // Bound visibility must be able to come back, so unlike the literal case the child stays in the
  // tree and only display is switched, through the "shown" coercion.
  testing::Doc bound("Column @open: false\n  Visibility visible: $open\n    Text \"a\"\n");
  WebCompiler compiler{WebCompilerSettings{}};
  auto column = compiler.compileElement(bound.first());
  const WebNode& visibility = *column->children.at(0);
  EXPECT_EQ(*visibility.styles.find("display"), "none");
  ASSERT_EQ(visibility.children.size(), 1u);
  ASSERT_FALSE(visibility.bindings.empty());
  EXPECT_EQ(visibility.bindings[0].coerce, "shown");
  EXPECT_EQ(visibility.bindings[0].name, "display");

  // With no argument an Offstage hides its child; offstage: false has to be given to show it.
  Placed offstage("Offstage\n  Text \"a\"\n");
  EXPECT_EQ(offstage.styles(), "display: none");
  Placed onstage("SliverOffstage offstage: false\n  Text \"a\"\n");
  EXPECT_EQ(onstage.node->tag, "span");

  expectPlacedStyles({{"Opacity opacity: 0.5\n", "opacity: 0.5"}, {"SliverOpacity\n", "opacity: 1"}});

  // The theme attribute needs an element to sit on, but display: contents keeps that element out
  // of the layout. The fill flag is set on the node, so a parent can still see that the content
  // wants the height.
  Placed dark("Theme mode: dark\n  Column\n");
  EXPECT_EQ(*dark.node->attributes.find("data-theme"), "dark");
  EXPECT_EQ(dark.styles(), "display: contents");
  EXPECT_TRUE(dark.node->fillsHeight);
  Placed plain("Theme\n  Text \"a\"\n");
  EXPECT_EQ(plain.node->tag, "span");
}

TEST(WebBuilderPlacement, EffectsAndTransforms) {
  Placed saturation("ColorFiltered\n  #colorFilter saturation\n  Text \"a\"\n");
  EXPECT_EQ(saturation.styles(), "filter: saturate(1)");
  Placed matrix("ColorFiltered\n  #colorFilter matrix 1 0 0\n");
  EXPECT_EQ(matrix.styles(), "filter: grayscale(1)");
  // The colour is laid over the content as a second child. The wrapper is positioned so that
  // inset: 0 covers the content and nothing more.
  Placed tint("ColorFiltered\n  #colorFilter mode color: red\n  Text \"a\"\n");
  EXPECT_EQ(tint.styles(), "position: relative; display: inline-block");
  EXPECT_EQ(tint.childStyles(1),
            "position: absolute; inset: 0; background: red; mix-blend-mode: normal; pointer-events: none");
  // With a blend mode the wrapper gives up its box and the overlay becomes fixed. modulate is
  // expressed as multiply, its CSS counterpart.
  Placed blend("ColorFiltered\n  #colorFilter mode color: red blendMode: modulate\n  Text \"a\"\n");
  EXPECT_EQ(blend.styles(), "display: contents");
  EXPECT_EQ(*blend.child(1).styles.find("position"), "fixed");
  EXPECT_EQ(*blend.child(1).styles.find("mix-blend-mode"), "multiply");

  // The two filters treat unequal radii differently: BackdropFilter averages them, (4 + 8) / 2 =
  // 6px, while ImageFiltered uses sigmaX alone, 3px. They also differ at zero, where the backdrop
  // still writes blur(0px) and the image filter writes nothing. A saturation of 1 changes nothing
  // and is left out.
  expectPlacedStyles({
      {"BackdropFilter sigmaX: 4 sigmaY: 8 saturate: 1\n",
       "backdrop-filter: blur(6px); -webkit-backdrop-filter: blur(6px)"},
      {"BackdropFilter\n", "backdrop-filter: blur(0px); -webkit-backdrop-filter: blur(0px)"},
      {"ImageFiltered sigmaX: 0\n", ""},
      {"ImageFiltered sigmaX: 3 enabled: false\n", ""},
      {"ImageFiltered sigmaX: 3 sigmaY: 5\n", "filter: blur(3px)"},
  });
  testing::Doc axes("ImageFiltered sigmaX: 3 sigmaY: 5\n");
  EXPECT_EQ(ImageFilteredWebBuilder::axisProblem(axes.first()),
            "ImageFiltered: sigmaX 3 and sigmaY 5 differ \u2014 CSS blur() takes one radius, sigmaX is used");
  // A literal zero writes no filter, but a bound zero must, so that the property exists from the
  // start and the template can put each new value into it.
  testing::Doc liveBlur("Column @blur: 0\n  ImageFiltered sigmaX: $blur\n");
  WebCompiler compiler{WebCompilerSettings{}};
  auto live = compiler.compileElement(liveBlur.first());
  EXPECT_EQ(*live->children.at(0)->styles.find("filter"), "blur(0px)");
  ASSERT_FALSE(live->children.at(0)->bindings.empty());
  EXPECT_EQ(live->children.at(0)->bindings[0].templateText, "blur({})");

  // Clipping the gradient background to the glyphs works on the text's own element, so the node is
  // the span and not a wrapper.
  Placed textMask("ShaderMask blendMode: srcIn\n  #gradient linear\n    #colors red blue\n  Text \"a\"\n");
  EXPECT_EQ(textMask.node->tag, "span");
  EXPECT_EQ(*textMask.node->styles.find("background-clip"), "text");
  Placed outMask("ShaderMask blendMode: dstOut\n  #gradient linear\n    #colors red blue\n");
  // rfind with position 0 tests for a prefix. dstOut needs the solid layer first, as the gradient
  // is cut out of a fully opaque mask.
  EXPECT_EQ(outMask.node->styles.find("mask-image")->rfind("linear-gradient(#000, #000), ", 0), 0u);

  // No transform-origin is written without an alignment, since CSS already turns around the
  // centre. The extra origin is added to the aligned corner, 0% + 10px horizontally, and the axis
  // without an offset keeps its plain 0%.
  expectPlacedStyles({
      {"Transform rotate: 0.5\n",
       "display: grid; grid-template-rows: minmax(0, 1fr); grid-template-columns: minmax(0, 1fr); transform: "
       "rotate(0.5rad)"},
      {"Transform rotate: 0.5 alignment: topLeft\n",
       "display: grid; grid-template-rows: minmax(0, 1fr); grid-template-columns: minmax(0, 1fr); transform: "
       "rotate(0.5rad); transform-origin: 0% 0%"},
      {"Transform rotate: 1 alignment: topLeft\n  #origin x: 10\n",
       "display: grid; grid-template-rows: minmax(0, 1fr); grid-template-columns: minmax(0, 1fr); transform: "
       "rotate(1rad); transform-origin: calc(0% + 10px) 0%"},
  });
  EXPECT_EQ(TransformWebBuilder::cssTransform(testing::Doc("Transform translateZ: 0\n").first()),
            "translate3d(0px, 0px, 0px)");
  // The depth decides, not the function's name: translate3d with a z of 0px counts as flat, 20px
  // does not. A missing transform is flat as well.
  EXPECT_FALSE(isThreeDTransform(std::string("translate3d(0px, 0px, 0px)")));
  EXPECT_TRUE(isThreeDTransform(std::string("translate3d(0px, 0px, 20px)")));
  EXPECT_TRUE(isThreeDTransform(std::string("rotateY(1rad)")));
  EXPECT_FALSE(isThreeDTransform(std::nullopt));
  // The uniform scale wins over scaleX, so the 3 is ignored. The flip stays a separate factor of
  // -1 after it.
  EXPECT_EQ(
      TransformWebBuilder::cssTransform(testing::Doc("Transform scale: 2 scaleX: 3 flipX: true\n").first()),
      "scale(2) scale(-1, 1)");

  // With flat content, perspective is part of the transform itself.
  Placed flat("Transform perspective: 800 rotateY: 0.3\n  Text \"a\"\n");
  EXPECT_EQ(*flat.node->styles.find("transform"), "perspective(800px) rotateY(0.3rad)");
  // With a 3D child, perspective moves to the CSS property, which acts on the children, and
  // preserve-3d keeps the child in the same space. Left inside the transform without preserve-3d,
  // the child would be flattened into its parent's plane.
  Placed moved("Transform perspective: 800 rotateY: 0.3\n  Transform rotateX: 1\n");
  EXPECT_EQ(*moved.node->styles.find("transform"), "rotateY(0.3rad)");
  EXPECT_EQ(*moved.node->styles.find("perspective"), "800px");
  EXPECT_EQ(*moved.node->styles.find("transform-style"), "preserve-3d");
  // With no 3D child the style stays flat, even though the element itself is turned and its back
  // is hidden.
  Placed hiddenBack("Transform rotateY: 1 backface: false\n");
  EXPECT_EQ(*hiddenBack.node->styles.find("transform-style"), "flat");
  EXPECT_EQ(*hiddenBack.node->styles.find("backface-visibility"), "hidden");
}

}  // namespace placement_builders_test
}  // namespace tovik::web
