/*
 * Checks which source ChromeAssetLoader asks for a short path, which bundle key it settles on and
 * what it remembers. The fixture places the bundle, the content root and the generation in the
 * shared render host before it builds the loader, and passes in one callback for chat images and
 * one that lists the bundle's keys. Every file's text names its own key, so an answer tells where
 * it came from. The recorded reads tell a remembered answer from a fresh one.
 */
#include "editor/core/chrome/chrome_asset_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::editor {
namespace chrome_asset_loader_test {

// Files by key; counts every read.
class CountingBundle : public render::TovikAssetBundle {
 public:
  std::map<std::string, std::string> files;
  // Holds missing keys too, because a key is noted before it is looked up. An unchanged size
  // therefore means the bundle was not asked at all.
  std::vector<std::string> reads;

  // A missing text is a failed future, while load() below gives a ready but empty answer for
  // missing bytes.
  base::Future<std::optional<std::string>> loadString(const std::string& key) override {
    reads.push_back(key);
    auto found = files.find(key);
    if (found == files.end())
      return base::makeFailedFuture<std::optional<std::string>>(
          std::make_exception_ptr(std::runtime_error("no such key")));
    return base::makeReadyFuture(std::optional<std::string>(found->second));
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> load(const std::string& key) override {
    reads.push_back(key);
    auto found = files.find(key);
    if (found == files.end()) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>(
        std::vector<std::uint8_t>(found->second.begin(), found->second.end())));
  }
};

// A development folder that knows one text and no bytes.
class DevelopmentLoader : public render::TovikDataLoaderInterface, public render::TovikBytesLoaderInterface {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string& key) override {
    return base::makeReadyFuture(key == "data/dev.json" ? std::optional<std::string>("dev") : std::nullopt);
  }
  // Has no bytes for any key, which lets a test see where the loader turns next.
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string&) override {
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  }
};

class ChromeAssetLoaderTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  std::shared_ptr<CountingBundle> bundle = std::make_shared<CountingBundle>();
  std::shared_ptr<quillon::ValueNotifier<int>> generation = std::make_shared<quillon::ValueNotifier<int>>(0);
  // The order matters: "other/" stands before "ui/" for the same suffix, so taking the first match
  // would give the wrong file while the root is "ui". "only.json" has no copy under "ui" at all.
  std::vector<std::string> keys = {"other/tovik/chrome/home.tovik", "ui/tovik/chrome/home.tovik",
                                   "ui/data/strings.json", "ui/images/logo.png", "elsewhere/data/only.json"};
  int chatCalls = 0;
  std::unique_ptr<ChromeAssetLoader> loader;

  void SetUp() override {
    render::tovikRenderHost().services.contentBundle = bundle;
    render::tovikRenderHost().content.contentRoot = "ui";
    render::tovikRenderHost().content.contentGeneration = generation;
    for (const std::string& key : keys) bundle->files[key] = "text of " + key;
    // The chat callback answers with the bytes of the key it got. The list callback copies `keys`
    // when it is called, so a key added later is seen only if the loader asks again.
    loader = std::make_unique<ChromeAssetLoader>(
        [this](const std::string& key) {
          ++chatCalls;
          return base::makeReadyFuture(ChromeBytes(std::vector<std::uint8_t>(key.begin(), key.end())));
        },
        [this] { return base::makeReadyFuture(keys); });
  }
  void TearDown() override {
    // The loader goes first, while the bundle and generation it was built with are still in the
    // host. The rest is cleared so that no later test inherits it.
    loader.reset();
    render::tovikRenderHost().services.contentBundle = nullptr;
    render::tovikRenderHost().content.contentRoot.reset();
    render::tovikRenderHost().content.contentGeneration.reset();
    render::tovikRenderHost().content.devViewLoader = nullptr;
    render::tovikRenderHost().content.devDataLoader = nullptr;
  }
  template <class T>
  T settle(base::Future<T> future) {
    // The loop runs until nothing is left to do, so the future should be complete before get() is
    // called on it.
    loop.runUntilIdle();
    return future.get();
  }
};

TEST(ChromeAssetLoaderPaths, FragmentPathsNormalise) {
  // Empty and "." parts vanish, ".." takes the part before it along, and outer slashes go:
  // "chrome/x/../home" loses "x" and "..".
  for (const char* path : {"chrome//home", "./chrome/home", "chrome/x/../home", "/chrome/home/"}) {
    EXPECT_EQ(ChromeAssetLoader::normalisedFragmentPath(path), "chrome/home") << path;
  }
  // A ".." with nothing before it is dropped, so a path can't climb above its start.
  EXPECT_EQ(ChromeAssetLoader::normalisedFragmentPath("../home"), "home");
  EXPECT_EQ(ChromeAssetLoader::normalisedFragmentPath(""), "");
}

TEST_F(ChromeAssetLoaderTest, TheKeyUnderTheInterfaceRootWinsElseTheFirstEndingWithTheSuffix) {
  // "chrome/./home" becomes "chrome/home" and is looked up as "tovik/chrome/home.tovik"; the copy
  // under "ui" wins although it is second in the list.
  EXPECT_EQ(settle(loader->loadMarkup("chrome/./home")), "text of ui/tovik/chrome/home.tovik");
  EXPECT_EQ(settle(loader->loadString("data/only.json")), "text of elsewhere/data/only.json");
  render::tovikRenderHost().content.contentRoot = "";
  // "chrome/home" has already been answered under the old root, so the loader is told to forget
  // before it is asked again.
  loader->forget();
  EXPECT_EQ(settle(loader->loadMarkup("chrome/home")), "text of other/tovik/chrome/home.tovik");
}

TEST_F(ChromeAssetLoaderTest, MissesAreRememberedUntilTheGenerationChanges) {
  EXPECT_EQ(settle(loader->loadMarkup("chrome/missing")), std::nullopt);
  // The key stays in the list but its file is gone, so this lookup gets as far as a read, which
  // fails.
  bundle->files.erase("ui/data/strings.json");
  EXPECT_EQ(settle(loader->loadString("data/strings.json")), std::nullopt) << "a failed read is a miss";
  const std::size_t reads = bundle->reads.size();
  // The bundle has no file for this new key, so an empty answer alone would prove little. A fresh
  // lookup would have added a read, and the unchanged count shows there was none.
  keys.push_back("ui/tovik/chrome/missing.tovik");
  EXPECT_EQ(settle(loader->loadMarkup("chrome/missing")), std::nullopt);
  EXPECT_EQ(settle(loader->loadString("data/strings.json")), std::nullopt);
  EXPECT_EQ(bundle->reads.size(), reads);
  bundle->files["ui/data/strings.json"] = "back";
  // The new generation clears what was remembered; without it the restored file would still be
  // answered as a miss.
  generation->setValue(1);
  EXPECT_EQ(settle(loader->loadString("data/strings.json")), "back");
}

TEST_F(ChromeAssetLoaderTest, LiveAndDevelopmentLoadersComeFirstAndChatImagesBypassEverything) {
  int liveCalls = 0;
  // Asked with the plain path, without the "tovik/" folder or the extension. Its empty answer
  // sends the loader on to the bundle, so both requests count here.
  render::tovikRenderHost().content.devViewLoader = [&](const std::string& path) {
    ++liveCalls;
    return base::makeReadyFuture(path == "chrome/live" ? std::optional<std::string>("live") : std::nullopt);
  };
  EXPECT_EQ(settle(loader->loadMarkup("chrome/live")), "live");
  EXPECT_EQ(settle(loader->loadMarkup("chrome/home")), "text of ui/tovik/chrome/home.tovik");
  EXPECT_EQ(liveCalls, 2);

  render::tovikRenderHost().content.devDataLoader = std::make_shared<DevelopmentLoader>();
  bundle->reads.clear();
  EXPECT_EQ(settle(loader->loadString("data/dev.json")), "dev");
  // For text the development loader has the last word: the bundle does hold
  // "ui/data/strings.json", yet it is not read.
  EXPECT_EQ(settle(loader->loadString("data/strings.json")), std::nullopt)
      << "the development folder has no such file";
  EXPECT_TRUE(bundle->reads.empty());
  // Bytes behave differently from text: the development loader's empty answer falls through to the
  // bundle.
  const ChromeBytes logo = settle(loader->loadBytes("images/logo.png"));
  ASSERT_TRUE(logo);
  EXPECT_EQ(std::string(logo->begin(), logo->end()), "text of ui/images/logo.png");

  bundle->reads.clear();
  EXPECT_TRUE(settle(loader->loadBytes("chat-image/abc")));
  EXPECT_TRUE(settle(loader->loadBytes("chat-image/abc")));
  // The same key asked twice makes two calls, so chat images are not remembered.
  EXPECT_EQ(chatCalls, 2);
  EXPECT_TRUE(bundle->reads.empty());
}

}  // namespace chrome_asset_loader_test
}  // namespace tovik::editor
