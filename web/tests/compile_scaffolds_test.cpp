/*
 * Compiles page frames and bars and checks where their children end up. A frame sorts children by
 * `id` into header, main area, bottom bar and floating button, and a bar does the same for its own
 * parts. Selection, shadow and handlers of a bar come from its parameters, and the tests cover the
 * defaults as well as values of the wrong kind. Everything is read from the node tree of a single
 * element, so no page is rendered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace scaffolds_test {

std::string scaffoldStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// Holds compiler, document and node together for the length of a test; `child()` throws when the
// index does not exist.
struct Framed {
  explicit Framed(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(CompileScaffolds, ScaffoldFramesBarBodyAndButtonAndSkipsOtherSlots) {
  Framed page(
      "Scaffold backgroundColor: \"#fafafa\"\n  AppBar id: appBar\n    Text \"Title\" id: title\n  Column\n  "
      "  Text "
      "\"body\"\n  Text \"drawer\" id: drawer\n  NavigationBar id: bottomNavigationBar\n    Icon home id: "
      "destination "
      "label: \"Home\"\n  FloatingActionButton id: floatingActionButton\n    Icon add\n");
  ASSERT_TRUE(page.node);
  EXPECT_EQ(*page.node->attributes.find("class"), "rpage");
  EXPECT_EQ(scaffoldStyle(*page.node, "background"), "#fafafa");
  // Five children with four results: the drawer is skipped. The `Column` has no id, which makes it
  // the body inside `main`.
  ASSERT_EQ(page.node->children.size(), 4u);
  EXPECT_EQ(page.child(0).tag, "header");
  const WebNode& main = page.child(1);
  EXPECT_EQ(main.tag, "main");
  ASSERT_EQ(main.children.size(), 1u);
  EXPECT_EQ(scaffoldStyle(*main.children[0], "flex"), "1");
  EXPECT_EQ(page.child(2).tag, "nav");
  const WebNode& button = page.child(3);
  EXPECT_EQ(scaffoldStyle(button, "position"), "fixed");
  EXPECT_EQ(scaffoldStyle(button, "right"), "20px");
  // The page has a bottom bar, and the button sits 76px up, 56px more than its 20px distance from
  // the right edge.
  EXPECT_EQ(scaffoldStyle(button, "bottom"), "76px");

  // `content` is not a place a `Scaffold` knows, so the text is not taken as the body. The `main`
  // element is written all the same, just empty.
  Framed empty("Scaffold\n  Text \"x\" id: content\n");
  ASSERT_EQ(empty.node->children.size(), 1u);
  EXPECT_EQ(empty.child(0).tag, "main");
  EXPECT_TRUE(empty.child(0).children.empty());

  // With two possible bodies the first one is kept and the second is left out.
  Framed two("Scaffold\n  Text \"first\"\n  Text \"second\"\n");
  ASSERT_EQ(two.child(0).children.size(), 1u);
  EXPECT_EQ(*two.child(0).children[0]->text, "first");
}

TEST(CompileScaffolds, AppBarHoldsLeadingTitleAndActions) {
  Framed bar(
      "AppBar\n  Icon menu id: leading\n  Text \"T\" id: title\n  Icon search id: action\n  Icon more id: "
      "action\n");
  // The two actions are direct children of the bar, so the count is leading, title and two
  // actions. The title takes the free space with `flex: 1` and so pushes the actions to the far
  // end.
  ASSERT_EQ(bar.node->children.size(), 4u);
  EXPECT_EQ(scaffoldStyle(bar.child(1), "flex"), "1");
  EXPECT_NE(scaffoldStyle(bar.child(1), "font-size"), "<none>");
  EXPECT_EQ(scaffoldStyle(*bar.node, "height"), "56px");
  // The colours are theme variables with a fallback, so the bar still has a look when the page
  // defines no theme.
  EXPECT_EQ(scaffoldStyle(*bar.node, "background"), "var(--backgroundSurface, #ffffff)");
  EXPECT_EQ(scaffoldStyle(*bar.node, "color"), "var(--textPrimary, rgba(0,0,0,0.87))");
}

TEST(CompileScaffolds, BottomBarsMarkTheSelectedItemAndCastTheirShadow) {
  Framed bar(
      "BottomNavigationBar currentIndex: 1\n  Icon a id: item label: \"A\"\n  Icon b id: item label: \"B\"\n "
      " Icon c id: "
      "item label: \"C\"\n");
  ASSERT_EQ(bar.node->children.size(), 3u);
  // Index 1 is the second item, "B". It differs in colour and also in the size of its label, which
  // is the last child of the item.
  EXPECT_EQ(scaffoldStyle(bar.child(1), "color"), "var(--primary, #6750a4)");
  EXPECT_EQ(scaffoldStyle(*bar.child(1).children.back(), "font-size"), "14px");
  EXPECT_EQ(scaffoldStyle(bar.child(0), "color"), "var(--textMuted, rgba(0,0,0,0.6))");
  EXPECT_EQ(scaffoldStyle(*bar.child(0).children.back(), "font-size"), "12px");

  struct Case {
    const char* document;
    const char* shadow;
  };
  // The values for the bottom bar fit 0.4 and 2.4 times the elevation: 3 gives 1.2 and 7.2, and
  // the default of 3.2 and 19.2 matches 8. The long decimals are plain double results, so a
  // changed order of calculation changes the expected text. Elevation 0 removes the shadow, and a
  // text that is no number falls back to the default.
  const std::vector<Case> shadows = {
      {"NavigationBar\n", "0 2px 12px rgba(0,0,0,0.18)"},
      {"BottomNavigationBar\n", "0 3.2px 19.2px rgba(0,0,0,0.42)"},
      {"BottomNavigationBar elevation: 3\n", "0 1.2000000000000002px 7.199999999999999px rgba(0,0,0,0.42)"},
      {"BottomNavigationBar elevation: 0\n", "<none>"},
      {"NavigationBar elevation: \"high\"\n", "0 2px 12px rgba(0,0,0,0.18)"},
  };
  for (const auto& entry : shadows) {
    Framed plain(entry.document);
    EXPECT_EQ(scaffoldStyle(*plain.node, "box-shadow"), entry.shadow) << entry.document;
  }
}

TEST(CompileScaffolds, SelectedIndexReadsTextsAsIntegers) {
  struct Case {
    const char* index;
    std::size_t selected;
  };
  // Texts are read as integers, hexadecimal included, so "0x1" selects item 1. A text that is no
  // number selects item 0, and 1.9 is cut to 1.
  for (const auto& entry : std::vector<Case>{{"\"2\"", 2}, {"\"two\"", 0}, {"\"0x1\"", 1}, {"1.9", 1}}) {
    Framed bar(std::string("NavigationBar selectedIndex: ") + entry.index +
               "\n  Icon a id: destination\n  Icon b id: destination\n  Icon c id: destination\n");
    for (std::size_t i = 0; i < 3; ++i) {
      // Compares two truth values, so the selected item must have the colour and the other two
      // must not.
      EXPECT_EQ(scaffoldStyle(bar.child(i), "color") == "var(--primary, #6750a4)", i == entry.selected)
          << entry.index << " item " << i;
    }
  }
}

TEST(CompileScaffolds, BarItemsCarryTheirHandlerAndPosition) {
  Framed bar(
      "NavigationBar @tab: 0 onDestinationSelected: (index){tab = index}\n  Icon a id: destination\n  Icon b "
      "id: destination\n");
  ASSERT_EQ(bar.node->children.size(), 2u);
  const auto& bindings = bar.child(1).bindings;
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].target, BindTarget::navItem);
  // One handler serves the whole bar, so every item has to bring its own position. The second one
  // carries the literal 1, which is the value meant for the `index` parameter.
  EXPECT_EQ(bindings[0].literal, language::TovikValue(std::int64_t{1}));
}

TEST(CompileScaffolds, CupertinoFramesKeepTheirThreeCells) {
  Framed bar("CupertinoNavigationBar\n  Text \"Mid\" id: middle\n");
  // The cells at both ends exist even when empty, which leaves the middle cell as the second of
  // three whatever is given.
  ASSERT_EQ(bar.node->children.size(), 3u);
  EXPECT_TRUE(bar.child(0).children.empty());
  EXPECT_TRUE(bar.child(2).children.empty());
  EXPECT_EQ(scaffoldStyle(*bar.child(1).children[0], "font-weight"), "600");
  EXPECT_EQ(scaffoldStyle(*bar.child(1).children[0], "font-size"), "17px");

  Framed page("CupertinoPageScaffold\n  CupertinoNavigationBar id: navigationBar\n  Text \"content\"\n");
  // The child without an id goes into `main`, after the navigation bar.
  ASSERT_EQ(page.node->children.size(), 2u);
  EXPECT_EQ(page.child(1).tag, "main");
  EXPECT_EQ(*page.child(1).children.at(0)->text, "content");
}

}  // namespace scaffolds_test
}  // namespace tovik::web
