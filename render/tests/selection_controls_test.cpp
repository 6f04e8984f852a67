#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/selection/checkbox.h"
#include "quillon/selection/radio.h"
#include "quillon/selection/segmented_button.h"
#include "quillon/selection/slider.h"
#include "quillon/selection/switch.h"
#include "quillon/selection/toggle_buttons.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/selection/tovik_choice_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/tests/headless_document_fixture.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

class SelectionBoxBuilder : public TovikWidgetBuilder {
 public:
  SelectionBoxBuilder() : TovikWidgetBuilder("SelectionBox") {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef&) const override {
    return quillon::makeView<quillon::SizedBox>(params->get<double>("width", 20.0), params->get<double>("height", 20.0));
  }
};

// Children stacked top-left, no space between.
class SelectionColumnBuilder : public TovikMultiWidgetBuilder {
 public:
  SelectionColumnBuilder() : TovikMultiWidgetBuilder("SelectionColumn") {}
  quillon::ViewRef build(const TovikParamsPtr&, const std::vector<language::TovikElementPtr>& children) const override {
    quillon::FlexConfig config;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    return quillon::makeView<quillon::Column>(tovikBuildChildren(children), config);
  }
};

class SelectionControlsTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add(
        {std::make_shared<SelectionBoxBuilder>(), std::make_shared<SelectionColumnBuilder>()});
  }
  void show(const std::string& text, quillon::Size size = {400, 600}) { HeadlessDocumentTest::show(text, size); }
  void tapAt(quillon::Offset at) {
    host->tap(at);
    host->pump();
  }
  void tapCenter(const quillon::Rect& r) { tapAt(r.center()); }
};

TEST_F(SelectionControlsTest, EachElementBuildsItsControlWithTheValuesRead) {
  show(
      "SelectionColumn\n"
      "  Checkbox key: \"#c\" value: true activeColor: \"#FF00FF00\"\n"
      "  Radio value: \"a\" groupValue: \"a\"\n"
      "  Switch value: \"yes\"\n"
      "  Slider value: 0.5 divisions: 0 label: \"half\"\n"
      "  CupertinoSwitch value: true\n"
      "  CupertinoSlider value: 2 min: 1 max: 3 divisions: 4\n");
  const auto checkbox = views<quillon::Checkbox>().at(0);
  EXPECT_EQ(checkbox->value, std::optional<bool>(true));
  EXPECT_EQ(checkbox->activeColor, quillon::Color(0xFF00FF00));
  EXPECT_EQ(checkbox->key()->toString(), "[GlobalValueKey c]");
  EXPECT_FALSE(checkbox->onChanged) << "no callback: disabled";
  EXPECT_EQ(rectOf<quillon::Checkbox>().size(), (quillon::Size{40, 40}));

  EXPECT_TRUE(views<quillon::Radio>().at(0)->selected);
  EXPECT_FALSE(views<quillon::Switch>().at(0)->value) << "a text that is no boolean gives the default";
  EXPECT_TRUE(reported("value"));
  EXPECT_EQ(rectOf<quillon::Switch>().size(), (quillon::Size{60, 48}));

  const auto slider = views<quillon::Slider>().at(0);
  EXPECT_EQ(slider->value, 0.5);
  EXPECT_EQ(slider->max, 1.0);
  EXPECT_EQ(slider->divisions, std::nullopt) << "fewer than one division is continuous";
  EXPECT_EQ(slider->label, "half");
  EXPECT_EQ(rectOf<quillon::Slider>().size(), (quillon::Size{400, 48})) << "the width it is given";

  EXPECT_EQ(rectOf<quillon::CupertinoSwitch>().size(), (quillon::Size{59, 39}));
  const auto cupertino = views<quillon::CupertinoSlider>().at(0);
  EXPECT_EQ(cupertino->thumbColor, quillon::colors::white) << "a white thumb unless one is given";
  EXPECT_EQ(cupertino->divisions, 4);
  EXPECT_EQ(cupertino->min, 1.0);
}

TEST_F(SelectionControlsTest, ASwitchReportsTheNewValueAndShowsOnlyWhatTheDocumentSays) {
  show(
      "SelectionColumn @got: \"none\" @on: false\n"
      "  Switch value: {on} onChanged: (value){ got = value }\n"
      "  Switch value: {on}\n"
      "  Switch value: {on} onChanged: (value){ on = value }\n");
  tapCenter(rectOf<quillon::Switch>(0));
  EXPECT_TRUE(valueOf("got") == TovikValue(true));
  EXPECT_FALSE(views<quillon::Switch>().at(0)->value) << "still off until the document changes its value";

  tapCenter(rectOf<quillon::Switch>(1));
  EXPECT_FALSE(views<quillon::Switch>().at(1)->onChanged);
  EXPECT_TRUE(valueOf("on") == TovikValue(false)) << "a disabled switch ignores taps";

  tapCenter(rectOf<quillon::Switch>(2));
  EXPECT_TRUE(valueOf("on") == TovikValue(true));
  for (const quillon::Switch* view : views<quillon::Switch>()) EXPECT_TRUE(view->value) << "bound switches follow";
}

TEST_F(SelectionControlsTest, ATristateCheckboxCyclesThroughNothing) {
  show(
      "SelectionColumn @v: false @w: false\n"
      "  Checkbox value: {v} tristate: true onChanged: (value){ v = value }\n"
      "  Checkbox value: {w} onChanged: (value){ w = value }\n");
  const quillon::Rect tristate = rectOf<quillon::Checkbox>(0);
  tapCenter(tristate);
  EXPECT_TRUE(valueOf("v") == TovikValue(true));
  tapCenter(tristate);
  EXPECT_TRUE(valueOf("v").isNone());
  EXPECT_EQ(views<quillon::Checkbox>().at(0)->value, std::nullopt);
  tapCenter(tristate);
  EXPECT_TRUE(valueOf("v") == TovikValue(false));

  const quillon::Rect plain = rectOf<quillon::Checkbox>(1);
  tapCenter(plain);
  tapCenter(plain);
  EXPECT_TRUE(valueOf("w") == TovikValue(false)) << "two states only";
}

TEST_F(SelectionControlsTest, RadiosReportTheirValueAndAToggleableOneDeselects) {
  show(
      "SelectionColumn @got: \"none\"\n"
      "  Radio value: \"a\" groupValue: \"b\" onChanged: (value){ got = value }\n"
      "  Radio value: \"b\" groupValue: \"b\" onChanged: (value){ got = value }\n"
      "  Radio value: \"b\" groupValue: \"b\" toggleable: true onChanged: (value){ got = value }\n"
      "  Radio value: \"c\" onChanged: (value){ got = value }\n");
  const auto radios = views<quillon::Radio>();
  EXPECT_FALSE(radios.at(0)->selected);
  EXPECT_TRUE(radios.at(1)->selected);
  EXPECT_FALSE(radios.at(3)->selected) << "no group value selects none";

  tapCenter(rectOf<quillon::Radio>(0));
  EXPECT_TRUE(valueOf("got") == TovikValue(std::string("a")));
  tapCenter(rectOf<quillon::Radio>(1));
  EXPECT_TRUE(valueOf("got") == TovikValue(std::string("a"))) << "tapping the chosen radio changes nothing";
  tapCenter(rectOf<quillon::Radio>(2));
  EXPECT_TRUE(valueOf("got").isNone()) << "a toggleable chosen radio reports nothing";
}

TEST(SelectionTexts, ToggleAndSegmentSelectionsParse) {
  EXPECT_EQ(tovikParseToggleSelection("true, false"), (std::vector<bool>{true, false}));
  EXPECT_EQ(tovikParseToggleSelection("TRUE,true ,x"), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(tovikParseToggleSelection("").empty());
  EXPECT_EQ(tovikParseSegmentSelection(" a , ,c ", true), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(tovikParseSegmentSelection(" a,b ", false), (std::vector<std::string>{"a,b"}));
  EXPECT_TRUE(tovikParseSegmentSelection("", true).empty());
}

TEST_F(SelectionControlsTest, ToggleButtonsSelectByPositionAndReportTheIndex) {
  show(
      "SelectionColumn @pressed: -1\n"
      "  ToggleButtons isSelected: \"true, false\" onPressed: (index){ pressed = index }\n"
      "    SelectionBox\n"
      "    SelectionBox\n"
      "    SelectionBox\n"
      "  ToggleButtons\n"
      "    Repeat count: 4\n"
      "      @Item\n"
      "        SelectionBox\n"
      "  ToggleButtons isSelected: \"true\"\n");
  const auto toggles = views<quillon::ToggleButtons>();
  ASSERT_EQ(toggles.size(), 2u) << "without children there is only an empty box";
  EXPECT_EQ(toggles.at(0)->isSelected, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(toggles.at(1)->children.size(), 4u);
  EXPECT_EQ(toggles.at(1)->isSelected, (std::vector<bool>(4, false)));

  const quillon::Rect row = rectOf<quillon::ToggleButtons>(0);
  EXPECT_EQ(row.height(), 48);
  tapAt({row.right - 10, row.center().dy});
  EXPECT_TRUE(valueOf("pressed") == TovikValue(std::int64_t(2)));
}

TEST_F(SelectionControlsTest, SegmentedButtonsKeepLiteralValuesAndJoinTheNewSelection) {
  show(
      "SelectionColumn @sel: \"\" @single: \"\"\n"
      "  SegmentedButton selected: \" a , ,c \" multiSelectionEnabled: true onSelectionChanged: (value){ sel = value }\n"
      "    SelectionBox id: \"segment\" value: \"a\"\n"
      "    SelectionBox id: \"segment\" value: \"b\"\n"
      "    SelectionBox id: \"other\" value: \"z\"\n"
      "    SelectionBox id: \"segment\" value: \"c\"\n"
      "  SegmentedButton selected: \"a,b\" onSelectionChanged: (value){ single = value }\n"
      "    SelectionBox id: \"segment\" value: \"a\"\n"
      "    SelectionBox id: \"segment\" value: \"b\"\n"
      "  SegmentedButton\n"
      "    SelectionBox\n");
  const auto buttons = views<quillon::SegmentedButton>();
  ASSERT_EQ(buttons.size(), 2u) << "no segment child: an empty box";
  ASSERT_EQ(buttons.at(0)->segments.size(), 3u);
  EXPECT_EQ(buttons.at(0)->selected, (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(buttons.at(1)->isSelected("a")) << "a single selection naming two values selects nothing";

  const quillon::Rect first = rectOf<quillon::SegmentedButton>(0);
  // Three equal segments of padding + check mark + box; the middle one is b.
  tapAt(first.center());
  EXPECT_TRUE(valueOf("sel") == TovikValue(std::string("a,c,b")));

  const quillon::Rect second = rectOf<quillon::SegmentedButton>(1);
  tapAt({second.left + 10, second.center().dy});
  EXPECT_TRUE(valueOf("single") == TovikValue(std::string("a")));
}

TEST_F(SelectionControlsTest, ASliderDragReportsValuesAlongTheTrackInSteps) {
  show(
      "SelectionColumn @v: 0\n"
      "  SizedBox width: 248\n"
      "    Slider value: {v} divisions: 4 onChanged: (value){ v = value }\n"
      "  Slider value: 0.5 min: 2 max: 1 onChanged: (value){ v = 99 }\n",
      {400, 300});
  const quillon::Rect track = rectOf<quillon::Slider>(0);
  ASSERT_EQ(track.width(), 248);
  // The track runs from 24 to 224; a tap at 40 % rounds to the 2nd of 4 steps.
  tapAt({track.left + 24 + 80, track.center().dy});
  EXPECT_TRUE(valueOf("v") == TovikValue(0.5));

  const double y = track.center().dy;
  host->sendPointer(quillon::PointerChange::down, {track.left + 124, y});
  for (double x = 124; x <= 224; x += 20) host->sendPointer(quillon::PointerChange::move, {track.left + x, y});
  host->sendPointer(quillon::PointerChange::up, {track.left + 224, y});
  host->pump();
  EXPECT_TRUE(valueOf("v") == TovikValue(1.0));
  EXPECT_EQ(views<quillon::Slider>().at(0)->value, 1.0);

  tapCenter(rectOf<quillon::Slider>(1));
  EXPECT_TRUE(valueOf("v") == TovikValue(1.0)) << "an empty range takes no input";
}

TEST(SliderTrackGeometry, ValuesOutsideTheRangeDrawAtTheNearerEnd) {
  const quillon::SliderTrack track{0, 10, std::nullopt, 20, 220};
  EXPECT_EQ(track.xOf(-5), 20);
  EXPECT_EQ(track.xOf(50), 200);
  EXPECT_EQ(track.xOf(5), 110);
  EXPECT_EQ(track.valueAt(0), 0);
  const quillon::SliderTrack empty{3, 3, std::nullopt, 20, 220};
  EXPECT_FALSE(empty.usable());
  EXPECT_EQ(empty.xOf(3), 20);
}

}  // namespace
}  // namespace tovik::render
