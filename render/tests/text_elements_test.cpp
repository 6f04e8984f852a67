#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quillon/editing/render_editable.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/text/exclude_semantics.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/text_test_support.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

using quillon::Color;
using quillon::TextAlign;
using quillon::TextDirection;
using quillon::TextOverflow;
using testing::BuiltElement;
using testing::CoercionRecorder;
using testing::RenderedDocument;

// Places its child at the top left of a box `width` wide (the window's width when absent), so
// that text is laid out loosely.
class TestFrameBuilder : public TovikWidgetBuilder {
 public:
  TestFrameBuilder() : TovikWidgetBuilder("TestFrame") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override {
    auto width = params->get<std::optional<double>>("width");
    return quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                             quillon::makeView<quillon::SizedBox>(width, std::nullopt, child));
  }
};

class TextElementsTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override { scopedBuilders_.add({std::make_shared<TestFrameBuilder>()}); }
  void TearDown() override { tovikRenderHost().build.onParamCoerced = nullptr; }
};

const quillon::Text& textView(const BuiltElement& built) {
  auto* text = built.as<quillon::Text>();
  if (!text) throw std::runtime_error("not a text view");
  return *text;
}

TEST_F(TextElementsTest, TextHandsItsAttributesToTheTextView) {
  BuiltElement full(
      "Text \"Hello\" textAlign: center direction: rtl overflow: ellipsis softWrap: false maxLines: 2 "
      "semanticsIdentifier: greeting textWidthBasis: longestLine selectionColor: \"#FF00FF00\" key: k\n");
  const quillon::Text& text = textView(full);
  EXPECT_EQ(text.data, "Hello");
  EXPECT_EQ(text.textAlign, TextAlign::center);
  EXPECT_EQ(text.textDirection, TextDirection::rtl);
  EXPECT_EQ(text.overflow, TextOverflow::ellipsis);
  EXPECT_EQ(text.softWrap, false);
  EXPECT_EQ(text.maxLines, 2);
  EXPECT_EQ(text.semanticsIdentifier, std::optional<std::string>("greeting"));
  EXPECT_EQ(text.semanticsLabel, std::nullopt);
  EXPECT_EQ(text.textWidthBasis, quillon::TextWidthBasis::longestLine);
  EXPECT_EQ(text.selectionColor, Color(0xFF00FF00));
  ASSERT_NE(text.key(), nullptr);

  // Absent attributes hand nothing over, so the toolkit's defaults apply.
  BuiltElement bareElement("Text\n");
  const quillon::Text& bare = textView(bareElement);
  EXPECT_EQ(bare.data, "");
  EXPECT_EQ(bare.textAlign, std::nullopt);
  EXPECT_EQ(bare.textDirection, std::nullopt);
  EXPECT_EQ(bare.overflow, std::nullopt);
  EXPECT_EQ(bare.softWrap, std::nullopt);
  EXPECT_EQ(bare.maxLines, std::nullopt);
  EXPECT_EQ(bare.selectionColor, std::nullopt);
  EXPECT_EQ(bare.textWidthBasis, quillon::TextWidthBasis::parent);
  EXPECT_EQ(bare.key(), nullptr);
}

TEST_F(TextElementsTest, UnknownWordsFallBackAndWrongKindsAreReported) {
  CoercionRecorder recorder;
  BuiltElement odd("Text \"x\" textAlign: middle direction: sideways overflow: cut textWidthBasis: widest\n");
  const quillon::Text& text = textView(odd);
  EXPECT_EQ(text.textAlign, TextAlign::start);
  EXPECT_EQ(text.textDirection, TextDirection::ltr);
  EXPECT_EQ(text.overflow, TextOverflow::visible);
  EXPECT_EQ(text.textWidthBasis, quillon::TextWidthBasis::parent);
  EXPECT_TRUE(recorder.reports.empty()) << "unknown words are not reported";

  BuiltElement wrong("Text \"x\" maxLines: many softWrap: often selectionColor: nocolor\n");
  const quillon::Text& fallback = textView(wrong);
  EXPECT_EQ(fallback.maxLines, std::nullopt);
  EXPECT_EQ(fallback.softWrap, std::nullopt);
  EXPECT_EQ(fallback.selectionColor, quillon::colors::transparent);
  EXPECT_TRUE(recorder.reported("maxLines"));
  EXPECT_TRUE(recorder.reported("softWrap"));
  EXPECT_TRUE(recorder.reported("selectionColor"));
}

TEST_F(TextElementsTest, TransformChangesTheTextButNotWhatScreenReadersRead) {
  struct Case {
    std::string document;
    std::string shown;
    std::optional<std::string> label;
  };
  const Case cases[] = {
      {"Text \"Hello World\"\n  #style textTransform:uppercase\n", "HELLO WORLD", "Hello World"},
      {"Text \"Hello World\"\n  #style textTransform:lowercase\n", "hello world", "Hello World"},
      {"Text \"hello\"\n  #style textTransform:lowercase\n", "hello", std::nullopt},
      {"Text \"Hello\"\n  #style textTransform:capitalize\n", "Hello", std::nullopt},
      {"Text \"Hello\" semanticsLabel: greeting\n  #style textTransform:uppercase\n", "HELLO", "greeting"},
  };
  for (const Case& c : cases) {
    BuiltElement built(c.document);
    const quillon::Text& text = textView(built);
    EXPECT_EQ(text.data, c.shown) << c.document;
    EXPECT_EQ(text.semanticsLabel, c.label) << c.document;
  }
}

TEST_F(TextElementsTest, StrokeWidthOutlinesFilledLettersOrDrawsHollowOnes) {
  BuiltElement outlined("Text \"Hi\" key: k\n  #style strokeWidth:2 color:#FFFF0000 strokeColor:#FF000000\n");
  auto* stack = outlined.as<quillon::Stack>();
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->children().size(), 2u);
  auto* filled = dynamic_cast<const quillon::Text*>(stack->children()[0].get());
  auto* cover = dynamic_cast<const quillon::ExcludeSemantics*>(stack->children()[1].get());
  ASSERT_NE(filled, nullptr);
  ASSERT_NE(cover, nullptr);
  auto* outline = dynamic_cast<const quillon::Text*>(cover->child.get());
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(filled->style.color, Color(0xFFFF0000));
  EXPECT_FALSE(filled->style.foreground.has_value());
  EXPECT_EQ(outline->style.color, std::nullopt);
  ASSERT_TRUE(outline->style.foreground.has_value());
  EXPECT_EQ(outline->style.foreground->style, quillon::PaintingStyle::stroke);
  EXPECT_EQ(outline->style.foreground->strokeWidth, 2);
  EXPECT_EQ(outline->style.foreground->color, Color(0xFF000000));
  EXPECT_EQ(outline->data, "Hi");
  EXPECT_NE(filled->key(), nullptr) << "the key stays on the text views, not the stack";
  EXPECT_EQ(stack->key(), nullptr);

  BuiltElement global("Text \"Hi\" key: \"#title\"\n  #style strokeWidth:2 color:#FFFF0000\n");
  auto* globalStack = global.as<quillon::Stack>();
  ASSERT_NE(globalStack, nullptr);
  EXPECT_NE(dynamic_cast<const quillon::GlobalKey*>(globalStack->children()[0]->key().get()), nullptr);
  auto* globalCover = dynamic_cast<const quillon::ExcludeSemantics*>(globalStack->children()[1].get());
  EXPECT_EQ(globalCover->child->key(), nullptr) << "a global key stands on one view only";

  struct Single {
    std::string style;
    bool hollow;
    Color stroke;
  };
  const Single singles[] = {
      {"#style strokeWidth:2", true, Color(0xFF000000)},
      // A transparent fill colour still gives the stroke its colour when no strokeColor is set.
      {"#style strokeWidth:2 color:#00FF0000", true, Color(0x00FF0000)},
      {"#style strokeWidth:0 color:#FFFF0000 strokeColor:#FF000000", false, {}},
      {"#style color:#FFFF0000", false, {}},
  };
  for (const Single& s : singles) {
    BuiltElement built("Text \"Hi\"\n  " + s.style + "\n");
    const quillon::Text& text = textView(built);
    EXPECT_EQ(text.style.foreground.has_value(), s.hollow) << s.style;
    if (s.hollow) {
      EXPECT_EQ(text.style.foreground->color, s.stroke) << s.style;
      EXPECT_EQ(text.style.foreground->strokeWidth, 2) << s.style;
    }
  }
}

TEST_F(TextElementsTest, TextGeometry) {
  RenderedDocument plain("TestFrame width: 60\n  Text \"one two three four five six\"\n");
  auto& wrapped = plain.first<quillon::RenderParagraph>();
  EXPECT_EQ(wrapped.size().width, 60);
  EXPECT_GT(wrapped.paragraph().lineCount(), 1);

  RenderedDocument limited("TestFrame width: 60\n  Text \"one two three four five six\" maxLines: 1\n");
  auto& oneLine = limited.first<quillon::RenderParagraph>();
  EXPECT_EQ(oneLine.paragraph().lineCount(), 1);

  RenderedDocument narrow("TestFrame width: 200\n  Text \"a b c d e f g h i j k l m n o p q r s t u v w x y z one two\" "
                          "textWidthBasis: longestLine\n");
  auto& shrunk = narrow.first<quillon::RenderParagraph>();
  EXPECT_GT(shrunk.paragraph().lineCount(), 1);
  EXPECT_LE(shrunk.size().width, 200);

  RenderedDocument rtl("TestFrame\n  Text \"abc\" direction: rtl\n");
  EXPECT_EQ(rtl.first<quillon::RenderParagraph>().paragraph().lineCount(), 1);

  // Both copies of an outlined text lie on top of each other.
  RenderedDocument outlined("TestFrame\n  Text \"Outline\"\n    #style fontSize:20 strokeWidth:1 color:#FFFF0000\n");
  auto layers = outlined.all<quillon::RenderParagraph>();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->size(), layers[1]->size());
  EXPECT_EQ(RenderedDocument::origin(*layers[0]), RenderedDocument::origin(*layers[1]));
  EXPECT_GT(layers[0]->size().height, 20);
}

TEST_F(TextElementsTest, RichTextRunsTakeTheirOwnOrTheParagraphsTransform) {
  BuiltElement rich(
      "RichText textDirection: rtl direction: ltr\n"
      "  #style textTransform:lowercase fontSize:20\n"
      "  Span \"First RUN \"\n"
      "  Span \"second run\" ignored: 1\n"
      "    #style textTransform:uppercase color:#FF0000FF\n"
      "  Text\n");
  auto* text = rich.as<quillon::RichText>();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->text.children.size(), 3u);
  EXPECT_EQ(text->text.style.fontSize, 20);
  EXPECT_EQ(text->text.children[0].text, "first run ");
  EXPECT_EQ(text->text.children[1].text, "SECOND RUN");
  EXPECT_EQ(text->text.children[1].style.color, Color(0xFF0000FF));
  EXPECT_EQ(text->text.children[2].text, "");
  EXPECT_EQ(text->textDirection, TextDirection::rtl) << "RichText reads textDirection, not direction";
  EXPECT_EQ(text->config.textAlign, TextAlign::start);
  EXPECT_EQ(text->config.overflow, TextOverflow::clip);
  EXPECT_TRUE(text->config.softWrap);
  EXPECT_EQ(text->config.maxLines, std::nullopt);

  BuiltElement set("RichText textAlign: right overflow: ellipsis softWrap: false maxLines: 3 key: r\n  Span \"a\"\n");
  auto* configured = set.as<quillon::RichText>();
  ASSERT_NE(configured, nullptr);
  EXPECT_EQ(configured->config.textAlign, TextAlign::right);
  EXPECT_EQ(configured->config.overflow, TextOverflow::ellipsis);
  EXPECT_FALSE(configured->config.softWrap);
  EXPECT_EQ(configured->config.maxLines, 3);
  EXPECT_EQ(configured->textDirection, std::nullopt);
  EXPECT_NE(configured->key(), nullptr);

  // A run without a style has none; the Text's own direction attribute is ignored the other way round.
  BuiltElement plainText("Text \"a\" textDirection: rtl\n");
  const quillon::Text& text2 = textView(plainText);
  EXPECT_EQ(text2.textDirection, std::nullopt);
}

TEST_F(TextElementsTest, RichTextGeometry) {
  RenderedDocument empty("TestFrame\n  RichText\n");
  auto boxes = empty.all<quillon::RenderParagraph>();
  EXPECT_TRUE(boxes.empty());
  auto frames = empty.all<quillon::RenderConstrainedBox>();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back()->size(), quillon::Size(0, 0)) << "no runs take no room";

  RenderedDocument runs("TestFrame\n  RichText\n    Span \"big\"\n      #style fontSize:30\n    Span \"small\"\n");
  auto& paragraph = runs.first<quillon::RenderParagraph>();
  EXPECT_EQ(paragraph.paragraph().plainText(), "bigsmall");
  EXPECT_GT(paragraph.size().height, 30);
}

TEST_F(TextElementsTest, SelectableTextValues) {
  auto selectable = [](const BuiltElement& built) -> const quillon::SelectableText& {
    auto* view = built.as<quillon::SelectableText>();
    if (!view) throw std::runtime_error("not a selectable text");
    return *view;
  };
  BuiltElement onlyData("SelectableText data: \"from data\"\n");
  const auto& plain = selectable(onlyData);
  EXPECT_EQ(plain.data, "from data");
  EXPECT_FALSE(plain.showCursor);
  EXPECT_EQ(plain.cursorWidth, 2.0);
  EXPECT_EQ(plain.cursorRadius, std::nullopt);
  EXPECT_EQ(plain.cursorColor, std::nullopt);
  EXPECT_EQ(plain.textScaleFactor, std::nullopt);
  EXPECT_EQ(plain.maxLines, std::nullopt);
  EXPECT_EQ(plain.textAlign, std::nullopt);

  BuiltElement both("SelectableText \"positional\" data: \"from data\"\n");
  EXPECT_EQ(selectable(both).data, "positional");
  BuiltElement none("SelectableText\n");
  EXPECT_EQ(selectable(none).data, "");

  BuiltElement full(
      "SelectableText \"Shout\" showCursor: true cursorWidth: 3 cursorRadius: 1.5 cursorColor: \"#FF112233\" "
      "textScaleFactor: 1.5 maxLines: 2 textAlign: center\n  #style textTransform:uppercase fontSize:18\n");
  const auto& set = selectable(full);
  EXPECT_EQ(set.data, "SHOUT");
  EXPECT_TRUE(set.showCursor);
  EXPECT_EQ(set.cursorWidth, 3);
  EXPECT_EQ(set.cursorRadius, quillon::Radius::circular(1.5));
  EXPECT_EQ(set.cursorColor, Color(0xFF112233));
  EXPECT_EQ(set.textScaleFactor, 1.5);
  EXPECT_EQ(set.maxLines, 2);
  EXPECT_EQ(set.textAlign, TextAlign::center);
  EXPECT_EQ(set.style.fontSize, 18);

  CoercionRecorder recorder;
  BuiltElement wrongElement("SelectableText \"x\" cursorWidth: wide showCursor: maybe\n");
  const auto& wrong = selectable(wrongElement);
  EXPECT_EQ(wrong.cursorWidth, 2.0);
  EXPECT_FALSE(wrong.showCursor);
  EXPECT_TRUE(recorder.reported("cursorWidth"));
  EXPECT_TRUE(recorder.reported("showCursor"));
}

TEST_F(TextElementsTest, SelectableTextGeometryAndScale) {
  RenderedDocument plain("TestFrame width: 120\n  SelectableText \"select me\"\n");
  auto& box = plain.first<quillon::RenderEditable>();
  EXPECT_EQ(box.config().cursorWidth, 2);
  EXPECT_EQ(box.size().width, 120);
  const double lineHeight = box.size().height;
  EXPECT_GT(lineHeight, 0);

  RenderedDocument scaled("TestFrame width: 120\n  SelectableText \"select me\" textScaleFactor: 2\n");
  EXPECT_EQ(scaled.first<quillon::RenderEditable>().config().textScaleFactor, 2);

  RenderedDocument grows("TestFrame width: 60\n  SelectableText \"one two three four five six\"\n");
  EXPECT_GT(grows.first<quillon::RenderEditable>().size().height, 1.5 * lineHeight) << "no line limit when absent";
}

TEST_F(TextElementsTest, TextScreenPicture) {
  RenderedDocument screen(
      "TestFrame\n"
      "  RichText\n"
      "    #style fontSize:16 color:#FF212121\n"
      "    Span \"Plain, \"\n"
      "    Span \"bold \"\n"
      "      #style fontWeight:bold color:#FF1565C0\n"
      "    Span \"and shouted \"\n"
      "      #style textTransform:uppercase color:#FFC62828\n"
      "    Span \"runs, wrapped within the frame.\"\n"
      "      #style decoration:underline\n",
      {200, 120});
  EXPECT_TRUE(testing::matchesReviewedPicture(screen.host.frame(), "text/rich_text.png"));

  RenderedDocument outlined("TestFrame\n  Text \"Outlined\"\n    #style fontSize:34 fontWeight:bold color:#FFFFC107 "
                            "strokeWidth:1.5 strokeColor:#FF3E2723\n",
                            {200, 120});
  EXPECT_TRUE(testing::matchesReviewedPicture(outlined.host.frame(), "text/outlined_text.png"));
}

}  // namespace
}  // namespace tovik::render
