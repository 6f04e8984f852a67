/*
 * Checks how app content is found and read: from a development folder, from the copy installed
 * with the program, and through a transport whose bytes are compared with a hash. Loads hand back
 * futures, so the tests pass them to settle, which drains the event loop before taking the value.
 * DevContentSource and AppContentSource hold static state, so the tests that change it reset it at
 * both ends. For AppContentSource the order is install, then the host hooks, then attach, and only
 * then the reads through the seed reader. Some tests need the assets and the build key file to lie
 * beside the test program.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/build_settings/build_private_key.h"
#include "app/content/app_content_source.h"
#include "app/content/content_bundle.h"
#include "app/content/content_transport.h"
#include "app/content/dev_content_source.h"
#include "app/content/directory_data_loader.h"
#include "app/content/revision_content_reader.h"
#include "app/content/tovik_content_source.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::app {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T>
T settle(base::EventLoop& loop, base::Future<T> future) {
  // The work behind a future runs on this loop, so it must be drained before get. This suits only
  // futures that finish without waiting for a later timer or outside event.
  loop.runUntilIdle();
  return future.get();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

TEST(DirectoryDataLoader, ReadsOnlyInsideItsFolder) {
  base::EventLoop loop;
  base::TempDir outside("outside");
  writeText(outside.file("secret.json"), "secret");
  base::TempDir dir("shell");
  base::makeDirectories(dir.file("tovik"));
  writeText(dir.file("tovik/main.tovik"), "Text \"hi\"\n");
  writeText(dir.file("data.json"), "{}");
  // The link has a plain name and lies inside the folder, so only a look at where it leads can
  // reject it.
  ASSERT_EQ(symlink(outside.file("secret.json").c_str(), dir.file("link.json").c_str()), 0);

  DirectoryDataLoader loader(dir.path());
  EXPECT_EQ(settle(loop, loader.loadString("data.json")), "{}");
  // Each path breaks a different rule: parent step, link leading out, absolute path, empty
  // segment, dot segment, backslash, embedded zero byte, empty name. The explicit length 11 counts
  // nine characters of "data.json", the zero byte and the x; without it the string would end at
  // the zero byte and name a file that does load.
  for (const std::string& path :
       std::vector<std::string>{"../outside/secret.json", "link.json", "/etc/passwd", "a//b.json",
                                "./data.json", "data\\x.json", std::string("data.json\0x", 11), ""}) {
    EXPECT_FALSE(settle(loop, loader.loadString(path))) << path;
    EXPECT_FALSE(settle(loop, loader.loadBytes(path))) << path;
  }
  // A view name becomes tovik/<name>.tovik under the folder, and a leading slash makes no
  // difference. A name that steps upwards and a name with no file both give an empty result, not
  // an error.
  auto views = directoryViewLoader(dir.path());
  EXPECT_EQ(settle(loop, views("/main")), "Text \"hi\"\n");
  EXPECT_EQ(settle(loop, views("main")), "Text \"hi\"\n");
  EXPECT_FALSE(settle(loop, views("/../main")));
  EXPECT_FALSE(settle(loop, views("/missing")));
}

TEST(DevContentSource, TheEnvironmentWinsAndTheStoredFolderCountsOnlyInDebugBuilds) {
  DevContentSource::resetForTesting();
  DevContentSource::environment() = {{"TOVIK_SHELL_DIR", "/work/shell"}};
  EXPECT_EQ(DevContentSource::directory(), "/work/shell");
  EXPECT_TRUE(DevContentSource::enabled());
  EXPECT_TRUE(DevContentSource::viewLoader());
  // The new value takes effect without a reset, so the folder is looked up on every call. A
  // variable that is set but empty gives no folder, and then both loaders are null.
  DevContentSource::environment() = {{"TOVIK_SHELL_DIR", ""}};
  EXPECT_EQ(DevContentSource::directory(), "");
  EXPECT_FALSE(DevContentSource::dataLoader());
  EXPECT_FALSE(DevContentSource::viewLoader());
  DevContentSource::resetForTesting();
}

class ScriptedTransport : public ContentTransport {
 public:
  // Read again on every fetch, so a test can change what the transport returns after handing it to
  // the source.
  Bytes answer;
  base::Future<std::optional<Bytes>> fetchBlob(const std::string&) override {
    return base::makeReadyFuture(std::optional<Bytes>(answer));
  }
};

std::string sha256Of(const Bytes& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(bytes.data(), bytes.size(), digest);
  std::string hex;
  for (unsigned char byte : digest) {
    // Two hex digits and the closing zero that snprintf writes; the byte 10 gives "0a", so the
    // leading zero is kept.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

TEST(TovikContentSource, FetchesOnlyRasterBlobsAndDropsBytesWhoseHashIsNotTheManifests) {
  base::EventLoop loop;
  TovikContentSource source("assets/sealed/editor_ui", render::TovikFileAssetBundle::root());
  const Bytes good{1, 2, 3};
  auto transport = std::make_shared<ScriptedTransport>();
  transport->answer = good;
  // With neither a transport nor a hash lookup set, even a raster image cannot be fetched.
  EXPECT_FALSE(source.canFetchRemotely("assets/logo.png"));
  source.transport = transport;
  // Whatever the path, the expected hash is that of {1, 2, 3}. When the answer later becomes {9,
  // 9, 9}, the digest differs and the fetch yields nothing, although the transport itself
  // succeeded.
  source.blobHashOf = [&](const std::string&) { return std::optional<std::string>(sha256Of(good)); };
  EXPECT_TRUE(source.canFetchRemotely("assets/logo.png"));
  EXPECT_FALSE(source.canFetchRemotely("assets/logo.svg"));
  EXPECT_EQ(settle(loop, source.fetchRemote("assets/logo.png")), good);
  transport->answer = {9, 9, 9};
  EXPECT_FALSE(settle(loop, source.fetchRemote("assets/logo.png")));
}

TEST(TovikContentSource, ReadsTheInstalledCopyAndTheBundleFallsBackToPlainAssets) {
  base::EventLoop loop;
  EXPECT_EQ(TovikContentSource::viewPath("/main"), "tovik/main.tovik");
  EXPECT_EQ(TovikContentSource::viewPath("home"), "tovik/home.tovik");
  auto assets = render::TovikFileAssetBundle::root();
  auto source = std::make_shared<TovikContentSource>("assets/sealed/editor_ui", assets);
  const auto main = settle(loop, source->loadView("/main"));
  ASSERT_TRUE(main);
  EXPECT_NE(main->find("AppMainBuilder"), std::string::npos);
  EXPECT_FALSE(settle(loop, source->loadView("/missing")));

  ContentBundle bundle("assets/sealed/editor_ui", source, assets);
  // The bundle is asked with the full asset key, the source above with a view name; both must
  // reach the same text.
  EXPECT_EQ(settle(loop, bundle.loadString("assets/sealed/editor_ui/tovik/main.tovik")), main);
  // A key outside the root is a plain program asset.
  const auto manifest = settle(loop, bundle.loadString("AssetManifest.json"));
  ASSERT_TRUE(manifest);
  EXPECT_NE(manifest->find("assets/sealed/editor_ui/project.json"), std::string::npos);
}

TEST(AppContentSource, TheInstalledSeedOpensWithTheInstalledConfigurationAndTheKeyBesideTheProgram) {
  base::EventLoop loop;
  base::TempDir support{"tovik-seed-support"};
  // install hands out one shared object until the reset, which the next two lines rely on.
  // Starting from a reset keeps state from an earlier test out of this one.
  AppContentSource::resetForTesting();
  auto source = AppContentSource::install();
  EXPECT_EQ(AppContentSource::install(), source);
  EXPECT_TRUE(std::dynamic_pointer_cast<ContentBundle>(render::tovikRenderHost().services.contentBundle));
  EXPECT_EQ(render::tovikRenderHost().content.contentRoot, "assets/sealed/editor_ui");
  EXPECT_EQ(render::tovikRenderHost().content.contentGeneration, AppContentSource::generation());
  ContentRuntimeHost& host = AppContentSource::host();
  // The hook captures the temporary folder by reference, so it must not be called once this test
  // has returned; the reset at the end comes while the folder still exists.
  host.supportFolder = [&support] { return support.path(); };
  // Only the base address is replaced, by a loopback port where nothing is expected to answer.
  // Every other key still comes from the built-in table, so the installed configuration is what
  // gets tested.
  host.settings = [](TableKeys key) -> std::optional<std::string> {
    if (key == TableKeys::contentBaseUrl) return "http://127.0.0.1:9";
    return RuntimeContentConfig::fromTable(key);
  };
  settle(loop, AppContentSource::attach());
  ASSERT_TRUE(AppContentSource::viewLoader());
  ASSERT_TRUE(source->seedReader);
  const auto payload = settle(loop, source->seedReader->current());
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->revisionId, "seed");
  EXPECT_EQ(payload->projectId, "tovik-studio");
  // The expected files come from the source tree, not from the installed copy, so a file that was
  // left out of the installation shows up as a difference in the count.
  const std::string sources = std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui";
  std::size_t installed = 0;
  for (const auto& entry : base::listDirectory(sources, base::Recursion::recursive)) {
    // The comparison adds 1 for a file and 0 for a folder, since the recursive listing may hold
    // both.
    installed += entry.type == base::FileType::file;
  }
  EXPECT_EQ(payload->files.size(), installed);
  for (const auto& file : payload->files) {
    // Bytes, since the seed holds fonts as well as text.
    EXPECT_EQ(settle(loop, source->seedReader->read(file.path)), base::readFileBytes(sources + "/" + file.path))
        << file.path;
  }
  // The start-up check against a closed port may already have ended.
  EXPECT_EQ(settle(loop, AppContentSource::status()).toString().rfind(
                "ContentStatus(project: tovik-studio, revision: seed, previous: -, rejected: 0, failedStarts: 1, ", 0),
            0u);
  AppContentSource::resume();
  EXPECT_FALSE(AppContentSource::polling());  // "update" names no interval
  AppContentSource::resetForTesting();
}

TEST(AppContentSource, AKeyInTheInstalledConfigurationAloneLeavesItIncomplete) {
  base::EventLoop loop;
  // Taken from the running program itself, so the test does not depend on the working directory.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  base::Json content =
      base::parseJson(base::readFile(self + "/assets/sealed/editor_ui/runtime_content.json"));
  EXPECT_FALSE(content.contains("buildPrivateKey"));
  // The mask keeps only the permission bits; 0600 means that the owner alone may read and write
  // the key.
  EXPECT_EQ(base::statPath(self + "/build_private_key")->permissions & 0777, 0600u);
  // A key written into the JSON must not count. The same content is incomplete with no key as
  // third argument and complete once the key read from its own file is passed there.
  content["buildPrivateKey"] = base::readFile(self + "/build_private_key");
  EXPECT_FALSE(RuntimeContentConfig::fromJson(content, "https://content", std::nullopt)->isComplete());
  EXPECT_TRUE(RuntimeContentConfig::fromJson(content, "https://content",
                                             BuildPrivateKey::read(self + "/build_private_key"))
                  ->isComplete());
}

}  // namespace
}  // namespace tovik::app
