/*
 * Compiles chips, list tiles, control tiles, dismissibles and popovers, and checks their sizes,
 * colours, child order and event bindings. Each test builds a Tiled from document text and
 * inspects its node, or the first child of a Column where the widget needs state to act on.
 * Several tests also ask the compiler for warnings, because an unsupported widget could otherwise
 * pass unnoticed. Handlers and open state appear as bindings on the nodes, next to the styles that
 * show the initial state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace tiles_test {

std::string tileStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// Matches the start of the message, so warnings of other kinds don't count.
bool hasUnsupported(const WebCompiler& compiler) {
  for (const auto& warning : compiler.warnings()) {
    if (warning.message.starts_with("unsupported widget")) return true;
  }
  return false;
}

// A document may compile to nothing, which leaves node null; child() doesn't check for that.
struct Tiled {
  explicit Tiled(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

// A selected FilterChip puts a check mark before its label, hence two children, while a selected
// ChoiceChip shows its state without one.
TEST(CompileTiles, ChipsMarkSelectionAndMakeRoomForAnAvatar) {
  Tiled filter("FilterChip selected: true\n  Text \"Tea\"\n");
  ASSERT_TRUE(filter.node);
  EXPECT_FALSE(hasUnsupported(filter.compiler));
  ASSERT_EQ(filter.node->children.size(), 2u);
  EXPECT_EQ(filter.child(0).text, std::optional<std::string>("✓"));
  EXPECT_EQ(tileStyle(filter.child(0), "color"), "rgba(0,0,0,0.87)");
  EXPECT_EQ(tileStyle(*filter.node, "background"), "#c7d2fe");
  EXPECT_EQ(tileStyle(*filter.node, "border"), "none");

  Tiled choice("ChoiceChip selected: true\n  Text \"Tea\"\n");
  EXPECT_EQ(choice.node->children.size(), 1u);

  // An avatar slot that yields nothing still gets the avatar padding.
  Tiled avatar("ActionChip\n  SizedBox id: avatar if: false\n  Text \"Go\" id: label\n");
  EXPECT_EQ(tileStyle(*avatar.node, "padding"), "4px 16px 4px 6px");
  // An unselected chip is transparent with an outline; a selected one is filled and has no border.
  EXPECT_EQ(tileStyle(*avatar.node, "background"), "transparent");
  EXPECT_EQ(tileStyle(*avatar.node, "border"), "1px solid #cac4d0");
  EXPECT_EQ(tileStyle(*avatar.node, "cursor"), "pointer");
}

// The minimum height depends on density, line count and padding. Dense gives 48px, and compact
// density takes off another 8px. A subtitle gives 72px, and three lines give 88px and align the
// parts to the top. Padding of 10 on both sides is added to the height: 56 + 10 + 10 = 76px.
TEST(CompileTiles, ListTileHeightsFollowDensityLinesAndPadding) {
  struct Case {
    const char* document;
    const char* minHeight;
    const char* align;
  } cases[] = {
      {"ListTile dense: true\n  Text \"T\" id: title\n", "48px", "center"},
      {"ListTile dense: true\n  #visualDensity \"compact\"\n  Text \"T\" id: title\n", "40px", "center"},
      {"ListTile isThreeLine: true\n  Text \"T\" id: title\n  Text \"S\" id: subtitle\n", "88px",
       "flex-start"},
      {"ListTile\n  #contentPadding all 10\n  Text \"T\" id: title\n", "76px", "center"},
      {"ListTile\n  Text \"T\" id: title\n  Text \"S\" id: subtitle\n", "72px", "center"},
  };
  for (const auto& c : cases) {
    Tiled tile(c.document);
    ASSERT_TRUE(tile.node) << c.document;
    EXPECT_EQ(tileStyle(*tile.node, "min-height"), c.minHeight) << c.document;
    EXPECT_EQ(tileStyle(*tile.node, "align-items"), c.align) << c.document;
    EXPECT_FALSE(hasUnsupported(tile.compiler)) << c.document;
  }
}

// Disabling greys the leading icon, both texts and the trailing icon, and drops the tap handler
// although onTap is set. The Column declares n so that the handler has a state variable to change.
TEST(CompileTiles, DisabledListTileIsGreyAndTakesNoTaps) {
  Tiled page(
      "Column @n: 0\n  ListTile enabled: false onTap: (){n++}\n    Icon \"home\" id: leading\n"
      "    Text \"T\" id: title\n    Text \"S\" id: subtitle\n    Icon \"more\" id: trailing\n");
  const WebNode& tile = *page.node->children.at(0);
  ASSERT_EQ(tile.children.size(), 3u);
  const WebNode& column = *tile.children[1];
  for (const WebNode* part : std::vector<const WebNode*>{tile.children[0].get(), column.children.at(0).get(),
                                                         column.children.at(1).get(), tile.children[2].get()})
    EXPECT_EQ(tileStyle(*part, "color"), "rgba(0,0,0,0.38)");
  // No binding means no click reaches the page script from this tile.
  EXPECT_TRUE(tile.bindings.empty());
  EXPECT_EQ(tileStyle(*tile.children[0], "min-width"), "24px");

  Tiled tappable("Column @n: 0\n  ListTile onTap: (){n++}\n    Text \"T\" id: title\n");
  const WebNode& row = *tappable.node->children.at(0);
  ASSERT_EQ(row.bindings.size(), 1u);
  EXPECT_EQ(row.bindings[0].name, std::optional<std::string>("click"));
  EXPECT_EQ(*row.attributes.find("class"), "rink");
}

// The control comes last by default and first with a leading affinity, so the text column is child
// 0 in one case and child 1 in the other. A missing onChanged greys the tile; an empty handler is
// enough to keep the normal text colour.
TEST(CompileTiles, ControlTilesKeepTheirControlWhereTheAffinitySaysAndGreyWithoutAHandler) {
  Tiled trailing("SwitchListTile value: true\n  Text \"Wi-Fi\" id: title\n");
  ASSERT_TRUE(trailing.node);
  EXPECT_FALSE(hasUnsupported(trailing.compiler));
  ASSERT_EQ(trailing.node->children.size(), 2u);
  EXPECT_EQ(tileStyle(*trailing.child(0).children.at(0), "color"), "rgba(0,0,0,0.38)");

  Tiled leading("CheckboxListTile controlAffinity: leading onChanged: (v){}\n  Text \"Milk\" id: title\n");
  ASSERT_EQ(leading.node->children.size(), 2u);
  EXPECT_EQ(tileStyle(*leading.child(1).children.at(0), "color"), "var(--textPrimary, rgba(0,0,0,0.87))");
}

// The background slot is left out, and the content's own node is returned without a wrapper. With
// no content the result is an empty node with display: contents, which takes no space on the page.
TEST(CompileTiles, DismissibleShowsItsContentOnly) {
  Tiled one("Dismissible\n  Text \"bg\" id: background\n  Text \"Row\"\n");
  EXPECT_EQ(one.node->text, std::optional<std::string>("Row"));
  Tiled none("Dismissible\n  Text \"bg\" id: background\n");
  EXPECT_EQ(tileStyle(*none.node, "display"), "contents");
  EXPECT_TRUE(none.node->children.empty());
}

TEST(CompilePopover, PlacesItsContentAndFollowsItsOpenValue) {
  Tiled closed(
      "Popover open: false anchor: above\n  #offset y: 8\n  Text \"A\" id: anchor\n  Text \"C\" id: "
      "content\n");
  ASSERT_TRUE(closed.node);
  EXPECT_EQ(tileStyle(*closed.node, "position"), "relative");
  const WebNode& content = closed.child(1);
  // Above the anchor the content is placed by its bottom edge. An offset of 8 moves it down, which
  // makes the distance from the bottom smaller, hence the minus sign.
  EXPECT_EQ(tileStyle(content, "bottom"), "calc(100% + -8px)");
  // Closed content stays in the tree and is just hidden, so it can be shown later without a
  // rebuild.
  EXPECT_EQ(tileStyle(content, "display"), "none");

  Tiled open("Popover align: center\n  Text \"A\" id: anchor\n  Text \"C\" id: content\n");
  EXPECT_EQ(tileStyle(open.child(1), "top"), "100%");
  EXPECT_EQ(tileStyle(open.child(1), "transform"), "translateX(-50%)");
  // Without an open value the popover counts as open, and no display style is written.
  EXPECT_EQ(tileStyle(open.child(1), "display"), "<none>");

  Tiled bound(
      "Column @shown: false\n  Popover open: $shown\n    Text \"A\" id: anchor\n    Text \"C\" id: "
      "content\n");
  const WebNode& popover = *bound.node->children.at(0);
  const WebNode& shownContent = *popover.children.at(1);
  // The state's initial value false sets the first display, and the binding on the content node
  // carries later changes of shown.
  EXPECT_EQ(tileStyle(shownContent, "display"), "none");
  ASSERT_EQ(shownContent.bindings.size(), 1u);
  EXPECT_EQ(shownContent.bindings[0].coerce, std::optional<std::string>("shown"));

  Tiled anchorless("Popover\n  Text \"C\" id: content\n");
  // A popover without an anchor has nothing to attach to and compiles to no node.
  EXPECT_FALSE(anchorless.node);
}

}  // namespace tiles_test
}  // namespace tovik::web
