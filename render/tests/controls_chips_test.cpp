/*
 * Checks how the chip elements of a document become material chips: their kind, the slots picked
 * out by child id, whether they are enabled, and what a tap writes back. A test shows a document,
 * inspects the built chip views, taps a place on a chip and reads the document's variables. A
 * selection handler proposes a value, the document stores it or not, and the chip then shows what
 * its attribute gives. Chips are therefore looked up again after a tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "quillon/material/chip.h"
#include "quillon/material/control_glyph.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

class ChipElementsTest : public testing::HeadlessDocumentTest {
 protected:
  void show(const std::string& text) {
    // Hides the base method to fix the frame at 400 by 400, and draws at once so that chip
    // rectangles can be read right after.
    HeadlessDocumentTest::show(text, {400, 400});
    host->pump();
  }
  // Lets a tap resolve against a possible second one, then draws.
  void tapAt(quillon::Offset at) {
    host->tap(at);
    // The clock moves before the loop runs, so that the tap's waiting time is over by then;
    // drawing comes last to show what the handler changed.
    clock.advance(std::chrono::milliseconds(500));
    loop.runUntilIdle();
    host->pump();
  }
  // Fetched anew on each call, by position in the tree, so a call after a tap sees the current
  // view. A missing index throws.
  const quillon::Chip& chip(std::size_t i = 0) { return *views<quillon::Chip>().at(i); }
  quillon::Rect chipRect(std::size_t i = 0) {
    return globalRect(*elementsOf<quillon::Chip>(rootElement()).at(i));
  }
};

TEST_F(ChipElementsTest, EachElementMakesItsKindOfChipFromItsSlots) {
  show(
      "Column\n"
      "  Chip key: \"#plain\" backgroundColor: \"#FF112233\" elevation: 2\n"
      "    Text \"Plain\" id: \"label\"\n"
      "    Text \"A\" id: \"avatar\"\n"
      "  ActionChip pressElevation: 5\n"
      "    Text \"Act\" id: \"label\"\n"
      "  InputChip selected: true selectedColor: \"#FF00FF00\"\n"
      "    Text \"In\" id: \"label\"\n"
      "  FilterChip checkmarkColor: \"#FFFF0000\"\n"
      "    Text \"Filter\" id: \"label\"\n"
      "  ChoiceChip selected: \"yes\"\n"
      "    Text \"Choice\" id: \"label\"\n"
      "    Text \"ignored\" id: \"other\"\n");
  const auto chips = views<quillon::Chip>();
  ASSERT_EQ(chips.size(), 5u);
  // Listed in document order, so kinds[i] belongs to chips[i]. The count is asserted first, which
  // stops the test before the loop could index past the end.
  const quillon::ChipKind kinds[] = {quillon::ChipKind::plain, quillon::ChipKind::action,
                                     quillon::ChipKind::input, quillon::ChipKind::filter,
                                     quillon::ChipKind::choice};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(chips[i]->kind, kinds[i]) << i;
  EXPECT_EQ(chips[0]->key()->toString(), "[GlobalValueKey plain]")
      << "the key is on the chip inside the builder view";
  EXPECT_EQ(chips[0]->backgroundColor, quillon::Color(0xFF112233));
  EXPECT_EQ(chips[0]->elevation, 2.0);
  EXPECT_TRUE(chips[0]->avatar);
  EXPECT_FALSE(chips[1]->isEnabled()) << "an action chip without onPressed is disabled";
  EXPECT_EQ(chips[1]->pressElevation, 5.0);
  EXPECT_TRUE(chips[2]->selected);
  EXPECT_EQ(chips[2]->selectedColor, quillon::Color(0xFF00FF00));
  EXPECT_EQ(chips[3]->checkmarkColor, quillon::Color(0xFFFF0000));
  EXPECT_FALSE(chips[3]->isEnabled()) << "no selection callback: disabled";
  EXPECT_FALSE(chips[4]->selected) << "a text that is no boolean gives false";
  EXPECT_TRUE(reported("selected", "bool"));
  for (const quillon::Chip* c : chips) EXPECT_FALSE(c->onDeleted);
  EXPECT_GE(chipRect(0).height(), 24.0);
}

// The invalid "x" is a probe: had selected been read, it would have been reported, as "yes" is in
// the test above.
TEST_F(ChipElementsTest, AChipWithoutALabelIsAZeroSizeBoxAndReadsNothingElse) {
  show(
      "Column\n"
      "  FilterChip selected: \"x\"\n"
      "    Text \"A\" id: \"avatar\"\n");
  EXPECT_TRUE(views<quillon::Chip>().empty());
  EXPECT_FALSE(reported("selected")) << "attributes are not read without a label";
}

TEST_F(ChipElementsTest, AFilterChipTapProposesTheOtherStateAndTheDocumentDecides) {
  show(
      "Column @on: false @got: \"none\"\n"
      "  FilterChip selected: {on} onSelected: (selected){ on = selected }\n"
      "    Text \"Bound\" id: \"label\"\n"
      "  FilterChip selected: true onSelected: (selected){ got = selected }\n"
      "    Text \"Literal\" id: \"label\"\n"
      "  FilterChip onSelected: \"pick\"\n"
      "    Text \"Action\" id: \"label\"\n");
  tapAt(chipRect(0).center());
  EXPECT_TRUE(valueOf("on") == TovikValue(true));
  EXPECT_TRUE(chip(0).selected) << "the chip shows the variable it reads";
  // One glyph comes from the first chip, which the tap turned on, and one from the second, whose
  // literal is true. The third has no selected and adds none.
  EXPECT_EQ(views<quillon::ControlGlyph>().size(), 2u) << "both selected filter chips show their check mark";
  tapAt(chipRect(0).center());
  EXPECT_TRUE(valueOf("on") == TovikValue(false));

  // The variable starts as the text "none", so it can turn into false just by the handler running.
  tapAt(chipRect(1).center());
  EXPECT_TRUE(valueOf("got") == TovikValue(false)) << "the proposed state is the opposite of the current one";
  EXPECT_TRUE(chip(1).selected) << "a literal stays as written";
  EXPECT_FALSE(chip(2).onSelected) << "an action text gives no selection handler";
  EXPECT_FALSE(chip(2).isEnabled());
}

TEST_F(ChipElementsTest, DeleteAndPressActionsStartFromTheChipsPlace) {
  show(
      "Column @deleted: 0 @pressed: 0 @chosen: \"none\"\n"
      "  Actions \"remove\": (){ deleted = deleted + 1 } \"open\": (){ pressed = pressed + 1 }\n"
      "    Column\n"
      "      Chip onDeleted: \"remove\"\n"
      "        Text \"Tag\" id: \"label\"\n"
      "      Chip\n"
      "        Text \"No delete\" id: \"label\"\n"
      "        Text \"x\" id: \"deleteIcon\"\n"
      "      InputChip onPressed: \"open\" onSelected: \"ignored\"\n"
      "        Text \"Input\" id: \"label\"\n");
  // The text names an action of the Actions element above the chip, and for onDeleted that is
  // enough to give a handler. For onSelected, further down, a text gives none.
  ASSERT_TRUE(chip(0).onDeleted);
  EXPECT_FALSE(chip(1).onDeleted) << "a delete icon alone shows no delete button";
  // The three are the labels Tag, No delete and Input; a fourth would be the delete icon's "x".
  EXPECT_TRUE(views<quillon::Text>().size() == 3u) << "the unused delete icon is not built into the chip";
  const quillon::Rect first = chipRect(0);
  // The delete button sits at the right end, so the tap lands 10 pixels in from that edge at
  // mid-height.
  tapAt({first.right - 10, first.center().dy});
  EXPECT_TRUE(valueOf("deleted") == TovikValue(std::int64_t{1}));
  EXPECT_FALSE(chip(2).onSelected);
  // With no selection handler, a tap on the body goes to onPressed, whose "open" action adds 1.
  tapAt(chipRect(2).center());
  EXPECT_TRUE(valueOf("pressed") == TovikValue(std::int64_t{1}));
}

}  // namespace
}  // namespace tovik::render
