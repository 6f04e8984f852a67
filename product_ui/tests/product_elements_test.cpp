#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/registration/product_interface.h"
#include "product_ui/tests/product_fakes.h"
#include "editor_ui/controls/tovik_stepper.h"
#include "editor_ui/controls/tovik_toggle.h"
#include "product_ui/widgets/field_elements.h"
#include "product_ui/widgets/host_image_element.h"
#include "product_ui/widgets/host_slot_element.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/images/image_view.h"
#include "quillon/painting/image.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::product_ui {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;

std::shared_ptr<const std::vector<std::uint8_t>> pngOf(int width, int height) {
  quillon::Image image = quillon::Image::create(width, height);
  return std::make_shared<const std::vector<std::uint8_t>>(image.encodePng());
}

// A PNG header declaring a picture of the given size, with nothing after it.
std::shared_ptr<const std::vector<std::uint8_t>> pngHeaderOf(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t side : {width, height})
    for (int shift : {24, 16, 8, 0}) bytes.push_back(std::uint8_t(side >> shift));
  for (std::uint8_t tail : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(tail);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

class ProductElementsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  void show(const std::string& text) {
    root = language::TovikElementParser::fromString(text);
    host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::dark(),
                                                       quillon::makeView<render::TovikBuilder>(root)));
    settle();
  }

  void settle() {
    for (int i = 0; i < 4; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  TovikValue published(const std::string& name) {
    return root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>()->value();
  }

  template <class Found>
  std::vector<Found*> find() {
    std::vector<Found*> found;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (auto* typed = dynamic_cast<Found*>(element.stateOrNull())) found.push_back(typed);
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return found;
  }

  bool shows(const std::string& text) {
    bool seen = false;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (auto* shown = dynamic_cast<const quillon::Text*>(&element.view()))
        seen = seen || shown->data == text;
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return seen;
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{800, 600}, 1.5};
  language::TovikRootElementPtr root;
};

TEST(ProductRegisterOrder, FortyFourNamesInTheRegistersOrder) {
  const std::vector<std::string> names = productElementNames();
  ASSERT_EQ(names.size(), 44u);
  EXPECT_EQ(names.front(), "AiAppShell");
  EXPECT_EQ(names[10], "AgentBackendsData");
  EXPECT_EQ(names[21], "BoolField");
  EXPECT_EQ(names[29], "HostImage");
  EXPECT_EQ(names[32], "HostSlot");
  EXPECT_EQ(names.back(), "AiOutputTheme");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 44u);
}

TEST_F(ProductElementsTest, ChromeDataPublishesTheAssetsValueAndItsListCount) {
  std::map<std::string, std::string> assets = {
      {"numbers.json", "[1, 2, 3]"}, {"object.json", "{\"a\": 1}"}, {"bad.json", "[1,"}, {"blank.json", "  \n"}};
  std::vector<std::string> asked;
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<ProductDataBuilder>(
      chromeDataDefinition([&](const std::string& key) -> base::Future<std::optional<std::string>> {
        asked.push_back(key);
        auto found = assets.find(key);
        if (found == assets.end()) return base::makeReadyFuture(std::optional<std::string>());
        return base::makeReadyFuture(std::optional<std::string>(found->second));
      }))});
  struct Case {
    const char* src;
    bool list;
    std::int64_t count;
    bool absent;
  } cases[] = {{"numbers.json", true, 3, false}, {"object.json", false, 0, false}, {"bad.json", false, 0, true},
               {"blank.json", false, 0, true},   {"missing.json", false, 0, true}, {"", false, 0, true}};
  for (const Case& c : cases) {
    // A keyed element per case: a shown element does not load a changed "src" again.
    show(std::string("Column @data: 0 @count: -1\n  ChromeData key: \"") + c.src + "-element\" src: \"" + c.src +
         "\" data: $data count: $count\n    Text id: loading \"Loading\"\n    Text id: ready \"Ready\"\n");
    EXPECT_EQ(published("count"), TovikValue(c.count)) << c.src;
    EXPECT_EQ(published("data").isNone(), c.absent) << c.src;
    EXPECT_EQ(published("data").isList(), c.list) << c.src;
    EXPECT_TRUE(shows("Ready")) << c.src;
  }
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string()), 0) << "an empty src loads nothing";
}

TEST_F(ProductElementsTest, AgentBackendsFollowTheRevisionAndOfferAChoiceFromTwo) {
  AgentBackendChoice choice{{"cli", "http"}, "cli"};
  quillon::ChangeNotifier revision;
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<ProductDataBuilder>(
      agentBackendsDataDefinition([&] { return choice; }, &revision))});
  show("Column @backends: 0 @active: \"\" @count: 0 @visible: false\n"
       "  AgentBackendsData backends: $backends active: $active count: $count visible: $visible\n"
       "    Text \"x\"\n");
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{2}));
  EXPECT_EQ(published("visible"), TovikValue(true));
  const auto& rows = published("backends").asList()->items;
  EXPECT_EQ(rows[1].asMap()->get("action"), TovikValue("agent-backend:http"));
  EXPECT_EQ(rows[0].asMap()->get("active"), TovikValue(true));
  choice = {{"http"}, "http"};
  revision.notifyListeners();
  settle();
  EXPECT_EQ(published("active"), TovikValue("http"));
  EXPECT_EQ(published("visible"), TovikValue(false));
  choice = {};
  revision.notifyListeners();
  settle();
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{0}));
  EXPECT_EQ(published("active"), TovikValue(""));
}

TEST(EditorSettingsDataTest, AccountAndShellFolderMaps) {
  testing_fakes::FakeAuth auth;
  quillon::ChangeNotifier states;
  std::optional<std::string> folder;
  const ProductDataDefinition definition =
      editorSettingsDataDefinition({auth, states, [] { return false; }, [&] { return folder; }});
  auto values = [&] { return definition.values(ProductDataInputs{{}, nullptr}); };
  auto account = [&](const char* key) { return values()[0].asMap()->get(key); };
  EXPECT_EQ(account("signedIn"), TovikValue(false));
  EXPECT_EQ(account("action"), TovikValue("settings-sign-in"));
  auth.current = platform::AccountState::offlineFor("me@example.com", std::string("u-1"), std::string("trial"));
  EXPECT_EQ(account("signedIn"), TovikValue(true));
  EXPECT_EQ(account("offline"), TovikValue(true));
  EXPECT_EQ(account("email"), TovikValue("me@example.com"));
  EXPECT_EQ(account("status"), TovikValue("trial"));
  EXPECT_EQ(account("action"), TovikValue("settings-sign-out"));
  EXPECT_EQ(values()[1].asMap()->get("available"), TovikValue(false));
  folder = "/home/me/shell";
  EXPECT_EQ(values()[1].asMap()->get("chosen"), TovikValue(true));
  EXPECT_EQ(values()[1].asMap()->get("directory"), TovikValue("/home/me/shell"));
  EXPECT_EQ(values()[1].asMap()->get("pickAction"), TovikValue("shell-dir-pick"));
}

TEST(HostImageDecodeExtent, PhysicalPixelsRoundedHalfAwayFromZero) {
  struct Case {
    std::optional<double> extent;
    double ratio;
    std::optional<std::int64_t> pixels;
  } cases[] = {{120.0, 1.5, 180}, {0.0, 1.5, std::nullopt}, {std::nullopt, 2, std::nullopt},
               {-4.0, 1, std::nullopt}, {10.5, 1, 11}, {33.3, 1.5, 50}};
  for (const Case& c : cases) EXPECT_EQ(hostImageDecodeExtent(c.extent, c.ratio), c.pixels);
}

TEST_F(ProductElementsTest, HostImageDecodesAtTheShownSizeAndRefusesHugeOrUnknownPictures) {
  std::vector<std::string> asked;
  std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> pictures = {
      {"git-snap:a", pngOf(600, 300)}, {"git-snap:huge", pngHeaderOf(20000, 10000)}};
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<HostImageBuilder>(
      [&](const std::string& key) -> HostImageBytes {
        asked.push_back(key);
        auto found = pictures.find(key);
        return found == pictures.end() ? nullptr : found->second;
      })});
  show("Column\n  HostImage \"git-snap:a\" width: 120 radius: 6\n");
  std::vector<quillon::ImageViewState*> images = find<quillon::ImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->image().width(), 180) << "120 logical pixels at a ratio of 1.5";
  EXPECT_EQ(images[0]->image().height(), 90);

  show("Column\n  HostImage source: \"git-snap:huge\" width: 40 height: 30\n");
  images = find<quillon::ImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0]->image().isNull());
  EXPECT_FALSE(images[0]->error().empty());

  asked.clear();
  show("Column\n  HostImage \"\" width: 40 height: 30\n");
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(find<quillon::ImageViewState>().empty());
}

TEST_F(ProductElementsTest, HostSlotShowsTheProvidersViewUntilItsNameGoes) {
  editor::HostSlotViews slots;
  slots["auth-logo"] = [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("Logo here"); };
  render::TovikRegister::defaultRegister().addAllBuilders(
      {std::make_shared<ProductHostSlotBuilder>([&](quillon::BuildContext&) { return slots; })});
  show("Column\n  HostSlot \"auth-logo\"\n  HostSlot name: \"nothing\"\n  HostSlot \"\"\n");
  EXPECT_TRUE(shows("Logo here"));
  slots.clear();
  show("Column\n  HostSlot \"auth-logo\"\n");
  EXPECT_FALSE(shows("Logo here"));
}

TEST_F(ProductElementsTest, FieldsTakeThePositionalValueAndCallTheDocumentWithValue) {
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<BoolFieldBuilder>(),
                                                           std::make_shared<ColorFieldBuilder>(),
                                                           std::make_shared<NumberFieldBuilder>()});
  show("Column @on: false @picked: \"\" @amount: 0\n"
       "  BoolField true value: false onChanged: (value){on = value}\n"
       "  ColorField \"#ff0000\"\n"
       "  NumberField 3 min: 0 max: 5 onChanged: (value){amount = value}\n");
  std::vector<const editor_ui::TovikToggle*> toggles;
  std::vector<const editor_ui::TovikStepper*> steppers;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (auto* toggle = dynamic_cast<const editor_ui::TovikToggle*>(&element.view())) toggles.push_back(toggle);
    if (auto* stepper = dynamic_cast<const editor_ui::TovikStepper*>(&element.view()))
      steppers.push_back(stepper);
    element.visitChildren(walk);
  };
  walk(*host.binding().rootElement(host.viewId()));
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_TRUE(toggles[0]->value) << "the positional value wins over \"value\"";
  toggles[0]->onChanged(true);
  EXPECT_EQ(published("on"), TovikValue(true));
  ASSERT_EQ(steppers.size(), 1u);
  EXPECT_EQ(steppers[0]->value, 3);
  EXPECT_EQ(steppers[0]->max, 5);
  EXPECT_FALSE(steppers[0]->onCommit) << "no \"onCommitted\" passes none";
  steppers[0]->onChanged(4);
  EXPECT_EQ(published("amount").asDouble(), 4);
}

}  // namespace
}  // namespace tovik::product_ui
