/*
 * Checks pattern matching and query parsing as plain functions, then drives one router through a
 * chain of navigations where each step starts from the stack the last one left.
 */
#include <gtest/gtest.h>

#include "quillon/routing/url_route.h"
#include "quillon/routing/url_router.h"

namespace quillon {
namespace {

TEST(UrlRoute, PatternsMatchSegmentBySegmentWithDecodedParameters) {
  EXPECT_EQ(matchUrlPattern("/users/:id", "/users/7"), (std::map<std::string, std::string>{{"id", "7"}}));
  EXPECT_EQ(matchUrlPattern("/users/:id", "/users/a%20b"), (std::map<std::string, std::string>{{"id", "a b"}}));
  EXPECT_EQ(matchUrlPattern("/", "/"), (std::map<std::string, std::string>{}));
  EXPECT_FALSE(matchUrlPattern("/users/:id", "/users"));
  EXPECT_FALSE(matchUrlPattern("/users/:id", "/people/7"));
  // The escaped ampersand stays inside the value of x, so pairs are split before they are decoded;
  // a key without an equals sign maps to an empty string.
  EXPECT_EQ(parseUrlQuery("tab=2&flag&x=a%26b"),
            (std::map<std::string, std::string>{{"tab", "2"}, {"flag", ""}, {"x", "a&b"}}));
}

TEST(UrlRouter, GoReplacesPushGrowsPopShrinksAndAReplacedConfigurationRematches) {
  auto config = std::make_shared<UrlRoutingConfigNotifier>(UrlRoutingConfig{{{"/", nullptr}, {"/a/:n", nullptr}}});
  UrlRouter router(config, "/");
  int changes = 0;
  ListenerHandle listener = router.addListener([&] { ++changes; });
  router.push("/a/1?x=y#top");
  ASSERT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.state().fullPath, "/a/:n");
  EXPECT_EQ(router.state().queryParameters.at("x"), "y");
  EXPECT_TRUE(router.canPop());
  router.pop();
  EXPECT_FALSE(router.canPop());
  // With one entry left, this pop keeps the stack as it is.
  router.pop();
  EXPECT_EQ(router.stack().size(), 1u);
  router.go("/b");
  EXPECT_TRUE(router.state().error);
  // The current location, which matched no pattern before, is matched again without another go.
  config->setValue(UrlRoutingConfig{{{"/b", nullptr}}});
  EXPECT_FALSE(router.state().error);
  EXPECT_EQ(router.state().fullPath, "/b");
  // One change each for push, the first pop, go and the new configuration; the pop at the last
  // entry adds none.
  EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace quillon
