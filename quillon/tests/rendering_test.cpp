#include <gtest/gtest.h>

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/unwrapped_paragraphs.h"
#include "quillon/rendering/render_clip.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_image.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_padding.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_positioned_box.h"
#include "quillon/rendering/render_ratio_box.h"
#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/render_transform.h"
#include "quillon/rendering/render_view.h"
#include "quillon/rendering/render_wrap.h"
#include "test_printers.h"

using namespace quillon;

namespace {

std::unique_ptr<RenderBox> sized(double w, double h) {
  return std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(w, h));
}

const BoxConstraints kTight = BoxConstraints::tight({200, 100});
const BoxConstraints kLoose = BoxConstraints::loose({200, 100});
const BoxConstraints kUnbounded = BoxConstraints::unbounded();

struct LayoutCase {
  const char* name;
  BoxConstraints constraints;
  Size size;
  Offset childOffset;
};

// Lays out `box` under each case's constraints and checks its size and first child's offset.
template <typename Make>
void checkCases(const std::vector<LayoutCase>& cases, Make make) {
  for (const LayoutCase& c : cases) {
    std::unique_ptr<RenderBox> box = make();
    PipelineOwner owner;
    owner.setRootNode(box.get());
    box->layout(c.constraints, ParentUsesSize::yes);
    EXPECT_EQ(box->size(), c.size) << c.name;
    RenderBox* first = nullptr;
    box->visitChildren([&](RenderObject& child) {
      if (!first) first = static_cast<RenderBox*>(&child);
    });
    if (first) {
      EXPECT_EQ(RenderBox::childOffset(*first), c.childOffset) << c.name;
    }
    owner.setRootNode(nullptr);
  }
}

Image paintBox(RenderBox& box, Size size) {
  PipelineOwner owner;
  owner.setRootNode(&box);
  box.layout(BoxConstraints::tight(size));
  Image image = Image::create(int(size.width), int(size.height));
  {
    Canvas canvas(image);
    PaintingContext context(canvas);
    context.paintChild(box, {});
  }
  owner.setRootNode(nullptr);
  return image;
}

}  // namespace

TEST(BoxConstraints, ConstrainEnforceDeflate) {
  EXPECT_TRUE(kTight.isTight());
  EXPECT_EQ(kLoose.constrain({300, 50}), Size(200, 50));
  EXPECT_EQ(BoxConstraints::tightFor(50, {}).enforce(kLoose), (BoxConstraints{50, 50, 0, 100}));
  EXPECT_EQ(kTight.deflate(EdgeInsets::all(10)), BoxConstraints::tight({180, 80}));
  EXPECT_EQ(kLoose.deflate(EdgeInsets::all(150)), (BoxConstraints{0, 0, 0, 0}));
  EXPECT_EQ(kUnbounded.biggest(), Size::infinite());
  EXPECT_EQ(BoxConstraints::expand().toString(), "BoxConstraints(Infinity<=w<=Infinity, Infinity<=h<=Infinity)");
  EXPECT_EQ(kLoose.constrainSizeAndAttemptToPreserveAspectRatio({400, 100}), Size(200, 50));
}

TEST(RenderPadding, Layout) {
  checkCases({{"tight", kTight, {200, 100}, {10, 5}},
              {"loose", kLoose, {50, 30}, {10, 5}},
              {"unbounded", kUnbounded, {50, 30}, {10, 5}}},
             [] { return std::make_unique<RenderPadding>(EdgeInsets::symmetric(10, 5), sized(30, 20)); });
  RenderPadding p(EdgeInsets::all(4), sized(10, 10));
  EXPECT_EQ(p.getMaxIntrinsicWidth(kInfinity), 18);
  EXPECT_EQ(p.getMinIntrinsicHeight(kInfinity), 18);
}

TEST(RenderPositionedBox, Layout) {
  checkCases({{"tight", kTight, {200, 100}, {170, 40}},
              {"loose", kLoose, {200, 100}, {170, 40}},
              {"unbounded", kUnbounded, {30, 20}, {0, 0}}},
             [] { return std::make_unique<RenderPositionedBox>(Alignment::centerRight(), std::nullopt, std::nullopt, sized(30, 20)); });
  checkCases({{"factors", kLoose, {60, 40}, {15, 10}}},
             [] { return std::make_unique<RenderPositionedBox>(Alignment::center(), 2.0, 2.0, sized(30, 20)); });
}

TEST(RenderConstrainedBox, Layout) {
  checkCases({{"tight", kTight, {200, 100}, {}},
              {"loose", kLoose, {50, 30}, {}},
              {"unbounded", kUnbounded, {50, 30}, {}}},
             [] { return std::make_unique<RenderConstrainedBox>(BoxConstraints{50, 50, 30, kInfinity}, sized(10, 30)); });
  checkCases({{"sized box without child", kLoose, {40, 20}, {}}}, [] { return sized(40, 20); });
  checkCases({{"fractional", kLoose, {100, 25}, {0, 0}}},
             [] { return std::make_unique<RenderFractionallySizedBox>(0.5, 0.25, Alignment::topLeft(), sized(1, 1)); });
}

TEST(RenderRatioBox, Layout) {
  checkCases({{"tight", kTight, {200, 100}, {}},
              {"loose wide", kLoose, {200, 100}, {}},
              {"bounded width only", BoxConstraints{0, 120, 0, kInfinity}, {120, 60}, {}}},
             [] { return std::make_unique<RenderRatioBox>(2.0, sized(1, 1)); });
  checkCases({{"limited by height", kLoose, {50, 100}, {}}},
             [] { return std::make_unique<RenderRatioBox>(0.5); });
  RenderRatioBox r(2.0);
  EXPECT_EQ(r.getMaxIntrinsicWidth(30), 60);
}

TEST(RenderFlex, RowLayoutWithAlignments) {
  struct Case {
    MainAxisAlignment main;
    std::vector<double> xs;
  };
  const Case cases[] = {{MainAxisAlignment::start, {0, 30}},        {MainAxisAlignment::end, {140, 170}},
                        {MainAxisAlignment::center, {70, 100}},     {MainAxisAlignment::spaceBetween, {0, 170}},
                        {MainAxisAlignment::spaceAround, {35, 135}}, {MainAxisAlignment::spaceEvenly, {46.666666666666664, 123.33333333333333}}};
  for (const Case& c : cases) {
    FlexConfig config;
    config.mainAxisAlignment = c.main;
    RenderFlex flex(config);
    flex.add(sized(30, 20));
    flex.add(sized(30, 40));
    PipelineOwner owner;
    owner.setRootNode(&flex);
    flex.layout(kLoose, ParentUsesSize::yes);
    EXPECT_EQ(flex.size(), Size(200, 40));
    for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(RenderBox::childOffset(*flex.childAt(i)).dx, c.xs[size_t(i)]) << int(c.main);
    EXPECT_EQ(RenderBox::childOffset(*flex.childAt(0)).dy, 10);  // centred across
    owner.setRootNode(nullptr);
  }
}

TEST(RenderFlex, FlexibleChildrenShareFreeSpace) {
  FlexConfig config;
  config.crossAxisAlignment = CrossAxisAlignment::stretch;
  config.spacing = 10;
  RenderFlex flex(config);
  flex.add(sized(40, 10));
  RenderBox& a = flex.add(std::make_unique<RenderConstrainedBox>());
  RenderBox& b = flex.add(std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(20, {})));
  RenderFlex::setFlex(a, 2);
  RenderFlex::setFlex(b, 1, FlexFit::loose);
  PipelineOwner owner;
  owner.setRootNode(&flex);
  flex.layout(kTight);
  // 200 - 40 - 2 * 10 spacing = 140 to share: 2/3 and 1/3 (loose child keeps its 20).
  EXPECT_NEAR(a.size().width, 93.333, 0.01);
  EXPECT_EQ(a.size().height, 100);
  EXPECT_EQ(b.size().width, 20);
  EXPECT_NEAR(RenderBox::childOffset(b).dx, 40 + 10 + 93.333 + 10, 0.01);
  EXPECT_EQ(flex.overflow(), 0);
  owner.setRootNode(nullptr);
}

TEST(RenderFlex, ColumnMinSizeUnboundedAndReversedDirections) {
  FlexConfig config;
  config.direction = Axis::vertical;
  config.mainAxisSize = MainAxisSize::min;
  config.crossAxisAlignment = CrossAxisAlignment::start;
  config.textDirection = TextDirection::rtl;
  config.verticalDirection = VerticalDirection::up;
  checkCases({{"unbounded", kUnbounded, {30, 50}, {0, 30}},
              {"loose", kLoose, {30, 50}, {0, 30}},
              {"tight", kTight, {200, 100}, {170, 80}}},
             [&] {
               auto flex = std::make_unique<RenderFlex>(config);
               flex->add(sized(30, 20));
               flex->add(sized(10, 30));
               return flex;
             });
}

TEST(RenderFlex, IntrinsicsAndOverflow) {
  RenderFlex flex;
  flex.add(sized(30, 20));
  RenderBox& f = flex.add(sized(50, 10));
  RenderFlex::setFlex(f, 1, FlexFit::loose);
  EXPECT_EQ(flex.getMaxIntrinsicWidth(kInfinity), 80);
  EXPECT_EQ(flex.getMaxIntrinsicHeight(kInfinity), 20);
  RenderFlex tooWide;
  tooWide.add(sized(150, 10));
  tooWide.add(sized(100, 10));
  PipelineOwner owner;
  owner.setRootNode(&tooWide);
  tooWide.layout(kLoose);
  EXPECT_EQ(tooWide.overflow(), 50);
  owner.setRootNode(nullptr);
}

TEST(RenderStack, LayoutWithPositionedChildren) {
  auto make = [](StackFit fit) {
    auto stack = std::make_unique<RenderStack>(AlignmentDirectional::center(), TextDirection::ltr, fit);
    stack->add(sized(40, 20));
    RenderBox& p = stack->add(std::make_unique<RenderConstrainedBox>());
    StackParentData pos;
    pos.left = 5;
    pos.right = 5;
    pos.bottom = 0;
    pos.height = 10;
    RenderStack::setPosition(p, pos);
    return stack;
  };
  checkCases({{"tight", kTight, {200, 100}, {80, 40}},
              {"loose", kLoose, {40, 20}, {0, 0}},
              {"unbounded", kUnbounded, {40, 20}, {0, 0}}},
             [&] { return make(StackFit::loose); });
  checkCases({{"expand", kLoose, {200, 100}, {0, 0}}}, [&] { return make(StackFit::expand); });
  auto stack = make(StackFit::loose);
  PipelineOwner owner;
  owner.setRootNode(stack.get());
  stack->layout(kTight);
  RenderBox* positioned = stack->childAt(1);
  EXPECT_EQ(positioned->size(), Size(190, 10));
  EXPECT_EQ(RenderBox::childOffset(*positioned), Offset(5, 90));
  owner.setRootNode(nullptr);
}

TEST(RenderIndexedStack, SizesToAllButShowsOne) {
  auto make = [] {
    auto stack = std::make_unique<RenderIndexedStack>(1);
    stack->add(std::make_unique<RenderColoredBox>(colors::black, sized(40, 20)));
    stack->add(std::make_unique<RenderColoredBox>(colors::black, sized(10, 50)));
    return stack;
  };
  checkCases({{"loose", kLoose, {40, 50}, {0, 0}}, {"tight", kTight, {200, 100}, {0, 0}}}, make);
  auto stack = make();
  PipelineOwner owner;
  owner.setRootNode(stack.get());
  stack->layout(kLoose);
  HitTestResult hit;
  EXPECT_FALSE(stack->hitTest(hit, {30, 5}));  // only the second child (10 wide) can be hit
  HitTestResult hit2;
  EXPECT_TRUE(stack->hitTest(hit2, {5, 40}));
  EXPECT_EQ(hit2.path().front().target, stack->childAt(1));
  owner.setRootNode(nullptr);
}

TEST(RenderWrap, RunsAndSpacing) {
  WrapConfig config;
  config.spacing = 10;
  config.runSpacing = 5;
  auto make = [&] {
    auto wrap = std::make_unique<RenderWrap>(config);
    for (int i = 0; i < 5; ++i) wrap->add(sized(50, 20));
    return wrap;
  };
  // 200 wide fits three: 50+10+50+10+50 = 170.
  checkCases({{"loose", kLoose, {170, 45}, {0, 0}}, {"unbounded", kUnbounded, {290, 20}, {0, 0}}}, make);
  auto wrap = make();
  PipelineOwner owner;
  owner.setRootNode(wrap.get());
  wrap->layout(kLoose);
  EXPECT_EQ(wrap->runCount(), 2);
  EXPECT_EQ(wrap->getMaxIntrinsicHeight(200), 45);  // two runs of 20 and the run spacing
  EXPECT_EQ(wrap->getMaxIntrinsicWidth(kInfinity), 290);
  EXPECT_EQ(RenderBox::childOffset(*wrap->childAt(3)), Offset(0, 25));
  EXPECT_EQ(RenderBox::childOffset(*wrap->childAt(4)), Offset(60, 25));
  config.alignment = WrapAlignment::end;
  wrap->setConfig(config);
  wrap->layout(kTight);
  EXPECT_EQ(RenderBox::childOffset(*wrap->childAt(0)), Offset(30, 0));
  owner.setRootNode(nullptr);
}

TEST(RenderDecoratedAndColoredBox, LayoutAndPaint) {
  checkCases({{"loose", kLoose, {30, 20}, {}}, {"tight", kTight, {200, 100}, {}}}, [] {
    BoxDecoration d;
    d.color = Color(0xFFFF0000);
    return std::make_unique<RenderDecoratedBox>(d, DecorationPosition::background, sized(30, 20));
  });
  checkCases({{"no child loose", kLoose, {0, 0}, {}}}, [] { return std::make_unique<RenderColoredBox>(colors::black); });
  BoxDecoration d;
  d.color = Color(0xFF00FF00);
  d.shape = BoxShape::circle;
  RenderDecoratedBox box(d);
  Image image = paintBox(box, {20, 20});
  EXPECT_EQ(image.pixelAt(10, 10), Color(0xFF00FF00));
  EXPECT_EQ(image.pixelAt(0, 0), colors::transparent);
  HitTestResult corner;
  EXPECT_FALSE(box.hitTest(corner, {1, 1}));
}

TEST(RenderClips, LayoutPaintAndHitTest) {
  checkCases({{"loose", kLoose, {30, 20}, {}}, {"unbounded", kUnbounded, {30, 20}, {}}},
             [] { return std::make_unique<RenderClipOval>(Clip::antiAlias, sized(30, 20)); });
  RenderClipRRect clip(BorderRadius::circular(10), Clip::antiAlias, std::make_unique<RenderColoredBox>(colors::black));
  Image image = paintBox(clip, {40, 40});
  EXPECT_EQ(image.pixelAt(20, 20), colors::black);
  EXPECT_EQ(image.pixelAt(0, 0), colors::transparent);
  HitTestResult inside, outside;
  EXPECT_TRUE(clip.hitTest(inside, {20, 20}));
  EXPECT_FALSE(clip.hitTest(outside, {1, 1}));
  RenderClipRect rect([](Size s) { return Rect::fromLTWH(0, 0, s.width / 2, s.height); }, Clip::hardEdge,
                      std::make_unique<RenderColoredBox>(colors::black));
  Image half = paintBox(rect, {40, 10});
  EXPECT_EQ(half.pixelAt(10, 5), colors::black);
  EXPECT_EQ(half.pixelAt(30, 5), colors::transparent);
  RenderClipPath path(
      [](Size s) {
        Path p;
        p.addPolygon({{0, 0}, {s.width, 0}, {0, s.height}}, true);
        return p;
      },
      Clip::antiAlias, std::make_unique<RenderColoredBox>(colors::black));
  Image tri = paintBox(path, {40, 40});
  EXPECT_EQ(tri.pixelAt(5, 5), colors::black);
  EXPECT_EQ(tri.pixelAt(35, 35), colors::transparent);
}

TEST(RenderOpacityAndOffstage, LayoutPaintAndHit) {
  checkCases({{"loose", kLoose, {30, 20}, {}}}, [] { return std::make_unique<RenderOpacity>(0.5, sized(30, 20)); });
  checkCases({{"offstage loose", kLoose, {0, 0}, {}}, {"offstage tight", kTight, {200, 100}, {}}},
             [] { return std::make_unique<RenderOffstage>(true, sized(30, 20)); });
  RenderOpacity half(0.5, std::make_unique<RenderColoredBox>(colors::black));
  EXPECT_NEAR(paintBox(half, {4, 4}).pixelAt(1, 1).alpha(), 128, 1);
  RenderOffstage off(true, std::make_unique<RenderColoredBox>(colors::black));
  EXPECT_EQ(paintBox(off, {4, 4}).pixelAt(1, 1), colors::transparent);
  HitTestResult hit;
  EXPECT_FALSE(off.hitTest(hit, {1, 1}));
}

TEST(RenderTransform, PaintHitTestAndTransformTo) {
  checkCases({{"loose", kLoose, {30, 20}, {}}},
             [] { return std::make_unique<RenderTransform>(Matrix4::scaling(2, 2), std::nullopt, std::nullopt, sized(30, 20)); });
  auto transform = std::make_unique<RenderTransform>(Matrix4::translation(10, 0), std::nullopt, std::nullopt,
                                                     std::make_unique<RenderPadding>(EdgeInsets::all(5), sized(10, 10)));
  RenderPadding* padding = static_cast<RenderPadding*>(transform->child());
  RenderBox* leaf = padding->child();
  PipelineOwner owner;
  owner.setRootNode(transform.get());
  transform->layout(kLoose);
  EXPECT_EQ(leaf->localToGlobal({0, 0}), Offset(15, 5));
  EXPECT_EQ(leaf->globalToLocal({20, 10}), Offset(5, 5));
  EXPECT_EQ(leaf->getTransformTo(padding).transformPoint({0, 0}), Offset(5, 5));
  owner.setRootNode(nullptr);
  // A rotation about the centre: the top-left corner lands at the top right.
  RenderTransform rotated(Matrix4::rotationZ(M_PI / 2), std::nullopt, Alignment::center(),
                          std::make_unique<RenderColoredBox>(colors::black));
  PipelineOwner o2;
  o2.setRootNode(&rotated);
  rotated.layout(BoxConstraints::tight({20, 20}));
  const Offset corner = rotated.effectiveTransform().transformPoint({0, 0});
  EXPECT_NEAR(corner.dx, 20, 1e-9);
  EXPECT_NEAR(corner.dy, 0, 1e-9);
  o2.setRootNode(nullptr);
}

TEST(RenderFittedBox, ScalesChildToFit) {
  struct Case {
    BoxFit fit;
    Size size;
    Offset childTopLeft;
    double scale;
  };
  const Case cases[] = {{BoxFit::contain, {200, 100}, {50, 0}, 2},
                        {BoxFit::cover, {200, 100}, {0, -50}, 4},
                        {BoxFit::fill, {200, 100}, {0, 0}, 4},
                        {BoxFit::none, {200, 100}, {75, 25}, 1}};
  for (const Case& c : cases) {
    RenderFittedBox box(c.fit, Alignment::center(), Clip::hardEdge, sized(50, 50));
    PipelineOwner owner;
    owner.setRootNode(&box);
    box.layout(kTight);
    EXPECT_EQ(box.size(), c.size);
    const Matrix4 m = box.childTransform();
    EXPECT_EQ(m.transformPoint({0, 0}), c.childTopLeft) << int(c.fit);
    EXPECT_DOUBLE_EQ(m.at(0, 0), c.scale) << int(c.fit);
    owner.setRootNode(nullptr);
  }
  checkCases({{"loose keeps its size", kLoose, {50, 50}, {}}},
             [] { return std::make_unique<RenderFittedBox>(BoxFit::contain, Alignment::center(), Clip::none, sized(50, 50)); });
}

TEST(RenderParagraph, LayoutUnderConstraints) {
  TextSpan text{"Hello world", {}, {}};
  text.style.fontSize = 20;
  RenderParagraph probe(text);
  const double natural = probe.getMaxIntrinsicWidth(kInfinity);
  const double lineHeight = probe.getMaxIntrinsicHeight(kInfinity);
  checkCases({{"unbounded", kUnbounded, {natural, lineHeight}, {}},
              {"tight", kTight, {200, 100}, {}}},
             [&] { return std::make_unique<RenderParagraph>(text); });
  RenderParagraph narrow(text);
  PipelineOwner owner;
  owner.setRootNode(&narrow);
  narrow.layout(BoxConstraints{0, narrow.getMinIntrinsicWidth(kInfinity) + 2, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_NEAR(narrow.size().height, lineHeight * 2, 1);
  EXPECT_TRUE(narrow.getDistanceToBaseline(TextBaseline::alphabetic));
  owner.setRootNode(nullptr);
}

// Wrapping text that fits keeps its unbounded layout: laid out narrower it wraps, and given room
// again it is one line of the same size; its lines begin where they would at the width.
TEST(RenderParagraph, WrappingTextThatFitsLiesAsAtItsWidthAfterAnyEarlierLayout) {
  TextSpan text{"Hello wide world", {}, {}};
  text.style.fontSize = 20;
  RenderParagraph shown(text);
  PipelineOwner owner;
  owner.setRootNode(&shown);
  const double natural = std::ceil(shown.getMaxIntrinsicWidth(kInfinity));
  shown.layout(BoxConstraints{0, 400, 0, kInfinity}, ParentUsesSize::yes);
  const Size wide = shown.size();
  EXPECT_NEAR(wide.width, natural, 0.01);
  ASSERT_EQ(shown.paragraph().lineCount(), 1);
  shown.layout(BoxConstraints{0, natural / 2, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_GT(shown.paragraph().lineCount(), 1);
  EXPECT_GT(shown.size().height, wide.height);
  shown.layout(BoxConstraints{natural + 40, natural + 40, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_EQ(shown.paragraph().lineCount(), 1);
  EXPECT_EQ(shown.size(), (Size{natural + 40, wide.height}));
  EXPECT_NEAR(shown.paragraph().computeLineMetrics().front().left, 0, 0.01);
  // Centred text is laid out at its width, so its line sits in the middle.
  TextLayoutConfig centred;
  centred.textAlign = TextAlign::center;
  RenderParagraph middle(text, centred);
  owner.setRootNode(&middle);
  middle.layout(BoxConstraints{natural + 40, natural + 40, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_NEAR(middle.paragraph().computeLineMetrics().front().left, 20, 1);
  owner.setRootNode(nullptr);
}

// A column sized from its cells' widest text gives each cell that width: laid out at its own
// unbounded width (rounded up), wrapping text keeps one line, its words whole, whatever its size
// and weight, even where the shaper wraps a text at the very width it measured.
TEST(RenderParagraph, WrappingTextLaidOutAtItsMaxIntrinsicWidthKeepsOneLine) {
  PipelineOwner owner;
  for (const char* words : {"Name", "admin"}) {
    for (int weight : {400, 700}) {
      for (int hundredths = 1000; hundredths <= 2400; hundredths += 10) {
        TextSpan text{words, {}, {}};
        text.style.fontFamily = "DejaVu Sans";
        text.style.fontSize = hundredths / 100.0;
        text.style.fontWeight = FontWeight{weight};
        // Measured by another: the cell's first shaping is its layout at that width.
        const double natural = RenderParagraph(text).getMaxIntrinsicWidth(kInfinity);
        RenderParagraph cell(text);
        owner.setRootNode(&cell);
        cell.layout(BoxConstraints{0, natural, 0, kInfinity}, ParentUsesSize::yes);
        EXPECT_EQ(cell.paragraph().lineCount(), 1) << words << " " << weight << " " << hundredths;
        EXPECT_LE(cell.size().width, natural) << words << " " << weight << " " << hundredths;
        owner.setRootNode(nullptr);
      }
    }
  }
}

TEST(RenderParagraph, TextThatNeverWrapsIsShapedOnceForEveryLayoutAndMeasureOfIt) {
  TextSpan text{"  Text value: \"shared\"", {}, {}};
  TextLayoutConfig oneLine;
  oneLine.softWrap = false;
  oneLine.maxLines = 1;
  ParagraphStyle measured;
  measured.softWrap = false;
  measured.maxLines = 1;
  const int before = unwrappedParagraphsShaped();
  const std::shared_ptr<const Paragraph> measure = unwrappedParagraph(text, measured);
  RenderParagraph shown(text, oneLine);
  PipelineOwner owner;
  owner.setRootNode(&shown);
  shown.layout(BoxConstraints{0, 300, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_EQ(&shown.paragraph(), measure.get());
  EXPECT_EQ(unwrappedParagraphsShaped(), before + 1);
  EXPECT_NEAR(shown.size().width, std::ceil(measure->maxIntrinsicWidth()), 0.01);
  // Another text is shaped on its own; wrapping text keeps a paragraph of its own.
  shown.setText(TextSpan{"another", {}, {}});
  shown.layout(BoxConstraints{0, 300, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_NE(&shown.paragraph(), measure.get());
  EXPECT_EQ(unwrappedParagraphsShaped(), before + 2);
  RenderParagraph wrapping(text);
  owner.setRootNode(&wrapping);
  wrapping.layout(BoxConstraints{0, 300, 0, kInfinity}, ParentUsesSize::yes);
  EXPECT_NE(&wrapping.paragraph(), measure.get());
  EXPECT_EQ(unwrappedParagraphsShaped(), before + 2);
  owner.setRootNode(nullptr);
}

// Text that a width wraps nowhere is measured from that layout, with no shaping of it unbounded:
// its measure, lines and height are those an unbounded shaping gives, for scripts, spans and hard
// line ends alike; a width that wraps it leaves the measure to the unbounded shaping.
TEST(RenderParagraph, TextAWidthWrapsNowhereIsMeasuredFromThatLayoutAsUnbounded) {
  TextSpan styled{"Plain, ", {}, {TextSpan{"bold", {}, {}}, TextSpan{" and code", {}, {}}}};
  styled.children[0].style.fontWeight = FontWeight{700};
  styled.children[1].style.fontFamily = "monospace";
  TextSpan spaced{"Letters spaced apart", {}, {}};
  spaced.style.letterSpacing = 0.4;
  const TextSpan texts[] = {
      TextSpan{"Name", {}, {}},
      TextSpan{"Some words about part 7, with code and a link.", {}, {}},
      TextSpan{"two\nlines\r\nand a third", {}, {}},
      TextSpan{"مرحبا بالعالم", {}, {}},
      TextSpan{"日本語のテキスト", {}, {}},
      TextSpan{"emoji 👍🏽 text\ttabbed  ", {}, {}},
      styled,
      spaced,
  };
  PipelineOwner owner;
  ParagraphStyle oneLine;
  oneLine.softWrap = false;
  for (const TextSpan& text : texts) {
    const std::string name = text.toPlainText();
    Paragraph unbounded(text, ParagraphStyle{});
    const double measure = unbounded.maxIntrinsicWidth();
    unbounded.layout(kInfinity);
    for (const ParagraphStyle& style : {ParagraphStyle{}, oneLine}) {
      // Measured before any layout, as a parent asking first would.
      const double measuredFirst = Paragraph(text, style).maxIntrinsicWidth();
      Paragraph wide(text, style);
      wide.layout(measure + 500);
      EXPECT_TRUE(wide.liesUnwrapped()) << name;
      EXPECT_DOUBLE_EQ(wide.maxIntrinsicWidth(), measuredFirst) << name << (style.softWrap ? "" : ", not wrapping");
      EXPECT_EQ(wide.lineCount(), unbounded.lineCount()) << name;
      EXPECT_DOUBLE_EQ(wide.height(), unbounded.height()) << name;
    }
    if (text.toPlainText().find(' ') != std::string::npos) {
      Paragraph narrow(text, ParagraphStyle{});
      narrow.layout(measure / 2);
      EXPECT_FALSE(narrow.liesUnwrapped()) << name;
      EXPECT_DOUBLE_EQ(narrow.maxIntrinsicWidth(), measure) << name;
    }
    // As a box: as wide as its measure, and given that width it keeps its lines.
    RenderParagraph box(text);
    owner.setRootNode(&box);
    box.layout(BoxConstraints{0, measure + 500, 0, kInfinity}, ParentUsesSize::yes);
    EXPECT_DOUBLE_EQ(box.size().width, std::ceil(measure)) << name;
    EXPECT_DOUBLE_EQ(box.size().height, unbounded.height()) << name;
    box.layout(BoxConstraints{0, std::ceil(measure), 0, kInfinity}, ParentUsesSize::yes);
    EXPECT_EQ(box.paragraph().lineCount(), unbounded.lineCount()) << name;
    owner.setRootNode(nullptr);
  }
}

TEST(RenderImage, SizesFromImageAndConfig) {
  Image image = Image::create(40, 20);
  image.fill(Color(0xFFFF0000));
  checkCases({{"unbounded", kUnbounded, {40, 20}, {}},
              {"loose", BoxConstraints::loose({20, 100}), {20, 10}, {}},
              {"tight", kTight, {200, 100}, {}}},
             [&] { return std::make_unique<RenderImage>(image); });
  ImageConfig config;
  config.width = 80;
  checkCases({{"width given", kLoose, {80, 40}, {}}}, [&] { return std::make_unique<RenderImage>(image, config); });
  ImageConfig contain;
  contain.fit = BoxFit::contain;
  RenderImage fitted(image, contain);
  Image out = paintBox(fitted, {40, 40});
  EXPECT_EQ(out.pixelAt(20, 20), Color(0xFFFF0000));
  EXPECT_EQ(out.pixelAt(20, 5), colors::transparent);  // letterboxed
}

namespace {
struct CrossPainter : CustomPainter {
  int* calls;
  explicit CrossPainter(int* c) : calls(c) {}
  void paint(Canvas& canvas, Size size) override {
    ++*calls;
    canvas.drawLine({0, 0}, {size.width, size.height}, Paint::stroke(colors::black, 2));
  }
  bool shouldRepaint(const CustomPainter&) const override { return false; }
};
}  // namespace

TEST(RenderCustomPaint, PreferredSizeAndPainting) {
  int calls = 0;
  auto painter = std::make_shared<CrossPainter>(&calls);
  checkCases({{"loose", kLoose, {50, 40}, {}}, {"tight", kTight, {200, 100}, {}}},
             [&] { return std::make_unique<RenderCustomPaint>(painter, nullptr, Size(50, 40)); });
  RenderCustomPaint box(painter, nullptr, {20, 20});
  Image image = paintBox(box, {20, 20});
  EXPECT_EQ(image.pixelAt(10, 10).alpha(), 255);
  EXPECT_EQ(image.pixelAt(18, 2), colors::transparent);
  EXPECT_EQ(calls, 1);
}

TEST(RenderRepaintBoundary, RendersToImageAtPixelRatio) {
  RenderRepaintBoundary boundary(std::make_unique<RenderPadding>(EdgeInsets::all(5), std::make_unique<RenderColoredBox>(colors::black)));
  PipelineOwner owner;
  owner.setRootNode(&boundary);
  EXPECT_TRUE(boundary.toImage().isNull());
  boundary.layout(BoxConstraints::tight({20, 15}));
  Image image = boundary.toImage(2.0);
  EXPECT_EQ(image.width(), 40);
  EXPECT_EQ(image.height(), 30);
  EXPECT_EQ(image.pixelAt(9, 9), colors::transparent);
  EXPECT_EQ(image.pixelAt(11, 11), colors::black);
  owner.setRootNode(nullptr);
}

TEST(RenderLayoutCallbackBox, BuildsChildDuringLayout) {
  RenderLayoutCallbackBox* self = nullptr;
  auto box = std::make_unique<RenderLayoutCallbackBox>();
  self = box.get();
  std::vector<BoxConstraints> seen;
  box->setCallback([&](const BoxConstraints& c) {
    seen.push_back(c);
    self->setChild(sized(c.maxWidth / 2, 10));
  });
  PipelineOwner owner;
  owner.setRootNode(box.get());
  box->layout(kLoose, ParentUsesSize::yes);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(box->size(), Size(100, 10));
  owner.setRootNode(nullptr);
}

TEST(RelayoutBoundaries, LeafChangeRelaysOutOnlyItsAncestors) {
  // A row of columns; resizing one leaf lays out the leaf and its ancestors only.
  RenderView view(ViewConfiguration{{800, 600}, 1});
  auto row = std::make_unique<RenderFlex>();
  RenderConstrainedBox* target = nullptr;
  for (int i = 0; i < 4; ++i) {
    FlexConfig column;
    column.direction = Axis::vertical;
    auto col = std::make_unique<RenderFlex>(column);
    for (int j = 0; j < 5; ++j) {
      auto leaf = std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(20, 20));
      if (i == 2 && j == 3) target = leaf.get();
      col->add(std::move(leaf));
    }
    row->add(std::move(col));
  }
  RenderFlex* rowPtr = row.get();
  view.setChild(std::move(row));
  PipelineOwner owner;
  owner.setRootNode(&view);
  owner.flushLayout();
  EXPECT_EQ(owner.layoutCount, 1 + 1 + 4 + 20);
  owner.layoutCount = 0;
  target->setAdditionalConstraints(BoxConstraints::tightFor(30, 20));
  owner.flushLayout();
  // The leaf, its column and the row (tight under the view, so the view stays).
  EXPECT_EQ(owner.layoutCount, 3);
  EXPECT_EQ(RenderBox::childOffset(*rowPtr->childAt(3)).dx, 20 + 20 + 30);
  owner.setRootNode(nullptr);
}

TEST(HitTesting, PathIsDeepestFirstWithLocalTransforms) {
  RenderView view(ViewConfiguration{{100, 100}, 1});
  auto padding = std::make_unique<RenderPadding>(EdgeInsets::all(10), std::make_unique<RenderPositionedBox>(
                                                                          Alignment::topLeft(), std::nullopt, std::nullopt,
                                                                          std::make_unique<RenderColoredBox>(colors::black, sized(20, 20))));
  view.setChild(std::move(padding));
  PipelineOwner owner;
  owner.setRootNode(&view);
  owner.flushLayout();
  HitTestResult hit;
  view.hitTest(hit, {15, 15});
  ASSERT_GE(hit.path().size(), 3u);
  EXPECT_EQ(hit.path()[0].target->debugName(), "RenderColoredBox");
  EXPECT_EQ(hit.path()[0].transform.transformPoint({15, 15}), Offset(5, 5));
  EXPECT_EQ(hit.path().back().target, &view);
  HitTestResult miss;
  view.hitTest(miss, {50, 50});
  EXPECT_EQ(miss.path().size(), 1u);  // only the view
  owner.setRootNode(nullptr);
}
