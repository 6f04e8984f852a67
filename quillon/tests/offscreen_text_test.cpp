#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/transitions/animated_size.h"
#include "quillon/views/text_views.h"
#include "scrolling_test_support.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using scrolling_test::findRender;

bool samePixels(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixelAt(x, y) != b.pixelAt(x, y)) return false;
  return true;
}

bool inked(const Image& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelAt(x, y) != colors::white) return true;
  return false;
}

// The paragraph painted at (10, 10) of a white 300 × 200 image, or outside the clip when `away`.
Image painted(RenderParagraph& paragraph, bool away = false) {
  Image image = Image::create(300, 200);
  image.fill(colors::white);
  Canvas canvas(image);
  PaintingContext context(canvas);
  context.paintChild(paragraph, away ? Offset{10, 1000} : Offset{10, 10});
  return image;
}

struct ShapingCase {
  const char* name;
  std::string text;
  TextLayoutConfig config;
  double letterSpacing = 0;
  double maxWidth = 0;
};

// Text shaped again after it was painted outside the clip lies and paints as it did before,
// at the width its layout ended at (wrapped, centred, cut with an ellipsis, spaced, unwrapped).
TEST(OffscreenText, TextShapedAgainPaintsTheSamePixelsAndKeepsItsMeasures) {
  TextLayoutConfig centred;
  centred.textAlign = TextAlign::center;
  TextLayoutConfig ellipsis;
  ellipsis.overflow = TextOverflow::ellipsis;
  ellipsis.maxLines = 2;
  TextLayoutConfig oneLine;
  oneLine.softWrap = false;
  const std::string words = "The quick brown fox jumps over the lazy dog again and again";
  const std::vector<ShapingCase> cases{
      {"wrapped and centred", words, centred, 0, 150},
      {"cut with an ellipsis", words + " " + words, ellipsis, 0, 120},
      {"letter-spaced, fitting", "Spaced label", {}, 1.5, 280},
      {"letter-spaced, wrapped", words, {}, 0.75, 140},
      {"never wraps", words, oneLine, 0, 100},
  };
  for (const ShapingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextSpan span{c.text, {}, {}};
    span.style.fontSize = 15;
    if (c.letterSpacing) span.style.letterSpacing = c.letterSpacing;
    RenderParagraph paragraph(span, c.config);
    PipelineOwner owner;
    owner.setRootNode(&paragraph);
    const BoxConstraints constraints{0, c.maxWidth, 0, kInfinity};
    paragraph.layout(constraints, ParentUsesSize::yes);
    // Laid out, it keeps its shaping for the frame that paints it...
    EXPECT_TRUE(paragraph.holdsShapedText());
    const Size firstSize = paragraph.size();
    owner.endPaint();
    // ...and keeps only what it measured once a frame was painted without it.
    EXPECT_FALSE(paragraph.holdsShapedText());
    EXPECT_EQ(paragraph.size(), firstSize);
    // A new layout keeps the shaping it lays out, and that is what paints and stays after the frame.
    paragraph.layout(BoxConstraints{0, c.maxWidth + 37, 0, kInfinity}, ParentUsesSize::yes);
    paragraph.layout(constraints, ParentUsesSize::yes);
    EXPECT_TRUE(paragraph.holdsShapedText());
    const Size size = paragraph.size();
    EXPECT_EQ(size, firstSize);
    const auto baseline = paragraph.getDistanceToBaseline(TextBaseline::alphabetic);
    const bool exceeded = paragraph.didExceedMaxLines();
    EXPECT_EQ(exceeded, paragraph.paragraph().didExceedMaxLines());
    const Image kept = painted(paragraph);
    ASSERT_TRUE(inked(kept));
    owner.endPaint();
    EXPECT_TRUE(paragraph.holdsShapedText());

    // Outside the area a partial paint draws again, it still shows and stays shaped.
    owner.beginPaint(true);
    painted(paragraph, true);
    owner.endPaint();
    EXPECT_TRUE(paragraph.holdsShapedText());

    owner.beginPaint();
    const Image away = painted(paragraph, true);
    owner.endPaint();
    EXPECT_FALSE(paragraph.holdsShapedText());
    EXPECT_FALSE(inked(away));
    EXPECT_EQ(paragraph.size(), size);
    EXPECT_EQ(paragraph.didExceedMaxLines(), exceeded);

    EXPECT_TRUE(samePixels(painted(paragraph), kept));
    EXPECT_TRUE(paragraph.holdsShapedText());
    EXPECT_EQ(paragraph.getDistanceToBaseline(TextBaseline::alphabetic), baseline);
    owner.setRootNode(nullptr);
  }
}

// Many texts laid out at once are never all shaped together before the frame; a frame that
// painted none of them leaves none shaped.
TEST(OffscreenText, ALayoutOfManyTextsKeepsOnlySoManyShapedUntilTheFrame) {
  constexpr int kTexts = 6000;
  PipelineOwner owner;
  std::vector<std::unique_ptr<RenderParagraph>> texts;
  for (int i = 0; i < kTexts; ++i) {
    texts.push_back(std::make_unique<RenderParagraph>(TextSpan{"Line " + std::to_string(i), {}, {}}));
    texts.back()->attach(owner);
    texts.back()->layout(BoxConstraints{0, 300, 0, kInfinity}, ParentUsesSize::yes);
  }
  auto shaped = [&] {
    int count = 0;
    for (const auto& text : texts) count += text->holdsShapedText();
    return count;
  };
  EXPECT_GT(shaped(), 0);
  EXPECT_LT(shaped(), kTexts);
  EXPECT_TRUE(texts.front()->holdsShapedText());
  const Size size = texts.back()->size();
  owner.endPaint();
  EXPECT_EQ(shaped(), 0);
  EXPECT_EQ(texts.back()->size(), size);
  for (const auto& text : texts) text->detach();
}

// A long column of text rows in a scroll view: only the rows in view keep their shaping, the
// scroll extent is that of every row, and rows scrolled in are drawn as a view opened there draws them.
struct TextColumnFixture {
  static constexpr int kRows = 400;
  static constexpr double kRowHeight = 20;
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{200, 200}};
  std::shared_ptr<ScrollController> controller;

  // With `boundary`, the column keeps a picture of its own.
  explicit TextColumnFixture(double offset, bool boundary = false)
      : controller(std::make_shared<ScrollController>(offset)) {
    std::vector<ViewRef> rows;
    for (int i = 0; i < kRows; ++i) {
      auto text = std::make_shared<Text>("Row " + std::to_string(i) + " of the long column");
      if (i % 3 == 1) text->textAlign = TextAlign::center;
      rows.push_back(std::make_shared<SizedBox>(std::nullopt, kRowHeight, text));
    }
    ViewRef column = std::make_shared<Column>(std::move(rows));
    if (boundary) column = std::make_shared<RepaintBoundary>(column);
    auto scroll = std::make_shared<SingleChildScrollView>(column);
    scroll->controller = controller;
    host.render(scroll);
  }

  std::vector<const RenderParagraph*> paragraphs() {
    std::vector<const RenderParagraph*> out;
    std::function<void(RenderObject&)> walk = [&](RenderObject& object) {
      if (auto* paragraph = dynamic_cast<RenderParagraph*>(&object)) out.push_back(paragraph);
      object.visitChildren(walk);
    };
    walk(*host.binding().renderView(0));
    return out;
  }

  int shapedRows() {
    int shaped = 0;
    for (const RenderParagraph* paragraph : paragraphs()) shaped += paragraph->holdsShapedText();
    return shaped;
  }
};

TEST(OffscreenText, AScrolledColumnKeepsTheShapingOfTheRowsInViewOnly) {
  constexpr double kExtent = TextColumnFixture::kRows * TextColumnFixture::kRowHeight - 200;
  Image scrolled;
  {
    TextColumnFixture column(0);
    ASSERT_EQ(column.paragraphs().size(), size_t(TextColumnFixture::kRows));
    // The rows in view, and those whose edge touches it.
    EXPECT_GE(column.shapedRows(), 10);
    EXPECT_LE(column.shapedRows(), 12);
    ScrollPosition& position = *column.controller->position();
    EXPECT_EQ(position.maxScrollExtent(), kExtent);
    const Image top = column.host.frame().clone();

    column.controller->jumpTo(4000);
    column.clock.advance(20ms);
    EXPECT_LE(column.shapedRows(), 12);
    EXPECT_EQ(position.maxScrollExtent(), kExtent);
    scrolled = column.host.frame().clone();
    EXPECT_FALSE(samePixels(scrolled, top));

    column.controller->jumpTo(0);
    column.clock.advance(20ms);
    EXPECT_TRUE(samePixels(column.host.frame(), top));
  }
  TextColumnFixture openedThere(4000);
  EXPECT_EQ(openedThere.controller->position()->maxScrollExtent(), kExtent);
  EXPECT_TRUE(samePixels(scrolled, openedThere.host.frame()));
}

// A picture is recorded with a margin around what shows; the rows in that margin, which let their
// shaping go when they were painted outside the view, are not shaped again for it, and a scroll
// into the margin or past it draws them as a view opened there does.
TEST(OffscreenText, APictureKeptOfAColumnShapesOnlyTheRowsInView) {
  for (const double by : {30.0, 150.0, 260.0}) {
    SCOPED_TRACE(by);
    Image moved;
    {
      TextColumnFixture column(2000, true);
      column.clock.advance(20ms);
      (void)column.host.frame();
      column.clock.advance(20ms);
      EXPECT_LE(column.shapedRows(), 12);
      column.controller->jumpTo(2000 + by);
      column.clock.advance(20ms);
      moved = column.host.frame().clone();
      column.clock.advance(20ms);
      // The rows in view now, and those that were and still hold their shaping.
      EXPECT_LE(column.shapedRows(), 2 * 12);
    }
    TextColumnFixture openedThere(2000 + by);
    EXPECT_TRUE(samePixels(moved, openedThere.host.frame()));
  }
}

// Rows added to a box that grows to them over an animation are cut off by its clip at first and
// show over the frames that follow: they keep the shaping their layout made while it grows, and
// once it has grown, a row outside the view lets its shaping go.
TEST(OffscreenText, RowsThatAGrowingBoxRevealsKeepTheirShapingUntilTheyShow) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{200, 400}};
  auto column = [](int rows) {
    std::vector<ViewRef> children;
    for (int i = 0; i < rows; ++i)
      children.push_back(std::make_shared<SizedBox>(std::nullopt, 20.0, std::make_shared<Text>("Row " + std::to_string(i))));
    auto grown = std::make_shared<AnimatedSize>(std::make_shared<Column>(std::move(children)));
    grown->duration = std::chrono::milliseconds(160);
    grown->alignment = Alignment::topCenter();
    return std::make_shared<UnconstrainedBox>(grown, Alignment::topLeft());
  };
  auto shaped = [&](const std::string& text) {
    std::optional<bool> holds;
    std::function<void(RenderObject&)> walk = [&](RenderObject& object) {
      if (auto* paragraph = dynamic_cast<RenderParagraph*>(&object)) {
        std::string plain = paragraph->text().text;
        for (const TextSpan& run : paragraph->text().children) plain += run.text;
        if (plain == text) holds = paragraph->holdsShapedText();
      }
      object.visitChildren(walk);
    };
    walk(*host.binding().renderView(0));
    return holds;
  };
  host.render(column(4));
  clock.advance(20ms);
  host.pump();
  host.setRootView(column(40));
  host.pump();
  EXPECT_EQ(shaped("Row 1"), true);
  EXPECT_EQ(shaped("Row 12"), true) << "cut off now, shown within the animation";
  EXPECT_EQ(shaped("Row 35"), true) << "cut off now, where the box grows to";
  for (int frame = 0; frame < 15; ++frame) {
    clock.advance(16ms);
    host.pump();
  }
  EXPECT_EQ(shaped("Row 12"), true);
  EXPECT_EQ(shaped("Row 35"), false);
}

}  // namespace
}  // namespace quillon
