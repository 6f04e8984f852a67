/*
 * Builds a fixture project, loads it as a site, renders a page and searches the text between the
 * head tags for exact markup. Files that influence the head are written or removed before
 * ProjectSite::load, so the site meets them while loading. The checks then run from the rendered
 * result to the site's own answers, such as rootIcon and knownLocales, because both must agree on
 * which files count. Checks that something is absent sit beside checks that something is present,
 * since an empty head would satisfy the former.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/files/file_system.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

using testing::run;
using testing::SiteFixture;

// Cuts from the opening head tag up to, not including, the closing one. If either tag is missing
// the result is empty, so a search for wanted markup fails with an empty dump rather than matching
// something in the body.
std::string headOf(const std::string& html) {
  std::size_t start = html.find("<head>");
  std::size_t end = html.find("</head>");
  return start == std::string::npos || end == std::string::npos ? std::string()
                                                                : html.substr(start, end - start);
}

TEST(SiteHead, IconsLanguagesCanonicalCardAndStructuredData) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  const std::string head = headOf(run(site->renderResult("about", "ru")).html.value_or(""));
  const std::string o = "https://example.org";
  // The literals before the first comma join into one long string, so that entry checks the order
  // and adjacency of the link and meta tags, not just their presence. A tag inserted between them
  // breaks the match. The addresses say "team" because that is the alias of the page "about",
  // while the title keeps "about".
  const char* expectedParts[] = {
      R"(<link rel="apple-touch-icon" href="/data/images/favicon/apple-touch-icon.png" type="image/png" sizes="180x180">)"
      R"(<link rel="icon" href="/data/images/favicon/favicon.ico" type="image/x-icon" sizes="16x16 32x32">)"
      R"(<link rel="icon" href="/data/images/favicon/icon-64.png" type="image/png" sizes="64x64">)"
      R"(<link rel="alternate" hreflang="en" href="https://example.org/team">)"
      R"(<link rel="alternate" hreflang="ru" href="https://example.org/ru/team">)"
      R"(<link rel="alternate" hreflang="x-default" href="https://example.org/team">)"
      R"(<link rel="canonical" href="https://example.org/ru/team">)"
      R"(<meta property="og:type" content="website"><meta property="og:url" content="https://example.org/ru/team">)"
      R"(<meta property="og:title" content="about"><meta name="twitter:title" content="about">)"
      R"(<meta property="og:image" content="https://example.org/data/images/favicon/apple-touch-icon.png">)"
      R"(<meta name="twitter:image" content="https://example.org/data/images/favicon/apple-touch-icon.png">)"
      R"(<meta name="twitter:card" content="summary_large_image">)"
      R"(<meta property="og:locale:alternate" content="en"><meta property="og:locale:alternate" content="ru">)",
      R"("logo":{"@type":"ImageObject","url":"https://example.org/data/images/favicon/apple-touch-icon.png","width":180,"height":180})",
      R"({"@type":"WebSite","@id":"https://example.org/#website","url":"https://example.org","name":"Fixture","inLanguage":"ru","publisher":{"@id":"https://example.org/#organization"}})",
  };
  for (const char* part : expectedParts)
    EXPECT_NE(head.find(part), std::string::npos) << part << "\n" << head;
  // A name that is not an icon must stay out of the head and also get no answer from rootIcon
  // below.
  EXPECT_EQ(head.find("notes.txt"), std::string::npos);
  EXPECT_EQ(site->rootIcon("favicon.ico"), fixture.path("data/images/favicon/favicon.ico"));
  EXPECT_EQ(site->rootIcon("notes.txt"), std::nullopt);

  // The entry page lives at the origin.
  const std::string entry = headOf(run(site->renderResult("", "en")).html.value_or(""));
  // The default language has no prefix and the entry page no name, so the address is the bare
  // origin plus a slash, not "/en/main".
  EXPECT_NE(entry.find(R"(<link rel="canonical" href="https://example.org/">)"), std::string::npos) << entry;
}

// File names reach the head as addresses: one that cannot be an address as it stands is left out
// with a warning, and every attribute of the head is escaped whatever it holds.
TEST(SiteHead, FileNamesThatCannotBeAddressesAreLeftOut) {
  base::EventLoop loop;
  SiteFixture fixture;
  // Each name ends in an image extension, so the extension cannot be the reason for leaving it
  // out. The characters are: quote and angle brackets, space, percent sign, apostrophe with
  // backslash, and tab.
  const std::string hostile[] = {"x\"><img src=x onerror=alert(1)>.png", "a b.png", "100%.ico", "q'\\.gif",
                                 "tab\there.svg"};
  for (const auto& name : hostile) {
    base::writeFileAtomically(fixture.path("data/images/favicon/" + name), "x");
  }
  // Parentheses, plus and at sign are fine in an address as they stand, so this name has to
  // survive unchanged.
  base::writeFileAtomically(fixture.path("data/images/favicon/ok-(1)+@2x.png"), "x");
  // The locale code is taken from the file name, so markup in the name would travel into hreflang
  // and og:locale. This file is refused, while the ampersand in the next one is allowed and has to
  // be escaped on output.
  base::writeFileAtomically(fixture.path("data/strings/app_yy\"><img src=x onerror=alert(2)>.arb"), "{}");
  base::writeFileAtomically(fixture.path("data/strings/app_zz&x.arb"), "{}");
  auto site = run(ProjectSite::load(fixture.root));
  // The code is kept raw here as "zz&x"; it turns into "zz&amp;x" when the head is written.
  EXPECT_EQ(site->knownLocales(), (std::vector<std::string>{"en", "ru", "zz&x"}));
  const auto result = run(site->renderResult("about", "ru"));
  const std::string head = headOf(result.html.value_or(""));
  EXPECT_EQ(head.find("<img"), std::string::npos) << head;
  EXPECT_NE(head.find(R"(<link rel="icon" href="/data/images/favicon/ok-(1)+@2x.png")"), std::string::npos)
      << head;
  EXPECT_NE(
      head.find(R"(<link rel="alternate" hreflang="zz&amp;x" href="https://example.org/zz&amp;x/team">)"),
      std::string::npos)
      << head;
  EXPECT_NE(head.find(R"(<meta property="og:locale:alternate" content="zz&amp;x">)"), std::string::npos);
  std::vector<std::string> refused;
  for (const auto& warning : result.warnings) {
    EXPECT_EQ(warning.code, "web_file_name");
    // Keeps the message up to the closing backquote of the path: "`data/images/favicon/a b.png`:
    // ..." gives "`data/images/favicon/a b.png". That is why the expected strings open with a
    // backquote and do not close it.
    refused.push_back(warning.message.substr(0, warning.message.find("`:")));
  }
  std::vector<std::string> expected;
  // Listed in byte order of the names (1, a, q, t, x), not in the order they were written to disk.
  // The vectors are compared whole, so the order of the warnings is checked too.
  for (const char* name :
       {"100%.ico", "a b.png", "q'\\.gif", "tab\there.svg", "x\"><img src=x onerror=alert(1)>.png"}) {
    expected.push_back(std::string("`data/images/favicon/") + name);
  }
  // The warning about the strings file precedes those about the icons.
  expected.insert(expected.begin(), "`data/strings/app_yy\"><img src=x onerror=alert(2)>.arb");
  EXPECT_EQ(refused, expected);
  // These files do exist on disk, so nullopt here comes from the name check and not from a missing
  // file.
  for (const auto& name : hostile) EXPECT_EQ(site->rootIcon(name), std::nullopt) << name;
}

TEST(SiteHead, WithoutConfigurationOnlyIconsAndARelativeCanonical) {
  base::EventLoop loop;
  SiteFixture fixture;
  std::filesystem::remove(fixture.path("data/images/favicon/apple-touch-icon.png"));
  // A configuration name that matches nothing leaves the site without a configuration, hence
  // without an origin or aliases. The canonical address is then relative and uses the page's own
  // name, "/ru/about" instead of "/ru/team".
  auto site = run(ProjectSite::load(fixture.root, "phone-does-not-exist"));
  const std::string head = headOf(run(site->renderResult("about", "ru")).html.value_or(""));
  // Matching across the two tags shows that the canonical link follows the last icon directly,
  // with no language alternates in between.
  EXPECT_NE(head.find(R"(sizes="64x64"><link rel="canonical" href="/ru/about">)"), std::string::npos) << head;
  EXPECT_EQ(head.find("og:"), std::string::npos);
  EXPECT_EQ(head.find("hreflang"), std::string::npos);
  EXPECT_EQ(head.find("ld+json"), std::string::npos);
}

}  // namespace
}  // namespace tovik::web
