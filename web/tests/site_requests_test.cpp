/*
 * Follows a request from its address to a file. The path and the language preference become a
 * locale and a page name, the name becomes a document by way of aliases, overrides and the
 * not-found page, and app shells pass on to their first route. The second half is about the limits
 * of file reading: what a path or symbolic link leads to decides whether it is read, and a refusal
 * looks the same as a missing file. Files and links are mostly put in place before
 * ProjectSite::load, because locales, the manifest and the favicon folder are taken up there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/files/file_system.h"
#include "web/site/language_negotiation.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

using testing::run;
using testing::SiteFixture;

// Short names for the enumerators, so the rows of the table below stay readable.
constexpr auto addressed = LocaleChoice::addressed;
constexpr auto negotiated = LocaleChoice::negotiated;
constexpr auto present = LocalePrefix::present;
constexpr auto absent = LocalePrefix::absent;

TEST(SiteRequests, PathsResolveToLocaleAndPage) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  struct Case {
    std::string path;
    std::optional<std::string> preference;
    SiteRequest expected;
  };
  // A locale in the path beats the preference, so "ru/" with "en" stays Russian. Without one, the
  // weights decide: in "de;q=1, ru;q=0.5, en;q=0.7" German is not available and English wins with
  // 0.7. A weight of 0 rules a language out, and "RU" without a weight matches regardless of case.
  // When nothing matches, the default is used and the choice still counts as negotiated. "shop" is
  // no locale, so "shop/item" stays whole as the page name.
  const Case cases[] = {
      {"ru/about", std::nullopt, {"ru", addressed, "about", present}},
      {"ru", std::nullopt, {"ru", addressed, "main", present}},
      {"ru/", "en", {"ru", addressed, "main", present}},
      {"", "ru-RU,ru;q=0.9,en;q=0.8", {"ru", negotiated, "main", absent}},
      {"about", "de", {"en", negotiated, "about", absent}},
      {"about", std::nullopt, {"en", negotiated, "about", absent}},
      {"about", "de;q=1, ru;q=0.5, en;q=0.7", {"en", negotiated, "about", absent}},
      {"about", "en;q=0, RU", {"ru", negotiated, "about", absent}},
      {"about", "*", {"en", negotiated, "about", absent}},
      {"shop/item", "ru", {"ru", negotiated, "shop/item", absent}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(site->resolveRequest(c.path, c.preference), c.expected)
        << c.path << " / " << c.preference.value_or("");
  }
}

TEST(SiteRequests, OneOrNoLocaleIsNeverNegotiated) {
  base::EventLoop loop;
  base::TempDir dir("site");
  auto bare = run(ProjectSite::load(dir.path()));
  // Without locales there is nothing to choose, so the preference is ignored and the locale stays
  // empty.
  EXPECT_EQ(bare->resolveRequest("about", "ru"), (SiteRequest{std::nullopt, addressed, "about", absent}));
  base::makeDirectories(dir.file("data/strings"));
  base::writeFileAtomically(dir.file("data/strings/en.json"), "{}");
  auto one = run(ProjectSite::load(dir.path()));
  // The single locale is used although "ru" was asked for. A prefix in the address is still
  // recognised and removed.
  EXPECT_EQ(one->resolveRequest("about", "ru"), (SiteRequest{"en", addressed, "about", absent}));
  EXPECT_EQ(one->resolveRequest("en/about", "ru"), (SiteRequest{"en", addressed, "about", present}));
}

TEST(SiteRequests, NegotiationMatchesExactlyBeforePrimaryLanguage) {
  // The order matters: "pt-PT" has no exact match and takes the first entry with the same primary
  // language, "pt_BR", although plain "pt" is there too. Hyphen and underscore, and upper and
  // lower case, compare as equal.
  const std::vector<std::string> available{"en", "pt_BR", "pt"};
  EXPECT_EQ(negotiateLanguage("pt-br", available, "en"), "pt_BR");
  EXPECT_EQ(negotiateLanguage("pt-PT", available, "en"), "pt_BR");
  EXPECT_EQ(negotiateLanguage("fr, *;q=0.1", available, "en"), "en");
  // No match gives no answer, which leaves the default to the caller. The star in the line above
  // accepts any language, and that is what lets "en" through.
  EXPECT_EQ(negotiateLanguage("fr", available, "en"), std::nullopt);
  EXPECT_EQ(negotiateLanguage(std::nullopt, available, "en"), std::nullopt);
}

TEST(SiteRequests, PagesResolveThroughAliasesOverridesAndNotFound) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  const std::string home = fixture.path("tovik/home.tovik");
  // An alias and a page's own name lead to the same file, with or without the extension.
  for (const char* name : {"start", "start.tovik", "home", "home.tovik"}) {
    EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, name), home) << name;
  }
  EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, ""), fixture.path("tovik/main.tovik"));
  EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, "nowhere"), fixture.path("tovik/404_notfound.tovik"));
  // A name that climbs out with ".." gives nothing at all; it does not even fall back to the
  // not-found document.
  EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, "../project/tovik/home"), std::nullopt);
  // This page exists only as an unsaved text, and that is enough for it to resolve.
  site->setOverrides({{fixture.path("tovik/draft.tovik"), "Text \"draft\""}});
  EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, "draft"), fixture.path("tovik/draft.tovik"));
  std::filesystem::remove(fixture.path("tovik/404_notfound.tovik"));
  EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, "nowhere"), std::nullopt);
}

TEST(SiteRequests, AppShellsRedirectToTheirFirstRoute) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  const std::string shell = fixture.path("tovik/shell.tovik");
  EXPECT_EQ(ProjectSiteProbe::appShellRedirect(*site, shell), "home");
  EXPECT_EQ(ProjectSiteProbe::appShellRedirect(*site, fixture.path("tovik/home.tovik")), std::nullopt);
  // Worked out afresh while unsaved texts exist, and not stored.
  site->setOverrides({{shell, "AppMainBuilder\n  AppRoute \"/shop/:id/details\"\n"}});
  // Parameter segments are dropped from the route, so "/shop/:id/details" becomes "shop/details".
  EXPECT_EQ(ProjectSiteProbe::appShellRedirect(*site, shell), "shop/details");
  site->setOverrides({{shell, "AppMainBuilder\n  AppRoute \"/:lang\"\n"}});
  // A route made only of a parameter leaves an empty name, which still means a redirect. That
  // differs from nullopt, the answer for a page that is not a shell.
  EXPECT_EQ(ProjectSiteProbe::appShellRedirect(*site, shell), "");
  site->setOverrides({});
  EXPECT_EQ(ProjectSiteProbe::appShellRedirect(*site, shell), "home");
}

TEST(SiteRequests, AddressesUseTheFirstAlias) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  // The reverse of alias lookup, used for building addresses. A page without an alias keeps its
  // own name.
  EXPECT_EQ(site->addressOf("home"), "start");
  EXPECT_EQ(site->addressOf("about"), "team");
  EXPECT_EQ(site->addressOf("contact"), "contact");
  EXPECT_TRUE(site->isKnownLocale("ru"));
  EXPECT_FALSE(site->isKnownLocale("de"));
  EXPECT_FALSE(site->isKnownLocale(std::nullopt));
}

TEST(SiteRequests, ProjectFileReadersStayInsideTheProject) {
  base::EventLoop loop;
  SiteFixture fixture;
  // Lies beside the project folder, within the same temporary directory.
  base::writeFileAtomically(fixture.dir.file("outside.json"), "{\"secret\": 1}");
  std::filesystem::create_symlink(fixture.dir.file("outside.json"), fixture.path("data/leak.json"));
  // This link stays within the project and must keep working: the target decides, not the fact
  // that it is a link.
  std::filesystem::create_symlink(fixture.path("data/fonts/fonts.json"), fixture.path("data/inner.json"));
  auto site = run(ProjectSite::load(fixture.root));

  EXPECT_EQ(ProjectSiteProbe::loadData(*site, "data/theme/light.json"),
            base::readTextFile(fixture.path("data/theme/light.json")));
  EXPECT_EQ(ProjectSiteProbe::loadData(*site, "data/inner.json"),
            base::readTextFile(fixture.path("data/fonts/fonts.json")));
  // Climbing out, a link leading out and a missing file give the same empty answer, so a caller
  // cannot tell them apart.
  for (const char* refused : {"../outside.json", "data/leak.json", "data/missing.json"}) {
    EXPECT_EQ(ProjectSiteProbe::loadData(*site, refused), std::nullopt) << refused;
    EXPECT_EQ(ProjectSiteProbe::readAssetHead(*site, refused), std::nullopt) << refused;
    EXPECT_EQ(ProjectSiteProbe::readAssetText(*site, refused), std::nullopt) << refused;
  }

  base::writeFileAtomically(fixture.path("big.bin"), std::string(70000, 'x'));
  // Of the 70000 bytes only the first 65536 come back; a head may be cut short.
  EXPECT_EQ(ProjectSiteProbe::readAssetHead(*site, "big.bin")->size(), 65536u);
  base::writeFileAtomically(fixture.path("limit.svg"), std::string(262144, 'a'));
  base::writeFileAtomically(fixture.path("over.svg"), std::string(262145, 'a'));
  EXPECT_EQ(ProjectSiteProbe::readAssetText(*site, "limit.svg")->size(), 262144u);
  // A text is never cut. 262144 bytes is the largest size accepted, and one more gives nothing,
  // since half a document would be of no use.
  EXPECT_EQ(ProjectSiteProbe::readAssetText(*site, "over.svg"), std::nullopt);
  // The bytes ff and fe do not occur in UTF-8, so this file cannot be read as text.
  base::writeFileAtomically(fixture.path("bad.txt"), std::string("\xff\xfe", 2));
  EXPECT_EQ(ProjectSiteProbe::readAssetText(*site, "bad.txt"), std::nullopt);
}

// A project from anyone may hold links to files elsewhere on the machine; pages, imports, theme
// layers, strings and the favicon folder are read only where they lie inside the project.
TEST(SiteRequests, PagesImportsAndThemeFilesLinkedFromOutsideAreNotRead) {
  base::EventLoop loop;
  SiteFixture fixture;
  const std::string outside = fixture.dir.file("outside");
  base::makeDirectories(outside + "/images");
  base::writeFileAtomically(outside + "/secret.tovik", "Text \"hidden words\"\n");
  base::writeFileAtomically(outside + "/macro.tovik", "@Secret\n  Text \"hidden words\"\n");
  base::writeFileAtomically(outside + "/theme.json", R"({"colors": {"leaked": "#abcdef"}})");
  base::writeFileAtomically(outside + "/app_xx.arb", R"({"title": "hidden words"})");
  base::writeFileAtomically(outside + "/images/outside.png", "x");
  namespace fs = std::filesystem;
  fs::create_symlink(outside + "/secret.tovik", fixture.path("tovik/link.tovik"));
  // A linked folder is a separate case: the last part of "linked/secret" is an ordinary file, and
  // only resolving the whole path shows that it lies elsewhere.
  fs::create_symlink(outside, fixture.path("tovik/linked"));
  fs::create_symlink(outside + "/macro.tovik", fixture.path("tovik/leak.tovik"));
  fs::create_symlink(outside + "/macro.tovik", fixture.path("leak2.tovik"));
  fs::create_symlink(outside + "/app_xx.arb", fixture.path("data/strings/app_xx.arb"));
  // The folder has to go first, as create_symlink fails when the path already exists.
  fs::remove_all(fixture.path("data/images/favicon"));
  fs::create_symlink(outside + "/images", fixture.path("data/images/favicon"));
  // One import sits beside the page and the other in the project root, so both places that imports
  // are looked for are covered. The page's own text checks that it still renders without them.
  base::writeFileAtomically(fixture.path("tovik/importer.tovik"),
                            "import leak\nimport leak2\nColumn\n  $Secret\n  Text \"mine\"\n");
  auto manifest = base::parseJson(base::readTextFile(fixture.path("project.json")));
  fs::create_symlink(outside + "/theme.json", fixture.path("data/theme/linked.json"));
  // The manifest names the linked theme file directly, so the layer does not depend on a folder
  // scan. It has to be written before the load that reads it.
  manifest["theme"] = {{"light", "data/theme/linked.json"}};
  base::writeFileAtomically(fixture.path("project.json"), base::writeCompactJson(manifest));
  auto site = run(ProjectSite::load(fixture.root));

  for (const char* page : {"link", "linked/secret"}) {
    // The page counts as missing and gets the not-found document, as an unknown name would.
    EXPECT_EQ(ProjectSiteProbe::resolvePage(*site, page), fixture.path("tovik/404_notfound.tovik")) << page;
    EXPECT_EQ(run(site->renderResult(page, "en")).html->find("hidden words"), std::string::npos) << page;
  }
  const std::string importer = run(site->renderResult("importer", "en")).html.value_or("");
  // Comes before the absence checks because an empty page would pass those without proving
  // anything.
  EXPECT_NE(importer.find("mine"), std::string::npos) << importer;
  EXPECT_EQ(importer.find("hidden words"), std::string::npos) << importer;
  EXPECT_EQ(importer.find("abcdef"), std::string::npos);
  EXPECT_EQ(importer.find("outside.png"), std::string::npos);
  EXPECT_EQ(ProjectSiteProbe::themeFor(*site, "light").value_or("").find("abcdef"), std::string::npos);
  // The linked strings file does not even make its code a known locale.
  EXPECT_FALSE(site->isKnownLocale("xx"));
  EXPECT_EQ(ProjectSiteProbe::readLocale(*site, "xx"), std::nullopt);
  EXPECT_EQ(site->rootIcon("outside.png"), std::nullopt);
}

TEST(SiteRequests, AssetBytesComeOnlyFromProjectReferences) {
  base::EventLoop loop;
  SiteFixture fixture;
  base::writeFileAtomically(fixture.dir.file("outside.png"), "secret");
  std::filesystem::create_symlink(fixture.dir.file("outside.png"), fixture.path("data/leak.png"));
  auto site = run(ProjectSite::load(fixture.root));
  const std::string icon = base::readFile(fixture.path("data/images/favicon/icon-64.png"));
  EXPECT_EQ(run(site->readAsset("data/images/favicon/icon-64.png")), icon);
  EXPECT_EQ(run(site->readAsset("/data/images/favicon/icon-64.png")), icon) << "one leading slash is dropped";
  // Full addresses and data URIs are not project files and are neither fetched nor decoded here.
  // An empty reference gives nothing as well.
  for (const char* refused : {"https://example.com/a.png", "data:image/png;base64,AAAA", "../outside.png",
                              "data/leak.png", "data/missing.png", ""}) {
    EXPECT_EQ(run(site->readAsset(std::string(refused))), std::nullopt) << refused;
  }
  EXPECT_EQ(run(site->readAsset(std::nullopt)), std::nullopt);
}

TEST(SiteRequests, ABuiltInIconFontTheProjectLacksComesFromTheStudio) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  // The rest of the test means something only while the project has no such font itself.
  ASSERT_FALSE(std::filesystem::exists(fixture.path("data/icons/MaterialIcons.otf")));
  auto font = run(site->readAsset("/data/icons/MaterialIcons.otf"));
  ASSERT_TRUE(font);
  // A TrueType outline font, not an empty answer.
  ASSERT_GT(font->size(), 1000u);
  // The length is given because the literal starts with a zero byte and would otherwise end there
  // as an empty string.
  EXPECT_EQ(font->substr(0, 4), std::string("\0\1\0\0", 4));
  // The studio's font knows bare names only, so icons, changing ones too, ask it for those.
  base::writeFileAtomically(fixture.path("tovik/icons.tovik"),
                            "Column @name: \"search\"\n  Icon \"home\"\n  Icon {name}\n"
                            "  TextButton onPressed: (){name = \"settings\"}\n    Text \"Next\"\n");
  const SiteRenderResult bare = run(site->renderResult("icons", "en"));
  ASSERT_TRUE(bare.html);
  EXPECT_NE(bare.html->find("data-icon=\"home\">home<"), std::string::npos) << *bare.html;
  EXPECT_NE(bare.html->find("data-icon=\"search\" id=\"r0\">search<"), std::string::npos) << *bare.html;
  // Searches the whole page, so a styled suffix in the script would be found as well.
  EXPECT_EQ(bare.html->find("_baseline"), std::string::npos) << *bare.html;

  // A font the project ships wins, with the styled names it was made for.
  base::writeFileAtomically(fixture.path("data/icons/MaterialIcons.otf"), "own");
  EXPECT_EQ(run(site->readAsset("data/icons/MaterialIcons.otf")), std::optional<std::string>("own"));
  EXPECT_EQ(run(site->readAsset("data/icons/Other.ttf")), std::nullopt);
  // Loads a new site now that the font exists. "home" then renders as "home_baseline", where the
  // first site gave the bare name.
  auto shipping = run(ProjectSite::load(fixture.root));
  const SiteRenderResult styled = run(shipping->renderResult("icons", "en"));
  ASSERT_TRUE(styled.html);
  EXPECT_NE(styled.html->find(">home_baseline<"), std::string::npos) << *styled.html;
}

}  // namespace
}  // namespace tovik::web
