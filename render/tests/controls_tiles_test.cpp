/*
 * Checks list tiles, switch, checkbox and radio tiles, expansion tiles and Cupertino rows as built
 * from document text. The word parsers are tested directly, while the other tests load a document,
 * inspect the resulting views and compare rectangles to see where the slots landed. Taps then run
 * through the host and a hand-driven clock, and document variables reveal which callbacks ran. A
 * tile does not keep its own value: the document receives the change and feeds it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "quillon/cupertino/cupertino_list_section.h"
#include "quillon/cupertino/cupertino_list_tile.h"
#include "quillon/material/expansion_tile.h"
#include "quillon/material/list_tile.h"
#include "quillon/material/selection_list_tiles.h"
#include "quillon/selection/checkbox.h"
#include "quillon/selection/radio.h"
#include "quillon/selection/switch.h"
#include "quillon/theme/material.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/tiles/tovik_tile_attributes.h"
#include "render/tests/headless_document_fixture.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

class TileElementsTest : public testing::HeadlessDocumentTest {
 protected:
  // Uses a 400 by 600 surface, and the left-to-right position checks in these tests are measured
  // on it.
  void show(const std::string& text) {
    HeadlessDocumentTest::show(text, {400, 600});
    host->pump();
  }
  // Moves the clock first, then runs what has come due, then draws. In another order the drawn
  // frame would miss work that the elapsed time sets off.
  void settle(std::chrono::milliseconds time = std::chrono::milliseconds(500)) {
    clock.advance(time);
    loop.runUntilIdle();
    host->pump();
  }
  void tapAt(quillon::Offset at) {
    host->tap(at);
    settle();
  }
  // Taps the centre of the i-th view of type V in element order. With too few such views, at()
  // throws and the test ends there.
  template <class V>
  void tapView(std::size_t i = 0) {
    tapAt(globalRect(*elementsOf<V>(rootElement()).at(i)).center());
  }
  // Takes the first text that matches, so a text that stands twice in the tree gives the rectangle
  // of the earlier element.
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

TEST(TileWords, TitleAlignmentControlAffinityAndExpandedAlignment) {
  using A = quillon::ListTileTitleAlignment;
  // The last two entries are the fallback cases: "middle" is no known word and "Top" differs in
  // case, and both give threeLine.
  const std::pair<const char*, A> alignments[] = {{"top", A::top},
                                                  {"center", A::center},
                                                  {"bottom", A::bottom},
                                                  {"threeLine", A::threeLine},
                                                  {"titleHeight", A::titleHeight},
                                                  {"middle", A::threeLine},
                                                  {"Top", A::threeLine}};
  for (const auto& [text, expected] : alignments) EXPECT_EQ(tovikParseTitleAlignment(text), expected) << text;
  EXPECT_EQ(tovikParseControlAffinity("leading"), quillon::ListTileControlAffinity::leading);
  EXPECT_EQ(tovikParseControlAffinity("trailing"), quillon::ListTileControlAffinity::trailing);
  // "start" is not an affinity word, so it falls back to platform, which leaves the side to the
  // kind of control.
  EXPECT_EQ(tovikParseControlAffinity("start"), quillon::ListTileControlAffinity::platform);
  // Alignments run from -1 to 1 on each axis, so centerStart becomes (-1, 0) and bottomRight
  // becomes (1, 1). The start side is resolved here without a text direction being passed in.
  const quillon::Alignment centerStart =
      tovikExpandedAlignment(TovikValueParser::parseAlignmentGeometry(TovikValue("centerStart")));
  EXPECT_EQ(centerStart.x, -1.0) << "the start side is the left, whatever the text direction";
  EXPECT_EQ(centerStart.y, 0.0);
  const quillon::Alignment plain =
      tovikExpandedAlignment(TovikValueParser::parseAlignmentGeometry(TovikValue("bottomRight")));
  EXPECT_EQ(plain.x, 1.0);
  EXPECT_EQ(plain.y, 1.0);
}

TEST_F(TileElementsTest, AListTileReadsItsSlotsAndSitsOnItsOwnSurfaceOnlyWithTileColours) {
  // The first tile fills all four slots and carries one text without an id, which belongs to no
  // slot. Both tiles name the action "open", which is declared on the Actions element above them.
  show(
      "Column @taps: 0\n"
      "  Actions \"open\": (){ taps = taps + 1 }\n"
      "    Column\n"
      "      ListTile key: \"#t\" onTap: \"open\" tileColor: \"#FFFF0000\" titleAlignment: \"middle\" dense: "
      "true\n"
      "        Text \"Title\" id: \"title\"\n"
      "        Text \"Sub\" id: \"subtitle\"\n"
      "        Text \"L\" id: \"leading\"\n"
      "        Text \"T\" id: \"trailing\"\n"
      "        Text \"ignored\"\n"
      "      ListTile onTap: \"open\" enabled: false\n"
      "        Text \"Off\" id: \"title\"\n");
  const auto tiles = views<quillon::ListTile>();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->key()->toString(), "[GlobalValueKey t]");
  EXPECT_EQ(tiles[0]->titleAlignment, quillon::ListTileTitleAlignment::threeLine)
      << "an unknown name gives threeLine";
  // A missing attribute and an unknown word differ: the first leaves the field empty, the second
  // is replaced with threeLine.
  EXPECT_FALSE(tiles[1]->titleAlignment) << "absent: the toolkit's default";
  EXPECT_EQ(tiles[0]->dense, std::optional<bool>(true));
  EXPECT_FALSE(shows("ignored"));
  EXPECT_EQ(views<quillon::Material>().size(), 1u) << "only the coloured tile gets its own surface";
  EXPECT_LT(textRect("L").left, textRect("Title").left);
  EXPECT_GT(textRect("T").left, textRect("Title").right);
  // The extra 1 allows the two lines to touch or overlap by less than a pixel.
  EXPECT_LT(textRect("Title").bottom, textRect("Sub").top + 1);

  // The enabled tile takes taps from 0 to 1. The tap on "Off" must leave it at 1, although that
  // tile names the same action.
  tapAt(textRect("Title").center());
  EXPECT_TRUE(valueOf("taps") == TovikValue(std::int64_t{1})) << "the action starts from the tile's place";
  tapAt(textRect("Off").center());
  EXPECT_TRUE(valueOf("taps") == TovikValue(std::int64_t{1})) << "a disabled tile ignores taps";
}

TEST_F(TileElementsTest, ControlTilesReportThroughOnChangedAndTheDocumentDecides) {
  // The first switch both reads {on} and writes it in onChanged, so it can move only through the
  // document. The second has a fixed value and an action text where a callback is expected.
  show(
      "Column @on: false @picked: \"none\" @v: false\n"
      "  SwitchListTile value: {on} onChanged: (value){ on = value }\n"
      "    Text \"Wi-Fi\" id: \"title\"\n"
      "  SwitchListTile value: true onChanged: \"toggle\" controlAffinity: \"leading\"\n"
      "    Text \"Action\" id: \"title\"\n"
      "  CheckboxListTile tristate: true onChanged: (value){ v = value }\n"
      "    Text \"Undetermined\" id: \"title\"\n"
      "  RadioListTile value: \"b\" groupValue: \"a\" onChanged: (value){ picked = value }\n"
      "    Text \"B\" id: \"title\"\n"
      "  RadioListTile value: \"a\" groupValue: \"a\" controlAffinity: \"trailing\"\n"
      "    Text \"A\" id: \"title\"\n");
  const auto switches = views<quillon::Switch>();
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_GT(globalRect(*elementsOf<quillon::Switch>(rootElement()).at(0)).left, textRect("Wi-Fi").right)
      << "the platform puts a switch after the title";
  EXPECT_LT(globalRect(*elementsOf<quillon::Switch>(rootElement()).at(1)).right, textRect("Action").left)
      << "leading puts it before";
  EXPECT_FALSE(switches[1]->onChanged) << "an action text leaves the switch disabled";

  // The title is tapped first and the switch itself second, taking "on" from false to true and
  // back to false. If the switch and its tile both handled the second tap, the value would flip
  // twice and stay true.
  tapAt(textRect("Wi-Fi").center());
  EXPECT_TRUE(valueOf("on") == TovikValue(true)) << "a tap anywhere on the tile toggles";
  // The views are fetched again because the list taken before the tap describes the tree as it was
  // then.
  EXPECT_TRUE(views<quillon::Switch>().at(0)->value);
  tapView<quillon::Switch>(0);
  EXPECT_TRUE(valueOf("on") == TovikValue(false));

  EXPECT_EQ(views<quillon::Checkbox>().at(0)->value, std::nullopt)
      << "tristate without a value: undetermined";
  // A radio is selected when its value equals groupValue: "b" against "a" is not, "a" against "a"
  // is.
  const auto radios = views<quillon::Radio>();
  EXPECT_FALSE(radios[0]->selected);
  EXPECT_TRUE(radios[1]->selected);
  EXPECT_LT(globalRect(*elementsOf<quillon::Radio>(rootElement()).at(0)).right, textRect("B").left)
      << "the platform puts a radio before the title";
  EXPECT_GT(globalRect(*elementsOf<quillon::Radio>(rootElement()).at(1)).left, textRect("A").right);
  // The callback writes "picked" and not the group value, which is the fixed text "a" in this
  // document.
  tapAt(textRect("B").center());
  EXPECT_TRUE(valueOf("picked") == TovikValue("b")) << "onChanged receives the tile's own value";
}

TEST_F(TileElementsTest, AnExpansionTileOpensAndClosesItsContent) {
  // The first tile starts closed and keeps no state, the second starts open. Texts with a slot id
  // go to the header, and those without one become the content.
  show(
      "Column\n"
      "  ExpansionTile\n"
      "    Text \"Advanced\" id: \"title\"\n"
      "    Text \"First\"\n"
      "    Text \"Second\"\n"
      "  ExpansionTile initiallyExpanded: true maintainState: true expandedCrossAxisAlignment: \"start\"\n"
      "    Text \"Second\" id: \"subtitle\"\n"
      "    Text \"Kept\"\n");
  EXPECT_FALSE(shows("First")) << "closed: the content is not built";
  const auto tiles = views<quillon::ExpansionTile>();
  ASSERT_EQ(tiles.size(), 2u);
  // Three texts less the title leave two children here, and two texts less the subtitle leave one
  // in the next tile.
  EXPECT_EQ(tiles[0]->children.size(), 2u);
  EXPECT_EQ(tiles[1]->children.size(), 1u) << "the slots are not content";
  EXPECT_EQ(tiles[1]->expandedCrossAxisAlignment, quillon::CrossAxisAlignment::start);
  EXPECT_TRUE(shows("Kept"));

  // tapAt has already let 500 ms pass and drawn a frame. The further 300 ms and second frame give
  // the opening another step before rectangles are read.
  tapAt(textRect("Advanced").center());
  settle(std::chrono::milliseconds(300));
  ASSERT_TRUE(shows("First"));
  // "Second" is in the tree twice by now, as content here and as the next tile's subtitle, and
  // textRect takes the first one.
  EXPECT_LT(textRect("First").bottom, textRect("Second").top + 1) << "content in document order";
  // The tile's header is itself a ListTile, the first in the tree, so its bottom edge marks where
  // content may begin.
  EXPECT_GE(textRect("First").top, rectOf<quillon::ListTile>(0).bottom)
      << "the content opens below the header";

  // The first tile does not set maintainState, so closing it takes the content out of the tree
  // again.
  tapAt(textRect("Advanced").center());
  settle(std::chrono::milliseconds(300));
  EXPECT_FALSE(shows("First")) << "closed again";
}

TEST_F(TileElementsTest, CupertinoRowsNeedATitleAndSectionsGroupTheirRows) {
  // Four rows are declared in the first section, one with a subtitle but no title. The second
  // section has a margin and no rows.
  show(
      "Column @taps: 0\n"
      "  CupertinoListSection\n"
      "    Text \"SETTINGS\" id: \"header\"\n"
      "    CupertinoListTile onTap: (){ taps = taps + 1 }\n"
      "      Text \"General\" id: \"title\"\n"
      "      Text \"On\" id: \"additionalInfo\"\n"
      "    CupertinoListTile\n"
      "      Text \"Privacy\" id: \"title\"\n"
      "    CupertinoListTile\n"
      "      Text \"Untitled\" id: \"subtitle\"\n"
      "    CupertinoListTile onTap: \"action\"\n"
      "      Text \"About\" id: \"title\"\n"
      "  CupertinoListSection\n"
      "    #margin fromLTRB 4 0 0 0\n");
  EXPECT_EQ(views<quillon::CupertinoListTile>().size(), 3u) << "a row without a title builds no view";
  EXPECT_FALSE(shows("Untitled"));
  const auto sections = views<quillon::CupertinoListSection>();
  ASSERT_EQ(sections.size(), 2u);
  ASSERT_TRUE(sections[0]->children);
  // The untitled row is left out of the section's list too, so four declared rows give three
  // children and no gap.
  EXPECT_EQ(sections[0]->children->size(), 3u);
  EXPECT_TRUE(sections[0]->header);
  // Without a #margin line the margin is zero. The second section reads its left value of 4 from
  // fromLTRB.
  EXPECT_EQ(sections[0]->margin, quillon::EdgeInsets::zero());
  EXPECT_FALSE(sections[1]->children) << "no rows: none, not an empty list";
  EXPECT_EQ(sections[1]->margin.left, 4.0);
  EXPECT_FALSE(sections[0]->backgroundColor);
  // The section has no colour of its own to check, so the test looks through the painted boxes for
  // 0xFFF2F2F7. One match is enough.
  bool grouped = false;
  for (const quillon::ColoredBox* box : views<quillon::ColoredBox>())
    grouped = grouped || box->color == quillon::Color(0xFFF2F2F7);
  EXPECT_TRUE(grouped) << "the light grouped background shows without backgroundColor";

  tapAt(textRect("General").center());
  EXPECT_TRUE(valueOf("taps") == TovikValue(std::int64_t{1}));
  // Index 2 is "About": "General" is 0, "Privacy" is 1, and the untitled row takes no index
  // because it has no view. Its onTap is an action text, so no callback is set.
  EXPECT_FALSE(views<quillon::CupertinoListTile>().at(2)->onTap)
      << "only a callback variable is a tap callback";
}

}  // namespace
}  // namespace tovik::render
