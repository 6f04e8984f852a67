/*
 * Checks what ProjectSite reads from a project folder: configuration, entry page, locales,
 * aliases, fonts, theme layers and strings. A test writes files, loads the site and compares its
 * answers, going through ProjectSiteProbe where it needs a single theme or strings table. Unsaved
 * texts set with setOverrides are keyed by full path and stand in for the file on disk until the
 * map is replaced. The recurring distinction is between input that is merely absent, which gives
 * an empty answer, and input that is broken, which in several places throws.
 */
#include <gtest/gtest.h>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/manifest/format_error.h"
#include "web/site/json_deep_merge.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

using testing::run;
using testing::SiteFixture;
using Entries = project::OrderedEntries<std::string>;

TEST(SiteLoading, FixtureProjectLoadsItsWebsiteConfiguration) {
  // Declared first, so it is destroyed last, after the site and the fixture.
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  ASSERT_TRUE(site->configuration());
  EXPECT_EQ(site->configuration()->name, "web");
  EXPECT_EQ(site->entryPage(), "main");
  EXPECT_EQ(site->documents(), fixture.root + "/tovik");
  EXPECT_EQ(site->knownLocales(), (std::vector<std::string>{"en", "ru"}));
  EXPECT_EQ(site->localeFiles().at("ru"), "app_ru.arb");
  EXPECT_EQ(site->defaultLocale(), "en");
  // "en" is a locale and "about" a page of its own; both aliases are refused.
  EXPECT_EQ(site->aliases(), (Entries{{"start", "home"}, {"team", "about"}}));
  EXPECT_EQ(site->fonts(), (Entries{{"Inter", "data/fonts/Inter.ttf"}}));
  EXPECT_EQ(site->origin(), "https://example.org");
  // The brand kit's layer comes first; dark has only the kit's layer.
  project::OrderedEntries<std::vector<std::string>> layers{
      {"light", {"data/theme/brandkit/light.json", "data/theme/light.json"}},
      {"dark", {"data/theme/brandkit/dark.json"}}};
  // Later layers win in the merge, so the project's own file has to follow the brand kit's.
  EXPECT_EQ(site->themeLayers(), layers);
  EXPECT_TRUE(site->overrides().empty());
}

TEST(SiteLoading, BareProjectAndAmbiguousConfigurations) {
  base::EventLoop loop;
  base::TempDir bare("site");
  // A folder without project.json is still a site: loading succeeds with defaults, and "main" is
  // the entry page.
  auto site = run(ProjectSite::load(bare.path()));
  EXPECT_FALSE(site->configuration());
  EXPECT_EQ(site->entryPage(), "main");
  EXPECT_TRUE(site->knownLocales().empty());
  EXPECT_FALSE(site->defaultLocale());
  EXPECT_TRUE(site->aliases().empty());
  EXPECT_TRUE(site->themeLayers().empty());

  // Two website configurations and no name given means neither is chosen; the first one is not
  // taken as a guess. The entry page still comes from the manifest, "tovik/landing.tovik" giving
  // "landing".
  base::writeFileAtomically(bare.file("project.json"), R"({"entry": "tovik/landing.tovik", "configurations": [
      {"name": "a", "target": "web", "kind": "website"}, {"name": "b", "target": "web", "kind": "website"}]})");
  // An empty brand kit folder must add no layer, so "night" ends up with its own file alone.
  base::makeDirectories(bare.file("data/theme/brandkit"));
  base::writeFileAtomically(bare.file("data/theme/night.json"), "{}");
  site = run(ProjectSite::load(bare.path()));
  EXPECT_FALSE(site->configuration());
  EXPECT_EQ(site->entryPage(), "landing");
  EXPECT_EQ(site->themeLayers(),
            (project::OrderedEntries<std::vector<std::string>>{{"night", {"data/theme/night.json"}}}));
  // Naming a configuration settles the ambiguity, and an unknown name gives none rather than an
  // error.
  EXPECT_EQ(run(ProjectSite::load(bare.path(), "b"))->configuration()->name, "b");
  EXPECT_FALSE(run(ProjectSite::load(bare.path(), "missing"))->configuration());

  // Unlike a missing manifest, one whose configurations are not a list stops the load.
  base::writeFileAtomically(bare.file("project.json"), R"({"configurations": 3})");
  EXPECT_THROW(run(ProjectSite::load(bare.path())), project::FormatError);
}

TEST(SiteLoading, StringsFilesGiveLocaleCodes) {
  base::EventLoop loop;
  base::TempDir dir("site");
  base::makeDirectories(dir.file("data/strings"));
  // The code is what follows the last underscore, or the whole stem without one:
  // "strings_pt_BR.json" gives "BR" and "ru.json" gives "ru". ".json" and "app_.arb" leave an
  // empty code and are skipped, as are names with another extension or none. "BR" sorts before
  // "ru" and becomes the default.
  for (const char* name : {"strings_pt_BR.json", "ru.json", ".json", "app_.arb", "x.txt", "noext"}) {
    base::writeFileAtomically(dir.file(std::string("data/strings/") + name), "{}");
  }
  auto site = run(ProjectSite::load(dir.path()));
  EXPECT_EQ(site->knownLocales(), (std::vector<std::string>{"BR", "ru"}));
  EXPECT_EQ(site->defaultLocale(), "BR");
}

TEST(SiteLoading, ThemeLayersMergeAndUnsavedLayersStandIn) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  // The kit supplies primary #000000, surface #ffffff and radius [4]. The project's layer replaces
  // primary and radius, and surface shows through.
  EXPECT_EQ(ProjectSiteProbe::themeFor(*site, "light"),
            R"({"colors":{"primary":"#112233","surface":"#ffffff"},"radius":[8,8]})");
  EXPECT_EQ(ProjectSiteProbe::themeFor(*site, "dark"), R"({"colors":{"primary":"#eeeeee"}})");
  // A theme with no layers gives nothing, not an empty object.
  EXPECT_FALSE(ProjectSiteProbe::themeFor(*site, "sepia"));

  // A broken unsaved layer is absent; a broken layer on disk fails.
  site->setOverrides({{fixture.path("data/theme/light.json"), "{oops"}});
  EXPECT_EQ(ProjectSiteProbe::themeFor(*site, "light"),
            R"({"colors":{"primary":"#000000","surface":"#ffffff"},"radius":[4]})");
  site->setOverrides({});
  // This is valid JSON but not an object, so it cannot be merged and counts as broken.
  base::writeFileAtomically(fixture.path("data/theme/light.json"), "[1]");
  EXPECT_THROW(ProjectSiteProbe::themeFor(*site, "light"), std::exception);
}

TEST(SiteLoading, DeepMergeKeepsPlacesAndReplacesLists) {
  // Objects merge key by key and lists are replaced whole, so the radius becomes [8,8] and not
  // [4,8,8]. Existing keys keep their position and new ones go at the end, which the text
  // comparison below relies on.
  auto merged = deepMerge(base::parseJson(R"({"colors":{"primary":1,"surface":2},"radius":[4]})"),
                          base::parseJson(R"({"colors":{"primary":9},"radius":[8,8],"extra":true})"));
  EXPECT_EQ(base::writeCompactJson(merged),
            R"({"colors":{"primary":9,"surface":2},"radius":[8,8],"extra":true})");
}

TEST(SiteLoading, StringsDropMetadataAndBecomeTexts) {
  base::EventLoop loop;
  SiteFixture fixture;
  auto site = run(ProjectSite::load(fixture.root));
  // Values come back as text whatever their JSON type, so a number reads "3".
  EXPECT_EQ(ProjectSiteProbe::readLocale(*site, "en"), (Entries{{"title", "Hello"}, {"count", "3"}}));
  EXPECT_FALSE(ProjectSiteProbe::readLocale(*site, "de"));
  EXPECT_FALSE(ProjectSiteProbe::readLocale(*site, std::nullopt));
  site->setOverrides({{fixture.path("data/strings/app_ru.arb"), R"({"n": 2.5, "ok": true})"}});
  EXPECT_EQ(ProjectSiteProbe::readLocale(*site, "ru"), (Entries{{"n", "2.5"}, {"ok", "true"}}));
  // A list parses but holds no strings, so the locale reads as absent. Text that does not parse,
  // as further down, throws instead, even though it is unsaved; a broken unsaved theme layer is
  // simply ignored.
  site->setOverrides({{fixture.path("data/strings/app_ru.arb"), "[1]"}});
  EXPECT_FALSE(ProjectSiteProbe::readLocale(*site, "ru"));
  site->setOverrides({{fixture.path("data/strings/app_ru.arb"), "{"}});
  EXPECT_THROW(ProjectSiteProbe::readLocale(*site, "ru"), std::exception);
}

}  // namespace
}  // namespace tovik::web
