#include <gtest/gtest.h>

#include <filesystem>

#include "quillon/images/svg_picture_cache.h"
#include "quillon/painting/image.h"
#include "render/components/images/asset_tovik_data_loader.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/components/images/tovik_asset_missing_exception.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/components/images/tovik_project_svg_loader.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_remote_content_loader.h"
#include "render/register/tovik_register.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/tests/images_test_support.h"

namespace tovik::render {
namespace images_project_images_test {

using P = TovikProjectImageProvider;

std::vector<std::uint8_t> pngOf(int w, int h, quillon::Color color) {
  quillon::Image image = quillon::Image::create(w, h);
  image.fill(color);
  return image.encodePng();
}

// A loader over bytes held in memory, which can also fetch remote content.
class MemoryLoader : public TovikDataLoaderInterface, public TovikBytesLoaderInterface, public TovikRemoteContentLoader {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string&) override {
    return base::makeReadyFuture(std::optional<std::string>());
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override {
    ++reads[path];
    auto it = files.find(path);
    if (it == files.end()) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(it->second));
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> fetchRemote(const std::string& path) override {
    ++remoteReads[path];
    auto it = remote.find(path);
    if (it == remote.end()) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(it->second));
  }
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, std::vector<std::uint8_t>> remote;
  std::map<std::string, int> reads;
  std::map<std::string, int> remoteReads;
};

class ProjectImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader = std::make_shared<MemoryLoader>();
    tovikRenderHost().services.defaultDataLoader = loader;
    P::evictAll();
  }
  void TearDown() override {
    tovikRenderHost().services.defaultDataLoader = nullptr;
    TovikRegister::scopes().clear();
    P::evictAll();
  }
  quillon::ImageLoadResult resolve(const quillon::ImageProviderRef& provider) {
    auto future = quillon::resolveImage(provider);
    loop.runUntilIdle();
    return future.get();
  }
  base::EventLoop loop;
  std::shared_ptr<MemoryLoader> loader;
};

TEST(ProjectImageSizes, TargetSizeCoversBothSidesAndNeverGrows) {
  struct Case {
    std::optional<std::int64_t> cacheWidth, cacheHeight;
    int w, h;
    std::optional<quillon::ImageDimensions> expected;
  };
  const std::vector<Case> cases = {
      {100, std::nullopt, 1000, 500, quillon::ImageDimensions{100, 50}},
      {100, 100, 1000, 500, quillon::ImageDimensions{200, 100}},
      {std::nullopt, 100, 1000, 500, quillon::ImageDimensions{200, 100}},
      {2000, std::nullopt, 1000, 500, std::nullopt},
      {std::nullopt, std::nullopt, 1000, 500, std::nullopt},
      {100, std::nullopt, 0, 500, std::nullopt},
      {1, std::nullopt, 1000, 3, quillon::ImageDimensions{1, 1}},
      {3, std::nullopt, 10, 5, quillon::ImageDimensions{3, 2}},  // 1.5 rounds away from zero
  };
  for (const Case& c : cases) {
    P provider("a.png", std::nullopt, 1, c.cacheWidth, c.cacheHeight, 0);
    EXPECT_EQ(provider.targetSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
  EXPECT_EQ(P::decodeTarget(99.2), 100);
  EXPECT_EQ(P::decodeTarget(80.0), 80);
  EXPECT_EQ(P::decodeTarget(0.0), std::nullopt);
  EXPECT_EQ(P::decodeTarget(-3.0), std::nullopt);
  EXPECT_EQ(P::decodeTarget(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(P::decodeTarget(std::nan("")), std::nullopt);
  EXPECT_EQ(P::decodeTarget(std::nullopt), std::nullopt);
}

TEST_F(ProjectImagesTest, DecodesAtTheTargetSizeAndSharesTheCacheEntry) {
  loader->files["images/wide.png"] = pngOf(1000, 500, quillon::Color(0xFF2060A0));
  P::Options options;
  options.cacheWidth = 100;
  auto small = resolve(P::current("images/wide.png", options));
  ASSERT_TRUE(small.ok());
  EXPECT_EQ(small.image.width(), 100);
  EXPECT_EQ(small.image.height(), 50);
  EXPECT_EQ(small.image.pixelAt(50, 25), quillon::Color(0xFF2060A0));
  auto full = resolve(P::current("images/wide.png"));
  EXPECT_EQ(full.image.width(), 1000);
  auto again = resolve(P::current("images/wide.png", options));
  EXPECT_TRUE(again.image.sharesPixelsWith(small.image));
  EXPECT_EQ(loader->reads["images/wide.png"], 2) << "one read per decode size";
}

TEST_F(ProjectImagesTest, EvictionChangesKeysAndCountsRevisions) {
  loader->files["a.png"] = pngOf(4, 4, quillon::Color(0xFFFF0000));
  const auto before = P::current("a.png");
  const auto otherBefore = P::current("b.png");
  ASSERT_TRUE(resolve(before).ok());
  const std::int64_t revision = P::revision()->value();

  P::evictPath("a.png");
  EXPECT_EQ(P::revision()->value(), revision + 1);
  EXPECT_FALSE(*P::current("a.png") == *before);
  EXPECT_TRUE(*P::current("b.png") == *otherBefore) << "other paths keep their key";
  loader->files["a.png"] = pngOf(4, 4, quillon::Color(0xFF00FF00));
  EXPECT_EQ(resolve(P::current("a.png")).image.pixelAt(1, 1), quillon::Color(0xFF00FF00)) << "read again";
  EXPECT_EQ(loader->reads["a.png"], 2);

  P::evictAll();
  EXPECT_EQ(P::revision()->value(), revision + 2);
  EXPECT_FALSE(*P::current("b.png") == *otherBefore);
  EXPECT_NE(P::current("b.png")->hashCode(), otherBefore->hashCode());
}

TEST_F(ProjectImagesTest, EvictionClearsTheSvgPictureCache) {
  auto picture = quillon::SvgPicture::fromText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)");
  ASSERT_TRUE(picture);
  quillon::SvgPictureCache::shared().put("k", *picture);
  P::evictPath("x.svg");
  EXPECT_EQ(quillon::SvgPictureCache::shared().count(), 0u);
}

TEST_F(ProjectImagesTest, MissingFilesAndBrokenBytes) {
  const auto missing = P::current("gone.png");
  auto result = resolve(missing);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, "В проекте нет файла \"gone.png\"\nПуть в проекте: gone.png");
  EXPECT_TRUE(P::wasReportedMissing("gone.png"));
  P::evictPath("gone.png");
  EXPECT_FALSE(P::wasReportedMissing("gone.png"));

  loader->files["broken.png"] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(resolve(P::current("broken.png")).status, quillon::ImageLoadStatus::undecodable);

  // A header claiming more pixels than the limit is refused before decoding.
  std::vector<std::uint8_t> huge = pngOf(1, 1, quillon::Color(0xFF000000));
  huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
  huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x00, huge[23] = 0x00;  // height 65536
  loader->files["huge.png"] = huge;
  EXPECT_EQ(resolve(P::current("huge.png")).status, quillon::ImageLoadStatus::tooLarge);

  EXPECT_EQ(quillon::decodeImageWithinLimits(std::vector<std::uint8_t>(quillon::kMaxEncodedImageBytes + 1)).status,
            quillon::ImageLoadStatus::tooLarge);
}

TEST_F(ProjectImagesTest, RemoteContentFillsInForMissingLocalFiles) {
  loader->remote["remote.png"] = pngOf(3, 3, quillon::Color(0xFF0000FF));
  EXPECT_TRUE(resolve(P::current("remote.png")).ok());
  EXPECT_EQ(loader->remoteReads["remote.png"], 1);

  base::Future<std::optional<std::vector<std::uint8_t>>> svg = TovikProjectSvgLoader("remote.png", std::nullopt).prepareMessage();
  loop.runUntilIdle();
  EXPECT_EQ(svg.get(), std::nullopt) << "SVG bytes are never fetched remotely";
  EXPECT_EQ(loader->remoteReads["remote.png"], 1);
}

TEST_F(ProjectImagesTest, ScopedFilesReadThroughTheirScopesLoader) {
  auto scoped = std::make_shared<MemoryLoader>();
  scoped->files["logo.svg"] = {'<', 's', 'v', 'g', '/', '>'};
  auto scope = std::make_shared<TovikRuntimeScope>();
  scope->key = "chrome";
  scope->dataLoader = scoped;
  TovikRegister::scopes()["chrome"] = scope;
  auto bytes = TovikProjectSvgLoader("logo.svg", std::string("chrome")).prepareMessage();
  auto unscoped = TovikProjectSvgLoader("logo.svg", std::nullopt).prepareMessage();
  loop.runUntilIdle();
  EXPECT_EQ(testing::bytesText(bytes.get().value()), "<svg/>");
  EXPECT_EQ(unscoped.get(), std::nullopt);

  P::Options options;
  options.scopeId = "chrome";
  EXPECT_EQ(P::current("logo.svg", options)->scopedPath(), std::string("chrome") + '\0' + "logo.svg");
}

TEST(ProjectImageValues, EqualityAndTextForms) {
  P a("p/a.png", std::nullopt, 1, 10, std::nullopt, 0);
  EXPECT_TRUE(a == P("p/a.png", std::nullopt, 1, 10, std::nullopt, 0));
  EXPECT_FALSE(a == P("p/a.png", std::nullopt, 1, 10, 5, 0));
  EXPECT_FALSE(a == P("p/a.png", std::string("s"), 1, 10, std::nullopt, 0));
  EXPECT_EQ(a.hashCode(), P("p/a.png", std::nullopt, 1, 10, std::nullopt, 0).hashCode());
  EXPECT_EQ(a.toString(), "TovikProjectImageProvider(\"p/a.png\", scope: null, scale: 1.0)");
  EXPECT_EQ(P("a.png", std::string("s"), 2.5, {}, {}, 0).toString(),
            "TovikProjectImageProvider(\"a.png\", scope: s, scale: 2.5)");

  TovikSvgTheme red{quillon::Color(0xFFFF0000)};
  TovikProjectSvgLoader svg("i.svg", std::nullopt, red);
  EXPECT_TRUE(svg == TovikProjectSvgLoader("i.svg", std::nullopt, red));
  EXPECT_FALSE(svg == TovikProjectSvgLoader("i.svg", std::nullopt));
  EXPECT_NE(svg.cacheKey(), TovikProjectSvgLoader("i.svg", std::nullopt).cacheKey());
  EXPECT_EQ(svg.toString(), "TovikProjectSvgLoader(\"i.svg\", scope: null)");
  EXPECT_EQ(TovikAssetMissingException("x/y.png").what(), std::string("В проекте нет файла \"x/y.png\""));
}

TEST(AssetDataLoader, ReadsTheContentBundleUnderItsPrefix) {
  base::EventLoop loop;
  EXPECT_EQ(AssetTovikDataLoader("").key("a/b.txt"), "a/b.txt");
  EXPECT_EQ(AssetTovikDataLoader("content").key("a/b.txt"), "content/a/b.txt");

  tovikRenderHost().services.contentBundle =
      std::make_shared<TovikFileAssetBundle>(std::string(TOVIK_TEST_DATA_DIR) + "/images");
  AssetTovikDataLoader loader("data");
  auto manifest = loader.loadString("fonts/fonts.json");
  auto missing = loader.loadBytes("fonts/none.json");
  auto escaping = AssetTovikDataLoader("").loadString("../images/data/fonts/fonts.json");
  auto viaFunction = loader.loadBytesFunction()("icons/icons.json");
  loop.runUntilIdle();
  tovikRenderHost().services.contentBundle = nullptr;
  EXPECT_NE(manifest.get().value_or("").find("Project Runes"), std::string::npos);
  EXPECT_EQ(missing.get(), std::nullopt);
  EXPECT_EQ(escaping.get(), std::nullopt) << "keys never leave the bundle's folder";
  EXPECT_TRUE(viaFunction.get().has_value());
}

}  // namespace images_project_images_test
}  // namespace tovik::render
