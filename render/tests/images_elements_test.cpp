#include <gtest/gtest.h>

#include <filesystem>

#include "quillon/embedding/headless_host.h"
#include "quillon/images/render_svg_picture.h"
#include "quillon/painting/image.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_image.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_view.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/layout_views.h"
#include "render/components/fonts/icon_font_registry.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/images_test_support.h"
#include "render/tests/pipeline_test_support.h"

namespace tovik::render {
namespace {

using testing::FakeHttpClient;
using testing::FolderLoader;

const std::string kImagesProject = std::string(TOVIK_TEST_DATA_DIR) + "/images";

template <class R>
std::vector<R*> findAll(quillon::RenderObject& root) {
  std::vector<R*> found;
  std::function<void(quillon::RenderObject&)> walk = [&](quillon::RenderObject& node) {
    if (auto* match = dynamic_cast<R*>(&node)) found.push_back(match);
    node.visitChildren(walk);
  };
  walk(root);
  return found;
}

std::vector<std::uint8_t> pngOf(int w, int h, quillon::Color color) {
  quillon::Image image = quillon::Image::create(w, h);
  image.fill(color);
  return image.encodePng();
}

class ImageElementsTest : public testing::PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("tovik-images-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "images");
    std::filesystem::copy_file(kImagesProject + "/images/badge.svg", folder / "images/badge.SVG",
                               std::filesystem::copy_options::overwrite_existing);
    write("images/red.png", pngOf(400, 400, quillon::Color(0xFFE03030)));
    loader = std::make_shared<FolderLoader>(folder);
    client = std::make_shared<FakeHttpClient>();
    tovikRenderHost().services.defaultDataLoader = loader;
    tovikRenderHost().services.defaultHttpClient = client;
    TovikProjectImageProvider::evictAll();
  }
  void TearDown() override {
    tovikRenderHost().services.defaultDataLoader = nullptr;
    tovikRenderHost().services.defaultHttpClient = nullptr;
    TovikProjectImageProvider::evictAll();
    std::filesystem::remove_all(folder);
    PipelineTest::TearDown();
  }
  void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder / path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Shows the document centred in a 200 × 120 window and lets its pictures load.
  quillon::RenderObject& show(const std::string& document, quillon::ViewRef (*wrap)(quillon::ViewRef) = nullptr) {
    root = testing::parse(document);
    quillon::ViewRef view = quillon::makeView<quillon::Center>(quillon::makeView<TovikBuilder>(root));
    if (wrap) view = wrap(view);
    host.setRootView(view);
    testing::settle(loop, host);
    return *host.binding().renderView(host.viewId());
  }
  base::EventLoop loop;
  quillon::HeadlessHost host{{200, 120}};
  std::filesystem::path folder;
  std::shared_ptr<FolderLoader> loader;
  std::shared_ptr<FakeHttpClient> client;
  language::TovikRootElementPtr root;
};

TEST_F(ImageElementsTest, BothElementsAreRegisteredWithTables) {
  for (const char* name : {"Image", "Icon"}) {
    auto builder = TovikRegister::defaultRegister().builderFor(name);
    ASSERT_TRUE(builder) << name;
    ASSERT_TRUE(builder->paramTable()) << name;
  }
  const TovikParamTable* image = TovikRegister::defaultRegister().builderFor("Image")->paramTable();
  EXPECT_EQ(image->find("scale")->defaultValue, "1.0");
  EXPECT_EQ(image->find("filterQuality")->defaultValue, "medium");
  EXPECT_TRUE(image->findPositional(0));
}

TEST_F(ImageElementsTest, UnusableReferencesShowThePlaceholderBox) {
  const std::vector<std::string> references = {"", "a\\\\b.png", "a//b.png", "images/../red.png",
                                               "images/.hidden.png", "ftp://x.test/a.png"};
  for (const std::string& ref : references) {
    auto& view = show("Image src: \"" + ref + "\" width: 30 height: 20\n");
    EXPECT_TRUE(findAll<quillon::RenderImage>(view).empty()) << ref;
    auto boxes = findAll<quillon::RenderConstrainedBox>(view);
    ASSERT_FALSE(boxes.empty()) << ref;
    EXPECT_EQ(boxes.back()->size(), (quillon::Size{30, 20})) << ref;
  }
  auto& bare = show("Image\n");
  ASSERT_FALSE(findAll<quillon::RenderConstrainedBox>(bare).empty());
  EXPECT_EQ(findAll<quillon::RenderConstrainedBox>(bare).back()->size(), (quillon::Size{0, 0}));
  auto& negative = show("Image width: -5 height: 10\n");
  EXPECT_EQ(findAll<quillon::RenderConstrainedBox>(negative).back()->size(), (quillon::Size{0, 10}));
}

TEST_F(ImageElementsTest, ProjectPicturesDecodeNoLargerThanDrawn) {
  auto& view = show("Image \"images/red.png\" width: 120.4 height: 80 fit: fill\n");
  auto images = findAll<quillon::RenderImage>(view);
  ASSERT_EQ(images.size(), 1u);
  // Targets 121 × 80 of a 400 × 400 file: the larger ratio wins.
  EXPECT_EQ(images[0]->image().width(), 121);
  EXPECT_EQ(images[0]->image().height(), 121);
  EXPECT_EQ(images[0]->size(), (quillon::Size{120.4, 80}));

  auto& natural = show("Image url: \"images/red.png\" height: 40\n");
  ASSERT_EQ(findAll<quillon::RenderImage>(natural).size(), 1u);
  EXPECT_EQ(findAll<quillon::RenderImage>(natural)[0]->image().width(), 40) << "no width target: height decides";
}

TEST_F(ImageElementsTest, ExtensionChoosesVectorOrRaster) {
  EXPECT_EQ(findAll<quillon::RenderSvgPicture>(show("Image src: \"images/badge.SVG\" width: 40\n")).size(), 1u);
  EXPECT_EQ(findAll<quillon::RenderSvgPicture>(show("Image src: \"images/red.png\" width: 40\n")).size(), 0u);
  std::ifstream badge(kImagesProject + "/images/badge.svg");
  client->responses["https://x.test/p/pic.svg?v=1"] =
      TovikHttpResponse{200, std::string(std::istreambuf_iterator<char>(badge), {})};
  EXPECT_EQ(findAll<quillon::RenderSvgPicture>(show("Image src: \"https://x.test/p/pic.svg?v=1\" width: 40\n")).size(), 1u);
  EXPECT_EQ(findAll<quillon::RenderSvgPicture>(show("Image src: \"https://x.test/p/pic.png?v=.svg\" width: 40\n")).size(), 0u);
}

TEST_F(ImageElementsTest, SvgPicturesFitAndAlign) {
  auto& view = show("Image src: \"images/badge.SVG\" width: 80 height: 80 alignment: centerStart\n");
  auto svgs = findAll<quillon::RenderSvgPicture>(view);
  ASSERT_EQ(svgs.size(), 1u);
  EXPECT_TRUE(svgs[0]->hasPicture());
  EXPECT_EQ(svgs[0]->config().alignment, quillon::Alignment::center()) << "a direction-aware alignment is centred";
  EXPECT_EQ(svgs[0]->config().fit, quillon::BoxFit::contain);
  // The 40 × 20 drawing contained in 80 × 80, centred.
  EXPECT_EQ(svgs[0]->pictureRect(), quillon::Rect::fromLTWH(0, 20, 80, 40));
}

TEST_F(ImageElementsTest, NetworkPicturesGoThroughTheHostClient) {
  client->responses["https://x.test/a.png"] = TovikHttpResponse{200, testing::bytesText(pngOf(8, 4, quillon::Color(0xFF00AA00)))};
  auto& view = show("Image src: \"//x.test/a.png\" width: 16\n  #headers\n    Authorization: token\n");
  ASSERT_EQ(client->requests.size(), 1u);
  EXPECT_EQ(client->requests[0].url, "https://x.test/a.png");
  EXPECT_EQ(client->requests[0].headers.at("Authorization"), "token");
  auto images = findAll<quillon::RenderImage>(view);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->image().width(), 8) << "network pictures decode at full size";

  // A failed fetch shows the placeholder box.
  auto& failed = show("Image src: \"https://x.test/missing.png\" width: 16 height: 12\n");
  EXPECT_TRUE(findAll<quillon::RenderImage>(failed).empty());
  EXPECT_EQ(findAll<quillon::RenderConstrainedBox>(failed).back()->size(), (quillon::Size{16, 12}));
}

TEST_F(ImageElementsTest, ReplacedProjectFilesRedrawWithoutRebuildingTheDocument) {
  client->responses["https://x.test/n.png"] = TovikHttpResponse{200, testing::bytesText(pngOf(4, 4, quillon::Color(0xFF000000)))};
  auto& view = show("Row\n  Image src: \"images/red.png\" width: 20 height: 20\n  Image src: \"https://x.test/n.png\" width: 4\n");
  auto images = findAll<quillon::RenderImage>(view);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->image().pixelAt(5, 5), quillon::Color(0xFFE03030));

  write("images/red.png", pngOf(400, 400, quillon::Color(0xFF3050E0)));
  TovikProjectImageProvider::evictPath("images/red.png");
  testing::settle(loop, host);
  images = findAll<quillon::RenderImage>(view);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->image().pixelAt(5, 5), quillon::Color(0xFF3050E0));
  EXPECT_EQ(client->requests.size(), 1u) << "network pictures are not fetched again";
}

TEST_F(ImageElementsTest, BrokenProjectFilesShowThePlaceholderBox) {
  write("images/bad.png", {0x89, 'P', 'N', 'G', 0, 0});
  for (const char* path : {"images/bad.png", "images/none.png"}) {
    auto& view = show(std::string("Image src: \"") + path + "\" width: 24 height: 12\n");
    EXPECT_TRUE(findAll<quillon::RenderImage>(view).empty()) << path;
    EXPECT_EQ(findAll<quillon::RenderConstrainedBox>(view).back()->size(), (quillon::Size{24, 12})) << path;
  }
}

TEST_F(ImageElementsTest, InlineDataIsAnEmptyImageOfTheElementsSize) {
  auto& view = show("Image src: \"data:image/png;base64,AAAA\" width: 30 height: 10\n");
  auto images = findAll<quillon::RenderImage>(view);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->size(), (quillon::Size{30, 10}));
  EXPECT_EQ(images[0]->image().pixelAt(0, 0).alpha(), 0);
}

TEST_F(ImageElementsTest, WrongValuesAreReportedAndFallBack) {
  recordCoercions();
  auto& view = show("Image src: \"images/red.png\" width: wide height: 10 color: nocolour scale: big\n");
  std::vector<std::string> kinds;
  for (const auto& c : coercions) kinds.push_back(c.key.text() + ":" + c.expectedType);
  EXPECT_EQ(kinds, (std::vector<std::string>{"width:double", "scale:double", "color:Color"}));
  EXPECT_EQ(findAll<quillon::RenderImage>(view).size(), 1u);
}

quillon::ViewRef inIconTheme(quillon::ViewRef child) {
  return quillon::makeView<quillon::IconTheme>(quillon::IconThemeData{quillon::Color(0xFF112233), 18.0, 1.0}, child);
}

TEST_F(ImageElementsTest, IconSizesAndLigatures) {
  struct Case {
    std::string document;
    quillon::Size size;
  };
  for (const Case& c : std::vector<Case>{{"Icon \"\" size: 32\n", {32, 32}},
                                         {"Icon icon: \"  \"\n", {24, 24}},
                                         {"Icon \"home\"\n", {24, 24}},
                                         {"Icon \"home\" size: 40\n", {40, 40}}}) {
    auto& view = show(c.document);
    auto boxes = findAll<quillon::RenderConstrainedBox>(view);
    ASSERT_FALSE(boxes.empty()) << c.document;
    EXPECT_EQ(boxes.back()->size(), c.size) << c.document;
  }

  auto& themed = show("Icon \"arrowBack\" font: nosuchset style: outlined\n", inIconTheme);
  auto paragraphs = findAll<quillon::RenderParagraph>(themed);
  ASSERT_EQ(paragraphs.size(), 1u);
  const quillon::TextSpan& span = paragraphs[0]->text();
  EXPECT_EQ(span.text, IconFontRegistry::instance().ligature("arrowBack", std::string("nosuchset"), std::string("outlined")));
  EXPECT_EQ(span.style.fontSize, 18.0) << "the ambient icon theme's size";
  EXPECT_EQ(span.style.color, quillon::Color(0xFF112233));
  EXPECT_EQ(span.style.height, 1.0);
  EXPECT_EQ(span.style.fontFamily, IconFontRegistry::instance().defaultSpec().family) << "unknown set: the default";
  EXPECT_EQ(span.style.fontFeatures, (std::vector<quillon::FontFeature>{{"liga", 1}, {"rlig", 1}}));

  auto& coloured = show("Icon \"homeScreen\" font: cupertino color: \"#FF0000\" size: 30\n", inIconTheme);
  const quillon::TextSpan& own = findAll<quillon::RenderParagraph>(coloured).at(0)->text();
  EXPECT_EQ(own.text, "home_screen");
  EXPECT_EQ(own.style.fontFamily, "Cupertino Icons");
  EXPECT_EQ(own.style.fontSize, 30.0);
  EXPECT_EQ(own.style.color, quillon::Color(0xFFFF0000));
}

TEST_F(ImageElementsTest, ImageAndIconScreenMatchesTheReviewedPicture) {
  quillon::Image pattern = quillon::Image::create(40, 40);
  pattern.fill(quillon::Color(0xFF2E7D32));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) pattern.setPixel(x, y, quillon::Color(0xFFFFC107));
  write("images/pattern.png", pattern.encodePng());
  auto& view = show(
      "Row\n"
      "  Image src: \"images/pattern.png\" width: 40 height: 40\n"
      "  Image src: \"images/badge.SVG\" width: 60 currentColor: \"#1565C0\"\n"
      "  Icon \"home\" size: 36 color: \"#C62828\"\n"
      "  Icon \"favorite\" font: project size: 36 color: \"#6A1B9A\"\n");
  (void)view;
  const std::string reviewed = kImagesProject + "/image_icon_screen.png";
  const quillon::Image& frame = host.frame();
  if (!std::filesystem::exists(reviewed)) {
    ASSERT_TRUE(frame.writePng(reviewed));
    GTEST_FAIL() << "wrote " << reviewed << " for review";
  }
  auto expected = quillon::loadImageFile(reviewed);
  ASSERT_TRUE(expected);
  EXPECT_LT(quillon::imageDifference(frame, *expected, 16), 0.01);
}

}  // namespace
}  // namespace tovik::render
