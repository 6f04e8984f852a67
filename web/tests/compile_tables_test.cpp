/*
 * Compiles tables, wheel pickers and Cupertino list widgets, and checks their structure, sizes and
 * fading. A Tabled compiles the first element of a document, and a Wheel wraps one to read the
 * month, day and year columns of a date picker. What a wheel has selected is found through
 * opacity, since the chosen label is the one drawn at full strength. Several expected numbers are
 * computed positions, so they change together with the row height or the year range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/compile/web_compiler.h"
#include "web/tests/web_test_support.h"

namespace tovik::web {
namespace tables_test {

std::string tableStyle(const WebNode& node, const std::string& name) {
  const std::string* value = node.styles.find(name);
  return value ? *value : "<none>";
}

// Same order rule as in any such fixture: compiler and doc must be declared before node, because
// the constructor body uses both to fill it.
struct Tabled {
  explicit Tabled(const std::string& text) : doc(text) { node = compiler.compileElement(doc.first()); }
  const WebNode& child(std::size_t index) const { return *node->children.at(index); }
  WebCompiler compiler{WebCompilerSettings{}};
  testing::Doc doc;
  WebNodePtr node;
};

// The first child is the head, with a single row of th cells, and the second is the body. An empty
// SizedBox still takes up a td, for otherwise later cells in the row would slide under the wrong
// column.
TEST(CompileTables, DataTableHasAHeadRowAndBodyRowsWithEmptyCellsKept) {
  std::string text = "DataTable\n  Text \"A\" id: column\n  Text \"B\" id: column\n";
  for (int row = 0; row < 3; ++row) text += "  Row id: row\n    Text \"x\"\n    SizedBox\n";
  Tabled table(text);
  ASSERT_EQ(table.node->tag, "table");
  const WebNode& head = table.child(0);
  ASSERT_EQ(head.children.at(0)->children.size(), 2u);
  EXPECT_EQ(head.children[0]->children[0]->tag, "th");
  const WebNode& body = table.child(1);
  ASSERT_EQ(body.children.size(), 3u);
  ASSERT_EQ(body.children[2]->children.size(), 2u);
  EXPECT_EQ(body.children[2]->children[0]->tag, "td");
}

// The middle is the item count divided by two, rounded down: 5 / 2 and 4 / 2 both give index 2.
// The height of 200px equals five rows of 40px and stays the same with four items.
TEST(CompileTables, PickerHighlightsTheMiddleItem) {
  struct Case {
    int items;
    std::size_t opaque;
  };
  for (const auto& entry : std::vector<Case>{{5, 2}, {4, 2}}) {
    std::string text = "CupertinoPicker itemExtent: 40\n";
    for (int i = 0; i < entry.items; ++i) text += "  Text \"" + std::to_string(i) + "\"\n";
    Tabled picker(text);
    EXPECT_EQ(tableStyle(*picker.node, "height"), "200px");
    for (std::size_t i = 0; i < picker.node->children.size(); ++i) {
      EXPECT_EQ(tableStyle(picker.child(i), "height"), "40px");
      EXPECT_EQ(tableStyle(picker.child(i), "opacity"), i == entry.opaque ? "1" : "0.4")
          << entry.items << " " << i;
    }
  }
}

// The wheel's columns: month, day and year, after the highlight band.
struct Wheel {
  explicit Wheel(const std::string& text) : picker(text) {}
  // Child 0 of the picker is the highlight band, hence the + 1. Inside a column the strip of
  // labels is the first child.
  const WebNode& strip(std::size_t column) const { return *picker.child(column + 1).children.at(0); }
  std::string selected(std::size_t column) const {
    for (const auto& label : strip(column).children) {
      if (tableStyle(*label, "opacity") == "1") return *label->text;
    }
    return "<none>";
  }
  Tabled picker;
};

// Without an initial date the wheel shows 1 January 2025.
TEST(CompileTables, DateWheelSelectsTheBuildTimeDateInUtc) {
  Wheel fallback("CupertinoDatePicker\n");
  EXPECT_EQ(fallback.selected(0), "Jan");
  EXPECT_EQ(fallback.selected(1), "1");
  EXPECT_EQ(fallback.selected(2), "2025");
  // The years run from 60 before the selected one to 12 after it: 2025 - 60 = 1965 and 2025 + 12 =
  // 2037.
  EXPECT_EQ(*fallback.strip(2).children.front()->text, "1965");
  EXPECT_EQ(*fallback.strip(2).children.back()->text, "2037");
  // The strip is moved up so that the middle of the selected row meets the centre. Rows are 36px
  // high and 2025 has index 60, so the shift is 60 * 36 + 18 = 2178px; January, at index 0, needs
  // just the half row of 18px.
  EXPECT_EQ(tableStyle(fallback.strip(2), "top"), "calc(50% - 2178px)");
  EXPECT_EQ(tableStyle(fallback.strip(0), "top"), "calc(50% - 18px)");
  // Opacity drops by 0.18 for each row away from the selection and stops at 0.3: four rows away
  // would be 0.28. The long decimals are the plain double results, so the order of the arithmetic
  // matters to this check.
  std::vector<std::string> fades;
  for (std::size_t i = 1; i <= 5; ++i) fades.push_back(tableStyle(*fallback.strip(0).children[i], "opacity"));
  EXPECT_EQ(fades,
            (std::vector<std::string>{"0.8200000000000001", "0.64", "0.45999999999999996", "0.3", "0.3"}));

  // Zero is a real date, the Unix epoch, and must not be taken for a missing one, which would show
  // 2025.
  Wheel epoch("CupertinoDatePicker initialDateTime: 0\n");
  EXPECT_EQ(epoch.selected(2), "1970");
  // This is midnight UTC, so reading it in a time zone west of Greenwich would give 29 February
  // instead.
  Wheel later("CupertinoDatePicker initialDateTime: 1709251200000\n");  // 2024-03-01
  EXPECT_EQ(later.selected(0), "Mar");
  EXPECT_EQ(later.selected(1), "1");
  EXPECT_EQ(later.selected(2), "2024");
}

// Both values lie beyond the 8.64e15 milliseconds on either side of the epoch that a JavaScript
// date can hold, so they are held at its first and last years. The list still has 60 + 1 + 12 = 73
// years.
TEST(CompileTables, DateWheelYearRangeStaysFiniteForDatesOutOfRange) {
  Wheel huge("CupertinoDatePicker initialDateTime: 9000000000000000\n");
  ASSERT_EQ(huge.strip(2).children.size(), 73u);
  EXPECT_EQ(huge.selected(2), "275760");
  Wheel before("CupertinoDatePicker initialDateTime: -9000000000000000\n");
  ASSERT_EQ(before.strip(2).children.size(), 73u);
  EXPECT_EQ(before.selected(2), "-271821");
}

// A style on the title changes just what it names: the colour turns red while the default size of
// 17px stays.
TEST(CompileTables, CupertinoRowsAndSections) {
  Tabled tile("CupertinoListTile\n  Text \"T\" id: title\n    #style color: \"#ff0000\"\n");
  ASSERT_EQ(tile.node->children.size(), 1u);
  ASSERT_EQ(tile.child(0).children.size(), 1u);
  EXPECT_EQ(tableStyle(*tile.child(0).children[0], "color"), "#ff0000");
  EXPECT_EQ(tableStyle(*tile.child(0).children[0], "font-size"), "17px");

  Tabled section("CupertinoListSection\n  Text \"row\"\n");
  ASSERT_EQ(section.node->children.size(), 1u);
  EXPECT_EQ(tableStyle(section.child(0), "box-shadow"), "inset 0 0.5px 0 #c6c6c8");
  // Header, body and footer make three children, and the body is kept even with no rows in it.
  // Without header and footer the body is the single child.
  Tabled framed("CupertinoListSection\n  Text \"H\" id: header\n  Text \"F\" id: footer\n");
  ASSERT_EQ(framed.node->children.size(), 3u);
  EXPECT_EQ(tableStyle(*framed.child(0).children[0], "color"), "#6d6d72");
  EXPECT_TRUE(framed.child(1).children.empty());
}

}  // namespace tables_test
}  // namespace tovik::web
