// A long scrolled column through the real guest program: the guest builds the rows it shows, the
// inspector's tree holds those, and a wheel scroll far down brings later rows in, which the
// studio can then highlight by the ids the tree gives them. Rows with state are built the same
// way, and the studio sees and sets the variables of every row, built or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "preview_engine/tests/guest_preview_harness.h"

namespace tovik::preview_engine {
namespace guest_long_column_test {

using guest_preview_harness::GuestEvent;
using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

constexpr int kRows = 3000;
constexpr double kRowHeight = 30;

std::string longColumn() {
  std::string text = "SingleChildScrollView\n  Column crossAxisAlignment: stretch\n";
  for (int i = 0; i < kRows; ++i) {
    text += "    Container height: 30 color: \"#FF204060\"\n";
    text += "      Text \"Row " + std::to_string(i) + "\"\n";
  }
  return text;
}

const EncodableValue& field(const EncodableValue& map, const char* key) {
  static const EncodableValue none;
  const EncodableValue* value = map.find(key);
  return value ? *value : none;
}

class GuestLongColumn : public guest_preview_harness::GuestProjectHarness {
 protected:
  GuestLongColumn() : GuestProjectHarness("tovik-long-column-") {}
  EncodableList tree() {
    const auto reply = ask("inspectTree", {}, "bounds");
    if (!reply || !field(reply->data, "tree").get<EncodableList>()) return {};
    return *field(reply->data, "tree").get<EncodableList>();
  }
  // The row numbers of the texts in the tree, with the id of the last one.
  struct Rows {
    int count = 0;
    int first = -1;
    int last = -1;
    std::string lastId;
    bool column = false;
  };
  Rows rowsOf(const EncodableList& nodes) {
    Rows rows;
    for (const EncodableValue& node : nodes) {
      rows.column = rows.column || field(node, "name") == EncodableValue("Column");
      const std::string* text = field(node, "resolvedText").get<std::string>();
      if (field(node, "name") != EncodableValue("Text") || !text || text->rfind("Row ", 0) != 0) continue;
      const int row = std::stoi(text->substr(4));
      ++rows.count;
      if (rows.first < 0) rows.first = row;
      rows.last = row;
      rows.lastId = *field(node, "id").get<std::string>();
    }
    return rows;
  }
};

TEST_F(GuestLongColumn, TheGuestBuildsTheRowsInViewAndScrollingBringsLaterOnesIn) {
  ASSERT_TRUE(showDocument(entry, longColumn()));
  const Rows first = rowsOf(tree());
  EXPECT_TRUE(first.column);
  EXPECT_EQ(first.first, 0);
  // The 600-high view shows 20 rows; the list keeps a few more around it, not the 3,000.
  EXPECT_GE(first.count, 20);
  EXPECT_LT(first.count, 100);

  // The screen checks read every row, where the whole column places it, and the rows out of
  // view go again after.
  const auto screen = ask("inspectScreen", {}, "bounds");
  ASSERT_TRUE(screen);
  const std::string* facts = field(screen->data, "facts").get<std::string>();
  ASSERT_NE(facts, nullptr);
  for (const int row : {0, 1500, kRows - 1}) {
    EXPECT_NE(facts->find("\"Row " + std::to_string(row) + "\""), std::string::npos) << row;
  }
  EXPECT_LT(rowsOf(tree()).count, 100);

  // Forty notches of a thousand pixels each, over the preview.
  for (int i = 0; i < 40; ++i) {
    engine->invokeMethod("sendPointer", EncodableMap{{"engineHandle", handle},
                                                     {"kind", "wheel"},
                                                     {"x", 400.0},
                                                     {"y", 300.0},
                                                     {"buttons", 0},
                                                     {"scroll", 1000.0}});
  }
  // The notches are handled one by one: the rows are read once two trees in a row agree, so the
  // row highlighted below is not scrolled away by notches still on their way.
  Rows later;
  ASSERT_TRUE(runUntil([&] {
    const Rows before = later;
    later = rowsOf(tree());
    return later.first > 1000 && later.first == before.first && later.lastId == before.lastId;
  })) << "the rows shown start at "
      << later.first;
  EXPECT_LT(later.count, 100);

  // A row built by the scroll is highlighted by its id, at its place in the view.
  const auto highlighted = ask("highlightElement", EncodableMap{{"id", later.lastId}}, "bounds");
  ASSERT_TRUE(highlighted);
  EXPECT_EQ(field(highlighted->data, "ok"), EncodableValue(true));
  const double* top = field(highlighted->data, "top").get<double>();
  ASSERT_NE(top, nullptr);
  EXPECT_GT(*top, -kRowHeight * 20);
  EXPECT_LT(*top, 600 + kRowHeight * 20);
}

// Rows each with a counter of its own, as real documents hold state.
std::string stateColumn(int rows) {
  std::string text = "SingleChildScrollView\n  Column crossAxisAlignment: stretch\n";
  for (int i = 0; i < rows; ++i) {
    text += "    State @count: 0\n";
    text += "      Container height: 30 color: \"#FF204060\"\n";
    text += "        Text {\"Row " + std::to_string(i) + " pressed \" + count}\n";
  }
  return text;
}

TEST_F(GuestLongColumn, TheStudioSeesAndSetsTheStateOfRowsNotBuilt) {
  constexpr int rows = 600;
  ASSERT_TRUE(showDocument(entry, stateColumn(rows)));
  EXPECT_LT(rowsOf(tree()).count, 100) << "the rows out of view are not built";
  const auto state = ask("inspectState", {}, "state");
  ASSERT_TRUE(state);
  const EncodableList* variables = field(state->data, "variables").get<EncodableList>();
  ASSERT_NE(variables, nullptr);
  ASSERT_EQ(variables->size(), std::size_t(rows));
  EXPECT_EQ(field(variables->back(), "name"), EncodableValue("count"));
  EXPECT_EQ(field(variables->back(), "value"), EncodableValue(int64_t(0)));
  EXPECT_LT(rowsOf(tree()).count, 100) << "reading the state built no row";

  const std::string last = "v" + std::to_string(rows - 1);
  const auto set = ask("setState", EncodableMap{{"target", last}, {"value", int64_t(5)}}, "stateSet");
  ASSERT_TRUE(set);
  EXPECT_EQ(field(set->data, "ok"), EncodableValue(true));
  for (int i = 0; i < 30; ++i) {
    engine->invokeMethod("sendPointer", EncodableMap{{"engineHandle", handle},
                                                     {"kind", "wheel"},
                                                     {"x", 400.0},
                                                     {"y", 300.0},
                                                     {"buttons", 0},
                                                     {"scroll", 1000.0}});
  }
  auto shows = [&](const std::string& text) {
    for (const EncodableValue& node : tree())
      if (field(node, "resolvedText") == EncodableValue(text)) return true;
    return false;
  };
  EXPECT_TRUE(runUntil([&] { return shows("Row " + std::to_string(rows - 1) + " pressed 5"); }));
  EXPECT_TRUE(shows("Row " + std::to_string(rows - 2) + " pressed 0"));
}

}  // namespace guest_long_column_test
}  // namespace tovik::preview_engine
