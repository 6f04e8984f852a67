#include <gtest/gtest.h>

#include <filesystem>

#include "base/files/file_system.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

using testing::run;
using testing::SiteFixture;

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
  EXPECT_EQ(head.find("notes.txt"), std::string::npos);
  EXPECT_EQ(site->rootIcon("favicon.ico"), fixture.path("data/images/favicon/favicon.ico"));
  EXPECT_EQ(site->rootIcon("notes.txt"), std::nullopt);

  // The entry page lives at the origin.
  const std::string entry = headOf(run(site->renderResult("", "en")).html.value_or(""));
  EXPECT_NE(entry.find(R"(<link rel="canonical" href="https://example.org/">)"), std::string::npos) << entry;
}

TEST(SiteHead, WithoutConfigurationOnlyIconsAndARelativeCanonical) {
  base::EventLoop loop;
  SiteFixture fixture;
  std::filesystem::remove(fixture.path("data/images/favicon/apple-touch-icon.png"));
  auto site = run(ProjectSite::load(fixture.root, "phone-does-not-exist"));
  const std::string head = headOf(run(site->renderResult("about", "ru")).html.value_or(""));
  EXPECT_NE(head.find(R"(sizes="64x64"><link rel="canonical" href="/ru/about">)"), std::string::npos) << head;
  EXPECT_EQ(head.find("og:"), std::string::npos);
  EXPECT_EQ(head.find("hreflang"), std::string::npos);
  EXPECT_EQ(head.find("ld+json"), std::string::npos);
}

}  // namespace
}  // namespace tovik::web
