#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "language/parser/tovik_element_parser.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/builders/widgets/popover/tovik_popover.h"
#include "render/builders/widgets/popover/tovik_popover_builder.h"
#include "render/builders/widgets/popover/tovik_popover_layout.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/tests/overlay_document_fixture.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::EdgeInsets;
using quillon::Offset;
using quillon::Rect;
using quillon::Size;

class PopoverPanelBox : public quillon::SizedBox {
 public:
  using SizedBox::SizedBox;
};

// A filled box of the given size (a missing side takes what it is given), findable by its kind.
class PopoverPanelBuilder : public TovikWidgetBuilder {
 public:
  PopoverPanelBuilder() : TovikWidgetBuilder("PopoverPanel") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<PopoverPanelBox>(params->get<std::optional<double>>("width"),
                                              params->get<std::optional<double>>("height"),
                                              quillon::makeView<quillon::ColoredBox>(quillon::colors::white));
  }
};

TEST(PopoverLayout, PlacesThePanelByTheSteps) {
  const Size screen{400, 600};
  const Size panel{100, 80};
  const Rect anchor = Rect::fromLTWH(50, 100, 120, 40);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    Rect anchor;
    TovikPopoverSide side;
    std::string align;
    Offset offset;
    EdgeInsets padding;
    Size panel;
    Offset expected;
  } cases[] = {
      {"below, start", anchor, TovikPopoverSide::below, "start", {}, {}, panel, {50, 140}},
      {"below with a gap", anchor, TovikPopoverSide::below, "start", {0, 8}, {}, panel, {50, 148}},
      {"above touches the anchor's top", anchor, TovikPopoverSide::above, "start", {}, {}, panel, {50, 20}},
      {"above without room flips below",
       anchor,
       TovikPopoverSide::above,
       "start",
       {},
       EdgeInsets::fromLTRB(0, 40, 0, 0),
       panel,
       {50, 140}},
      {"below near the bottom flips above",
       Rect::fromLTWH(50, 540, 120, 40),
       TovikPopoverSide::below,
       "start",
       {},
       {},
       panel,
       {50, 460}},
      {"no room either side stays below, clamped",
       Rect::fromLTWH(50, 250, 120, 40),
       TovikPopoverSide::below,
       "start",
       {},
       {},
       {100, 400},
       {50, 200}},
      {"end lines up the right edges", anchor, TovikPopoverSide::below, "end", {}, {}, panel, {70, 140}},
      {"center centres on the anchor", anchor, TovikPopoverSide::below, "center", {}, {}, panel, {60, 140}},
      {"any other text is start", anchor, TovikPopoverSide::below, "middle", {}, {}, panel, {50, 140}},
      {"kept inside the safe area",
       Rect::fromLTWH(350, 100, 40, 40),
       TovikPopoverSide::below,
       "start",
       {},
       EdgeInsets::fromLTRB(0, 0, 20, 0),
       panel,
       {280, 140}},
      {"wider than the safe area goes to the left limit",
       anchor,
       TovikPopoverSide::below,
       "start",
       {},
       EdgeInsets::fromLTRB(10, 0, 10, 0),
       {500, 80},
       {10, 140}},
      {"a panel height that is no number does not fit",
       anchor,
       TovikPopoverSide::below,
       "start",
       {},
       {},
       {100, nan},
       {50, 0}},
  };
  for (const auto& c : cases) {
    const TovikPopoverLayout layout(c.anchor, false, c.side, c.align, c.offset, c.padding);
    const Offset at = layout.getPositionForChild(screen, c.panel);
    EXPECT_EQ(at, c.expected) << c.name;
  }
}

TEST(PopoverLayout, ConstraintsLeaveTheSafeAreaAndFillTheAnchorWidth) {
  const quillon::BoxConstraints screen = quillon::BoxConstraints::tight({400, 600});
  const EdgeInsets padding = EdgeInsets::fromLTRB(10, 20, 30, 40);
  const TovikPopoverLayout filling(Rect::fromLTWH(0, 0, 120, 40), true, TovikPopoverSide::below, "start", {},
                                   padding);
  const quillon::BoxConstraints c = filling.getConstraintsForChild(screen);
  EXPECT_EQ(c.maxWidth, 360);
  EXPECT_EQ(c.maxHeight, 540);
  EXPECT_EQ(c.minHeight, 0);
  EXPECT_EQ(c.minWidth, 120);
  const TovikPopoverLayout wide(Rect::fromLTWH(0, 0, 900, 40), true, TovikPopoverSide::below, "start", {},
                                padding);
  EXPECT_EQ(wide.getConstraintsForChild(screen).minWidth, 360) << "no wider than the room";
  const TovikPopoverLayout own(Rect::fromLTWH(0, 0, 120, 40), false, TovikPopoverSide::below, "start", {},
                               padding);
  EXPECT_EQ(own.getConstraintsForChild(screen).minWidth, 0);
  EXPECT_TRUE(own.shouldRelayout(filling));
  EXPECT_FALSE(own.shouldRelayout(TovikPopoverLayout(Rect::fromLTWH(0, 0, 120, 40), false,
                                                     TovikPopoverSide::below, "start", {}, padding)));
}

TEST(PopoverLayout, OnlyAWidthOrAWidthBoundCountsAsDeclaringAWidth) {
  const struct {
    const char* document;
    bool declares;
  } cases[] = {
      {"SizedBox width: 10", true},
      {"SizedBox width: \"wide\"", true},
      {"SizedBox height: 10", false},
      {"Container\n  #constraints maxWidth: 100", true},
      {"Container\n  #constraints minWidth: 1", true},
      {"Container\n  #constraints maxHeight: 100", false},
      {"Container", false},
  };
  for (const auto& c : cases) {
    auto root = language::TovikElementParser::fromString(c.document);
    EXPECT_EQ(tovikDeclaresWidth(root->children.at(0).get()), c.declares) << c.document;
  }
  EXPECT_FALSE(tovikDeclaresWidth(nullptr));
}

class PopoverElementTest : public testing::OverlayDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    OverlayDocumentTest::SetUp();
    scopedBuilders_.add({std::make_shared<PopoverPanelBuilder>()});
  }
  void setOpen(bool open) {
    root->children.at(0)->params.find("open")->objectPtr<language::TovikSubscribeVariable>()->setValue(
        TovikValue(open));
    frames(2);
  }
  std::size_t panels() { return views<PopoverPanelBox>().size() - 1; }
  Rect anchorRect() { return rectOf<PopoverPanelBox>(0); }
  Rect panelRect() { return rectOf<PopoverPanelBox>(1); }
};

constexpr const char* kBoundPopover =
    "Padding @open: false @dismissed: 0\n"
    "  #padding all 50\n"
    "  Popover open: {open} onDismiss: (){ dismissed = dismissed + 1 }\n"
    "    PopoverPanel id: \"anchor\" width: 120 height: 40\n"
    "    PopoverPanel id: \"content\" width: 80 height: 60\n";

TEST_F(PopoverElementTest, APopoverFollowsItsOpenVariable) {
  showScreen(kBoundPopover);
  EXPECT_EQ(panels(), 0u);
  setOpen(true);
  ASSERT_EQ(panels(), 1u);
  EXPECT_EQ(panelRect(), Rect::fromLTWH(50, 90, 80, 60)) << "below the anchor, its own width";
  setOpen(false);
  EXPECT_EQ(panels(), 0u);
  setOpen(true);
  EXPECT_EQ(panels(), 1u);
}

TEST_F(PopoverElementTest, ATapOutsideCallsOnDismissAndLeavesThePanelShown) {
  showScreen(kBoundPopover);
  setOpen(true);
  tapAt(panelRect().center());
  tapAt(anchorRect().center());
  EXPECT_TRUE(valueOf("dismissed") == TovikValue(0)) << "taps on the panel or the anchor dismiss nothing";
  tapAt({350, 550});
  EXPECT_TRUE(valueOf("dismissed") == TovikValue(1));
  EXPECT_EQ(panels(), 1u) << "the element never closes itself";
}

TEST_F(PopoverElementTest, WidthRulesAndPlacementAttributes) {
  showScreen(
      "Padding @open: true\n"
      "  #padding all 50\n"
      "  Column\n"
      "    Popover open: {open} matchAnchorWidth: true anchor: \"above\"\n"
      "      PopoverPanel id: \"anchor\" width: 120 height: 40\n"
      "      PopoverPanel id: \"content\" width: 80 height: 30\n"
      "    Popover open: {open} align: \"end\"\n"
      "      #offset x: 0 y: 4\n"
      "      PopoverPanel id: \"anchor\" width: 120 height: 40\n"
      "      PopoverPanel id: \"content\" height: 30\n",
      {400, 600});
  const auto boxes = quillon::testing::elementsOf<PopoverPanelBox>(rootElement());
  ASSERT_EQ(boxes.size(), 4u);
  const Rect firstAnchor = quillon::testing::globalRect(*boxes[0]);
  const Rect secondAnchor = quillon::testing::globalRect(*boxes[1]);
  const Rect matched = quillon::testing::globalRect(*boxes[2]);
  const Rect filled = quillon::testing::globalRect(*boxes[3]);
  EXPECT_EQ(matched.width(), 120) << "exactly the anchor's width";
  EXPECT_EQ(matched.bottom, firstAnchor.top) << "above, touching";
  EXPECT_EQ(filled.width(), 120) << "no declared width: at least the anchor's";
  EXPECT_EQ(filled.right, secondAnchor.right);
  EXPECT_EQ(filled.top, secondAnchor.bottom + 4);
}

TEST_F(PopoverElementTest, MissingSlotsAndLiteralOpen) {
  showScreen("Popover open: true\n  PopoverPanel id: \"content\" width: 10 height: 10\n");
  EXPECT_EQ(views<PopoverPanelBox>().size(), 0u) << "without an anchor nothing shows";
  showScreen("Popover open: true\n  PopoverPanel id: \"anchor\" width: 10 height: 10\n");
  EXPECT_EQ(views<PopoverPanelBox>().size(), 1u) << "without content, only the anchor";
  showScreen(
      "Popover open: true\n  PopoverPanel id: \"anchor\" width: 10 height: 10\n"
      "  PopoverPanel id: \"content\" width: 10 height: 10\n");
  EXPECT_EQ(views<PopoverPanelBox>().size(), 2u) << "a literal true shows the panel after the first frame";
}

}  // namespace
}  // namespace tovik::render
