#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/cupertino/cupertino_button.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/key.h"
#include "quillon/material/elevated_button.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/floating_action_button.h"
#include "quillon/material/icon_button.h"
#include "quillon/material/outlined_button.h"
#include "quillon/material/text_button.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/tests/headless_document_fixture.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/picture_compare.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

// A box of `width` by `height`.
class TestBoxBuilder : public TovikWidgetBuilder {
 public:
  TestBoxBuilder() : TovikWidgetBuilder("TestBox") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<quillon::SizedBox>(params->get<double>("width"), params->get<double>("height"));
  }
};

// Text in the enclosing style.
class TestLabelBuilder : public TovikWidgetBuilder {
 public:
  TestLabelBuilder() : TovikWidgetBuilder("TestLabel") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<quillon::Text>(params->get<std::string>(0));
  }
};

// Children side by side, top-aligned, 10 apart; `column: true` stacks them instead.
class TestRowBuilder : public TovikMultiWidgetBuilder {
 public:
  TestRowBuilder() : TovikMultiWidgetBuilder("TestRow") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const override {
    quillon::FlexConfig config;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    config.spacing = params->get<double>("spacing", 10.0);
    if (params->get<bool>("column")) config.direction = quillon::Axis::vertical;
    return quillon::makeView<quillon::Flex>(config, tovikBuildChildren(children));
  }
};

class ButtonsElementsTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add(
        {std::make_shared<TestBoxBuilder>(), std::make_shared<TestLabelBuilder>(), std::make_shared<TestRowBuilder>()});
  }
  void show(const std::string& text, quillon::Size size = {400, 300}) { HeadlessDocumentTest::show(text, size); }
  void tapAt(const quillon::Rect& r) { host->tap({r.left + r.width() / 2, r.top + r.height() / 2}); }
};

TEST_F(ButtonsElementsTest, EachElementBuildsItsToolkitButtonWithTheValuesRead) {
  show(
      "TestRow\n"
      "  ElevatedButton key: \"#go\" onPressed: \"go\"\n"
      "    TestBox width: 30 height: 10\n"
      "    #style\n"
      "      #backgroundColor hovered:#FF1E88E5 default:#FF2196F3\n"
      "  ElevatedButton onPressed: \"empty\"\n"
      "  TextButton\n"
      "  IconButton onPressed: \"i\" iconSize: 30 color: \"#FF00FF00\" splashRadius: 12 tooltip: \"Find\"\n"
      "    TestBox width: 24 height: 24\n"
      "    #padding all 2\n"
      "    #visualDensity standard\n"
      "  FloatingActionButton onPressed: \"f\" mini: true elevation: 2 heroTag: \"main\"\n"
      "    TestBox width: 24 height: 24\n"
      "  CupertinoButton onPressed: \"c\" minimumSize: 30 variant: \"Filled\"\n"
      "    TestBox width: 2 height: 2\n"
      "    #padding all 0\n"
      "  CupertinoButton variant: \"tinted\" disabledColor: \"#FFFF0000\"\n"
      "    TestBox width: 2 height: 2\n"
      "    #padding all 0\n");

  auto elevated = views<quillon::ElevatedButton>();
  ASSERT_EQ(elevated.size(), 2u);
  EXPECT_TRUE(elevated[0]->enabled());
  ASSERT_TRUE(quillon::isGlobalKey(elevated[0]->key())) << "the key is on the button itself";
  EXPECT_EQ(elevated[0]->key()->toString(), "[GlobalValueKey go]");
  ASSERT_TRUE(elevated[0]->style && elevated[0]->style->backgroundColor);
  EXPECT_EQ(elevated[0]->style->backgroundColor->resolve({quillon::WidgetState::hovered}), quillon::Color(0xFF1E88E5));
  EXPECT_EQ(elevated[0]->style->backgroundColor->resolve({}), quillon::Color(0xFF2196F3));
  EXPECT_FALSE(elevated[0]->onHover) << "no hover callbacks, no hover handler";
  EXPECT_EQ(rectOf<quillon::ElevatedButton>(0).size(), (quillon::Size{70, 32}));
  EXPECT_EQ(elevated[1]->child, nullptr) << "an elevated button without a child has no content";
  EXPECT_EQ(rectOf<quillon::ElevatedButton>(1).size(), (quillon::Size{56, 32}));

  auto text = views<quillon::TextButton>();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_FALSE(text[0]->enabled());
  ASSERT_NE(text[0]->child, nullptr) << "an empty box stands in for the child";
  EXPECT_EQ(rectOf<quillon::TextButton>().size(), (quillon::Size{56, 32}));

  auto icon = views<quillon::IconButton>().at(0);
  EXPECT_EQ(icon->iconSize, 30);
  EXPECT_EQ(icon->color, quillon::Color(0xFF00FF00));
  EXPECT_EQ(icon->splashRadius, 12);
  EXPECT_EQ(icon->tooltip, "Find");
  EXPECT_EQ(icon->padding, quillon::EdgeInsets::all(2));
  EXPECT_EQ(icon->visualDensity, quillon::VisualDensity::standard());
  EXPECT_EQ(icon->splashColor, std::nullopt);
  EXPECT_EQ(rectOf<quillon::IconButton>().size(), (quillon::Size{40, 40})) << "2 + 24 + 2 under the 40 minimum";

  auto fab = views<quillon::FloatingActionButton>().at(0);
  EXPECT_EQ(fab->size, quillon::FloatingActionButtonSize::small);
  EXPECT_EQ(fab->elevation, 2);
  EXPECT_EQ(fab->heroTag, "main");
  EXPECT_EQ(fab->backgroundColor, std::nullopt);
  EXPECT_EQ(rectOf<quillon::FloatingActionButton>().size(), (quillon::Size{40, 40}));

  auto cupertino = views<quillon::CupertinoButton>();
  ASSERT_EQ(cupertino.size(), 2u);
  EXPECT_EQ(cupertino[0]->buttonStyle, quillon::CupertinoButtonStyle::plain) << "variants are case-sensitive";
  EXPECT_EQ(cupertino[0]->minimumSize, (quillon::Size{30, 30}));
  EXPECT_EQ(cupertino[0]->pressedOpacity, 0.4);
  EXPECT_EQ(cupertino[0]->borderRadius, quillon::BorderRadius::circular(8.0));
  EXPECT_EQ(rectOf<quillon::CupertinoButton>(0).size(), (quillon::Size{30, 30}));
  EXPECT_EQ(cupertino[1]->buttonStyle, quillon::CupertinoButtonStyle::tinted);
  EXPECT_EQ(cupertino[1]->disabledColor, std::nullopt) << "only the plain style takes a disabled fill";
  EXPECT_EQ(rectOf<quillon::CupertinoButton>(1).size(), (quillon::Size{44, 44}));
  EXPECT_TRUE(coercions.empty());
}

TEST_F(ButtonsElementsTest, TapsRunCallbacksAndDispatchActionTextsFromTheButtonsPlace) {
  show(
      "Actions @saved: 0 @n: 0 \"save\": (){ saved = saved + 1 }\n"
      "  TestRow\n"
      "    TextButton onPressed: \"save\"\n"
      "      TestBox width: 40 height: 20\n"
      "    FilledButton onPressed: (){ n = n + 1 }\n"
      "      TestBox width: 40 height: 20\n"
      "    OutlinedButton\n"
      "      TestBox width: 40 height: 20\n"
      "    IconButton onPressed: 5\n"
      "      TestBox width: 24 height: 24\n"
      "    CupertinoButton onPressed: \"save\"\n"
      "      TestBox width: 24 height: 24\n"
      "    FloatingActionButton onPressed: (){ n = n + 10 }\n"
      "      TestBox width: 24 height: 24\n");
  tapAt(rectOf<quillon::TextButton>());
  EXPECT_TRUE(valueOf("saved") == TovikValue(1)) << "the enclosing Actions took the text";
  tapAt(rectOf<quillon::FilledButton>());
  EXPECT_TRUE(valueOf("n") == TovikValue(1));

  // Without a usable callback the button is disabled and a tap changes nothing.
  EXPECT_FALSE(views<quillon::OutlinedButton>().at(0)->enabled());
  EXPECT_FALSE(views<quillon::IconButton>().at(0)->enabled());
  tapAt(rectOf<quillon::OutlinedButton>());
  tapAt(rectOf<quillon::IconButton>());
  EXPECT_TRUE(valueOf("saved") == TovikValue(1));
  EXPECT_TRUE(valueOf("n") == TovikValue(1));

  tapAt(rectOf<quillon::CupertinoButton>());
  EXPECT_TRUE(valueOf("saved") == TovikValue(2));
  tapAt(rectOf<quillon::FloatingActionButton>());
  EXPECT_TRUE(valueOf("n") == TovikValue(11));
}

TEST_F(ButtonsElementsTest, HoverSplitsIntoEnterAndExitCallbacks) {
  show(
      "TestRow @in: 0 @out: 0\n"
      "  ElevatedButton onPressed: \"x\" onExit: (){ out = out + 1 }\n"
      "    TestBox width: 40 height: 20\n"
      "  TextButton onPressed: \"x\" onHover: (){ in = in + 1 } onExit: (){ out = out + 10 }\n"
      "    TestBox width: 40 height: 20\n");
  const quillon::Rect first = rectOf<quillon::ElevatedButton>();
  const quillon::Rect second = rectOf<quillon::TextButton>();
  auto hover = [&](quillon::Offset at) {
    host->sendPointer(quillon::PointerChange::hover, at, 0);
    host->pump();
  };
  hover({first.left + 5, first.top + 5});
  EXPECT_TRUE(valueOf("in") == TovikValue(0)) << "only onExit: entering does nothing";
  hover({second.left + 5, second.top + 5});
  EXPECT_TRUE(valueOf("out") == TovikValue(1));
  EXPECT_TRUE(valueOf("in") == TovikValue(1));
  hover({390, 290});
  EXPECT_TRUE(valueOf("out") == TovikValue(11));
}

TEST_F(ButtonsElementsTest, UnreadableValuesAreReportedAndFallBack) {
  show(
      "TestRow\n"
      "  FloatingActionButton onPressed: \"f\" mini: \"big\" elevation: \"high\"\n"
      "  CupertinoButton minimumSize: \"wide\" pressedOpacity: \"half\" color: 12.5\n"
      "  IconButton iconSize: \"huge\" padding: 4\n");
  auto fab = views<quillon::FloatingActionButton>().at(0);
  EXPECT_EQ(fab->size, quillon::FloatingActionButtonSize::regular);
  EXPECT_EQ(fab->elevation, std::nullopt);
  EXPECT_EQ(fab->child, nullptr);
  EXPECT_TRUE(reported("mini", "bool"));
  EXPECT_TRUE(reported("elevation", "double"));
  auto cupertino = views<quillon::CupertinoButton>().at(0);
  EXPECT_EQ(cupertino->minimumSize, (quillon::Size{44, 44}));
  EXPECT_EQ(cupertino->pressedOpacity, 0.4);
  EXPECT_TRUE(reported("minimumSize", "double"));
  EXPECT_TRUE(reported("pressedOpacity", "double"));
  auto icon = views<quillon::IconButton>().at(0);
  EXPECT_EQ(icon->iconSize, std::nullopt);
  EXPECT_EQ(icon->padding, std::nullopt);
  EXPECT_TRUE(reported("iconSize", "double"));
  EXPECT_TRUE(reported("padding", "EdgeInsets"));
}

TEST_F(ButtonsElementsTest, EveryBuilderDeclaresItsParameters) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"ElevatedButton", {"onPressed", "onHover", "onExit", "style"}},
      {"TextButton", {"onPressed", "onHover", "onExit", "style"}},
      {"OutlinedButton", {"onPressed", "onHover", "onExit", "style"}},
      {"FilledButton", {"onPressed", "onHover", "onExit", "style"}},
      {"IconButton",
       {"onPressed", "iconSize", "color", "splashRadius", "tooltip", "padding", "splashColor", "highlightColor",
        "disabledColor", "visualDensity", "style"}},
      {"FloatingActionButton",
       {"onPressed", "tooltip", "backgroundColor", "foregroundColor", "elevation", "mini", "shape", "heroTag"}},
      {"CupertinoButton",
       {"onPressed", "color", "foregroundColor", "disabledColor", "padding", "borderRadius", "minimumSize",
        "pressedOpacity", "variant"}},
  };
  for (const auto& [element, names] : expected) {
    const TovikElementBuilderPtr builder = TovikRegister::defaultRegister().builderFor(element);
    ASSERT_NE(builder, nullptr) << element;
    const TovikParamTable* table = builder->paramTable();
    ASSERT_NE(table, nullptr) << element;
    std::vector<std::string> declared;
    for (const auto& spec : table->params) declared.push_back(spec.name);
    EXPECT_EQ(declared, names) << element;
  }
}

TEST_F(ButtonsElementsTest, ButtonsScreenPicture) {
  show(
      "TestRow column: true spacing: 8\n"
      "  TestRow spacing: 8\n"
      "    ElevatedButton onPressed: \"a\"\n"
      "      TestLabel \"Raised\"\n"
      "    FilledButton onPressed: \"a\"\n"
      "      TestLabel \"Filled\"\n"
      "    FilledButton\n"
      "      TestLabel \"Off\"\n"
      "  TestRow spacing: 8\n"
      "    OutlinedButton onPressed: \"a\"\n"
      "      TestLabel \"Outlined\"\n"
      "    TextButton onPressed: \"a\"\n"
      "      TestLabel \"Text\"\n"
      "    IconButton onPressed: \"a\" color: \"#FF6750A4\"\n"
      "      TestBox width: 16 height: 16\n"
      "  TestRow spacing: 8\n"
      "    FloatingActionButton onPressed: \"a\" mini: true\n"
      "      TestLabel \"+\"\n"
      "    CupertinoButton onPressed: \"a\" variant: \"filled\"\n"
      "      TestLabel \"iOS\"\n"
      "      #padding symmetric horizontal: 12 vertical: 6\n",
      {240, 150});
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "buttons/buttons_screen.png"));
}

}  // namespace
}  // namespace tovik::render
