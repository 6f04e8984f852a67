/*
 * Checks how numbers and durations are turned into literal text, then how the code editor finds,
 * hit-tests, previews and applies the value literals of a line. The fixture joins a real document
 * and a small vocabulary to CodeEditorWidgetState without any window, so the tests call the
 * editor's methods directly. Literals come from the last analysis result, which is why each test
 * sets the text and runs analyzeNow before it asks for them. Previews show up in the changed list,
 * applied values in the document.
 */
#include <gtest/gtest.h>

#include "analysis/metadata/builder_registry.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/duration_affordance.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/number_affordance.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {
namespace code_editor_affordance_test {

TEST(NumberAffordance, FormatsAndRoundsHalvesAwayFromZero) {
  struct Case {
    bool integer;
    double value;
    const char* text;
  };
  // Fractions are rounded to two places and lose trailing zeros, but keep at least one digit: 2
  // gives "2.0" and 0.001 gives "0.0". The value 0.125 is exact in binary, so it is a true half
  // and goes to 0.13, and -0.125 to -0.13.
  const std::vector<Case> cases = {
      {false, 2, "2.0"},   {false, 1.50, "1.5"}, {false, 0.05, "0.05"}, {false, 3.10, "3.1"},
      {false, -0.5, "-0.5"}, {false, 0.125, "0.13"}, {false, -0.125, "-0.13"}, {false, 0.001, "0.0"},
      {true, 2.5, "3"},     {true, -2.5, "-3"},    {true, 7.49, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberAffordance::format(c.integer, c.value), c.text) << c.value;
}

TEST(NumberAffordance, SnapsToTheStepAndReadsOutWholeAndFraction) {
  // 0.125 is half a step of 0.25 and moves away from zero to a full step; the negative value does
  // the same.
  EXPECT_DOUBLE_EQ(NumberAffordance::snap(0.125, 0.25), 0.25);
  EXPECT_DOUBLE_EQ(NumberAffordance::snap(-0.125, 0.25), -0.25);
  EXPECT_DOUBLE_EQ(NumberAffordance::snap(2.5, 1.0), 3.0);
  // 0.33 is 6.6 steps of 0.05 and snaps to 7, which is 0.35. Comparing the formatted text keeps
  // the binary error of 7 * 0.05 out of the check.
  EXPECT_EQ(NumberAffordance::format(false, NumberAffordance::snap(0.33, 0.05)), "0.35");
  EXPECT_EQ(NumberAffordance::format(true, NumberAffordance::snap(4.4, 1.0)), "4");
  // The whole part is cut towards zero and carries the sign, so -1.25 reads as "-1" and "25". The
  // fraction keeps its leading zero, as in "05" for 3.05. An integer is rounded instead of cut:
  // 2.5 gives "3".
  EXPECT_EQ(NumberAffordance::wholeText(false, -1.25), "-1");
  EXPECT_EQ(NumberAffordance::fractionText(-1.25), "25");
  EXPECT_EQ(NumberAffordance::fractionText(3.05), "05");
  EXPECT_EQ(NumberAffordance::wholeText(true, 2.5), "3");
}

TEST(DurationAffordance, ParsesTheUnitAndCountsAnUnreadableAmountAsZero) {
  EXPECT_EQ(DurationAffordance::parse("300ms"), (DurationAffordance{300, "ms"}));
  EXPECT_EQ(DurationAffordance::parse("2s"), (DurationAffordance{2, "s"}));
  // An amount without a unit counts as milliseconds.
  EXPECT_EQ(DurationAffordance::parse("150"), (DurationAffordance{150, "ms"}));
  // The unit is still recognised when the amount before it cannot be read, so the result is 0
  // seconds.
  EXPECT_EQ(DurationAffordance::parse("xs"), (DurationAffordance{0, "s"}));
  EXPECT_EQ(DurationAffordance::format(300, "ms"), "300ms");
  // The unit is appended to the amount without converting it, so 300 stays 300 in either unit.
  EXPECT_EQ(DurationAffordance::format(300, "s"), "300s");
}

// Only parameters declared here are known to the analysis; the tests use color for a literal with
// a swatch and maxLines for one without.
constexpr const char* kAffordanceVocabulary =
    "Builder Text\n"
    "  Argument orvoType: \"String\"\n"
    "  Param color orvoType: \"Color\"\n"
    "  Param maxLines orvoType: \"int\"\n"
    "  Param duration orvoType: \"Duration\"\n";

struct AffordanceFixture : ::testing::Test {
  // Has to come before the loop, which is constructed with it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<const analysis::BuilderRegistry> registry =
      std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(kAffordanceVocabulary));
  std::shared_ptr<EditorDocument> doc =
      EditorDocument::create({nullptr, AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr}, {}});
  EditorTabsController tabs;
  std::vector<std::string> changed;
  std::unique_ptr<CodeEditorWidgetState> editor;

  void SetUp() override {
    tabs.openFile("/p/main.tovik");
    CodeEditorWidgetContext context;
    context.activeDocument = [this] { return doc; };
    context.tabs = &tabs;
    context.registry = [this] { return registry; };
    context.onChanged = [this](const std::shared_ptr<const std::string>& text, const TextChange&) { changed.push_back(*text); };
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
  }

  // Ten pixels a column, the gaps included.
  static AffordanceGeometry geometry() {
    return {40, 0, [](int column, const std::vector<int>& gaps) {
              double x = column * 10.0;
              for (int gap : gaps) {
                // A gap counts for its own column too, because the swatch is drawn in front of the
                // literal. With a gap at column 16, column 16 moves from 160 to 175 while column
                // 15 stays at 150.
                if (gap <= column) x += InlineAffordanceRegistry::kIndicatorGap;
              }
              return x;
            }};
  }
};

TEST_F(AffordanceFixture, NothingIsFoundWithoutAnAnalysisOrWithNothingRegistered) {
  doc->setText("Text \"a\" color: #FF0000");
  EXPECT_TRUE(editor->affordancesForLine(0).empty());
  EXPECT_TRUE(editor->affordanceGapCols(0).empty());
  (void)doc->analyzeNow();
  EXPECT_EQ(editor->affordancesForLine(0).size(), 1u);
  // An empty set of kinds hides the literal although the analysis result is still there.
  editor->affordanceKinds() = InlineAffordanceRegistry();
  EXPECT_TRUE(editor->affordancesForLine(0).empty());
}

TEST_F(AffordanceFixture, TheCacheFollowsTheAnalysisResultByIdentity) {
  doc->setText("Text \"a\" color: #FF0000 maxLines: 3");
  (void)doc->analyzeNow();
  ASSERT_EQ(editor->affordancesForLine(0).size(), 2u);
  // Only the colour reserves room for a swatch. It begins at column 16, and maxLines adds no gap.
  EXPECT_EQ(editor->affordanceGapCols(0), (std::vector<int>{16}));
  doc->setText("Text \"a\" maxLines: 3");
  // Until a new result is published the literals stay where the last analysis found them.
  EXPECT_EQ(editor->affordancesForLine(0).size(), 2u);
  (void)doc->analyzeNow();
  EXPECT_EQ(editor->affordancesForLine(0).size(), 1u);
  EXPECT_TRUE(editor->affordanceGapCols(0).empty());
}

TEST_F(AffordanceFixture, TheSwatchBelongsToItsColourInTheHitTest) {
  doc->setText("Text \"a\" color: #FF0000");
  (void)doc->analyzeNow();
  const AffordanceGeometry g = geometry();
  // The literal starts at column 16: x = 40 + 6 + 160 + 15 gap.
  EXPECT_EQ(editor->affordanceAt(0, 46 + 175 + 1, g)->kind, "color");
  EXPECT_EQ(editor->affordanceAt(0, 46 + 160 + 1, g)->kind, "color");  // on the swatch
  // This is column 15, left of the swatch, so nothing is hit.
  EXPECT_FALSE(editor->affordanceAt(0, 46 + 150, g));
  // The seven characters of the literal end 70 pixels after its start, and this point is 76 pixels
  // after it.
  EXPECT_FALSE(editor->affordanceAt(0, 46 + 175 + 71 + 5, g));
}

TEST_F(AffordanceFixture, PreviewReachesOnChangedOnlyAndApplyIsOneUndoStep) {
  doc->setText("Text \"a\" maxLines: 3");
  (void)doc->analyzeNow();
  // Copied, since the literal is still used after the edits below have changed the text it was
  // found in.
  const analysis::ValueAffordance lines = editor->affordancesForLine(0).front();
  editor->openAffordanceEditor(lines);
  ASSERT_TRUE(editor->openAffordance());
  editor->previewAffordance(lines, "7");
  EXPECT_EQ(changed.back(), "Text \"a\" maxLines: 7");
  EXPECT_EQ(doc->text(), "Text \"a\" maxLines: 3");
  // The text passed here is what gets written; the earlier preview of 7 leaves no trace in the
  // document. Applying also closes the popup and drops the preview's override.
  editor->applyAffordance(lines, "8");
  EXPECT_EQ(doc->text(), "Text \"a\" maxLines: 8");
  EXPECT_FALSE(editor->openAffordance());
  EXPECT_FALSE(editor->previewOverride());
  doc->undo();
  EXPECT_EQ(doc->text(), "Text \"a\" maxLines: 3");
}

TEST_F(AffordanceFixture, CancelGivesTheRealTextBackAndASpanOverLinesIsNotPreviewed) {
  doc->setText("Text \"a\" maxLines: 3");
  (void)doc->analyzeNow();
  const analysis::ValueAffordance lines = editor->affordancesForLine(0).front();
  editor->openAffordanceEditor(lines);
  editor->previewAffordance(lines, "9");
  editor->dismissAffordanceEditor();
  EXPECT_EQ(changed.back(), "Text \"a\" maxLines: 3");
  analysis::ValueAffordance spanning = lines;
  // Moves the end of the range to the next line, so the literal no longer lies on one line.
  spanning.range.end.line = 1;
  const std::size_t before = changed.size();
  editor->previewAffordance(spanning, "1");
  // The count is compared because a refused preview must not call onChanged at all, not even with
  // the unchanged text.
  EXPECT_EQ(changed.size(), before);
}

TEST_F(AffordanceFixture, EscapeClosesTheOpenEditorFirst) {
  doc->setText("Text \"a\" maxLines: 3");
  (void)doc->analyzeNow();
  editor->openAffordanceEditor(editor->affordancesForLine(0).front());
  // The key must be reported as handled, so that the same press is not passed on after it has
  // closed the popup.
  EXPECT_EQ(editor->handleKeyEvent({quillon::KeyEventKind::down, {41}, quillon::keys::escape, std::nullopt}),
            quillon::KeyEventResult::handled);
  EXPECT_FALSE(editor->openAffordance());
}

}  // namespace code_editor_affordance_test
}  // namespace tovik::editor
