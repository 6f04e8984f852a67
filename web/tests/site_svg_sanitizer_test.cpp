/*
 * Checks sanitizeSvg on literal markup and then once more through the site's inline asset reader.
 * The first two tests run tables of input and expected output, so they pin the exact serialised
 * text and not just the absence of certain names. Refused input shows up as std::nullopt, which is
 * distinct from a drawing reduced to an empty svg element. The last test loads a project from a
 * copied fixture and needs an event loop to exist before the load is run.
 */
#include <gtest/gtest.h>

#include "web/site/svg_sanitizer.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

// One row of a table. Both members point at string literals, which live as long as the program, so
// nothing here owns memory.
struct SvgCase {
  const char* markup;
  const char* expected;
};

TEST(SiteSvgSanitizer, DrawingsKeepTheirElementsAndAttributes) {
  // Self-closed elements come back as an open and close pair, the SVG namespace is added when
  // absent, and an XLink prefix such as l is renamed to xlink. The raw strings use the ~ delimiter
  // because values like url(#g) followed by a quote would end a plain raw string early.
  const SvgCase cases[] = {
      {R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2"><rect width="2" height="2" fill="red"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2"><rect width="2" height="2" fill="red"></rect></svg>)~"},
      {R"~(<svg><defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/></linearGradient></defs><path d="M0 0h2" fill="url(#g)" style="stroke: currentColor; stroke-width: 2"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><defs><linearGradient id="g"><stop offset="0" stop-color="#fff"></stop></linearGradient></defs><path d="M0 0h2" fill="url(#g)" style="stroke: currentColor; stroke-width: 2"></path></svg>)~"},
      {R"~(<svg xmlns:l="http://www.w3.org/1999/xlink"><use l:href="#a"/><text>a &lt; b &amp; c</text></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"><use xlink:href="#a"></use><text>a &lt; b &amp; c</text></svg>)~"},
      {R"~(<svg><image href="data:image/png;base64,AAAA" width="1" height="1"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><image href="data:image/png;base64,AAAA" width="1" height="1"></image></svg>)~"},
  };
  // The result is an optional, so a refused drawing compares unequal to its expected text and
  // fails with the markup printed.
  for (const auto& c : cases) EXPECT_EQ(sanitizeSvg(c.markup), c.expected) << c.markup;
}

// What a hostile picture tries, and what is left of it: nothing that runs, loads or styles the page.
TEST(SiteSvgSanitizer, EverythingOutsideTheDrawingListIsDropped) {
  // A forbidden element goes with its content: the title holding a bold child and " name" keeps
  // just " name". A forbidden link costs the a element its href but not its text. Namespace counts
  // as well as name, so h:rect bound to XHTML is dropped. A style value with a stray brace is
  // removed whole, not trimmed, and CDATA returns as escaped text.
  const SvgCase cases[] = {
      {R"~(<svg onload="a()"><g><SCRIPT>b()</SCRIPT><script>c()</script><circle r="1" OnClick="c()"/></g></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><g><circle r="1"></circle></g></svg>)~"},
      {R"~(<svg xmlns:x="http://www.w3.org/1999/xlink"><a x:href=" JavaScript:d()"><text>t</text></a><a href="#k">k</a><a href="https://evil.example/">e</a></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><a><text>t</text></a><a href="#k">k</a><a>e</a></svg>)~"},
      {R"~(<svg><set attributeName="href" to="javascript&#58;e()"/><animate attributeName="href" values="javascript:f()"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"></svg>)~"},
      {R"~(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x "boom">]><svg><text>&x;</text><!-- --><?pi x?></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><text></text></svg>)~"},
      {R"~(<svg><foreignObject><iframe xmlns="http://www.w3.org/1999/xhtml" srcdoc="&lt;script&gt;g()&lt;/script&gt;"/></foreignObject></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"></svg>)~"},
      {R"~(<svg><foreignObject><![CDATA[ --><img src=x onerror=h()> ]]></foreignObject><text><![CDATA[</text><img src=x onerror=i()>]]></text></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><text>&lt;/text&gt;&lt;img src=x onerror=i()&gt;</text></svg>)~"},
      {R"~(<svg><style>body { display: none }</style><base href="https://evil.example/"/><meta http-equiv="refresh" content="0;url=https://evil.example/"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"></svg>)~"},
      {R"~(<svg><iframe src="https://evil.example/"/><rect/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect></rect></svg>)~"},
      {R"~(<svg xmlns:h="http://www.w3.org/1999/xhtml"><h:script>j()</h:script><h:rect/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"></svg>)~"},
      {R"~(<svg><use href="https://evil.example/s.svg#a"/><rect fill="url(https://evil.example/p)" stroke="URL( 'https://x')" style="fill: url(https://evil.example/q)"/><image href="https://evil.example/t.png"/><image href="data:image/svg+xml,&lt;svg onload=k()&gt;"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><use></use><rect></rect><image></image><image></image></svg>)~"},
      {R"~(<svg><rect style="fill:red;}html{opacity:0.5" cursor="url(x), auto"/><title><b>bold</b> name</title></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect></rect><title> name</title></svg>)~"},
      {R"~(<svg><feImage href="https://evil.example/"/><filter id="f"><feImage href="https://evil.example/"/><feGaussianBlur stdDeviation="2"/></filter></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><filter id="f"><feGaussianBlur stdDeviation="2"></feGaussianBlur></filter></svg>)~"},
      {R"~(<svg><rect title="x&quot;&gt;&lt;img src=x onerror=l()&gt;" class="a&quot;b"/></svg>)~",
       R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect class="a&quot;b"></rect></svg>)~"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitizeSvg(c.markup), c.expected) << c.markup;
  // Markup that cannot be checked is not inlined at all.
  EXPECT_EQ(sanitizeSvg("<svg><g></svg>"), std::nullopt);
  // Well-formed markup is refused too when its root is not svg.
  EXPECT_EQ(sanitizeSvg("<html><script>x()</script></html>"), std::nullopt);
  // The root name matches here but its namespace is XHTML. A root with no namespace, as in the
  // tables above, is accepted.
  EXPECT_EQ(sanitizeSvg(R"~(<svg xmlns="http://www.w3.org/1999/xhtml"/>)~"), std::nullopt);
}

TEST(SiteSvgSanitizer, InlineAssetsOfTheSiteAreCleaned) {
  // testing::run drives the current event loop, so the loop has to be constructed before the site
  // is loaded.
  base::EventLoop loop;
  testing::SiteFixture fixture;
  auto site = testing::run(ProjectSite::load(fixture.root));
  auto svg = ProjectSiteProbe::readInlineAssetText(*site, "parts/banner.svg");
  // Stops the test on an empty optional, since the next check dereferences it.
  ASSERT_TRUE(svg);
  EXPECT_EQ(
      *svg,
      R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><a><rect width="10" height="10" fill="red"></rect></a></svg>)~");
  // Other text assets pass as they are.
  EXPECT_EQ(ProjectSiteProbe::readInlineAssetText(*site, "data/theme/light.json"),
            ProjectSiteProbe::readAssetText(*site, "data/theme/light.json"));
}

}  // namespace
}  // namespace tovik::web
