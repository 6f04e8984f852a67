#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/diagnostics/optional_finding_text.h"
#include "analysis/diagnostics/shared_const.h"
#include "analysis/diagnostics/shared_list.h"
#include "analysis/diagnostics/tovik_issue.h"

namespace tovik::analysis {
namespace {

// A large document's findings are held by the analysis and again by the problems list: each
// record stays a few pointers wide, its texts and lists shared rather than copied.
TEST(FindingStorage, RecordsStaySmall) {
  EXPECT_EQ(sizeof(FindingText), sizeof(void*));
  EXPECT_EQ(sizeof(OptionalFindingText), sizeof(void*));
  EXPECT_EQ(sizeof(SharedList<std::string>), sizeof(void*));
  EXPECT_LE(sizeof(Diagnostic), 72u);
  EXPECT_LE(sizeof(TovikIssue), 64u);
}

// A text joined from pieces, as messages with a name in them are, is kept without the room its
// growing left: one per finding of a large document.
TEST(FindingStorage, TextKeepsNoRoomBeyondItself) {
  std::string joined = "Unknown element '";
  for (int i = 0; i < 3; ++i) joined += "Screen" + std::to_string(i);
  joined += "' — no close match; Fix comments out its subtree.";
  ASSERT_GT(joined.capacity(), joined.size());
  const std::string expected = joined;
  const FindingText text(std::move(joined));
  EXPECT_EQ(text.str(), expected);
  EXPECT_EQ(text.str().capacity(), expected.size());
}

// The probe's count tells how many values the shared ones hold: a copy shares the one value and
// the last copy to go frees it; a lasting value is never copied nor freed.
TEST(FindingStorage, SharedValueIsFreedWithItsLastCopyOnly) {
  const auto probe = std::make_shared<int>(7);
  {
    SharedConst<std::shared_ptr<int>> first(probe);
    EXPECT_EQ(probe.use_count(), 2);
    SharedConst<std::shared_ptr<int>> second = first;
    SharedConst<std::shared_ptr<int>> third;
    third = second;
    EXPECT_EQ(probe.use_count(), 2);
    EXPECT_TRUE(third.sharesWith(first));
    EXPECT_EQ(**third, 7);
    first = SharedConst<std::shared_ptr<int>>();
    SharedConst<std::shared_ptr<int>> moved = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(probe.use_count(), 2);
    EXPECT_EQ(third.get(), moved.get());
  }
  EXPECT_EQ(probe.use_count(), 1);
  {
    const auto lasting = SharedConst<std::shared_ptr<int>>::lasting(probe);
    const auto copy = lasting;
    EXPECT_EQ(copy.get(), &probe);
  }
  EXPECT_EQ(probe.use_count(), 1);
}

// Absent and present-but-empty stay apart, as they did in a std::optional: the problems list
// shows the English message when the Russian one is absent or empty, and consumers test both.
TEST(FindingStorage, OptionalTextKeepsAbsentApartFromEmpty) {
  struct Case {
    OptionalFindingText text;
    bool present;
    std::string value;
  };
  const std::optional<std::string> none;
  const std::optional<std::string> some = "Неизвестный параметр";
  for (const Case& c : {Case{{}, false, ""}, Case{std::nullopt, false, ""}, Case{none, false, ""},
                        Case{"", true, ""}, Case{std::string(), true, ""}, Case{FindingText(), true, ""},
                        Case{some, true, *some}, Case{FindingText("x"), true, "x"}}) {
    SCOPED_TRACE(c.value + (c.present ? " (present)" : " (absent)"));
    EXPECT_EQ(c.text.has_value(), c.present);
    EXPECT_EQ(c.text == std::nullopt, !c.present);
    EXPECT_EQ(c.text.value_or("-"), c.present ? c.value : "-");
    EXPECT_EQ(std::optional<std::string>(c.text),
              c.present ? std::optional<std::string>(c.value) : std::nullopt);
    EXPECT_EQ(c.text == c.value, c.present);
    EXPECT_TRUE(c.text == (c.present ? std::optional<std::string>(c.value) : std::nullopt));
    EXPECT_FALSE(c.text == (c.present ? std::nullopt : std::optional<std::string>(c.value)));
    const OptionalFindingText copy = c.text;
    EXPECT_EQ(copy, c.text);
  }
  EXPECT_FALSE(OptionalFindingText("") == OptionalFindingText());
  EXPECT_FALSE(OptionalFindingText("a") == OptionalFindingText("b"));
  OptionalFindingText reset = "x";
  reset.reset();
  EXPECT_FALSE(reset);
}

TEST(FindingStorage, ListIsSharedByCopiesAndComparedByItsItems) {
  const SharedList<std::string> allowed = std::vector<std::string>{"start", "end"};
  const SharedList<std::string> copy = allowed;
  EXPECT_EQ(&copy.items(), &allowed.items());
  EXPECT_EQ(copy, (SharedList<std::string>{"start", "end"}));
  EXPECT_FALSE(copy == (SharedList<std::string>{"start"}));
  EXPECT_EQ(copy[1], "end");
  const SharedList<std::string> none = std::vector<std::string>{};
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none, SharedList<std::string>());
  EXPECT_EQ(none.begin(), none.end());

  // A copied finding names the same accepted values without copying them.
  Diagnostic finding{DiagnosticSeverity::warning, {}, "m", "invalid_param_value"};
  finding.allowedValues = {"left", "right"};
  const Diagnostic copied = finding;
  EXPECT_EQ(&copied.allowedValues.items(), &finding.allowedValues.items());
}

}  // namespace
}  // namespace tovik::analysis
