#include <gtest/gtest.h>

#include "web/src/site/svg_sanitizer.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

TEST(SiteSvgSanitizer, ScriptsHandlersAndScriptLinksAreRemoved) {
  struct Case {
    const char* markup;
    const char* expected;
  };
  const Case cases[] = {
      {R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2"><rect width="2" height="2" fill="red"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2"><rect width="2" height="2" fill="red"/></svg>)~"},
      {R"~(<svg onload="a()"><g><SCRIPT>b()</SCRIPT><circle r="1" OnClick="c()"/></g></svg>)~",
       R"~(<svg><g><circle r="1"/></g></svg>)~"},
      {R"~(<svg xmlns:x="http://www.w3.org/1999/xlink"><a x:href=" JavaScript:d()"><text>t</text></a><a href="#k">k</a></svg>)~",
       R"~(<svg xmlns:x="http://www.w3.org/1999/xlink"><a><text>t</text></a><a href="#k">k</a></svg>)~"},
      {R"~(<svg><set attributeName="href" to="javascript&#58;e()"/></svg>)~",
       R"~(<svg><set attributeName="href"/></svg>)~"},
      {R"~(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x "boom">]><svg><text>&x;</text></svg>)~",
       R"~(<svg><text/></svg>)~"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitizeSvg(c.markup), c.expected) << c.markup;
  // Markup that cannot be checked is not inlined at all.
  EXPECT_EQ(sanitizeSvg("<svg><g></svg>"), std::nullopt);
  EXPECT_EQ(sanitizeSvg("<html><script>x()</script></html>"), std::nullopt);
}

TEST(SiteSvgSanitizer, InlineAssetsOfTheSiteAreCleaned) {
  base::EventLoop loop;
  testing::SiteFixture fixture;
  auto site = testing::run(ProjectSite::load(fixture.root));
  auto svg = ProjectSiteProbe::readInlineAssetText(*site, "parts/banner.svg");
  ASSERT_TRUE(svg);
  EXPECT_EQ(
      *svg,
      R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><a><rect width="10" height="10" fill="red"/></a></svg>)~");
  // Other text assets pass as they are.
  EXPECT_EQ(ProjectSiteProbe::readInlineAssetText(*site, "data/theme/light.json"),
            ProjectSiteProbe::readAssetText(*site, "data/theme/light.json"));
}

}  // namespace
}  // namespace tovik::web
