#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/tests/support/bounded_run.h"
#include "quillon/material/dropdown_button.h"
#include "quillon/material/dropdown_menu.h"
#include "quillon/material/menu_glyph.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/text_views.h"
#include "render/tests/overlay_document_fixture.h"

namespace tovik::render {
namespace {

using language::TovikValue;

class MenusElementsTest : public testing::OverlayDocumentTest {
 protected:
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    for (const quillon::Text* text : views<quillon::Text>()) found.push_back(text->data);
    return found;
  }
  quillon::Element* textElement(const std::string& text, std::size_t nth = 0) {
    for (quillon::Element* e : quillon::testing::elementsOf<quillon::Text>(rootElement()))
      if (static_cast<const quillon::Text&>(e->view()).data == text && nth-- == 0) return e;
    return nullptr;
  }
  quillon::Rect textRect(const std::string& text, std::size_t nth = 0) {
    quillon::Element* e = textElement(text, nth);
    if (!e) {
      ADD_FAILURE() << "no text " << text;
      return {};
    }
    return quillon::testing::globalRect(*e);
  }
};

constexpr const char* kMenu =
    "Column @chosen: \"none\" @hide: false\n"
    "  PopupMenuButton values: [\"x\", \"y\"] itemCount: 3 onSelected: (value){ chosen = value }\n"
    "    Text id: \"icon\" \"Ignored\"\n"
    "    Text id: \"child\" \"Menu\"\n"
    "    Text id: \"item\" value: \"first\" \"First\"\n"
    "    Text id: \"item\" value: \"gone\" visible: {hide} \"Gone\"\n"
    "    @Row id: itemBuilder\n"
    "      Text {\"Made \" + index}\n"
    "    Text id: \"item\" value: 7 \"Last\"\n";

TEST_F(MenusElementsTest, APopupMenuListsItemsAndTemplateItemsInOrderAndReportsTheChoice) {
  showScreen(kMenu);
  EXPECT_TRUE(textElement("Menu")) << "the child is the button";
  EXPECT_FALSE(textElement("Ignored")) << "with a child the icon is ignored";
  tapAt(textRect("Menu").center());
  const auto shown = texts();
  const std::vector<std::string> expected{"Menu", "First", "Made 0", "Made 1", "Made 2", "Last"};
  EXPECT_EQ(shown, expected) << "the hidden item is left out";
  for (const char* item : {"First", "Made 1", "Last"}) {
    quillon::Element* e = textElement(item);
    ASSERT_TRUE(e);
    quillon::Element* ink = e;
    while (ink && !dynamic_cast<const quillon::InkWell*>(&ink->view())) ink = ink->parent();
    ASSERT_TRUE(ink) << item;
    EXPECT_EQ(quillon::testing::globalRect(*ink).height(), 48.0) << item;
  }
  tapAt(textRect("Made 2").center());
  EXPECT_TRUE(valueOf("chosen") == TovikValue(std::int64_t(2)))
      << "beyond the values list the index is the value";
  EXPECT_FALSE(textElement("First")) << "choosing closes the menu";

  tapAt(textRect("Menu").center());
  tapAt(textRect("Made 1").center());
  EXPECT_TRUE(valueOf("chosen") == TovikValue(std::string("y")));
  tapAt(textRect("Menu").center());
  tapAt(textRect("Last").center());
  EXPECT_TRUE(valueOf("chosen") == TovikValue(std::int64_t(7))) << "an item's value is used as written";
}

TEST_F(MenusElementsTest, AMillionItemPopupMenuOpensWithTheListsCapAndItsReport) {
  const auto open = [this] {
    showScreen(
        "Column\n"
        "  PopupMenuButton itemCount: 1000000\n"
        "    Text id: \"child\" \"Menu\"\n"
        "    @Row id: itemBuilder\n"
        "      Text {\"Made \" + index}\n");
    tapAt(textRect("Menu").center());
    if (!reported("itemCount", "count of at most 10000 items"))
      throw std::runtime_error("the cut was not reported");
    if (!textElement("Made 9999") || textElement("Made 10000")) throw std::runtime_error("not 10,000 items");
  };
  EXPECT_EQ(bounded::runBounded(open, {.memoryMiB = 1024, .cpuSeconds = 20}), "ok");
}

// A template's items take their heights and whether they can be chosen from two lists; beyond
// their ends an item is 48 high and can be chosen.
TEST_F(MenusElementsTest, TemplateItemsTakeTheirHeightsAndWhetherTheyCanBeChosen) {
  showScreen(
      "Column\n"
      "  PopupMenuButton itemCount: 3 itemHeights: {[24, 9]} itemEnabled: {[false]}\n"
      "    @Row id: itemBuilder\n"
      "      Text \"row\"\n"
      "  PopupMenuButton itemCount: 2\n"
      "    @Row id: itemBuilder\n"
      "      Text \"plain\"\n");
  const auto buttons = views<quillon::PopupMenuButton>();
  ASSERT_EQ(buttons.size(), 2u);
  const std::vector<quillon::PopupMenuItem> items = buttons[0]->itemBuilder();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].height, 24);
  EXPECT_EQ(items[1].height, 9);
  EXPECT_EQ(items[2].height, quillon::PopupMenuItem::kDefaultHeight);
  EXPECT_FALSE(items[0].enabled);
  EXPECT_TRUE(items[1].enabled);
  const std::vector<quillon::PopupMenuItem> plain = buttons[1]->itemBuilder();
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_TRUE(plain[0].enabled);
  EXPECT_EQ(plain[1].height, quillon::PopupMenuItem::kDefaultHeight);
}

TEST_F(MenusElementsTest, APopupMenuButtonWithoutChildOrIconShowsTheMenuGlyph) {
  showScreen(
      "Column\n"
      "  PopupMenuButton\n"
      "    @Row id: itemBuilder\n"
      "      Text \"never\"\n"
      "  PopupMenuButton enabled: false padding: #EdgeInsets all: 2\n"
      "    Text id: \"icon\" \"Icon\"\n");
  const auto buttons = views<quillon::PopupMenuButton>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(views<quillon::MenuGlyph>().size(), 1u);
  EXPECT_TRUE(buttons[0]->itemBuilder().empty()) << "a template without itemCount makes no item";
  EXPECT_EQ(buttons[0]->padding, quillon::EdgeInsets::all(8.0));
  EXPECT_FALSE(buttons[1]->enabled);
  EXPECT_TRUE(buttons[1]->icon);
}

TEST_F(MenusElementsTest, ADropdownSelectionWritesItsVariable) {
  showScreen(
      "Column @v: \"a\"\n"
      "  DropdownButton value: {v} onChanged: (value){ v = value } elevation: \"high\"\n"
      "    Text id: \"item\" value: \"a\" \"Apple\"\n"
      "    Text id: \"item\" value: \"b\" \"Banana\"\n"
      "  DropdownButton value: \"zzz\"\n"
      "    Text id: \"hint\" \"Pick one\"\n"
      "    Text id: \"item\" value: \"a\" \"Only\"\n");
  const auto buttons = views<quillon::DropdownButton>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->selectedIndex, 0);
  EXPECT_EQ(buttons[0]->elevation, 8) << "an unreadable integer keeps its default";
  EXPECT_EQ(buttons[0]->iconSize, 24.0);
  EXPECT_FALSE(buttons[1]->enabled()) << "no onChanged: disabled";
  EXPECT_EQ(buttons[1]->selectedIndex, std::nullopt) << "no item has that value: the hint shows";

  tapAt(textRect("Apple").center());
  tapAt(textRect("Banana", 1).center());
  EXPECT_TRUE(valueOf("v") == TovikValue(std::string("b")));
  EXPECT_EQ(views<quillon::DropdownButton>().at(0)->selectedIndex, 1) << "the new value is shown";

  tapAt(textRect("Only").center());
  EXPECT_EQ(views<quillon::PopupMenuPanel>().size(), 0u) << "a disabled drop-down opens nothing";
}

TEST_F(MenusElementsTest, DropdownMenuEntriesTakeTheirLabels) {
  showScreen(
      "Column @picked: \"\"\n"
      "  DropdownMenu initialSelection: 2 label: \"Fruit\" onSelected: (value){ picked = value } width: 200\n"
      "    Text id: \"entry\" value: 1 \"Positional\"\n"
      "    Text id: \"entry\" value: 2 label: \"Labelled\"\n"
      "    Text id: \"entry\" value: 3\n");
  const quillon::DropdownMenu* menu = views<quillon::DropdownMenu>().at(0);
  EXPECT_EQ(menu->entries, (std::vector<std::string>{"Positional", "Labelled", ""}));
  EXPECT_EQ(menu->initialSelection, 1);
  EXPECT_EQ(menu->width, 200.0);
  EXPECT_TRUE(textElement("Labelled")) << "the field shows the chosen entry";
  tapAt(textRect("Labelled").center());
  tapAt(textRect("Positional").center());
  EXPECT_TRUE(valueOf("picked") == TovikValue(std::int64_t(1)));
}

TEST_F(MenusElementsTest, TooltipReadings) {
  showScreen(
      "Column\n"
      "  Tooltip \"Positional\" waitDuration: 500 showDuration: \"long\" triggerMode: \"manual\" height: 40\n"
      "    Text \"A\"\n"
      "  Tooltip message: \"\"\n"
      "    Text \"B\"\n"
      "  Tooltip message: \"Hint\" triggerMode: \"swipe\" waitDuration: 2.6\n"
      "    Text \"C\"\n"
      "  Tooltip\n");
  const auto tooltips = views<quillon::Tooltip>();
  ASSERT_EQ(tooltips.size(), 2u) << "an empty message gives the child alone";
  EXPECT_EQ(tooltips[0]->message, "Positional");
  EXPECT_EQ(tooltips[0]->waitDuration, std::chrono::milliseconds(500));
  EXPECT_EQ(tooltips[0]->showDuration, std::chrono::milliseconds(1500)) << "a text duration is ignored";
  EXPECT_FALSE(reported("showDuration"));
  EXPECT_EQ(tooltips[0]->triggerMode, quillon::TooltipTriggerMode::manual);
  ASSERT_TRUE(tooltips[0]->constraints);
  EXPECT_EQ(tooltips[0]->constraints->minHeight, 40);
  EXPECT_EQ(tooltips[0]->constraints->maxHeight, 40);
  EXPECT_EQ(tooltips[1]->triggerMode, quillon::TooltipTriggerMode::longPress);
  EXPECT_EQ(tooltips[1]->waitDuration, std::chrono::milliseconds(3));
  EXPECT_TRUE(textElement("B"));
}

}  // namespace
}  // namespace tovik::render
