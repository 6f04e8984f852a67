/*
 * Compiles widgets that hold a selection or an open state, such as toggles, steppers, expansion
 * tiles, dropdowns, tabs and page views, and checks which part appears chosen in the static
 * output. Each test builds a Chosen from document text and walks from its root node to the cell,
 * badge or label it cares about. The checks rest on child positions, so a change in the order or
 * nesting of the generated nodes breaks them even when the page looks the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace selection_test {

std::string selectionStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// The constructor body runs once compiler and doc are built, and node is declared last so that it
// is destroyed before them. Just the first element of the document is compiled.
struct Chosen {
  explicit Chosen(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

TEST(CompileSelection, ToggleAndSegmentedCellsShowTheirSelection) {
  // Two flags are given for three cells. The third cell has no flag and counts as not selected.
  Chosen toggles(
      "ToggleButtons isSelected: \"true, false\" borderRadius: 8\n  Text \"a\"\n  Text \"b\"\n  Text "
      "\"c\"\n");
  ASSERT_EQ(toggles.node->children.size(), 3u);
  EXPECT_EQ(selectionStyle(toggles.child(0), "background"), "#e8def8");
  EXPECT_EQ(selectionStyle(toggles.child(1), "background"), "transparent");
  EXPECT_EQ(selectionStyle(toggles.child(2), "background"), "transparent");
  EXPECT_EQ(selectionStyle(*toggles.node, "border-radius"), "8px");
  // The temporary lives until the end of the full expression, which is long enough to read its
  // node.
  EXPECT_EQ(selectionStyle(*Chosen("ToggleButtons\n  Text \"a\"\n").node, "border-radius"), "0");

  // Without `selected` the segments without a value match.
  Chosen segments("SegmentedButton\n  Text \"a\" id: segment\n  Text \"b\" id: segment value: b\n");
  EXPECT_EQ(selectionStyle(segments.child(0), "background"), "#e8def8");
  EXPECT_EQ(selectionStyle(segments.child(1), "background"), "transparent");
  EXPECT_EQ(selectionStyle(*segments.node, "border-radius"), "20px");
}

// Three steps give five header children: the steps at 0, 2 and 4, with 1px connector lines at 1
// and 3.
TEST(CompileSelection, HorizontalStepperShowsOnlyTheActiveStepsContent) {
  Chosen stepper(
      "Stepper type: horizontal currentStep: 1\n  Column id: step title: \"One\" state: complete\n    Text "
      "\"c1\"\n  "
      "Column id: step title: \"Two\"\n    Text \"c2\"\n  Column id: step title: \"Three\"\n    Text "
      "\"c3\"\n");
  ASSERT_EQ(stepper.node->children.size(), 2u);
  const WebNode& header = stepper.child(0);
  ASSERT_EQ(header.children.size(), 5u);
  EXPECT_EQ(selectionStyle(*header.children[1], "height"), "1px");
  EXPECT_EQ(selectionStyle(*header.children[3], "height"), "1px");
  // A complete step shows a check mark in place of its number. The active step, index 1, shows the
  // one-based "2"; both have the strong colour, while the step still to come is grey.
  const WebNode& firstBadge = *header.children[0]->children[0];
  EXPECT_EQ(*firstBadge.text, "✓");
  EXPECT_EQ(selectionStyle(firstBadge, "background"), "#6200ee");
  const WebNode& secondBadge = *header.children[2]->children[0];
  EXPECT_EQ(*secondBadge.text, "2");
  EXPECT_EQ(selectionStyle(secondBadge, "background"), "#6200ee");
  EXPECT_EQ(selectionStyle(*header.children[4]->children[0], "background"), "rgba(0,0,0,0.38)");
  const WebNode& content = stepper.child(1);
  ASSERT_EQ(content.children.size(), 1u);
  EXPECT_EQ(*content.children[0]->text, "c2");
}

// A closed tile leaves its content out of the tree instead of hiding it, so just the header
// remains. The header is at least 72px high with a subtitle and 56px with a title alone.
TEST(CompileSelection, ExpansionTileShowsChildrenOnlyWhenExpanded) {
  Chosen open(
      "ExpansionTile initiallyExpanded: true\n  Text \"T\" id: title\n  Text \"S\" id: subtitle\n  Text "
      "\"in\"\n");
  ASSERT_EQ(open.node->children.size(), 2u);
  const WebNode& header = open.child(0);
  EXPECT_EQ(selectionStyle(header, "min-height"), "72px");
  // The second header child is the expansion arrow, turned upside down while the tile is open.
  EXPECT_EQ(selectionStyle(*header.children[1], "transform"), "rotate(180deg)");
  EXPECT_EQ(selectionStyle(*header.children[0]->children[1], "color"), "rgba(0,0,0,0.6)");

  Chosen closed("ExpansionTile initiallyExpanded: false\n  Text \"T\" id: title\n  Text \"in\"\n");
  ASSERT_EQ(closed.node->children.size(), 1u);
  EXPECT_EQ(selectionStyle(closed.child(0), "min-height"), "56px");
}

TEST(CompileSelection, DropdownsShowTheChosenEntryOrTheirHint) {
  struct Case {
    const char* document;
    const char* shown;
  };
  // A value that matches no item falls back to the first one, when two items share the value the
  // later one wins, and with no items the hint is shown.
  const std::vector<Case> cases = {
      {"DropdownButton value: z\n  Text \"first\" id: item value: a\n  Text \"second\" id: item value: b\n",
       "first"},
      {"DropdownButton value: a\n  Text \"early\" id: item value: a\n  Text \"late\" id: item value: a\n",
       "late"},
      {"DropdownButton hintText: \"Pick\"\n", "Pick"},
  };
  for (const auto& entry : cases) {
    Chosen dropdown(entry.document);
    ASSERT_EQ(dropdown.node->children.size(), 2u) << entry.document;
    EXPECT_EQ(*dropdown.child(0).children.at(0)->text, entry.shown) << entry.document;
  }
  // The initial selection xl matches no entry, but here the label is shown in a muted colour
  // instead of the first entry.
  Chosen menu(
      "DropdownMenu label: \"Size\" initialSelection: xl width: 200\n  Text \"S\" id: entry value: s\n");
  ASSERT_EQ(menu.node->children.size(), 2u);
  EXPECT_EQ(*menu.child(0).text, "Size");
  EXPECT_EQ(selectionStyle(menu.child(0), "color"), "rgba(0,0,0,0.6)");
  EXPECT_EQ(selectionStyle(*menu.node, "width"), "200px");
}

// With no index given the first tab is active and the others get a thin grey line. TabBarView
// emits its first page alone, so one child stands for three pages.
TEST(CompileSelection, TabsAndPageViews) {
  Chosen tabs("TabBar\n  Text \"a\"\n  Text \"b\"\n");
  EXPECT_EQ(selectionStyle(tabs.child(0), "color"), "#6200ee");
  EXPECT_EQ(selectionStyle(tabs.child(1), "box-shadow"), "inset 0 -1px 0 #e0e0e0");
  Chosen view("TabBarView\n  Text \"one\"\n  Text \"two\"\n  Text \"three\"\n");
  ASSERT_EQ(view.node->children.size(), 1u);
  EXPECT_EQ(*view.child(0).text, "one");
  Chosen pages("PageView scrollDirection: vertical\n  Text \"p\" \n");
  // PageView scrolls along its axis with mandatory snapping. A page's basis of 100% fills the
  // view, so each snap position shows one page.
  EXPECT_EQ(selectionStyle(*pages.node, "overflow-y"), "auto");
  EXPECT_EQ(selectionStyle(*pages.node, "scroll-snap-type"), "y mandatory");
  EXPECT_EQ(selectionStyle(pages.child(0), "flex"), "0 0 100%");
}

}  // namespace selection_test
}  // namespace tovik::web
