// The guest's main document: section titles from the document's comments, the examples view
// of several elements, an element that fails to build beside one that shows, and an app shell
// that brings its own content and theme.
#include "preview_engine/client/preview_examples_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/parser/tovik_element_parser.h"
#include "preview_engine/client/preview_document_content.h"
#include "preview_engine/client/preview_guest_texts.h"
#include "preview_engine/tests/guest_preview_harness.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_view.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme_data.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::preview_engine {
namespace preview_examples_view_test {

using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

std::vector<std::optional<std::string>> examplesTitlesOf(const std::optional<std::string>& source,
                                                         size_t views) {
  quillon::ViewList list;
  for (size_t i = 0; i < views; ++i) list.push_back(quillon::SizedBox::shrink());
  std::vector<std::optional<std::string>> titles;
  for (const PreviewSection& section : extractSections(source, std::move(list)))
    titles.push_back(section.title);
  return titles;
}

TEST(PreviewExamplesSections, TitlesComeFromTheCommentsAboveEachTopLevelElement) {
  using Titles = std::vector<std::optional<std::string>>;
  struct Case {
    const char* what;
    std::optional<std::string> source;
    size_t views;
    Titles titles;
  };
  const std::vector<Case> cases = {
      {"no source", std::nullopt, 2, {std::nullopt, std::nullopt}},
      {"one comment each", "// First\nText \"a\"\n//  Second  \nText \"b\"\n", 2, {"First", "Second"}},
      {"several lines join", "// one\n   //two\n\n//\tthree\nColumn\n", 1, {"one\ntwo\nthree"}},
      {"an element without a comment", "Text \"a\"\n// Second\nText \"b\"\n", 2, {std::nullopt, "Second"}},
      {"a comment in a body waits", "Column\n  Text \"a\"\n  // Below\nRow\n", 2, {std::nullopt, "Below"}},
      {"imports and macros are no elements",
       "import \"x\"\n// Kept\n@card\n  Text \"c\"\nText \"a\"\n",
       1,
       {"Kept"}},
      {"a comment above an import titles the next element", "// Top\nimport \"x\"\nText \"a\"\n", 1, {"Top"}},
      {"carriage returns are trimmed", "// Windows\r\nText \"a\"\r\n", 1, {"Windows"}},
      {"an empty comment is an empty title", "//\nText \"a\"\n", 1, {""}},
      {"trailing comments title nothing", "Text \"a\"\n// After\n", 1, {std::nullopt}},
      {"more elements than views", "// A\nText \"a\"\n// B\nText \"b\"\n", 1, {"A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(examplesTitlesOf(c.source, c.views), c.titles) << c.what;
}

// The document's content shown in this process, with the texts it draws.
class PreviewDocumentContentFixture : public ::testing::Test {
 protected:
  std::vector<std::string> show(const std::string& text,
                                quillon::Brightness brightness = quillon::Brightness::dark) {
    root = language::TovikElementParser::fromString(text);
    host.reset();
    host = std::make_unique<quillon::HeadlessHost>(quillon::Size{400, 300});
    host->render(previewDocumentContent(root, text, std::nullopt, brightness));
    std::vector<std::string> texts;
    collectTexts(*host->binding().renderView(host->viewId()), texts);
    return texts;
  }
  static void collectTexts(const quillon::RenderObject& object, std::vector<std::string>& into) {
    if (const auto* paragraph = dynamic_cast<const quillon::RenderParagraph*>(&object))
      into.push_back(paragraph->text().toPlainText());
    object.visitChildren([&into](quillon::RenderObject& child) { collectTexts(child, into); });
  }
  quillon::Element& rootElement() { return *host->binding().rootElement(host->viewId()); }

  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  language::TovikRootElementPtr root;
  std::unique_ptr<quillon::HeadlessHost> host;
};

TEST_F(PreviewDocumentContentFixture, NoneOneAloneOrSeveralAsTitledExamples) {
  struct Case {
    const char* text;
    std::vector<std::string> shows;
  };
  // In the language of the environment the test runs in, as the guest's would be.
  const std::vector<Case> cases = {
      {"import \"x\"\n@card\n  Text \"c\"\n", {previewGuestTexts().nothingRenderable}},
      {"// Only\nText \"alone\"\n", {"alone"}},
      {"// A\nText \"a\"\nText \"b\"\n", {"A", "a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.text), c.shows) << c.text;
}

TEST_F(PreviewDocumentContentFixture, TheDocumentSeesTheStudiosBrightnessAsThePlatforms) {
  for (const quillon::Brightness brightness : {quillon::Brightness::light, quillon::Brightness::dark}) {
    show("Text \"a\"\n", brightness);
    const auto texts = quillon::testing::elementsOf<quillon::Text>(rootElement());
    ASSERT_EQ(texts.size(), 1u);
    const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(*texts.front());
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->platformBrightness, brightness);
  }
}

// Two titled boxes, the second title two lines long.
constexpr char kTwoExamples[] =
    "// Blue box\n"
    "Container width: 120 height: 40 color: \"#FF2196F3\"\n"
    "// Red box\n"
    "// second line\n"
    "Container width: 80 height: 30 color: \"#FFF44336\"\n";

struct ExamplesBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

class GuestExamplesView : public guest_preview_harness::GuestPreviewHarness {
 protected:
  void SetUp() override {
    GuestPreviewHarness::SetUp();
    ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  }

  // The tagged elements of the shown document, in tree order.
  std::vector<ExamplesBox> elementBoxes() {
    std::vector<ExamplesBox> boxes;
    const auto reply = ask("inspectTree", {}, "bounds");
    if (!reply) return boxes;
    const EncodableValue* tree = reply->data.find("tree");
    for (const EncodableValue& item : *tree->get<EncodableList>()) {
      const auto number = [&item](const char* key) { return *item.find(key)->get<double>(); };
      boxes.push_back({number("left"), number("top"), number("width"), number("height")});
    }
    return boxes;
  }

  // Whether a row of the frame between `top` and `bottom` holds green title text.
  bool greenTextBetween(double top, double bottom) const {
    const quillon::Image shown = frame();
    for (int y = int(top); y < int(bottom); ++y) {
      for (int x = 0; x < shown.width() / 2; ++x) {
        const quillon::Color pixel = shown.pixelAt(x, y);
        if (pixel.green() > 100 && pixel.green() > pixel.red() + 40 && pixel.green() > pixel.blue() + 40)
          return true;
      }
    }
    return false;
  }

  std::string entry = "/tmp/tovik-examples/main.tovik";
};

TEST_F(GuestExamplesView, TwoCommentedElementsShowBothTitlesAndBothElementsInOrder) {
  ASSERT_TRUE(showDocument(entry, kTwoExamples));
  // The frame that shows the document may come a turn after the guest cleared its errors.
  ASSERT_TRUE(runUntil([&] { return elementBoxes().size() == 2; }));
  const std::vector<ExamplesBox> boxes = elementBoxes();
  EXPECT_EQ(boxes[0].width, 120);
  EXPECT_EQ(boxes[1].width, 80);
  for (const ExamplesBox& box : boxes) EXPECT_EQ(box.left, 16) << "the column's margin";
  // The first title sits on the margin, with no gap above it; the second follows a gap of 24.
  EXPECT_GT(boxes[0].top, 16 + 8);
  EXPECT_LT(boxes[0].top, 16 + 30);
  const double secondTitleTop = boxes[0].top + boxes[0].height + 24;
  EXPECT_GT(boxes[1].top, secondTitleTop + 2 * 8) << "two title lines";
  EXPECT_TRUE(greenTextBetween(16, boxes[0].top));
  EXPECT_TRUE(greenTextBetween(secondTitleTop, boxes[1].top));
  EXPECT_FALSE(greenTextBetween(boxes[0].top + boxes[0].height, secondTitleTop)) << "the gap is empty";
  EXPECT_EQ(frame().pixelAt(20, int(boxes[0].top) + 5), quillon::Color(0xFF2196F3));
  EXPECT_EQ(frame().pixelAt(20, int(boxes[1].top) + 5), quillon::Color(0xFFF44336));
}

TEST_F(GuestExamplesView, TheExamplesViewLooksAsReviewed) {
  engine->invokeMethod(
      "resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 320}, {"heightPx", 200}, {"dpr", 1.0}});
  ASSERT_TRUE(showDocument(entry, kTwoExamples));
  ASSERT_TRUE(runUntil([&] { return frame().width() == 320 && elementBoxes().size() == 2; }));
  EXPECT_TRUE(render::testing::matchesReviewedPicture(frame(), "pictures/guest_examples_view.png"));
}

TEST_F(GuestExamplesView, AnElementThatFailsToBuildShowsItsErrorBoxAndTheOtherShows) {
  // An output of HttpData that holds no variable fails its build.
  ASSERT_TRUE(showDocument(entry,
                           "// Broken\n"
                           "HttpData data: 5\n"
                           "// Fine\n"
                           "Container width: 60 height: 20 color: \"#FF00FF00\"\n"));
  ASSERT_TRUE(runUntil([&] { return !elementBoxes().empty(); }));
  const std::vector<ExamplesBox> boxes = elementBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "only the box that built is tagged";
  EXPECT_EQ(frame().pixelAt(30, int(boxes[0].top) + 10), quillon::Color(0xFF00FF00));
  // The error box lies between the first title and the second, on a faint red ground.
  int reddish = 0;
  for (int y = 16; y < int(boxes[0].top); ++y) {
    const quillon::Color pixel = frame().pixelAt(18, y);
    reddish += pixel.red() > pixel.green() + 20 && pixel.red() > pixel.blue() + 20 ? 1 : 0;
  }
  EXPECT_GT(reddish, 20);
}

TEST_F(GuestExamplesView, AnAppShellShowsItsOwnContentAndDarkThemeEdgeToEdge) {
  const std::string folder = "/tmp/tovik-examples-app-" + std::to_string(::getpid());
  // The studio is light; the app keeps its own dark theme, and its comment is no title.
  send("setAppearance", EncodableMap{{"brightness", "light"}});
  send("renderPreview",
       EncodableMap{{"entryPath", folder + "/tovik/main.tovik"},
                    {"overrides", EncodableMap{{folder + "/tovik/main.tovik",
                                                "// The app\nAppMainBuilder\n  AppRoute \"/home\"\n"},
                                               {folder + "/tovik/home.tovik", "Text \"Home\"\n"}}}});
  const quillon::Color canvas = quillon::ThemeData::dark().canvasColor;
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.pixelAt(2, 2) == canvas;
  })) << "the app's material surface fills the window from its corner";
  EXPECT_EQ(frame().pixelAt(799, 599), canvas);
  EXPECT_FALSE(greenTextBetween(0, 40));
}

}  // namespace preview_examples_view_test
}  // namespace tovik::preview_engine
