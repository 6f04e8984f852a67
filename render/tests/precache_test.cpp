#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "render/builders/precache/precache_collector.h"
#include "render/builders/precache/precache_coordinator.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace precache_test {

std::vector<std::string> kindsOf(const std::vector<PrecacheRequest>& requests) {
  std::vector<std::string> kinds;
  for (const PrecacheRequest& request : requests) kinds.push_back(request.kind);
  return kinds;
}

class PrecacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TovikJsonDataBuilder::clearMemo();
    tovikRenderHost().services.defaultDataLoader = loader;
  }
  void TearDown() override {
    loop.runUntilIdle();
    tovikRenderHost().services.defaultDataLoader = nullptr;
    TovikJsonDataBuilder::clearMemo();
  }
  std::vector<PrecacheRequest> collect(const std::string& text) {
    root = language::TovikElementParser::fromString(text);
    return collectPrecacheRequests(*root);
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<testing::FakeDataLoader> loader = std::make_shared<testing::FakeDataLoader>();
  language::TovikRootElementPtr root;
};

TEST_F(PrecacheTest, LiteralResourcesAreCollectedOnce) {
  const auto requests = collect(
      "Column\n"
      "  JsonData src: \"data/a.json\"\n"
      "    JsonData file: \"data/a.json\"\n"
      "      JsonData src: \"data/b.json\"\n"
      "  JsonData src: {path}\n"
      "  JsonData src: @path\n"
      "  JsonData src: \"$path\"\n"
      "  Image \"img/a.png\" width: 99.5\n"
      "  Image src: \"img/a.png\" width: 100\n"
      "  Image src: \"img/a.png\" width: 50\n"
      "  Image src: \"https://example.com/a.png\"\n"
      "  Records collection: \"notes\"\n");
  EXPECT_EQ(kindsOf(requests), (std::vector<std::string>{"json", "json", "image", "image"}))
      << "no records controller, no records request";
  EXPECT_TRUE(requests[0].blocking);
  EXPECT_EQ(requests[2].priority, 1);
  EXPECT_FALSE(requests[2].blocking);

  tovikRenderHost().services.defaultDataLoader = nullptr;
  EXPECT_TRUE(collect("Column\n  JsonData src: \"data/a.json\"\n").empty());
}

TEST_F(PrecacheTest, WarmingWaitsAtMost120MsForLocalReads) {
  loader->files["data/slow.json"] = "[1]";
  loader->held["data/slow.json"] = true;
  const auto requests = collect("Column\n  JsonData src: \"data/slow.json\"\n");
  base::Future<void> warmed = PrecacheCoordinator::warmAll(requests);
  loop.runUntilIdle();
  EXPECT_FALSE(warmed.isReady());
  clock.advance(std::chrono::milliseconds(120));
  loop.runUntilIdle();
  EXPECT_TRUE(warmed.isReady());
  loader->release("data/slow.json");
  loop.runUntilIdle();
  (void)TovikJsonDataBuilder::memoLoad(loader, "data/slow.json", std::nullopt);
  EXPECT_EQ(loader->requests.size(), 1u) << "the element joins the warmed load through the memo";

  base::Future<void> quick = PrecacheCoordinator::warmAll(collect("Column\n  JsonData src: \"data/slow.json\"\n"));
  loop.runUntilIdle();
  EXPECT_TRUE(quick.isReady());
  EXPECT_TRUE(PrecacheCoordinator::warmAll({}).isReady());
}

}  // namespace precache_test
}  // namespace tovik::render
