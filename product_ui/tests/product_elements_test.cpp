#include <gtest/gtest.h>
#include <webp/encode.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor_ui/controls/tovik_stepper.h"
#include "editor_ui/controls/tovik_toggle.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/data/product_data_element.h"
#include "product_ui/registration/product_interface.h"
#include "product_ui/tests/product_fakes.h"
#include "product_ui/widgets/field_elements.h"
#include "product_ui/widgets/host_image_decode.h"
#include "product_ui/widgets/host_image_decoder.h"
#include "product_ui/widgets/host_image_element.h"
#include "product_ui/widgets/host_image_view.h"
#include "product_ui/widgets/host_slot_element.h"
#include "project/pictures/jpeg_codec.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/image.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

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
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (std::uint32_t side : {width, height})
    for (int shift : {24, 16, 8, 0}) bytes.push_back(std::uint8_t(side >> shift));
  for (std::uint8_t tail : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(tail);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

class ProductElementsTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone: the
  // cases' builders hold the cases' locals.
  render::testing::ScopedBuilders scopedBuilders_;

 protected:
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  void use(const std::vector<render::TovikElementBuilderPtr>& builders) { scopedBuilders_.add(builders); }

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
  std::map<std::string, std::string> assets = {{"numbers.json", "[1, 2, 3]"},
                                               {"object.json", "{\"a\": 1}"},
                                               {"bad.json", "[1,"},
                                               {"blank.json", "  \n"}};
  std::vector<std::string> asked;
  use({std::make_shared<ProductDataBuilder>(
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
  } cases[] = {{"numbers.json", true, 3, false}, {"object.json", false, 0, false},
               {"bad.json", false, 0, true},     {"blank.json", false, 0, true},
               {"missing.json", false, 0, true}, {"", false, 0, true}};
  for (const Case& c : cases) {
    // A keyed element per case: a shown element does not load a changed "src" again.
    show(std::string("Column @data: 0 @count: -1\n  ChromeData key: \"") + c.src + "-element\" src: \"" +
         c.src +
         "\" data: $data count: $count\n    Text id: loading \"Loading\"\n    Text id: ready \"Ready\"\n");
    EXPECT_EQ(published("count"), TovikValue(c.count)) << c.src;
    EXPECT_EQ(published("data").isNone(), c.absent) << c.src;
    EXPECT_EQ(published("data").isList(), c.list) << c.src;
    EXPECT_TRUE(shows("Ready")) << c.src;
  }
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string()), 0) << "an empty src loads nothing";
}

TEST_F(ProductElementsTest, AnOutputBoundToAnythingButAVariableFailsTheBuildInItsPlace) {
  auto builder = std::make_shared<ProductDataBuilder>(chromeDataDefinition(
      [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>("[1]")); }));
  use({builder});
  for (const char* bound : {"\"literal\"", "3", "[1, 2]"}) {
    const std::string document = std::string("Column @count: -1\n  ChromeData src: \"a.json\" data: ") + bound +
                                 " count: $count\n    Text id: ready \"Ready\"\n";
    auto parsed = language::TovikElementParser::fromString(document);
    const language::TovikElementPtr element = parsed->children.at(0)->childElements().at(0);
    try {
      (void)builder->build(render::TovikParams::fromElement(*element), {});
      ADD_FAILURE() << "built with " << bound;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()).rfind("ChromeData: the output \"data\" must be bound to a variable", 0), 0u)
          << error.what();
    }
    // In a document the element shows the failure in its place: nothing of its own, nothing published.
    show(document);
    EXPECT_FALSE(shows("Ready")) << bound;
    EXPECT_EQ(published("count"), TovikValue(std::int64_t{-1})) << bound;
  }
  show("Column @count: -1\n  ChromeData src: \"a.json\" count: $count\n    Text id: ready \"Ready\"\n");
  EXPECT_TRUE(shows("Ready")) << "an output left out is no error";
}

TEST_F(ProductElementsTest, AgentBackendsFollowTheRevisionAndOfferAChoiceFromTwo) {
  // Held by the builder, which may outlive the case in the register.
  auto choice = std::make_shared<AgentBackendChoice>(AgentBackendChoice{{"cli", "http"}, "cli"});
  auto revision = std::make_shared<quillon::ChangeNotifier>();
  use({std::make_shared<ProductDataBuilder>(
      agentBackendsDataDefinition([choice, revision] { return *choice; }, revision.get()))});
  show(
      "Column @backends: 0 @active: \"\" @count: 0 @visible: false\n"
      "  AgentBackendsData backends: $backends active: $active count: $count visible: $visible\n"
      "    Text \"x\"\n");
  EXPECT_EQ(published("count"), TovikValue(std::int64_t{2}));
  EXPECT_EQ(published("visible"), TovikValue(true));
  const auto& rows = published("backends").asList()->items;
  EXPECT_EQ(rows[1].asMap()->get("action"), TovikValue("agent-backend:http"));
  EXPECT_EQ(rows[0].asMap()->get("active"), TovikValue(true));
  *choice = {{"http"}, "http"};
  revision->notifyListeners();
  settle();
  EXPECT_EQ(published("active"), TovikValue("http"));
  EXPECT_EQ(published("visible"), TovikValue(false));
  *choice = {};
  revision->notifyListeners();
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
  auth.current =
      platform::AccountState::offlineFor("me@example.com", std::string("u-1"), std::string("trial"));
  EXPECT_EQ(account("signedIn"), TovikValue(true));
  EXPECT_EQ(account("offline"), TovikValue(true));
  EXPECT_EQ(account("email"), TovikValue("me@example.com"));
  EXPECT_EQ(account("status"), TovikValue("trial"));
  EXPECT_EQ(account("action"), TovikValue("settings-sign-out"));
  EXPECT_EQ(account("remembered"), TovikValue(true));
  auth.remembered = false;
  EXPECT_EQ(account("remembered"), TovikValue(false));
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
  } cases[] = {
      {120.0, 1.5, 180}, {0.0, 1.5, std::nullopt}, {std::nullopt, 2, std::nullopt}, {-4.0, 1, std::nullopt},
      {10.5, 1, 11},     {33.3, 1.5, 50}};
  for (const Case& c : cases) EXPECT_EQ(hostImageDecodeExtent(c.extent, c.ratio), c.pixels);
}

TEST_F(ProductElementsTest, HostImageDecodesAtTheShownSizeAndRefusesHugeOrUnknownPictures) {
  std::vector<std::string> asked;
  std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> pictures = {
      {"git-snap:a", pngOf(600, 300)}, {"git-snap:huge", pngHeaderOf(20000, 10000)}};
  auto decoder = std::make_shared<HostImageDecoder>(2);
  use({std::make_shared<HostImageBuilder>(
      [&](const std::string& key) -> HostImageBytes {
        asked.push_back(key);
        auto found = pictures.find(key);
        return found == pictures.end() ? nullptr : found->second;
      },
      decoder)});
  show("Column\n  HostImage \"git-snap:a\" width: 120 radius: 6\n");
  base::waitFor(decoder->idle());
  settle();
  std::vector<HostImageViewState*> images = find<HostImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->image().width(), 180) << "120 logical pixels at a ratio of 1.5";
  EXPECT_EQ(images[0]->image().height(), 90);

  show("Column\n  HostImage source: \"git-snap:huge\" width: 40 height: 30\n");
  images = find<HostImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0]->image().isNull());
  EXPECT_FALSE(images[0]->error().empty());
  EXPECT_FALSE(images[0]->decoding()) << "refused on its header, before any worker sees it";

  asked.clear();
  show("Column\n  HostImage \"\" width: 40 height: 30\n");
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(find<HostImageViewState>().empty());
}

// A decoder with one worker whose decodes wait at a gate, noting which pictures they were given.
struct GatedDecoder {
  std::mutex mutex;
  std::vector<const void*> decoded;
  std::vector<std::thread::id> threads;
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  std::shared_ptr<HostImageDecoder> decoder =
      std::make_shared<HostImageDecoder>(1, [this](const HostImageDecoder::Request& request) {
        {
          std::lock_guard lock(mutex);
          decoded.push_back(request.bytes.get());
          threads.push_back(std::this_thread::get_id());
        }
        gate.wait();
        return decodeHostImage(*request.bytes, request.target, request.wholeDecodeLimits);
      });
  std::vector<const void*> seen() {
    std::lock_guard lock(mutex);
    return decoded;
  }
};

TEST_F(ProductElementsTest, HostImageShowsABoxOfItsSizeUntilItsPictureIsDecodedOffTheInterfaceThread) {
  GatedDecoder gated;
  HostImageBytes picture = pngOf(400, 200);
  use({std::make_shared<HostImageBuilder>([&](const std::string&) { return picture; }, gated.decoder)});
  show("Column\n  HostImage \"shot\" key: \"thumb\" width: 120 height: 60\n");
  std::vector<HostImageViewState*> images = find<HostImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0]->decoding());
  EXPECT_TRUE(images[0]->image().isNull());
  const auto* box = dynamic_cast<const quillon::RenderBox*>(images[0]->context().findRenderObject());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), quillon::Size(120, 60)) << "the placeholder holds the picture's place";

  gated.open.set_value();
  base::waitFor(gated.decoder->idle());
  settle();
  images = find<HostImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FALSE(images[0]->decoding());
  EXPECT_EQ(images[0]->image().width(), 180);
  EXPECT_EQ(images[0]->image().height(), 90);
  ASSERT_EQ(gated.threads.size(), 1u);
  EXPECT_NE(gated.threads[0], std::this_thread::get_id());
}

TEST_F(ProductElementsTest, HostImageViewsThatWentAwayAreNotDecodedNorUpdated) {
  GatedDecoder gated;
  std::map<std::string, HostImageBytes> pictures = {
      {"a", pngOf(300, 200)}, {"b", pngOf(310, 200)}, {"c", pngOf(320, 200)}};
  use({std::make_shared<HostImageBuilder>([&](const std::string& key) { return pictures.at(key); },
                                          gated.decoder)});
  show("Column\n  HostImage \"a\" width: 60\n  HostImage \"b\" width: 60\n");
  // The one worker holds "a" at the gate, "b" waits in the queue; both views go.
  while (gated.seen().empty()) std::this_thread::yield();
  show("Column\n  Text \"gone\"\n");
  EXPECT_TRUE(find<HostImageViewState>().empty());
  gated.open.set_value();
  // A later picture comes after both in the queue, so once it is shown they have been passed.
  show("Column\n  HostImage \"c\" width: 60\n");
  base::waitFor(gated.decoder->idle());
  settle();
  EXPECT_EQ(gated.seen(), (std::vector<const void*>{pictures["a"].get(), pictures["c"].get()}));
  std::vector<HostImageViewState*> images = find<HostImageViewState>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->image().width(), 90);
}

std::vector<std::uint8_t> webpOf(const project::RgbaImage& picture) {
  std::uint8_t* encoded = nullptr;
  const std::size_t size = WebPEncodeLosslessRGBA(picture.pixels.data(), picture.width, picture.height,
                                                  picture.width * 4, &encoded);
  std::vector<std::uint8_t> bytes(encoded, encoded + size);
  WebPFree(encoded);
  return bytes;
}

// Reading only what the shown size needs gives the picture that decoding it whole and shrinking gives.
TEST(HostImageDecode, ReducedReadingMatchesTheWholePictureShrunk) {
  quillon::Image pattern = quillon::Image::create(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      pattern.setPixel(x, y, quillon::Color::fromARGB(x < 320 ? 255 : 128, x % 256, y % 256, (x + y) % 256));
  quillon::Image opaque = quillon::Image::create(640, 480);
  opaque.fill(quillon::Color(0xFF3366CCu));
  project::RgbaImage photo(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      std::uint8_t* p = photo.at(x, y);
      p[0] = std::uint8_t(x / 3), p[1] = std::uint8_t(y / 2), p[2] = 90, p[3] = 255;
    }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    HostImageTarget target;
    int width, height;
    double tolerance;
  } cases[] = {{"translucent PNG", pattern.encodePng(), {160, std::nullopt}, 160, 120, 0},
               {"opaque PNG at an uneven size", opaque.encodePng(), {std::nullopt, 70}, 93, 70, 0},
               {"JPEG", project::encodeJpeg(photo, 95), {100, 75}, 100, 75, 0.02},
               {"WebP", webpOf(photo), {std::nullopt, 60}, 80, 60, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const quillon::ImageLoadResult reduced = decodeHostImage(c.bytes, c.target, {});
    ASSERT_TRUE(reduced.ok()) << reduced.error;
    EXPECT_EQ(reduced.image.width(), c.width);
    EXPECT_EQ(reduced.image.height(), c.height);
    std::optional<quillon::Image> whole = quillon::decodeImage(c.bytes);
    ASSERT_TRUE(whole);
    const quillon::Image reference = shrinkHostImage(*whole, {c.width, c.height});
    EXPECT_LE(quillon::imageDifference(reduced.image, reference, 8), c.tolerance);
    // A PNG cut off halfway is unreadable rather than half shown (a JPEG's missing rows come out
    // grey, as when it is decoded whole).
    const std::vector<std::uint8_t> half(c.bytes.begin(), c.bytes.begin() + c.bytes.size() / 2);
    if (quillon::detectImageFormat(c.bytes) == quillon::ImageFormat::png) {
      EXPECT_FALSE(decodeHostImage(half, c.target, {}).ok());
    }
  }
}

TEST_F(ProductElementsTest, HostSlotShowsTheProvidersViewUntilItsNameGoes) {
  editor::HostSlotViews slots;
  slots["auth-logo"] = [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("Logo here"); };
  use({std::make_shared<ProductHostSlotBuilder>([&](quillon::BuildContext&) { return slots; })});
  show("Column\n  HostSlot \"auth-logo\"\n  HostSlot name: \"nothing\"\n  HostSlot \"\"\n");
  EXPECT_TRUE(shows("Logo here"));
  slots.clear();
  show("Column\n  HostSlot \"auth-logo\"\n");
  EXPECT_FALSE(shows("Logo here"));
}

TEST_F(ProductElementsTest, FieldsTakeThePositionalValueAndCallTheDocumentWithValue) {
  use({std::make_shared<BoolFieldBuilder>(), std::make_shared<ColorFieldBuilder>(),
       std::make_shared<NumberFieldBuilder>()});
  show(
      "Column @on: false @picked: \"\" @amount: 0\n"
      "  BoolField true value: false onChanged: (value){on = value}\n"
      "  ColorField \"#ff0000\"\n"
      "  NumberField 3 min: 0 max: 5 onChanged: (value){amount = value}\n");
  std::vector<const editor_ui::TovikToggle*> toggles;
  std::vector<const editor_ui::TovikStepper*> steppers;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
    if (auto* toggle = dynamic_cast<const editor_ui::TovikToggle*>(&element.view()))
      toggles.push_back(toggle);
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
