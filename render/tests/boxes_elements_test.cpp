/*
 * Checks the box elements by building small documents in a window of known size and reading the
 * resulting views, sizes, offsets and pixels by key. BoxesDocument parses, builds and pumps in its
 * constructor, so the expectations can follow at once. A BoxesCoercionLog hooks into the shared
 * host and only hears what is built while it lives, so it has to be declared before the document
 * it watches. Many cases pair a readable value with an absent or unreadable one, because the two
 * may fall back differently.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/layout/baseline_box.h"
#include "quillon/layout/container.h"
#include "quillon/layout/decoration_box.h"
#include "quillon/layout/intrinsic_box.h"
#include "quillon/layout/limited_box.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/layout/placeholder.h"
#include "quillon/layout/visibility.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/builders/widgets/boxes/tovik_decoration_painter.h"
#include "render/tests/boxes_test_support.h"

namespace tovik::render {
namespace {

using quillon::Size;
using testing::BoxesCoercionLog;
using testing::BoxesDocument;

// One row of the size table. The reports are the exact log lines as key:expectedType, so an empty
// list demands that nothing was reported.
struct SizeCase {
  const char* name;
  const char* document;
  Size window;
  Size expected;
  std::vector<std::string> reports;
};

TEST(BoxesElements, SizesFromPixelsPercentagesAndWindowUnits) {
  // Percentages take the parent's extent: 50% of 300 is 150, while the Row's unbounded width gives
  // 0 without a report. Window units take the window: 10vh of 1000 is 100, and 25vmin of 800 by
  // 600 is a quarter of 600, 150. A square resolves its percentage against the width for both
  // sides, so 50% in 400 by 200 is 200 by 200. The text "12" reads as a number, but a blank before
  // the unit or a capital unit makes the value unreadable: it is reported and becomes 0.
  const SizeCase cases[] = {
      {"percent of the parent",
       "Center\n  SizedBox key: b width: 50% height: 10\n",
       {300, 200},
       {150, 10},
       {}},
      {"percent under an unbounded parent",
       "Row\n  SizedBox key: b width: 50% height: 10\n",
       {300, 200},
       {0, 10},
       {}},
      {"vh of the window", "Center\n  SizedBox key: b width: 5 height: 10vh\n", {800, 1000}, {5, 100}, {}},
      {"vmin of the window", "Center\n  SizedBox key: b width: 25vmin height: 5\n", {800, 600}, {150, 5}, {}},
      {"blank before the unit",
       "Center\n  SizedBox key: b width: \"12 px\" height: 5\n",
       {300, 200},
       {0, 5},
       {"width:TovikLength"}},
      {"unit in capitals",
       "Center\n  SizedBox key: b width: 12PX height: 5\n",
       {300, 200},
       {0, 5},
       {"width:TovikLength"}},
      {"a number written as text",
       "Center\n  SizedBox key: b width: \"12\" height: 5\n",
       {300, 200},
       {12, 5},
       {}},
      {"square of the parent's width",
       "Center\n  SizedBox.square key: b dimension: 50%\n",
       {400, 200},
       {200, 200},
       {}},
      {"square that is no length",
       "Center\n  SizedBox.square key: b dimension: wide\n",
       {400, 200},
       {0, 0},
       {"dimension:TovikLength"}},
      {"square of its positional side", "Center\n  SizedBox.square 30 key: b\n", {400, 200}, {30, 30}, {}},
      {"square of a positional percentage", "Center\n  SizedBox.square 25% key: b\n", {400, 200}, {100, 100}, {}},
      {"dimension before the positional side",
       "Center\n  SizedBox.square 30 key: b dimension: 40\n",
       {400, 200},
       {40, 40},
       {}},
      {"expand", "Center\n  SizedBox.expand key: b\n", {120, 80}, {120, 80}, {}},
      {"shrink",
       "Center\n  SizedBox.shrink key: b\n    SizedBox width: 40 height: 40\n",
       {120, 80},
       {0, 0},
       {}},
  };
  for (const auto& c : cases) {
    // A new log for each row keeps reports from leaking into the next one. Being declared first,
    // it is also destroyed last, after the document.
    BoxesCoercionLog log;
    BoxesDocument doc(c.document, c.window);
    EXPECT_EQ(doc.size("b"), c.expected) << c.name;
    EXPECT_EQ(log.lines(), c.reports) << c.name;
  }
}

TEST(BoxesElements, ContainerResolvesPaddingInItsScopeAndPaddingDoesNot) {
  BoxesDocument container(
      "Center\n  Container key: c\n    #padding all 10%\n    SizedBox width: 10 height: 10\n", {200, 100});
  // 10% of the width 200 is 20 on all four sides, top and bottom included, so the child's 10 grows
  // to 10 + 20 + 20 = 50 both ways.
  EXPECT_EQ(container.size("c"), Size(50, 50));
  ASSERT_TRUE(container.view<quillon::Container>("c"));
  EXPECT_EQ(container.view<quillon::Container>("c")->padding, quillon::EdgeInsets::all(20));
  // The percentage needs the parent's constraints, which are known only during layout, hence the
  // one LayoutBuilder. Pixel values do without it.
  EXPECT_EQ(container.count<quillon::LayoutBuilder>(), 1);

  BoxesDocument padding("Center\n  Padding key: p\n    #padding all 10%\n    SizedBox width: 10 height: 10\n",
                        {200, 100});
  EXPECT_EQ(padding.size("p"), Size(10, 10));
  // The same 10% comes out as zero here, which leaves the box at the child's 10 by 10.
  EXPECT_EQ(padding.view<quillon::Padding>("p")->padding, quillon::EdgeInsets::zero());
}

TEST(BoxesElements, ContainerWithPixelsOnlyBuildsNoWrapperAndCarriesItsKey) {
  BoxesDocument doc(
      "Align alignment: topLeft\n  Container key: c width: 60 height: 40 color: \"#FF00FF00\"\n"
      "    #margin fromLTRB 5 6 7 8\n    #padding symmetric horizontal:4\n    SizedBox key: s width: 10 "
      "height: 10\n",
      {200, 100});
  EXPECT_EQ(doc.count<quillon::LayoutBuilder>(), 0);
  // The lookup casts the very view that carries the key, so it would give null if the key sat on a
  // wrapper around the Container.
  const auto* view = doc.view<quillon::Container>("c");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->width, 60);
  EXPECT_EQ(view->height, 40);
  EXPECT_EQ(view->color, quillon::Color(0xFF00FF00));
  EXPECT_EQ(view->margin, quillon::EdgeInsets::fromLTRB(5, 6, 7, 8));
  EXPECT_EQ(view->clipBehavior, quillon::Clip::none);
  // Width and height exclude the margin: 60 + 5 + 7 = 72 and 40 + 6 + 8 = 54. The child starts at
  // 5 + 4 = 9 across and at 6 + 0 = 6 down, since the symmetric padding is horizontal only.
  EXPECT_EQ(doc.size("c"), Size(72, 54));
  EXPECT_EQ(doc.offset("s"), quillon::Offset(9, 6)) << "child at the margin plus the padding, top left";
}

TEST(BoxesElements, ContainerDecorationWinsOverColourAndClipsToItsShape) {
  BoxesCoercionLog log;
  BoxesDocument both(
      "Center\n  Container key: c width: 20 height: 20 color: nothing clipBehavior: antiAlias\n"
      "    #decoration color:#FF0000FF\n",
      {100, 100});
  const auto* view = both.view<quillon::Container>("c");
  ASSERT_TRUE(view);
  // The colour text would be reported if it were read, so the empty log below backs this up.
  EXPECT_FALSE(view->color) << "with a decoration the colour is not read";
  ASSERT_TRUE(view->decoration);
  auto* painter = dynamic_cast<const TovikDecorationPainter*>(view->decoration.get());
  ASSERT_TRUE(painter);
  EXPECT_EQ(std::get<TovikBoxDecoration>(painter->decoration()).color, quillon::Color(0xFF0000FF));
  EXPECT_EQ(both.count<quillon::ClipPath>(), 1);
  EXPECT_TRUE(log.reports.empty());
  // The 20 by 20 box is centred in 100 by 100 and covers 40 to 60, so pixel 50, 50 lies well
  // inside it.
  EXPECT_EQ(both.picture().pixelAt(50, 50), quillon::Color(0xFF0000FF));

  BoxesDocument colour("Center\n  Container key: c width: 20 height: 20 color: \"#FFFF0000\"\n", {100, 100});
  EXPECT_EQ(colour.picture().pixelAt(50, 50), quillon::Color(0xFFFF0000));
}

TEST(BoxesElements, ConstraintsAndTheirLengths) {
  BoxesDocument unbounded("Row\n  Container key: c\n    #constraints maxWidth:50% minHeight:10\n",
                          {200, 100});
  const auto* view = unbounded.view<quillon::Container>("c");
  ASSERT_TRUE(view && view->constraints);
  // Half of an unbounded width stays unbounded, unlike a SizedBox width, which becomes 0 there.
  // The pixel minimum beside it is kept.
  EXPECT_TRUE(std::isinf(view->constraints->maxWidth));
  EXPECT_EQ(view->constraints->minHeight, 10);

  BoxesDocument plain("Center\n  ConstrainedBox key: b\n    SizedBox width: 30 height: 20\n", {200, 100});
  EXPECT_EQ(plain.view<quillon::ConstrainedBox>("b")->constraints, quillon::BoxConstraints{});
  EXPECT_EQ(plain.size("b"), Size(30, 20));

  BoxesDocument percent("Center\n  ConstrainedBox key: b\n    #constraints minWidth:50% minHeight:25%\n",
                        {200, 100});
  // Without a child the box takes its minimums: 50% of 200 is 100 and 25% of 100 is 25.
  EXPECT_EQ(percent.size("b"), Size(100, 25));

  BoxesCoercionLog log;
  BoxesDocument bad("Center\n  ConstrainedBox key: b\n    #constraints maxWidth:wide\n", {200, 100});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"maxWidth:double"});
  // An unreadable maximum falls back to no limit, so a typing mistake does not collapse the child
  // to 0.
  EXPECT_TRUE(std::isinf(bad.view<quillon::ConstrainedBox>("b")->constraints.maxWidth));
}

TEST(BoxesElements, DefaultsOfTheSizingBoxes) {
  BoxesDocument doc(
      "Column\n"
      "  FittedBox key: fit\n"
      "  FittedBox key: unknownFit fit: stretchy\n"
      "  Align key: number alignment: 3\n"
      "  Align key: unknownAlign alignment: middle\n"
      "  Offstage key: off\n"
      "  ClipRRect key: clip\n"
      "  AspectRatio key: ratio\n"
      "  Opacity key: opacity opacity: 1.5\n"
      "  Center key: center\n"
      "  UnconstrainedBox key: free\n"
      "  UnconstrainedBox key: freeAxis constrainedAxis: diagonal clipBehavior: oops\n",
      {200, 400});
  EXPECT_EQ(doc.view<quillon::FittedBox>("fit")->fit, quillon::BoxFit::contain);
  EXPECT_EQ(doc.view<quillon::FittedBox>("fit")->clip, quillon::Clip::none);
  // An unknown fit gives cover although an absent one gives contain; merging the two fallbacks
  // would change one of them.
  EXPECT_EQ(doc.view<quillon::FittedBox>("unknownFit")->fit, quillon::BoxFit::cover);
  EXPECT_EQ(doc.view<quillon::Align>("number")->alignment, quillon::Alignment::center());
  EXPECT_EQ(doc.view<quillon::Align>("unknownAlign")->alignment, quillon::Alignment::center());
  EXPECT_TRUE(doc.view<quillon::Offstage>("off")->offstage);
  EXPECT_EQ(doc.view<quillon::ClipRRect>("clip")->clip, quillon::Clip::antiAlias);
  EXPECT_EQ(doc.view<quillon::ClipRRect>("clip")->radius, quillon::BorderRadius::zero());
  EXPECT_EQ(doc.view<quillon::AspectRatio>("ratio")->aspectRatio, 1.0);
  EXPECT_EQ(doc.view<quillon::Opacity>("opacity")->opacity, 1.5) << "passed on unclamped";
  EXPECT_FALSE(doc.view<quillon::Align>("center")->child()) << "a centring view without a child";
  EXPECT_EQ(doc.view<quillon::UnconstrainedBox>("free")->constrainedAxis, std::nullopt);
  // Again absent and unknown differ: no axis when left out, vertical when the text is not
  // recognised.
  EXPECT_EQ(doc.view<quillon::UnconstrainedBox>("freeAxis")->constrainedAxis, quillon::Axis::vertical);
  EXPECT_EQ(doc.view<quillon::UnconstrainedBox>("freeAxis")->clip, quillon::Clip::hardEdge);
}

TEST(BoxesElements, GeometryOfTheSizingBoxes) {
  struct Case {
    const char* document;
    Size expected;
  };
  // Worked examples: a width of 200 at ratio 4 gives height 50, and a step of 16 rounds 20 up to
  // 32. LimitedBox applies its 30 only where the Row leaves the width unbounded; under Center it
  // fills 200 by 100. Placeholder follows the same pattern, using its fallback of 400 under
  // UnconstrainedBox but ignoring 20 by 30 when bounded. A baseline of 30 puts the bottom of a 10
  // high child at 30, so the box is 30 high.
  const Case cases[] = {
      {"Center\n  FractionallySizedBox key: b widthFactor: 0.5 heightFactor: 0.25\n    SizedBox.expand\n",
       {100, 25}},
      {"Align alignment: topLeft\n  SizedBox width: 200\n    AspectRatio key: b aspectRatio: 4\n", {200, 50}},
      {"Row\n  LimitedBox key: b maxWidth: 30\n    Container\n", {30, 100}},
      {"Center\n  LimitedBox key: b maxWidth: 30\n    SizedBox.expand\n", {200, 100}},
      {"Center\n  SizedBox width: 50 height: 50\n    OverflowBox key: b maxWidth: 500\n      "
       "SizedBox.expand\n",
       {50, 50}},
      {"Center\n  UnconstrainedBox key: b\n    SizedBox width: 500 height: 10\n", {200, 10}},
      {"Center\n  IntrinsicWidth key: b stepWidth: 16\n    SizedBox width: 20 height: 5\n", {32, 5}},
      {"Center\n  Baseline key: b baseline: 30\n    SizedBox width: 10 height: 10\n", {10, 30}},
      {"Center\n  Baseline key: b baseline: 5\n", {0, 5}},
      {"Center\n  Visibility key: b\n", {0, 0}},
      {"Center\n  Visibility key: b visible: false\n    SizedBox width: 10 height: 10\n", {0, 0}},
      {"Center\n  Visibility key: b visible: false maintainSize: true maintainState: true maintainAnimation: "
       "true\n"
       "    SizedBox width: 10 height: 10\n",
       {10, 10}},
      {"UnconstrainedBox\n  Placeholder key: b\n", {400, 400}},
      {"Center\n  Placeholder key: b fallbackWidth: 20 fallbackHeight: 30\n", {200, 100}},
  };
  for (const auto& c : cases) {
    BoxesDocument doc(c.document, {200, 100});
    EXPECT_EQ(doc.size("b"), c.expected) << c.document;
  }
  BoxesDocument overflow(
      "Center\n  SizedBox width: 50 height: 50\n    OverflowBox key: b maxWidth: 500\n      SizedBox.expand "
      "key: e\n",
      {200, 100});
  // Only maxWidth is overridden, so the height stays at the parent's 50. The 50 wide box starts at
  // (200 - 50) / 2 = 75 and the child sticks out by (500 - 50) / 2 = 225 on each side, which puts
  // its left edge at -150.
  EXPECT_EQ(overflow.size("e"), Size(500, 50));
  EXPECT_EQ(overflow.offset("e").dx, 75 - 225) << "centred, reaching out on both sides";

  // The second child has no height of its own. IntrinsicHeight first fixes the inner Row at its
  // natural 30, and stretch then fills that instead of the window's 100.
  BoxesDocument rows(
      "Row crossAxisAlignment: start\n  IntrinsicHeight key: h\n    Row crossAxisAlignment: stretch\n"
      "      SizedBox width: 10 height: 30\n      SizedBox key: c width: 10\n",
      {200, 100});
  EXPECT_EQ(rows.size("c"), Size(10, 30)) << "stretched to the tallest sibling's natural height";
}

TEST(BoxesElements, PlaceholderAndVisibilityDefaults) {
  // The Column leaves the height unbounded, so the Placeholder takes its fallback height; a 900
  // high window leaves room for it and the child below.
  BoxesDocument doc("Column\n  Placeholder key: p\n  Visibility key: v\n    SizedBox width: 4 height: 4\n",
                    {200, 900});
  const auto* placeholder = doc.view<quillon::Placeholder>("p");
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->color, quillon::Color(0xFF455A64));
  EXPECT_EQ(placeholder->strokeWidth, 2.0);
  EXPECT_EQ(placeholder->fallbackWidth, 400.0);
  const auto* visibility = doc.view<quillon::Visibility>("v");
  ASSERT_TRUE(visibility);
  EXPECT_TRUE(visibility->visible);
  EXPECT_FALSE(visibility->maintainSize || visibility->maintainState || visibility->maintainInteractivity);
}

TEST(BoxesElements, UnreadableValuesAreReportedAndFallBack) {
  BoxesCoercionLog log;
  BoxesDocument doc(
      "Column\n"
      "  FractionallySizedBox key: f widthFactor: 50%\n"
      "  Container key: c padding: 5\n"
      "  ColoredBox key: k color: notacolour\n"
      "  Offstage key: o offstage: maybe\n",
      {200, 400});
  // The reports come in document order. A factor must be a plain number, so 50% is refused here
  // although lengths accept it, and a bare 5 is no set of insets.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"widthFactor:double", "padding:EdgeInsets", "color:Color",
                                                   "offstage:bool"}));
  EXPECT_EQ(doc.view<quillon::FractionallySizedBox>("f")->widthFactor, std::nullopt);
  EXPECT_EQ(doc.view<quillon::Container>("c")->padding, std::nullopt);
  EXPECT_EQ(doc.view<quillon::ColoredBox>("k")->color, quillon::Color());
  // Unreadable text gives true, the same as leaving the attribute out, so the child stays hidden.
  EXPECT_TRUE(doc.view<quillon::Offstage>("o")->offstage);
}

TEST(BoxesElements, KeysAreGlobalWithAHashAndValuesOtherwise) {
  BoxesDocument doc("Column\n  SizedBox key: \"#hero\" width: 1\n  SizedBox key: \"#\" width: 2\n",
                    {100, 100});
  int global = 0;
  bool hashValue = false;
  // Walks the tree by hand because keyed() compares against value keys and the first box should
  // carry a global one.
  doc.visit([&](quillon::Element& element) {
    const quillon::KeyRef& key = element.view().key();
    // Views without a key are common in the tree and must be skipped before the key is
    // dereferenced.
    if (!key) return;
    if (auto* g = dynamic_cast<const quillon::GlobalValueKey<quillon::State>*>(key.get()))
      global += g->value() == "hero";
    // A lone # has no name after it, so it stays an ordinary value key holding the text "#".
    hashValue = hashValue || key->equals(TovikValueKey(language::TovikValue("#")));
  });
  EXPECT_EQ(global, 1);
  EXPECT_TRUE(hashValue);
}

TEST(BoxesElements, DecoratedBoxPaintsItsDecorationOnTheRequestedSide) {
  BoxesDocument doc(
      "Center\n  DecoratedBox key: d position: foreground\n    #decoration color:#FF0000FF\n"
      "    ColoredBox color: \"#FFFF0000\"\n      SizedBox width: 20 height: 20\n",
      {100, 100});
  const auto* view = doc.view<quillon::DecorationBox>("d");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->position, quillon::DecorationPosition::foreground);
  // Both colours are opaque, so the pixel shows which was painted last: blue in the foreground
  // position, red if the child had covered the decoration.
  EXPECT_EQ(doc.picture().pixelAt(50, 50), quillon::Color(0xFF0000FF)) << "the decoration covers the child";
}

}  // namespace
}  // namespace tovik::render
