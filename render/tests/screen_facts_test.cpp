/*
 * Checks how a laid-out screen becomes screen facts, the compact JSON list of tagged elements. The
 * fixture wraps views in tags bound to elements of a small parsed document and shows them in a
 * headless host; the collector then walks the render tree into a flat list of nodes, and the
 * encoder turns that list into JSON. Colours, backgrounds and contrast are read separately, from a
 * node together with the same render tree. The second group of tests needs no host: it feeds
 * hand-made nodes or plain values to the encoder and its helpers. Values that equal their default
 * are left out of the JSON, so many checks are about a key being absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/rendering/render_view.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "render/screen_facts/element_tag_registry.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_color.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_facts_encoder.h"
#include "render/screen_facts/screen_paint_facts.h"
#include "render/screen_facts/screen_text_facts.h"
#include "render/screen_facts/tovik_element_tag.h"

namespace tovik::render {
namespace screen_facts_test {

using quillon::makeView;
using quillon::ViewRef;

// Gives the tags the registry they require while doing nothing with it, so highlighting cannot
// affect the facts.
class SilentRegistry : public InspectorRegistry {
 public:
  void registerTag(RenderInspectorTag&) override {}
  void unregisterTag(RenderInspectorTag&) override {}
  bool shouldHighlight(const language::TovikElement&) override { return false; }
  std::uint32_t highlightColorFor(const language::TovikElement&) override { return 0; }
};

// Stands for the canvas component boxes: a proxy box that reports their kind.
class ComponentLikeBox : public quillon::RenderProxyBox, public quillon::RenderObjectKindSource {
 public:
  std::string debugName() const override { return "ComponentLikeBox"; }
  // This kind is what makes the background search give up at the box, although it lays out and
  // paints like a plain proxy box.
  quillon::RenderObjectKind renderObjectKind() const override {
    return quillon::RenderObjectKind::componentBox;
  }
};

class ComponentLike : public quillon::SingleChildRenderObjectView {
 public:
  using SingleChildRenderObjectView::SingleChildRenderObjectView;
  std::unique_ptr<quillon::RenderObject> createRenderObject(quillon::BuildContext&) const override {
    return std::make_unique<ComponentLikeBox>();
  }
};

// Shows views whose tags stand for the elements of a small document, and reads the screen facts.
class ScreenFacts : public ::testing::Test {
 protected:
  // The element is an index into the document below: 0 to 3 are A to D, 4 is the Row and 5 to 7
  // are the Boxes. An index past the end throws. One element may be tagged several times, so a
  // node's position in the list need not match this index.
  ViewRef tag(std::size_t element, ViewRef child, TovikVisualKind kind = TovikVisualKind::visual) {
    return makeView<TovikInspectorTag>(document->children.at(element), registry, kind, std::move(child));
  }
  // Without a child this is an empty area of the given size, enough to give a tag its bounds.
  static ViewRef box(double w, double h, ViewRef child = nullptr) {
    return makeView<quillon::SizedBox>(w, h, child);
  }
  // A column as tall as its children, each at its left edge.
  static ViewRef column(quillon::ViewList children) {
    quillon::FlexConfig config;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    return makeView<quillon::Column>(std::move(children), config);
  }
  // The font is filled in only where the style names none, so an icon style keeps its icon family.
  static ViewRef text(const std::string& data, quillon::TextStyle style = {}) {
    style.fontFamily = style.fontFamily.value_or("DejaVu Sans");
    return makeView<quillon::Text>(data, style);
  }
  // The Align loosens the screen's constraints, so the view keeps its own size at the top left
  // instead of being stretched to 200 by 200. A new call replaces the host, which ends references
  // taken from the old one.
  void show(ViewRef view, quillon::Size size = {200, 200}) {
    host = std::make_unique<quillon::HeadlessHost>(size);
    host->render(makeView<quillon::Align>(quillon::Alignment::topLeft(), std::move(view)));
  }
  // Valid only after show, since it dereferences the host.
  quillon::RenderView& rootObject() { return *host->binding().renderView(host->viewId()); }
  // Each call walks the tree again, so a change made to an element after show is still seen by the
  // next read.
  std::vector<ScreenNode> nodes() { return collectScreenFacts(rootObject()); }
  base::Json facts() { return encodeScreenFacts(nodes(), rootObject()); }
  std::string json() { return screenFactsJson(rootObject()); }
  base::Json node(std::size_t index) { return facts()["n"].at(index); }
  // Takes the position in the collected list, not the element index. The list is kept in a local
  // so that the node stays alive while its paint is worked out.
  ScreenPaint paint(std::size_t index) {
    std::vector<ScreenNode> all = nodes();
    return effectivePaintOf(all.at(index), rootObject());
  }

  // The fixture holds the root for the whole test because tags do not keep their elements alive; a
  // node whose element is gone loses its name and its element flags.
  language::TovikRootElementPtr document = language::TovikElementParser::fromString(
      "A\nB\nC\nD\nRow onTap: @tap\nBox on: 1 once: 2 onX: 3\nBox onTap: null\nBox value: @count\n");
  // Members are destroyed in reverse order, so the host and its tree go first, while the registry
  // and the elements still exist. Keep the host declared last.
  std::shared_ptr<SilentRegistry> registry = std::make_shared<SilentRegistry>();
  std::unique_ptr<quillon::HeadlessHost> host;
};

// The box is rendered but carries no tag, and untagged render objects produce no entry.
TEST_F(ScreenFacts, AnEmptyScreenHasNoNodes) {
  show(box(10, 10));
  EXPECT_EQ(json(), R"({"v":1,"root":[200,200],"n":[]})");
}

TEST_F(ScreenFacts, DepthsAndParentsFollowTheTaggedAncestors) {
  // A > padding > (B > C, D); then a second top-level E.
  show(column(
      quillon::ViewList{tag(0, makeView<quillon::Padding>(
                                   quillon::EdgeInsets::all(1),
                                   column(quillon::ViewList{tag(1, tag(2, box(5, 5))), tag(3, box(5, 5))}))),
                        tag(4, box(5, 5))}));
  // The walk lists a tag before the tags inside it, and views without a tag, such as the padding
  // and columns, add no depth.
  std::vector<ScreenNode> all = nodes();
  ASSERT_EQ(all.size(), 5u);
  std::vector<int> depths;
  for (const ScreenNode& n : all) depths.push_back(n.depth);
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 1, 0}));
  const base::Json list = facts()["n"];
  // The key p is written only when the parent is not the entry just before. Entry 3 has depth 1
  // and follows an entry of depth 2, so it must name 0. For the first entry, having no parent (-1)
  // already equals its index minus one.
  EXPECT_FALSE(list[1].contains("p")) << "the parent is the entry before";
  EXPECT_FALSE(list[2].contains("p"));
  EXPECT_EQ(list[3]["p"], 0) << "D hangs under A, not under the entry before it";
  EXPECT_EQ(list[4]["p"], -1) << "a second top-level node says so";
  EXPECT_FALSE(list[0].contains("p"));
}

// Offsets that round to 0 are omitted: the first tag sits at y 0.4. Its height of 0.3 is written
// as 0 and flagged z, while a width of 0.5 is written as 1 and carries no z.
TEST_F(ScreenFacts, GeometryIsRoundedFromTheUnroundedSize) {
  show(column(quillon::ViewList{
      makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0.4, 0, 0), tag(0, box(100, 0.3))),
      tag(1, box(0.5, 3)),
      makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(2.5, 0, 0, 0), tag(2, box(4, 4)))}));
  const base::Json list = facts()["n"];
  EXPECT_FALSE(list[0].contains("x"));
  EXPECT_FALSE(list[0].contains("y"));
  EXPECT_EQ(list[0]["w"], 100);
  EXPECT_EQ(list[0]["h"], 0);
  EXPECT_EQ(list[0]["f"].get<std::string>().substr(0, 1), "z");
  EXPECT_EQ(list[1]["w"], 1);
  EXPECT_EQ(list[1]["f"].get<std::string>().find('z'), std::string::npos);
  EXPECT_EQ(list[2]["x"], 3) << "halves round away from zero";
}

// Opacity is written in percent: 0.5 * 0.5 = 0.25 gives 25. Fully transparent content is still
// listed, with op 0 and the flag h, and full opacity is left out.
TEST_F(ScreenFacts, OpacityMultipliesDownTheWalk) {
  show(column(
      quillon::ViewList{makeView<quillon::Opacity>(0.5, makeView<quillon::Opacity>(0.5, tag(0, box(5, 5)))),
                        makeView<quillon::Opacity>(0.0, tag(1, box(5, 5))), tag(2, box(5, 5))}));
  const base::Json list = facts()["n"];
  EXPECT_EQ(list[0]["op"], 25);
  EXPECT_EQ(list[1]["op"], 0);
  EXPECT_NE(list[1]["f"].get<std::string>().find('h'), std::string::npos);
  EXPECT_FALSE(list[2].contains("op"));
}

// The viewport covers 0,0 to 150,100 and the inner clip 0,50 to 100,350, so their intersection is
// 0,50 to 100,100. Offstage applies to the tag directly below it and to the one nested inside
// that.
TEST_F(ScreenFacts, ClipsIntersectWithoutClampingAndOffstageIsInherited) {
  auto scroll = std::make_shared<quillon::SingleChildScrollView>(makeView<quillon::Align>(
      quillon::Alignment::topLeft(),
      makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 50, 0, 0),
                                 makeView<quillon::ClipRect>(box(100, 300, tag(0, box(100, 300)))))));
  show(column(quillon::ViewList{
      box(150, 100, scroll), makeView<quillon::Offstage>(true, tag(1, box(10, 10, tag(2, box(10, 10)))))}));
  std::vector<ScreenNode> all = nodes();
  ASSERT_EQ(all.size(), 3u);
  ASSERT_TRUE(all[0].clip);
  EXPECT_EQ(*all[0].clip, quillon::Rect::fromLTRB(0, 50, 100, 100));
  EXPECT_FALSE(all[0].offstage);
  EXPECT_TRUE(all[1].offstage);
  EXPECT_TRUE(all[2].offstage);
  EXPECT_EQ(facts()["n"][0]["cl"], base::Json::array({0, 50, 100, 100}));
}

// The outer clip is 0,0 to 20,20 and the inner one 50,0 to 60,10. Taking the larger left and top
// and the smaller right and bottom gives 50,0 to 20,10. The inverted rectangle is kept as it is,
// so a reader must expect a right edge below the left. The OverflowBox is what lets content lie 50
// to the right inside a box 20 wide.
TEST_F(ScreenFacts, DisjointClipsGiveARectangleWithRightBelowLeft) {
  show(makeView<quillon::Row>(quillon::ViewList{makeView<quillon::ClipRect>(
      box(20, 20,
          makeView<quillon::OverflowBox>(
              makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(50, 0, 0, 0),
                                         makeView<quillon::ClipRect>(box(10, 10, tag(0, box(10, 10))))),
              quillon::RenderConstrainedOverflowBox::Bounds{0.0, 200.0, 0.0, 200.0},
              quillon::Alignment::topLeft())))}));
  std::vector<ScreenNode> all = nodes();
  ASSERT_EQ(all.size(), 1u);
  ASSERT_TRUE(all[0].clip);
  EXPECT_EQ(*all[0].clip, quillon::Rect::fromLTRB(50, 0, 20, 10));
}

// Each kind is a letter, and a tag collects the letters found beneath it up to the next tag. The
// letters are sorted, so the string does not depend on the order of the walk. A horizontal
// ListView gives HV, while a horizontal SingleChildScrollView gives V alone.
TEST_F(ScreenFacts, KindsComeFromTheTagsOwnSubtreeSorted) {
  auto horizontalList = std::make_shared<quillon::ListView>(quillon::SliverChildBuilderDelegate{
      [](quillon::BuildContext&, int) -> ViewRef { return makeView<quillon::SizedBox>(20, 20); }, 3});
  horizontalList->scrollDirection = quillon::Axis::horizontal;
  auto horizontalScroll = std::make_shared<quillon::SingleChildScrollView>(box(300, 20));
  horizontalScroll->scrollDirection = quillon::Axis::horizontal;
  show(column(quillon::ViewList{
      tag(0, makeView<quillon::Row>(quillon::ViewList{makeView<quillon::Stack>(quillon::ViewList{box(5, 5)}),
                                                      tag(1, column(quillon::ViewList{}))})),
      tag(2, box(100, 20, horizontalList)), tag(3, box(100, 20, horizontalScroll))}));
  std::vector<ScreenNode> all = nodes();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].kinds, "FS") << "the nested tag's column is not the outer tag's";
  EXPECT_EQ(all[1].kinds, "F");
  EXPECT_EQ(all[2].kinds, "HV");
  EXPECT_EQ(all[3].kinds, "V");
  // The walk without kinds finds the same tags in the same places.
  const std::vector<ScreenNode> placed = collectScreenFacts(rootObject(), ScreenWalkDetail::withoutKinds);
  // Must stop the test on a mismatch, because the loop indexes both lists.
  ASSERT_EQ(placed.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(placed[i].kinds.empty()) << i;
    EXPECT_EQ(placed[i].tag, all[i].tag) << i;
    EXPECT_EQ(placed[i].depth, all[i].depth) << i;
    EXPECT_EQ(placed[i].bounds, all[i].bounds) << i;
    EXPECT_EQ(placed[i].clip, all[i].clip) << i;
  }
}

// The whole string is compared, so a flag in the wrong place fails as well as a missing one. There
// is no l because @tap is a variable, and no ? because the white fill gives a known background.
TEST_F(ScreenFacts, FlagsComeInTheirFixedOrder) {
  // A clipped, interactive, offstage row over a known background: o, then C and F, then a.
  show(makeView<quillon::Offstage>(
      true,
      makeView<quillon::ColoredBox>(
          quillon::Color(0xFFFFFFFF),
          tag(4, makeView<quillon::ClipRect>(makeView<quillon::Row>(quillon::ViewList{box(10, 10)}))))));
  // Marks the elements as mounted before the facts are read, since this test and the next compare
  // complete flag strings.
  for (std::size_t i = 0; i < document->children.size(); ++i) document->children[i]->setMountedToWidgetTree();
  EXPECT_EQ(node(0)["f"], "oCFa");
}

TEST_F(ScreenFacts, InteractiveAndLiteralElements) {
  for (std::size_t i = 0; i < document->children.size(); ++i) document->children[i]->setMountedToWidgetTree();
  // The opaque white fill around everything keeps ? out of the flags, leaving just those that come
  // from the elements and the tag's visual kind.
  show(makeView<quillon::ColoredBox>(
      quillon::Color(0xFFFFFFFF),
      column(quillon::ViewList{tag(0, box(5, 5)), tag(5, box(5, 5)), tag(6, box(5, 5)), tag(7, box(5, 5)),
                               tag(1, box(5, 5), TovikVisualKind::nonVisual)})));
  const base::Json list = facts()["n"];
  EXPECT_EQ(list[0]["f"], "l") << "no parameters at all";
  EXPECT_EQ(list[1]["f"], "al") << "onX counts, on and once do not";
  // Starting with the letters "on" is not enough, as "once" shows. The values are plain numbers,
  // so l is set beside a.
  EXPECT_EQ(list[2]["f"], "l") << "an onTap without a value does not count";
  EXPECT_FALSE(list[3].contains("f")) << "a variable is a dynamic value";
  EXPECT_EQ(list[4]["f"], "vl");
}

TEST_F(ScreenFacts, TextPaintAndContrast) {
  quillon::TextStyle white;
  white.color = quillon::Color(0xFFFFFFFF);
  white.fontSize = 10;
  white.fontWeight = quillon::FontWeight::bold();
  // The icon style differs from the white text in its font family alone, so that family is what
  // makes a paragraph count as an icon.
  quillon::TextStyle icon = white;
  icon.fontFamily = "MaterialIcons";
  quillon::TextStyle dim;
  dim.color = quillon::Color(0xFF666666);
  dim.fontSize = 10;
  show(makeView<quillon::DecoratedBox>(
      quillon::BoxDecoration{quillon::Color(0xFF000000)},
      column(quillon::ViewList{
          makeView<quillon::Opacity>(0.5, tag(0, box(100, 20, text("mid grey", white)))),
          tag(1, box(20, 20, text("home", icon))), tag(2, box(100, 20, text("dim", dim))),
          tag(3, column(quillon::ViewList{box(100, 20, text("first", white)), box(100, 20, text("", white)),
                                          box(100, 20, text("home", icon)),
                                          box(100, 20, text("second", white))}))})));
  const ScreenPaint grey = paint(0);
  ASSERT_TRUE(grey.background);
  EXPECT_EQ(grey.background->hex(), "#000000");
  ScreenColor half = ScreenColor::of(quillon::Color(0xFFFFFFFF));
  // The alpha is set by hand because eight bits cannot hold exactly one half: 0x80 is 128 / 255,
  // about 0.502, and the exact comparison below would fail.
  half.alpha = 0.5;
  ASSERT_TRUE(grey.contrast);
  // White at half opacity over black is a mid grey of luminance about 0.214, so the contrast is
  // (0.214 + 0.05) / 0.05 = 5.28.
  EXPECT_DOUBLE_EQ(*grey.contrast, contrastRatio(half.over(*grey.background), *grey.background));
  EXPECT_NEAR(*grey.contrast, 5.28, 0.01);

  const base::Json list = facts()["n"];
  EXPECT_EQ(list[0]["t"], "mid grey");
  // The style is written as it was set, colour, size and weight; the inherited opacity of 0.5
  // affects the contrast, not this colour.
  EXPECT_EQ(list[0]["ts"], base::Json::parse(R"(["#FFFFFF",10,700])"));
  EXPECT_FALSE(list[0].contains("cr")) << "5.3 is enough contrast";
  EXPECT_EQ(list[1]["ic"], true);
  EXPECT_FALSE(list[1].contains("t"));
  EXPECT_FALSE(list[1].contains("ts"));
  EXPECT_FALSE(paint(1).contrast) << "icons have no contrast";
  // Grey 0x66 has luminance about 0.133, so (0.133 + 0.05) / 0.05 is about 3.66, written as 3.7.
  // The ratio is written here because it is low, unlike the 5.28 above.
  EXPECT_EQ(list[2]["cr"], 3.7);
  EXPECT_EQ(list[3]["t"], "first");
  EXPECT_EQ(list[3]["t2"], base::Json::array({"second"})) << "empty and icon paragraphs are left out";
}

TEST_F(ScreenFacts, ManyParagraphsUnderOneTagKeepTheirOrder) {
  // Rows of two texts, more than a visit keeps in place: the order must survive the overflow.
  quillon::ViewList rows;
  base::Json later = base::Json::array();
  for (int row = 0; row < 24; ++row) {
    const std::string left = "p" + std::to_string(2 * row);
    const std::string right = "p" + std::to_string(2 * row + 1);
    rows.push_back(column(quillon::ViewList{box(40, 4, text(left)), box(40, 4, text(right))}));
    // The very first text goes into t, so the expected t2 starts with p1 and holds the other 47
    // texts in screen order.
    if (row > 0) later.push_back(left);
    later.push_back(right);
  }
  show(tag(0, column(std::move(rows))), {200, 400});
  const base::Json first = base::Json::parse(json())["n"].at(0);
  EXPECT_EQ(first["t"], "p0");
  EXPECT_EQ(first["t2"], later);
}

TEST_F(ScreenFacts, BackgroundsBlendAndStopAtWhatHidesThem) {
  quillon::BoxDecoration gradient;
  gradient.gradient =
      quillon::Gradient::linear({0, 0}, {10, 0}, {quillon::Color(0xFF000000), quillon::Color(0xFFFFFFFF)});
  // Layers are blended from the tag outwards until something opaque covers it. The column is 10 +
  // 10 + 10 + 10 + 12 + 4 + 10 = 66 high; the untagged last box matters, because the overflowing
  // tag reaches from 52 to 62 and the black fill would otherwise end at 56 and not cover it.
  show(makeView<quillon::ColoredBox>(
      quillon::Color(0xFF000000),
      column(
          quillon::ViewList{tag(0, makeView<quillon::ColoredBox>(quillon::Color(0x80FFFFFF), box(10, 10))),
                            makeView<ComponentLike>(tag(1, box(10, 10))),
                            makeView<quillon::DecoratedBox>(gradient, tag(2, box(10, 10))),
                            tag(3, makeView<quillon::DecoratedBox>(gradient, box(10, 10))),
                            makeView<quillon::ColoredBox>(
                                quillon::Color(0x80FFFFFF),
                                makeView<quillon::Padding>(quillon::EdgeInsets::all(1), tag(0, box(10, 10)))),
                            makeView<quillon::ColoredBox>(
                                quillon::Color(0xFFFFFFFF),
                                box(4, 4,
                                    makeView<quillon::OverflowBox>(
                                        tag(1, box(10, 10)),
                                        quillon::RenderConstrainedOverflowBox::Bounds{0.0, 100.0, 0.0, 100.0},
                                        quillon::Alignment::topLeft()))),
                            box(10, 10)})));
  // Positions in the list are used here, since elements 0 and 1 are tagged twice. White at 128 /
  // 255 over black gives 128 in each channel, which is 80 in hex.
  EXPECT_EQ(paint(0).background->hex(), "#808080") << "a half-white fill over black";
  EXPECT_TRUE(paint(1).uncertain) << "a component box stops the search";
  EXPECT_TRUE(paint(2).uncertain) << "a gradient above stops the search";
  EXPECT_TRUE(paint(3).uncertain) << "a gradient inside obscures the area";
  // The padding makes the fill 12 by 12 around a tag of 10 by 10, so the blend is the same as for
  // the first node.
  EXPECT_EQ(paint(4).background->hex(), "#808080") << "the padded fill still covers the tag";
  // The white fill is 4 by 4 and the tag 10 by 10, so the search passes over it to the black one.
  EXPECT_EQ(paint(5).background->hex(), "#000000") << "a fill smaller than the tag does not cover it";
  EXPECT_EQ(node(1)["f"].get<std::string>().back(), '?');
}

TEST_F(ScreenFacts, AReaderOfAVeryLongListFindsWhatAReaderPerNodeFinds) {
  // Enough rows that one reader lets go of what it remembered several times on the way.
  quillon::ViewList rows;
  for (int i = 0; i < 8000; ++i) {
    // Every third row lies on white and the others on blue, and the translucent fill varies too,
    // so an answer remembered for one row and wrongly used for another shows up as a different
    // colour.
    const quillon::Color under(i % 3 ? 0xFF204060 : 0xFFFFFFFF);
    ViewRef row = tag(std::size_t(i % 8), makeView<quillon::ColoredBox>(quillon::Color(0x40FF0000 + i % 200),
                                                                        box(20, 1, text("r"))));
    // Boxes that are no background between the row's fill and its tag, each remembered on the way.
    for (int wrap = 0; wrap < 4; ++wrap)
      row = makeView<quillon::Padding>(quillon::EdgeInsets::all(0.25), std::move(row));
    rows.push_back(makeView<quillon::ColoredBox>(under, std::move(row)));
  }
  // The column is far taller than the screen; the OverflowBox gives it room for all rows to be
  // laid out.
  show(makeView<quillon::OverflowBox>(column(std::move(rows)),
                                      quillon::RenderConstrainedOverflowBox::Bounds{0.0, 200.0, 0.0, 1e6},
                                      quillon::Alignment::topLeft()));
  const std::vector<ScreenNode> all = nodes();
  ASSERT_EQ(all.size(), 8000u);
  ScreenPaintReader reader(rootObject());
  int differing = 0;
  for (const ScreenNode& node : all) {
    // One reader goes through the whole list and keeps its memory, while effectivePaintOf starts
    // anew for each node. The two must agree however much the reader has let go of.
    const ScreenPaint kept = reader.paintOf(node, reader.textOf(node));
    const ScreenPaint alone = effectivePaintOf(node, rootObject());
    // A missing background counts as a difference, so two empty answers cannot pass. The test for
    // it comes first, which also guards the dereferences after it. Counting gives one failure
    // instead of thousands.
    differing += !kept.background || !alone.background || kept.background->hex() != alone.background->hex() ||
                 kept.contrast != alone.contrast;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(ScreenFacts, UniformBordersAndRadiiOnly) {
  auto decorated = [](quillon::Border border, quillon::BorderRadius radius) {
    quillon::BoxDecoration d;
    d.color = quillon::Color(0xFFFFFFFF);
    d.border = border;
    d.borderRadius = radius;
    return makeView<quillon::DecoratedBox>(d, box(10, 10));
  };
  const quillon::BorderSide two{quillon::Color(0xFF000000), 2};
  quillon::Border uneven = quillon::Border::all(two);
  // One side or corner that differs is enough for the width or radius to be left out, as no single
  // number would describe it.
  uneven.left.width = 1;
  quillon::BorderRadius corners = quillon::BorderRadius::circular(8);
  corners.bottomRight = quillon::Radius::circular(4);
  show(column(
      quillon::ViewList{tag(0, decorated(quillon::Border::all(two), quillon::BorderRadius::circular(8))),
                        tag(1, decorated(uneven, corners)),
                        tag(2, decorated(quillon::Border::all({quillon::Color(0xFF000000), 1.15}),
                                         quillon::BorderRadius::circular(0.15)))}));
  // The written text is searched because it also shows the key order and that whole numbers keep
  // their decimal, as in 2.0.
  const std::string out = json();
  EXPECT_NE(out.find(R"("i":0,"n":"A","w":10,"h":10,"bg":"#FFFFFF","bw":2.0,"br":8.0)"), std::string::npos)
      << out;
  const base::Json list = facts()["n"];
  EXPECT_FALSE(list[1].contains("bw"));
  EXPECT_FALSE(list[1].contains("br"));
  // The doubles nearest to 1.15 and 0.15 lie just below them, so they round down to 1.1 and 0.1.
  EXPECT_EQ(list[2]["bw"], 1.1);
  EXPECT_EQ(list[2]["br"], 0.1);
}

TEST_F(ScreenFacts, AFailedTransformAndAGoneElementStillGiveNodes) {
  quillon::Matrix4 broken;
  // A NaN in the matrix means no bounds can be worked out. The node is still listed, without a
  // size and with z, and its siblings are unaffected.
  broken.set(0, 0, std::numeric_limits<double>::quiet_NaN());
  auto gone = language::TovikElementParser::fromString("Gone\n");
  // Built without the tag helper, since this element must belong to a root that can be released
  // while the screen is still up.
  ViewRef goneTag =
      makeView<TovikInspectorTag>(gone->children.at(0), registry, TovikVisualKind::visual, box(5, 5));
  show(column(quillon::ViewList{makeView<quillon::Transform>(broken, tag(0, box(5, 5))), goneTag}));
  // Released after show, so the tag was mounted with a live element that is gone by the time the
  // facts are read.
  gone.reset();
  const base::Json list = facts()["n"];
  EXPECT_EQ(list[0]["f"], "zxl?");
  EXPECT_FALSE(list[0].contains("w"));
  // Place and size come from the render tree and survive; the name and l come from the element and
  // do not. The y of 5 shows that the broken transform above still takes its 5 by 5 in the layout.
  EXPECT_EQ(list[1], base::Json::parse(R"({"i":1,"p":-1,"y":5,"w":5,"h":5,"f":"?"})"));
}

TEST(ScreenFactsWriting, ATagWithoutBoundsStillCarriesTheClipItInherits) {
  std::vector<ScreenNode> list(1);
  // The node is otherwise left at its defaults, so it has no bounds; the clip must not depend on
  // them.
  list[0].clip = quillon::Rect::fromLTRB(1, 2, 30, 40);
  quillon::RenderView root(quillon::ViewConfiguration{{100, 100}, 1});
  const base::Json written = encodeScreenFacts(list, root)["n"][0];
  EXPECT_FALSE(written.contains("w"));
  EXPECT_EQ(written["cl"], base::Json::array({1, 2, 30, 40}));
  EXPECT_NE(written["f"].get<std::string>().find('z'), std::string::npos);
}

// The limit counts UTF-16 units and the ellipsis comes on top of it. After 119 letters the emoji
// would take units 120 and 121, so the cut moves back to 119. After 118 letters it ends exactly at
// 120 and stays, and a text of exactly 120 units gets no ellipsis.
TEST(ScreenFactsWriting, TextsAreCutAt120UnitsWithoutSplittingAPair) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  EXPECT_EQ(screenFactsCutText(""), "");
  EXPECT_EQ(screenFactsCutText(std::string(120, 'a')), std::string(120, 'a'));
  EXPECT_EQ(screenFactsCutText(std::string(121, 'a')), std::string(120, 'a') + ellipsis);
  EXPECT_EQ(screenFactsCutText(std::string(119, 'a') + emoji + "b"), std::string(119, 'a') + ellipsis);
  EXPECT_EQ(screenFactsCutText(std::string(118, 'a') + emoji + "b"),
            std::string(118, 'a') + emoji + ellipsis);
  EXPECT_EQ(screenFactsCutText(std::string(118, 'a') + emoji), std::string(118, 'a') + emoji);
}

// Rounding looks at the stored double, not at its decimal spelling. 1.25 is stored exactly, a true
// half, and goes up to 1.3; 1.15 is stored slightly low and gives 1.1; 0.05 is stored slightly
// high and gives 0.1.
TEST(ScreenFactsWriting, OneDecimalRoundsHalvesUpFromTheExactValue) {
  struct Case {
    double value;
    const char* written;
  };
  for (const Case& c : {Case{2, "2.0"}, Case{1.15, "1.1"}, Case{0.15, "0.1"}, Case{4.46, "4.5"},
                        Case{1.25, "1.3"}, Case{0.05, "0.1"}, Case{8, "8.0"}, Case{20.99, "21.0"}}) {
    EXPECT_EQ(base::writeCompactJson(base::Json(screenFactsOneDecimal(c.value))), c.written) << c.value;
  }
}

TEST(ScreenFactsWriting, ColoursAndContrast) {
  // An opaque colour is written with six digits; otherwise the alpha comes first, making eight.
  EXPECT_EQ(ScreenColor::of(quillon::Color(0xFF1A2B3C)).hex(), "#1A2B3C");
  EXPECT_EQ(ScreenColor::of(quillon::Color(0x801A2B3C)).hex(), "#801A2B3C");
  // The fields are alpha, red, green and blue. White on black is (1 + 0.05) / (0 + 0.05) = 21, the
  // largest ratio, and equal colours give 1, the smallest.
  EXPECT_DOUBLE_EQ(contrastRatio(ScreenColor{1, 1, 1, 1}, ScreenColor{1, 0, 0, 0}), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(ScreenColor{1, 0.2, 0.4, 0.6}, ScreenColor{1, 0.2, 0.4, 0.6}), 1.0);
}

// A parent is the latest earlier entry whose depth is one less. Entries 3 and 4 both have depth 1,
// so both name entry 0, and 4 must not hang under its sibling 3.
TEST(ScreenFactsWriting, ParentsOfAWideListComeFromADepthStack) {
  std::vector<ScreenNode> list(5);
  const int depths[] = {0, 1, 2, 1, 1};
  for (int i = 0; i < 5; ++i) {
    list[std::size_t(i)].index = i;
    list[std::size_t(i)].depth = depths[i];
  }
  quillon::RenderView root(quillon::ViewConfiguration{{10.5, 20.4}, 1});
  const base::Json document = encodeScreenFacts(list, root);
  // The root size is rounded like the nodes: 10.5 becomes 11 and 20.4 becomes 20.
  EXPECT_EQ(document["root"], base::Json::array({11, 20}));
  EXPECT_FALSE(document["n"][1].contains("p"));
  EXPECT_FALSE(document["n"][2].contains("p"));
  EXPECT_EQ(document["n"][3]["p"], 0);
  EXPECT_EQ(document["n"][4]["p"], 0);
  // A node with no tag, bounds or paint shrinks to its index and flags: z for the missing size and
  // ? for the unknown background.
  EXPECT_EQ(base::writeCompactJson(document["n"][0]), R"({"i":0,"f":"z?"})");
}

}  // namespace screen_facts_test
}  // namespace tovik::render
