/*
 * Checks how document text becomes data tables and steppers. Each fixture test loads an indented
 * document, inspects the views built from it, and then measures text rectangles or taps. Taps go
 * through the host and move a hand-driven clock, after which document variables show what the
 * callbacks wrote. The row colour reader is tested on its own, without a document.
 */
#include <gtest/gtest.h>

#include <string>

#include "quillon/material/data_table.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/stepper.h"
#include "quillon/material/text_button.h"
#include "quillon/selection/checkbox.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/tables/tovik_data_table_builder.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

class TableElementsTest : public testing::HeadlessDocumentTest {
 protected:
  // Lays the document out on a 500 by 700 surface and draws one more frame, so positions are
  // measured after the extra pump.
  void show(const std::string& text) {
    HeadlessDocumentTest::show(text, {500, 700});
    host->pump();
  }
  // Time moves only when the test moves it, so half a second is added by hand, the loop runs what
  // has come due, and a frame is drawn. Without the last pump the assertions would look at the
  // tree from before the tap.
  void tapAt(quillon::Offset at) {
    host->tap(at);
    clock.advance(std::chrono::milliseconds(500));
    loop.runUntilIdle();
    host->pump();
  }
  // Returns the first match in element order. A missing text records a failure but does not stop
  // the test, so the empty rectangle returned here can make later position checks fail as well.
  quillon::Rect textRect(const std::string& text) {
    for (quillon::Element* e : elementsOf<quillon::Text>(rootElement()))
      if (static_cast<const quillon::Text&>(e->view()).data == text) return globalRect(*e);
    ADD_FAILURE() << "no text " << text;
    return {};
  }
  bool shows(const std::string& text) {
    for (const quillon::Text* view : views<quillon::Text>())
      if (view->data == text) return true;
    return false;
  }
};

// Three fallbacks are kept apart: 0x80FF0000 keeps its half-transparent alpha, a text that cannot
// be parsed becomes opaque black, and an absent value stays nullopt so that the row has no colour
// of its own.
TEST(DataTableRowColor, IntegersAreArgbTextsGoThroughTheParserAndTheRestIsBlack) {
  EXPECT_EQ(tovikRowColor(TovikValue(std::int64_t{0x80FF0000})), quillon::Color(0x80FF0000));
  EXPECT_EQ(tovikRowColor(TovikValue("#FF00FF00")), quillon::Color(0xFF00FF00));
  EXPECT_EQ(tovikRowColor(TovikValue("not a colour")), quillon::Color(0xFF000000));
  EXPECT_EQ(tovikRowColor(TovikValue()), std::nullopt);
}

TEST_F(TableElementsTest, ADataTableFillsAndDropsCellsToItsColumns) {
  show(
      "Column\n"
      "  DataTable key: \"#d\" sortColumnIndex: 1 sortAscending: false headingRowHeight: 40 "
      "dataRowMinHeight: 30\n"
      "    Text \"Name\" id: \"column\" tooltip: 7\n"
      "    Text \"Age\" id: \"column\" numeric: true\n"
      "    Text \"ignored\" id: \"caption\"\n"
      "    Row id: \"row\" selected: true color: 4278190335\n"
      "      Text \"Ann\"\n"
      "      Text \"31\"\n"
      "      Text \"extra\"\n"
      "    Row id: \"row\" color: \"nonsense\"\n"
      "      Text \"Bo\"\n"
      "  DataTable\n"
      "    Text \"Only\" id: \"column\" numeric: \"true\"\n"
      "  DataTable\n"
      "    Row id: \"row\"\n"
      "      Text \"orphan\"\n");
  // The document declares three tables. The third has a row but no column, so it yields no
  // DataTable view and its "orphan" text is never shown.
  const auto tables = views<quillon::DataTable>();
  ASSERT_EQ(tables.size(), 2u) << "rows without a column give a zero-size box";
  const quillon::DataTable& table = *tables[0];
  EXPECT_EQ(table.key()->toString(), "[GlobalValueKey d]");
  ASSERT_EQ(table.columns.size(), 2u);
  // The document gives the tooltip as the number 7, which is read as the text "7".
  EXPECT_EQ(table.columns[0].tooltip, std::optional<std::string>("7"));
  EXPECT_TRUE(table.columns[1].numeric);
  EXPECT_FALSE(tables[1]->columns[0].numeric) << "only the literal true makes a column numeric";
  ASSERT_EQ(table.rows.size(), 2u);
  // Both rows are fitted to two columns: Ann's three texts are cut to two, and Bo's single text is
  // padded to two.
  EXPECT_EQ(table.rows[0].cells.size(), 2u);
  EXPECT_FALSE(shows("extra")) << "cells beyond the columns are not built";
  ASSERT_EQ(table.rows[1].cells.size(), 2u);
  EXPECT_FALSE(table.rows[1].cells[1].child) << "a short row is filled with an empty cell";
  EXPECT_TRUE(table.rows[0].selected);
  // The decimal 4278190335 in the document is 0xFF0000FF, an opaque blue.
  EXPECT_EQ(table.rows[0].color, quillon::Color(0xFF0000FF));
  EXPECT_EQ(table.rows[1].color, quillon::Color(0xFF000000));
  EXPECT_EQ(table.sortColumnIndex, std::optional<int>(1));
  EXPECT_FALSE(table.sortAscending);
  EXPECT_FALSE(table.showsCheckboxes()) << "display-only rows get no checkbox column";
  EXPECT_TRUE(views<quillon::Checkbox>().empty());
  EXPECT_FALSE(shows("orphan"));

  // The distance between centres is half the 40 high heading (20), 1 between the two rows, and
  // half the 30 high data row (15), so 36 in all.
  EXPECT_NEAR(textRect("Ann").center().dy - textRect("Name").center().dy, 20 + 1 + 15, 1.0)
      << "heading and data rows take their heights";
  EXPECT_NEAR(textRect("Bo").left, textRect("Ann").left, 0.5) << "a column lines its cells up";
  EXPECT_NEAR(textRect("31").right, textRect("Age").right, 0.5)
      << "numeric cells end where the label ends, the arrow before it";
  EXPECT_GT(textRect("Age").left, textRect("Ann").right) << "a column is as wide as its widest cell";
}

TEST_F(TableElementsTest, AStepperMovesOnWhenTheDocumentSaysSo) {
  // The callback parameter of onStepTapped has the same name as the document variable "step".
  // Inside the callback the argument wins, which the tap on "Confirm" shows below: it writes 2
  // while the variable is 1.
  show(
      "Column @step: 0 @tapped: -1\n"
      "  Stepper currentStep: {step} onStepContinue: (){ step = step + 1 } onStepTapped: (step){ tapped = "
      "step }\n"
      "    Text \"Pick a plan\" id: \"step\" title: \"Plan\" state: \"complete\"\n"
      "    Text \"Enter your card\" id: \"step\" title: \"Payment\" subtitle: \"Card\" isActive: true\n"
      "    Text \"Done\" id: \"step\" title: \"Confirm\" state: \"Disabled\"\n"
      "    Text \"not a step\" id: \"other\"\n"
      "  Stepper type: \"Horizontal\"\n"
      "    Column id: \"step\"\n");
  const auto steppers = views<quillon::Stepper>();
  ASSERT_EQ(steppers.size(), 2u);
  ASSERT_EQ(steppers[0]->steps.size(), 3u);
  EXPECT_EQ(steppers[0]->steps[0].state, quillon::StepState::complete);
  // "Disabled" with a capital matches no state name, so the step falls back to indexed.
  EXPECT_EQ(steppers[0]->steps[2].state, quillon::StepState::indexed) << "names are compared exactly";
  EXPECT_TRUE(steppers[0]->steps[1].isActive);
  EXPECT_TRUE(steppers[0]->steps[1].subtitle);
  EXPECT_EQ(steppers[1]->type, quillon::StepperType::vertical) << "\"Horizontal\" is not \"horizontal\"";
  EXPECT_TRUE(shows("")) << "a step without a title shows an empty title";
  EXPECT_TRUE(shows("Pick a plan"));
  EXPECT_FALSE(shows("Enter your card")) << "only the open step shows its content";
  EXPECT_FALSE(shows("not a step"));
  EXPECT_FALSE(views<quillon::TextButton>().at(0)->onPressed) << "no onStepCancel: Cancel is disabled";

  // The first filled button is the first stepper's Continue. Its callback raises step from 0 to 1,
  // and currentStep reads {step}, so the rebuilt stepper opens the second step.
  tapAt(globalRect(*elementsOf<quillon::FilledButton>(rootElement()).at(0)).center());
  EXPECT_TRUE(valueOf("step") == TovikValue(std::int64_t{1}));
  EXPECT_TRUE(shows("Enter your card")) << "the stepper moved on";
  EXPECT_FALSE(shows("Pick a plan"));

  tapAt(textRect("Confirm").center());
  EXPECT_TRUE(valueOf("tapped") == TovikValue(std::int64_t{2})) << "tapping the third header reports step 2";
  EXPECT_TRUE(valueOf("step") == TovikValue(std::int64_t{1})) << "the document decides whether to move";
  // Index 1 is the second stepper's button, because the first stepper has a callback and its
  // button would be enabled.
  EXPECT_FALSE(views<quillon::FilledButton>().at(1)->onPressed) << "no onStepContinue: Continue is disabled";
}

}  // namespace
}  // namespace tovik::render
