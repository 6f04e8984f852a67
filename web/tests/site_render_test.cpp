/*
 * Renders pages through ProjectSite and watches its counters to tell a cached answer from a fresh
 * compile. A request resolves to a page and a locale, reuses a stored result while the page's
 * source files are unchanged, and otherwise compiles with the compiler kept for that locale. The
 * counters run up over the life of a site, so the expected numbers are running totals and depend
 * on the order of calls in a test. Later tests cover the two document forms, the one-at-a-time
 * queue and the response built when a page cannot be rendered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/files/file_system.h"
#include "base/regex/js_regex.h"
#include "web/site/serving/render_failure_page.h"
#include "web/site/serving/site_page_response.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

using testing::run;
using testing::SiteFixture;

// Moves a file's modification time on, as an edit would.
void touch(const std::string& path) {
  // Steps on from the file's own time instead of using the clock, so the change shows even when
  // the file was written a moment ago and the file system stores coarse times.
  auto time = std::filesystem::last_write_time(path);
  std::filesystem::last_write_time(path, time + std::chrono::seconds(5));
}

// False for an absent text, so a render that gave no HTML fails the expectation instead of
// dereferencing an empty optional.
bool contains(const std::optional<std::string>& text, const std::string& part) {
  return text && text->find(part) != std::string::npos;
}

TEST(SiteRender, PagesRenderInTheirLocale) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  auto en = run(site->renderResult("", "en"));
  EXPECT_TRUE(contains(en.html, "Hello")) << en.html.value_or("");
  EXPECT_TRUE(contains(en.html, "lang=\"en\"")) << en.html.value_or("");
  auto ru = run(site->renderResult("about", "ru"));
  EXPECT_TRUE(contains(ru.html, "Привет")) << ru.html.value_or("");
  EXPECT_TRUE(contains(ru.html, "About"));
  // A locale the site lacks renders in the default one.
  auto de = run(site->renderResult("", "de"));
  EXPECT_EQ(de.html, en.html);
  // Three requests but two compiles: the one for "de" falls back to "en" and finds that page
  // already stored.
  EXPECT_EQ(site->pageCompiles(), 2u);
}

TEST(SiteRender, SecondRequestIsServedFromTheCache) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  auto first = run(site->renderResult("about", "ru"));
  auto second = run(site->renderResult("about", "ru"));
  EXPECT_EQ(site->pageCompiles(), 1u);
  // Compares the whole result, warnings included, so a cached answer may not lose them.
  EXPECT_EQ(first, second);

  // An imported document is a source of the page too.
  touch(fixture.path("tovik/card.tovik"));
  // The running total goes 1, then 2 after the import is touched, 3 after the page itself, and 4
  // once the import is gone.
  run(site->renderResult("about", "ru"));
  EXPECT_EQ(site->pageCompiles(), 2u);
  touch(fixture.path("tovik/about.tovik"));
  run(site->renderResult("about", "ru"));
  EXPECT_EQ(site->pageCompiles(), 3u);
  // A page file that goes away makes its entry stale.
  std::filesystem::remove(fixture.path("tovik/card.tovik"));
  run(site->renderResult("about", "ru"));
  EXPECT_EQ(site->pageCompiles(), 4u);
}

TEST(SiteRender, TouchedStringsRecompileThatLocaleOnly) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  run(site->renderResult("", "en"));
  run(site->renderResult("", "ru"));
  // Two locales, so two compilers.
  EXPECT_EQ(site->compilersMade(), 2u);

  base::writeFileAtomically(fixture.path("data/strings/app_ru.arb"), R"({"title": "Здравствуйте"})");
  // Writing alone could leave the time equal to the old one on a coarse clock, and the change
  // would go unseen.
  touch(fixture.path("data/strings/app_ru.arb"));
  auto en = run(site->renderResult("", "en"));
  auto ru = run(site->renderResult("", "ru"));
  // Two compiles from before plus one for Russian; the English page still comes from the cache.
  // The compilers follow the same sum, since new strings need a new compiler for that locale.
  EXPECT_EQ(site->pageCompiles(), 3u);
  EXPECT_EQ(site->compilersMade(), 3u);
  EXPECT_TRUE(contains(ru.html, "Здравствуйте")) << ru.html.value_or("");
  EXPECT_TRUE(contains(en.html, "Hello"));
}

TEST(SiteRender, UnsavedTextsAreRenderedButNeverCached) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  auto saved = run(site->renderResult("home", "en"));
  site->setOverrides({{fixture.path("tovik/home.tovik"), "Text \"Unsaved\"\n"}});
  // Changing the overrides drops the compilers at once; new ones are made on the next render.
  EXPECT_EQ(ProjectSiteProbe::compilerCount(*site), 0u);
  // "start" is an alias of "home", so the unsaved text reaches it by either name.
  auto unsaved = run(site->renderResult("start", "en"));
  run(site->renderResult("start", "en"));
  EXPECT_TRUE(contains(unsaved.html, "Unsaved"));
  // One saved compile plus two of the unsaved text: the second request did not reuse the first.
  EXPECT_EQ(site->pageCompiles(), 3u);
  // An equal map keeps the compilers.
  site->setOverrides({{fixture.path("tovik/home.tovik"), "Text \"Unsaved\"\n"}});
  EXPECT_EQ(ProjectSiteProbe::compilerCount(*site), 1u);
  site->setOverrides({});
  // The result stored before the overrides is still valid because the file never changed, so the
  // total stays at 3.
  EXPECT_EQ(run(site->renderResult("home", "en")), saved);
  EXPECT_EQ(site->pageCompiles(), 3u);
}

TEST(SiteRender, AppShellRendersItsTargetAndMissingPagesGiveNothing) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  // The shell page leads to its first route, "home", and gives that page's HTML.
  auto shell = run(site->renderResult("shell", "en"));
  EXPECT_TRUE(contains(shell.html, "Home"));
  run(site->renderResult("home", "en"));
  EXPECT_EQ(site->pageCompiles(), 1u);  // both are the page key home

  EXPECT_TRUE(contains(run(site->renderResult("nowhere", "en")).html, "Not found"));
  std::filesystem::remove(fixture.path("tovik/404_notfound.tovik"));
  // With no not-found document left, the result is empty rather than an error; the caller decides
  // what to answer.
  EXPECT_EQ(run(site->renderResult("nowhere", "en")), SiteRenderResult{});
}

TEST(SiteRender, SiteFormLinksStyleSheetsByContentHash) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  site->setOverrides({{fixture.path("tovik/home.tovik"),
                       "Column\n  Padding\n    #padding all 12\n    Text \"a\"\n  Padding\n    #padding all "
                       "12\n    Text \"b\"\n"}});
  auto html = run(site->renderResult("home", "en")).html.value_or("");
  // The sheet's file name is eight lower-case hex digits, and the same digits are its key in
  // styleStore.
  const auto link = base::JsRegex::compile("/_css/([0-9a-f]{8})\\.css").exec(html);
  ASSERT_TRUE(link) << html;
  const std::string hash = link->group(1).value_or("");
  ASSERT_EQ(site->styleStore().count(hash), 1u);
  // The page links to the sheet and must not also carry its text.
  EXPECT_EQ(html.find(site->styleStore().at(hash)), std::string::npos);
  // Unsaved texts are not cached, so this is a real second compile and shows that the hash is
  // stable.
  EXPECT_EQ(run(site->renderResult("home", "en")).html, html);

  site->setDocumentForm(DocumentForm::preview);
  auto preview = run(site->renderResult("home", "en")).html.value_or("");
  EXPECT_EQ(preview.find("/_css/"), std::string::npos);
  // The preview form puts the same CSS into the page itself, so it needs no second request.
  EXPECT_NE(preview.find(site->styleStore().at(hash)), std::string::npos) << preview;
}

TEST(SiteRender, RendersOfOneSiteRunOneAtATime) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  // The Russian page waits for its import; the English one, asked later, waits for its turn.
  std::vector<std::string> finished;
  // A question mark in the list marks a render that finished with the wrong content, so one
  // comparison covers both order and result.
  auto ru = site->renderResult("about", "ru").then([&](SiteRenderResult result) {
    finished.push_back(contains(result.html, "Привет") ? "ru" : "ru?");
  });
  auto en = site->renderResult("home", "en").then([&](SiteRenderResult result) {
    finished.push_back(contains(result.html, "Home") ? "en" : "en?");
  });
  // Both requests are queued before the loop turns; running the first to its end before asking for
  // the second would prove nothing about the order.
  loop.runUntilIdle();
  EXPECT_EQ(finished, (std::vector<std::string>{"ru", "en"}));
}

TEST(SiteRender, FailingCompileGivesTheFailurePage) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  auto ok = run(respondToPage(*site, "ru/about", std::nullopt));
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.contentType, "text/html; charset=utf-8");

  // Strings that do not parse make the Russian compile throw, and respondToPage turns that into a
  // 500 page.
  site->setOverrides({{fixture.path("data/strings/app_ru.arb"), "{broken"}});
  auto failed = run(respondToPage(*site, "ru/about", std::nullopt, "ru"));
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.contentType, "text/html; charset=utf-8");
  EXPECT_NE(failed.body.find("Страница недоступна"), std::string::npos);
  ASSERT_EQ(failed.warnings.size(), 1u);
  EXPECT_EQ(failed.warnings[0].code, "web_render_failed");
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(failed.warnings[0].message.rfind("the page was not built: ", 0), 0u);
  // Without a forced locale the failure page speaks English, whatever the address says.
  EXPECT_NE(run(respondToPage(*site, "ru/about", std::nullopt)).body.find("This page is unavailable"),
            std::string::npos);
  // The English pages still render, and a later request is not blocked by the failed one.
  EXPECT_EQ(run(respondToPage(*site, "about", "en")).status, 200);

  site->setOverrides({});
  auto missing = run(respondToPage(*site, "ru/nowhere", std::nullopt));
  EXPECT_EQ(missing.status, 200);  // the not-found document is a page like any other
  std::filesystem::remove(fixture.path("tovik/404_notfound.tovik"));
  missing = run(respondToPage(*site, "ru/nowhere", std::nullopt));
  EXPECT_EQ(missing.status, 404);
  // The body names the page without its language prefix.
  EXPECT_EQ(missing.body, "no such page: nowhere");
}

TEST(SiteFailurePage, LanguageAndEscaping) {
  // Case and region are ignored when looking for Russian. Other codes, and an empty one, get
  // English.
  for (const char* russian : {"ru", "RU", "ru-RU"}) {
    EXPECT_NE(renderFailurePage("x", russian).find("<html lang=\"ru\"><head>"), std::string::npos) << russian;
  }
  for (const char* english : {"en", "de", ""}) {
    EXPECT_NE(renderFailurePage("x", english).find("<title>This page is unavailable</title>"),
              std::string::npos);
  }
  // The message can quote project text, so its markup characters must arrive as entities: "<" as
  // "&lt;", "&" as "&amp;" and the quote as "&quot;".
  const std::string page = renderFailurePage("bad <script> & \"q\"", "en");
  EXPECT_EQ(page.rfind("<!doctype html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_NE(
      page.find("<h1>This page is unavailable</h1><p>We could not build this page. Please try again in a "
                "little while.</p><pre>bad &lt;script&gt; &amp; &quot;q&quot;</pre></main></body></html>\n"),
      std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(
      page.find("@media (prefers-color-scheme: dark) { body { background: #16181d; color: #e6e8ee; } }"),
      std::string::npos);
}

}  // namespace
}  // namespace tovik::web
