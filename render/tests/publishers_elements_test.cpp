#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/viewport.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/sliver_layout_builder.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/publishers/tovik_layout_publishers.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/text_test_support.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;
using quillon::Color;
using testing::BuiltElement;
using testing::CoercionRecorder;
using testing::RenderedDocument;

// What the probe last saw of its surroundings.
struct Seen {
  std::optional<quillon::MediaQueryData> media;
  std::optional<quillon::ThemeData> theme;
  int builds = 0;
};
Seen seen;

// A 10×10 box that records the media data and theme around it.
class SurroundingsProbeBuilder : public TovikWidgetBuilder {
 public:
  SurroundingsProbeBuilder() : TovikWidgetBuilder("TestSurroundings") {}
  quillon::ViewRef build(const TovikParamsPtr&, const quillon::ViewRef&) const override {
    return quillon::makeView<quillon::Builder>([](quillon::BuildContext& context) {
      seen.media = quillon::MediaQuery::of(context);
      seen.theme = quillon::Theme::of(context);
      ++seen.builds;
      return quillon::makeView<quillon::SizedBox>(10.0, 10.0);
    });
  }
};

// Its child at the top left, loosely constrained; a fixed width when given.
class LooseFrameBuilder : public TovikWidgetBuilder {
 public:
  LooseFrameBuilder() : TovikWidgetBuilder("TestLoose") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override {
    auto width = params->get<std::optional<double>>("width");
    return quillon::makeView<quillon::Align>(
        quillon::Alignment::topLeft(), quillon::makeView<quillon::SizedBox>(width, std::nullopt, child));
  }
};

// A vertical scroll view over the slivers of its children.
class ScrollBuilder : public TovikMultiWidgetBuilder {
 public:
  ScrollBuilder() : TovikMultiWidgetBuilder("TestScroll") {}
  quillon::ViewRef build(const TovikParamsPtr&,
                         const std::vector<language::TovikElementPtr>& children) const override {
    quillon::ViewList slivers;
    for (const auto& child : children) {
      if (auto view = buildWidgetFromTovikElement(child)) slivers.push_back(view);
    }
    auto scroll = std::make_shared<quillon::CustomScrollView>(slivers);
    scroll->controller = controller;
    return scroll;
  }
  std::shared_ptr<quillon::ScrollController> controller = std::make_shared<quillon::ScrollController>();
};

class SliverBoxBuilder : public TovikWidgetBuilder, public TovikSliverMixin {
 public:
  SliverBoxBuilder() : TovikWidgetBuilder("TestSliverBox") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<quillon::SliverToBoxAdapter>(
        quillon::makeView<quillon::SizedBox>(std::nullopt, params->get<double>("height", 100.0)));
  }
};

class PublishersTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    seen = {};
    scroll = std::make_shared<ScrollBuilder>();
    scopedBuilders_.add({std::make_shared<SurroundingsProbeBuilder>(),
                                                     std::make_shared<LooseFrameBuilder>(), scroll,
                                                     std::make_shared<SliverBoxBuilder>()});
  }
  void TearDown() override { tovikRenderHost().build.onParamCoerced = nullptr; }

  // A variable declared on the document's first element, with a count of its notifications.
  TovikSubscribeVariable& variable(RenderedDocument& document, const std::string& name) {
    const TovikValue* value = document.root->children.at(0)->params.find(name);
    if (!value || !value->objectPtr<TovikSubscribeVariable>())
      throw std::runtime_error("no variable " + name);
    auto* variable = value->objectPtr<TovikSubscribeVariable>();
    if (!notifications.contains(name)) {
      notifications[name] = 0;
      listeners.push_back(language::makeTovikListener([this, name] { ++notifications[name]; }));
      variable->addListener(listeners.back());
    }
    return *variable;
  }
  double number(RenderedDocument& document, const std::string& name) {
    return variable(document, name).value().asReal();
  }

  std::map<std::string, int> notifications;
  std::vector<language::TovikListener> listeners;
  std::shared_ptr<ScrollBuilder> scroll;
};

TEST_F(PublishersTest, LayoutBuilderPublishesConstraintsSilentlyFirstThenAfterTheFrame) {
  RenderedDocument document(
      "TestLoose @minW: -1 @maxW: -1 @minH: -1 @maxH: -1\n"
      "  LayoutBuilder minWidth: $minW maxWidth: $maxW minHeight: $minH maxHeight: $maxH\n"
      "    TestSurroundings\n",
      {200, 120});
  EXPECT_EQ(number(document, "minW"), 0);
  EXPECT_EQ(number(document, "maxW"), 200);
  EXPECT_EQ(number(document, "minH"), 0);
  EXPECT_EQ(number(document, "maxH"), 120);
  EXPECT_EQ(seen.builds, 1) << "the child is shown";
  for (const char* name : {"minW", "maxW", "minH", "maxH"}) variable(document, name);

  document.host.resize({300, 120}, 1);
  document.host.pump();
  EXPECT_EQ(number(document, "maxW"), 300);
  // Every reactive attribute is told, changed or not, once the frame is over.
  for (const char* name : {"minW", "maxW", "minH", "maxH"}) EXPECT_EQ(notifications[name], 1) << name;

  // Equal constraints publish nothing.
  document.host.resize({300, 120}, 1);
  document.host.pump();
  document.host.pump();
  for (const char* name : {"minW", "maxW", "minH", "maxH"}) EXPECT_EQ(notifications[name], 1) << name;
}

TEST_F(PublishersTest, LayoutBuilderPublishesIntoTheFreshVariablesOfADocumentParsedAgain) {
  const std::string text = "TestLoose @w: -1\n  LayoutBuilder maxWidth: $w\n    TestSurroundings\n";
  RenderedDocument document(text, {200, 120});
  ASSERT_EQ(number(document, "w"), 200);
  // A preview renders the same text again at the same size: the views stay, the variable is new.
  document.root = language::TovikElementParser::fromString(text);
  document.host.setRootView(quillon::makeView<TovikBuilder>(document.root));
  document.host.pump();
  EXPECT_EQ(number(document, "w"), 200) << "the new variable kept its declared value";
}

TEST_F(PublishersTest, LayoutBuilderLeavesNonVariablesAloneAndShowsAnEmptyBoxWithoutChild) {
  RenderedDocument document(
      "TestLoose width: 80 @maxW: -1\n  LayoutBuilder maxWidth: 5 minWidth: $maxW\n    Text \"x\"\n");
  EXPECT_EQ(number(document, "maxW"), 80) << "minimum of a tight width";
  EXPECT_EQ(document.all<quillon::RenderParagraph>().size(), 1u);

  RenderedDocument empty("TestLoose\n  LayoutBuilder\n");
  auto boxes = empty.all<quillon::RenderConstrainedBox>();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back()->size(), quillon::Size(0, 0));

  BuiltElement keyed("LayoutBuilder key: k\n");
  auto* publisher = keyed.as<TovikConstraintsPublisher>();
  ASSERT_NE(publisher, nullptr);
  EXPECT_NE(publisher->key(), nullptr);
  EXPECT_EQ(publisher->attributes.size(), 4u);
}

TEST_F(PublishersTest, OrientationBuilderFollowsTheLongerSide) {
  RenderedDocument wide("TestLoose @o: none\n  OrientationBuilder orientation: $o\n    TestSurroundings\n",
                        {200, 120});
  EXPECT_EQ(variable(wide, "o").value().asText(), "landscape");
  wide.host.resize({100, 200}, 1);
  wide.host.pump();
  EXPECT_EQ(variable(wide, "o").value().asText(), "portrait");
  EXPECT_EQ(notifications["o"], 1);
  // Another size of the same orientation publishes nothing.
  wide.host.resize({110, 200}, 1);
  wide.host.pump();
  EXPECT_EQ(notifications["o"], 1);

  struct Case {
    quillon::BoxConstraints constraints;
    const char* word;
  };
  const Case cases[] = {{quillon::BoxConstraints::tight({100, 100}), "portrait"},
                        {quillon::BoxConstraints::tight({101, 100}), "landscape"},
                        {quillon::BoxConstraints::loose({50, 80}), "portrait"}};
  for (const Case& c : cases) EXPECT_EQ(tovikOrientationWord(c.constraints), c.word);
}

TEST_F(PublishersTest, SliverLayoutBuilderPublishesSliverConstraints) {
  EXPECT_EQ(BuiltElement("SliverLayoutBuilder\n").view, nullptr) << "no child, no view";

  RenderedDocument document(
      "TestScroll @cross: -1 @main: -1 @offset: -1\n"
      "  TestSliverBox height: 300\n"
      "  SliverLayoutBuilder crossAxisExtent: $cross viewportMainAxisExtent: $main scrollOffset: $offset\n"
      "    TestSliverBox height: 300\n",
      {200, 120});
  EXPECT_EQ(number(document, "cross"), 200);
  EXPECT_EQ(number(document, "main"), 120);
  EXPECT_EQ(number(document, "offset"), 0);
  auto& sliver = document.first<quillon::RenderSliverLayoutCallback>();
  ASSERT_NE(sliver.child(), nullptr);
  EXPECT_EQ(sliver.geometry(), sliver.child()->geometry());
  EXPECT_EQ(sliver.geometry().scrollExtent, 300);

  scroll->controller->jumpTo(350);
  document.host.pump();
  EXPECT_EQ(number(document, "offset"), 50);
  EXPECT_EQ(notifications["offset"], 1);
  EXPECT_EQ(notifications["cross"], 1);
}

TEST_F(PublishersTest, MediaQueryOverridesItsSubtreesMediaData) {
  RenderedDocument document(
      "MediaQuery textScaleFactor: 2 boldText: true key: m\n  #padding all 8\n  TestSurroundings\n");
  ASSERT_TRUE(seen.media.has_value());
  EXPECT_EQ(seen.media->textScaleFactor, 2);
  EXPECT_TRUE(seen.media->boldText);
  EXPECT_EQ(seen.media->padding, quillon::EdgeInsets::all(8));
  EXPECT_EQ(seen.media->size, quillon::Size(200, 120)) << "other media data stays";

  seen = {};
  RenderedDocument untouched("MediaQuery\n  TestSurroundings\n");
  ASSERT_TRUE(seen.media.has_value());
  EXPECT_EQ(seen.media->textScaleFactor, 1);
  EXPECT_FALSE(seen.media->boldText);

  CoercionRecorder recorder;
  RenderedDocument wrong("MediaQuery textScaleFactor: big\n  TestSurroundings\n");
  EXPECT_EQ(seen.media->textScaleFactor, 1);
  EXPECT_TRUE(recorder.reported("textScaleFactor"));

  RenderedDocument empty("TestLoose\n  MediaQuery\n");
  EXPECT_EQ(empty.all<quillon::RenderConstrainedBox>().back()->size(), quillon::Size(0, 0));
}

TEST_F(PublishersTest, ThemeCopiesTheSurroundingThemeWithItsAttributes) {
  RenderedDocument document(
      "Theme brightness: dark applyElevationOverlayColor: true canvasColor: \"#FF102030\" "
      "scaffoldBackgroundColor: \"#FF405060\" unselectedWidgetColor: \"#FF0000FF\"\n"
      "  #colorScheme primary:#FFAA0000\n"
      "  TestSurroundings\n");
  ASSERT_TRUE(seen.theme.has_value());
  const quillon::ThemeData surrounding = quillon::ThemeData::light();
  EXPECT_EQ(seen.theme->brightness, quillon::Brightness::dark);
  EXPECT_TRUE(seen.theme->applyElevationOverlayColor);
  EXPECT_EQ(seen.theme->canvasColor, Color(0xFF102030));
  EXPECT_EQ(seen.theme->scaffoldBackgroundColor, Color(0xFF405060));
  EXPECT_EQ(seen.theme->unselectedWidgetColor, Color(0xFF0000FF));
  EXPECT_EQ(seen.theme->colorScheme.primary(), Color(0xFFAA0000));
  EXPECT_EQ(seen.theme->cardColor, surrounding.cardColor) << "absent colours keep the surrounding theme's";

  seen = {};
  RenderedDocument plain("Theme brightness: dim\n  TestSurroundings\n");
  EXPECT_EQ(seen.theme->brightness, quillon::Brightness::light) << "any other text is light";
  EXPECT_EQ(seen.theme->colorScheme, surrounding.colorScheme);

  CoercionRecorder recorder;
  seen = {};
  RenderedDocument wrong("Theme canvasColor: notacolor\n  TestSurroundings\n");
  EXPECT_EQ(seen.theme->canvasColor, quillon::colors::transparent);
  EXPECT_TRUE(recorder.reported("canvasColor"));

  RenderedDocument empty("TestLoose\n  Theme key: t\n");
  EXPECT_EQ(empty.all<quillon::RenderConstrainedBox>().back()->size(), quillon::Size(0, 0));
}

TEST_F(PublishersTest, ThemeWithModeTakesItsBrightnessFromTheLocalTheme) {
  auto root = language::TovikElementParser::fromString("Theme mode: dark\n  TestSurroundings\n");
  auto element = root->children.at(0);
  tovikEnsureRootMounted(*element);
  mountTovikElement(*element);
  // The local theme as mounting places it on the element.
  auto local = std::make_shared<TovikSubscribeVariable>();
  auto map = std::make_shared<language::TovikMap>();
  map->set(TovikValue("brightness"), TovikValue("dark"));
  local->setValue(TovikValue(map));
  element->params.set("theme", TovikValue(local));

  quillon::HeadlessHost host({200, 120});
  host.setRootView(quillon::makeView<TovikBuilder>(root));
  host.pump();
  ASSERT_TRUE(seen.theme.has_value());
  EXPECT_EQ(seen.theme->brightness, quillon::Brightness::dark);

  // A given brightness wins over the local theme's.
  seen = {};
  auto explicitRoot =
      language::TovikElementParser::fromString("Theme mode: dark brightness: light\n  TestSurroundings\n");
  auto explicitElement = explicitRoot->children.at(0);
  tovikEnsureRootMounted(*explicitElement);
  mountTovikElement(*explicitElement);
  explicitElement->params.set("theme", TovikValue(local));
  host.setRootView(quillon::makeView<TovikBuilder>(explicitRoot));
  host.pump();
  EXPECT_EQ(seen.theme->brightness, quillon::Brightness::light);
}

TEST_F(PublishersTest, ALayoutChangeHeardJustBeforeTheDocumentIsParsedAgainReportsNoFailedBuilder) {
  std::vector<std::string> errors;
  tovikRenderHost().build.errorViewBuilder = [&](const TovikErrorInfo& info) {
    errors.push_back(info.elementName + ": " + info.message);
    return quillon::ViewRef();
  };
  // As in the welcome example: a box under a layout builder whose size reads the published width.
  const std::string text =
      "TestLoose @w: 640\n"
      "  LayoutBuilder maxWidth: $w\n"
      "    TestLoose width: {w < 250 ? 100 : 150}\n"
      "      TestSurroundings\n";
  RenderedDocument document(text, {200, 120});
  // The new width is told once the frame is over, and marks the box to build in the next frame;
  // the preview renders the same text again before that frame.
  document.host.resize({300, 120}, 1);
  document.host.pump();
  document.root = language::TovikElementParser::fromString(text);
  document.host.setRootView(quillon::makeView<TovikBuilder>(document.root));
  document.host.pump();
  document.host.pump();
  tovikRenderHost().build.errorViewBuilder = nullptr;
  EXPECT_EQ(errors, std::vector<std::string>{}) << "the box of the old document is not a failed build";
  EXPECT_EQ(number(document, "w"), 300);
  auto boxes = document.all<quillon::RenderConstrainedBox>();
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](auto* box) { return box->size().width == 150; }))
      << "the new document's box is shown at the new width";
}

}  // namespace
}  // namespace tovik::render
