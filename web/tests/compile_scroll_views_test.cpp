/*
 * Compiles small Tovik documents holding scroll views, slivers, grids and builder lists, then
 * checks the WebNode tree, its inline styles, and the compiler's client list records and warnings.
 * Most tests build a Scrolled, which parses the text, mounts it and compiles the first top-level
 * element; the helpers below then read styles and attributes back as plain strings. The physics
 * test compiles a whole plan instead, because it looks at page CSS rather than at a node. Client
 * list records hold raw pointers to nodes, so the tests compare them while the Scrolled that owns
 * those nodes is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace scroll_views_test {

// Joins the styles in the order the node stores them, so a comparison with the result pins the
// order and the absence of extra styles as well as the values.
std::string scrollStyles(const WebNode& node) {
  std::string out;
  for (const auto& [name, value] : node.styles) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

std::string scrollStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

std::string scrollAttr(const WebNode& node, const std::string& name) {
  const std::string* value = node.attributes.find(name);
  return value ? *value : "<none>";
}

// Mounts as a page compile does: macro definitions stay templates, never mounted.
void scrollMountPage(language::TovikElement& element) {
  // Returning before the loop skips the whole subtree, so nothing nested in a macro definition is
  // mounted either.
  if (element.kind() == language::TovikElementKind::macros) return;
  element.setMountedToWidgetTree();
  for (const auto& child : element.childElements()) scrollMountPage(*child);
}

// Keeps the compiler, the parsed tree and the compiled node together for one test. The members are
// initialised in declaration order, so the compiler and root exist before the constructor body
// uses them, and node is destroyed first. Just the first top-level element is compiled, and a
// document without one fails at the at(0) call.
struct Scrolled {
  explicit Scrolled(const std::string& text) : root(language::TovikElementParser::fromString(text)) {
    scrollMountPage(*root);
    node = compiler.compileElement(*root->childElements().at(0));
  }
  // Dereferences node without a check, so a test whose document may compile to nothing has to
  // assert node first.
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  language::TovikRootElementPtr root;
  WebNodePtr node;
};

// The scroll direction picks the overflow axis, and reverse turns the flex direction round. On the
// cross axis a child is stretched over its own size: a width of 50% becomes 100% in the vertical
// view, and a height of 10 becomes 100% in the horizontal one.
TEST(CompileScrollViews, ScrollViewFlowsOnItsAxisAndStretchesChildrenAcross) {
  Scrolled vertical("CustomScrollView\n  SizedBox width: \"50%\" height: 10\n");
  ASSERT_TRUE(vertical.node);
  EXPECT_EQ(scrollStyles(*vertical.node), "display: flex; flex-direction: column; overflow-y: auto");
  EXPECT_EQ(scrollStyle(vertical.child(0), "width"), "100%");
  // Without this, flexbox would squeeze the children to fit the container, and there would be less
  // or nothing left to scroll.
  EXPECT_EQ(scrollStyle(vertical.child(0), "flex-shrink"), "0");

  Scrolled horizontal("CustomScrollView scrollDirection: horizontal reverse: true\n  SizedBox height: 10\n");
  EXPECT_EQ(scrollStyles(*horizontal.node), "display: flex; flex-direction: row-reverse; overflow-x: auto");
  EXPECT_EQ(scrollStyle(horizontal.child(0), "height"), "100%");

  // Only the boolean reverses.
  Scrolled textual("CustomScrollView reverse: \"true\"\n");
  EXPECT_EQ(scrollStyle(*textual.node, "flex-direction"), "column");
}

// The edge is where scrolling content leaves the view: left for horizontal, right for horizontal
// reversed, bottom for vertical reversed and top otherwise. The Column case shows that a pinned
// sliver with no scroll view around it falls back to top.
TEST(CompileScrollViews, PinnedSliversStickToTheEdgeOfTheirScrollView) {
  struct Case {
    const char* document;
    const char* edge;
  };
  const std::vector<Case> cases = {
      {"CustomScrollView scrollDirection: horizontal\n  SliverAppBar pinned: true\n", "left"},
      {"CustomScrollView scrollDirection: horizontal reverse: true\n  PinnedHeaderSliver\n", "right"},
      {"CustomScrollView reverse: true\n  SliverAppBar pinned: true\n", "bottom"},
      {"Column\n  PinnedHeaderSliver\n", "top"},
  };
  for (const auto& entry : cases) {
    Scrolled page(entry.document);
    ASSERT_TRUE(page.node) << entry.document;
    const WebNode& pinned = page.child(0);
    EXPECT_EQ(scrollStyle(pinned, "position"), "sticky") << entry.document;
    EXPECT_EQ(scrollStyle(pinned, entry.edge), "0") << entry.document;
  }
  // maxExtent 80 becomes the height and minExtent 40 the minimum height. Comparing the full style
  // string also proves that no sticky position slips in.
  Scrolled unpinned("SliverPersistentHeader pinned: false maxExtent: 80 minExtent: 40\n");
  EXPECT_EQ(scrollStyles(*unpinned.node), "flex-shrink: 0; height: 80px; min-height: 40px");
}

TEST(CompileScrollViews, PageScrollingStopsForNeverPhysics) {
  language::TovikRootElementPtr root =
      language::TovikElementParser::fromString("CustomScrollView physics: never\n  Text \"a\"\n");
  WebCompiler compiler{WebCompilerSettings{}};
  // The rule targets html and body, which have no WebNode here, so it can be seen in the plan's
  // CSS but not in a node's styles.
  RenderPlan plan = compiler.compileToPlan(*root);
  EXPECT_NE(plan.css.find("html, body { overflow: hidden; }"), std::string::npos);
}

// Separators go between items and not after the last, so 3 items give 3 + 2 = 5 children. A
// separator carries the index of the item before it.
TEST(CompileScrollViews, SliverListBuildsItemsWithSeparatorsAndRegistersAClientList) {
  Scrolled list(
      "SliverList.builder itemCount: 3\n  @Row\n    Text \"item\"\n  @Line id: separatorBuilder\n    Text "
      "\"-\"\n");
  ASSERT_TRUE(list.node);
  ASSERT_EQ(list.node->children.size(), 5u);
  std::vector<std::string> order;
  for (const auto& item : list.node->children)
    order.push_back(*item->text + scrollAttr(*item, "data-tovik-item"));
  EXPECT_EQ(order, (std::vector<std::string>{"item0", "-0", "item1", "-1", "item2"}));
  ASSERT_EQ(list.compiler.clientRecords().clientLists.size(), 1u);
  // The record points at the very node that was returned, not at a copy.
  EXPECT_EQ(list.compiler.clientRecords().clientLists[0].container, list.node.get());

  // A separator builder alone is no item builder: the ordinary children are the items.
  Scrolled plain("SliverList\n  @Line id: separatorBuilder\n    Text \"-\"\n  Text \"only\"\n");
  ASSERT_EQ(plain.node->children.size(), 1u);
  EXPECT_EQ(*plain.child(0).text, "only");
  EXPECT_TRUE(plain.compiler.clientRecords().clientLists.empty());
}

// A grid without a delegate gets two equal columns, zero gaps and square cells. In a cross axis
// group a fixed extent of 200 becomes a basis that neither grows nor shrinks, while a flex of 2
// starts from a zero basis and takes its share of the space that is left.
TEST(CompileScrollViews, SliverGridAndCrossAxisGroupDefaults) {
  Scrolled grid("SliverGrid\n  Text \"a\"\n");
  EXPECT_EQ(scrollStyles(*grid.node),
            "display: grid; grid-template-columns: repeat(2, 1fr); row-gap: 0px; column-gap: 0px");
  EXPECT_EQ(scrollStyle(grid.child(0), "aspect-ratio"), "1");

  Scrolled group("SliverCrossAxisGroup\n  Text \"a\" crossAxisExtent: 200\n  Text \"b\" crossAxisFlex: 2\n");
  EXPECT_EQ(scrollStyle(*group.node, "flex-direction"), "row");
  EXPECT_EQ(scrollStyle(group.child(0), "flex"), "0 0 200px");
  EXPECT_EQ(scrollStyle(group.child(1), "flex"), "2 1 0%");
  EXPECT_EQ(scrollStyle(group.child(1), "align-self"), "flex-start");
}

// An app bar without properties has a minimum height of 56px, which expandedHeight: 200 replaces.
TEST(CompileScrollViews, SliverAppBarDefaultsAndFlexibleSpaceBehindItsParts) {
  Scrolled plain("SliverAppBar\n");
  EXPECT_EQ(scrollStyles(*plain.node),
            "display: flex; align-items: center; gap: 16px; padding: 0 16px; min-height: 56px; "
            "background: #6200ee; color: #ffffff; flex-shrink: 0");

  Scrolled bar(
      "SliverAppBar expandedHeight: 200\n  Text \"T\" id: title\n  FlexibleSpaceBar id: flexibleSpace "
      "centerTitle: "
      "true\n    Text \"F\" id: title\n");
  EXPECT_EQ(scrollStyle(*bar.node, "min-height"), "200px");
  EXPECT_EQ(scrollStyle(*bar.node, "overflow"), "hidden");
  EXPECT_EQ(scrollStyle(*bar.node, "position"), "relative");
  ASSERT_EQ(bar.node->children.size(), 2u);
  // The flexible space is written after the title in the document but comes first among the
  // children. With z-index 0 against the title's 1 it lies behind, and the bar's relative position
  // is what its inset of 0 is measured from.
  const WebNode& space = bar.child(0);
  EXPECT_EQ(scrollStyle(space, "inset"), "0");
  EXPECT_EQ(scrollStyle(space, "z-index"), "0");
  EXPECT_EQ(scrollStyle(bar.child(1), "flex"), "1");
  EXPECT_EQ(scrollStyle(bar.child(1), "z-index"), "1");
  ASSERT_EQ(space.children.size(), 1u);
  // centerTitle shows up as text alignment on the flexible space's own title, which sits 16px
  // above the bottom edge.
  EXPECT_EQ(scrollStyle(*space.children[0], "text-align"), "center");
  EXPECT_EQ(scrollStyle(*space.children[0], "bottom"), "16px");
}

// A plain TovikScroll gets the same styles as a vertical CustomScrollView; a grid delegate in its
// config turns it into a grid.
TEST(CompileScrollViews, TovikScrollListsAndGrids) {
  Scrolled list("TovikScroll\n  Text \"a\"\n");
  EXPECT_EQ(scrollStyles(*list.node), "display: flex; flex-direction: column; overflow-y: auto");
  EXPECT_EQ(scrollStyle(list.child(0), "width"), "100%");
  EXPECT_EQ(scrollStyle(list.child(0), "flex-shrink"), "0");

  struct Case {
    const char* config;
    const char* columns;
    const char* rowGap;
  };
  // A negative spacing ends as a row gap of 0 instead of an invalid negative one. A fixed delegate
  // without a count means two columns, and a count given as the text "3" is read as a number. For
  // a maxExtent of 200 the smallest column is 160px, capped at 100% so that it can't overflow a
  // narrower container.
  const std::vector<Case> cases = {
      {"#config spacing: -4\n    #gridDelegate maxExtent 200",
       "repeat(auto-fill, minmax(min(100%, 160px), 1fr))", "0"},
      {"#config spacing: 6\n    #gridDelegate fixed", "repeat(2, 1fr)", "6px"},
      {"#config\n    #gridDelegate fixed \"3\"", "repeat(3, 1fr)", "0"},
  };
  for (const auto& entry : cases) {
    // The config strings carry their own line break and a four-space indent, which puts the
    // delegate under #config once the two-space indent is added here.
    Scrolled grid(std::string("TovikScroll\n  ") + entry.config + "\n  Text \"a\"\n");
    ASSERT_TRUE(grid.node) << entry.config;
    EXPECT_EQ(scrollStyle(*grid.node, "grid-template-columns"), entry.columns) << entry.config;
    EXPECT_EQ(scrollStyle(*grid.node, "row-gap"), entry.rowGap) << entry.config;
  }
}

// A builder list becomes a ul whose li elements use display: contents. Such an li makes no box, so
// the row inside it takes part in the flex layout directly.
TEST(CompileScrollViews, BuilderListsAreULsOfRowsAndNumberTheirClientLists) {
  Scrolled list(
      "Column\n  ListView.builder itemCount: 3\n    @Row\n      Text \"r\"\n  GridView.builder itemCount: 2 "
      "crossAxisCount: 3 childAspectRatio: 1.5\n    @Cell\n      Container\n        Text \"c\"\n");
  ASSERT_TRUE(list.node);
  const WebNode& rows = list.child(0);
  EXPECT_EQ(rows.tag, "ul");
  EXPECT_EQ(scrollStyles(rows), "display: flex; flex-direction: column; overflow: auto");
  ASSERT_EQ(rows.children.size(), 3u);
  EXPECT_EQ(rows.children[2]->tag, "li");
  EXPECT_EQ(scrollStyle(*rows.children[2], "display"), "contents");
  // The item index sits on the row's own element inside the li, not on the li.
  EXPECT_EQ(scrollAttr(*rows.children[2]->children.at(0), "data-tovik-item"), "2");

  const WebNode& grid = list.child(1);
  EXPECT_EQ(scrollStyle(grid, "grid-template-columns"), "repeat(3, 1fr)");
  EXPECT_EQ(scrollStyle(grid, "overflow"), "hidden");
  ASSERT_EQ(grid.children.size(), 2u);
  EXPECT_EQ(scrollStyle(*grid.children[0], "aspect-ratio"), "1.5");

  // Numbers run through one compile in document order, so the ListView gets 0 and the GridView
  // after it gets 1.
  const auto& lists = list.compiler.clientRecords().clientLists;
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].number, 0);
  EXPECT_EQ(lists[1].number, 1);
  EXPECT_EQ(lists[1].container, &grid);
}

// Two billion still fits a signed 32-bit integer, so the cap is what limits the rows here, not a
// failed parse. The build stops at 10000 rows and leaves a warning.
TEST(CompileScrollViews, BuildTimeRowsAreCapped) {
  Scrolled list("ListView.builder itemCount: 2000000000\n  @Row\n    Text \"r\"\n");
  ASSERT_TRUE(list.node);
  EXPECT_EQ(list.node->children.size(), 10000u);
  // back() on an empty list is undefined, so this has to stop the test first.
  ASSERT_FALSE(list.compiler.warnings().empty());
  EXPECT_EQ(list.compiler.warnings().back().code, "web_unsupported_value");
}

}  // namespace scroll_views_test
}  // namespace tovik::web
