/*
 * Checks which warnings come up before publishing, how they read in English and Russian, and how
 * long a person's consent to them lasts. A context pairs an optional runtime stamp with an
 * optional manifest, and the inspections turn it into checks whose ids spell out the facts, such
 * as runtime-rise:73. Consent follows the id, so changed facts ask the person again. The
 * checklists here are const: each change yields another checklist to inspect.
 */
#include "editor/services/pre_publish_checklist.h"

#include <gtest/gtest.h>

#include "editor_ui/l10n/editor_localizations.h"
#include "project/manifest/manifest_io.h"

namespace tovik::editor {
namespace pre_publish_checklist_test {

// The domains text is pasted in as raw JSON, so it must be a valid array with its own quotes. The
// target is web for both kinds, which leaves kind alone to decide whether the project has a site.
project::ProjectManifest manifestWith(const std::string& domains, const std::string& kind) {
  return project::decodeManifest(R"({"schemaVersion": 1, "domains": )" + domains +
                                 R"(, "configurations": [{"name": "C", "target": "web", "kind": ")" + kind +
                                 R"("}]})");
}

// Causes are added only when a runtime was computed. For 73 they are SizedBox.width at 73 and
// Spacer at 10, so just the first accounts for the requirement, and the detail text is expected to
// name it alone.
analysis::RuntimeStamp stampOf(std::optional<std::int64_t> previous, std::optional<std::int64_t> computed) {
  analysis::RuntimeStamp stamp;
  stamp.previous = previous;
  stamp.requirement.minRuntime = computed;
  if (computed)
    stamp.requirement.causes = {
        {"SizedBox.width", *computed, "tovik/a.tovik", analysis::RuntimeCauseKind::parameter},
        {"Spacer", 10, "tovik/b.tovik", analysis::RuntimeCauseKind::element}};
  return stamp;
}

// Keeps the order of the checks, so comparing the result also pins that the runtime rise comes
// before the domains.
std::vector<std::string> idsOf(const PrePublishChecklist& checklist) {
  std::vector<std::string> ids;
  for (const PrePublishCheck& check : checklist.checks()) ids.push_back(check.id);
  return ids;
}

TEST(PrePublishChecklistTest, TheChecksOfEachContext) {
  const auto inspections = prePublishInspections(editor_ui::lookupEditorLocalizationsByName("en"));
  struct Case {
    PrePublishContext context;
    std::vector<std::string> ids;
  };
  const std::string six = R"(["a.com", "b.com", "c.com", "d.com", "e.com", "f.com"])";
  // Six website domains put f.com over the cap of five, while five pass. With kind app the cap
  // does not matter and all six are listed. For stamps, 73 to 73 and 80 to 73 raise nothing, but
  // no previous value to 73 counts as a rise. An empty context has nothing to check.
  const std::vector<Case> cases{
      {{std::nullopt, manifestWith(six, "website")}, {"domains-over-cap:f.com"}},
      {{std::nullopt, manifestWith(R"(["a.com", "b.com", "c.com", "d.com", "e.com"])", "website")}, {}},
      {{std::nullopt, manifestWith(six, "app")},
       {"domains-without-a-site:a.com, b.com, c.com, d.com, e.com, f.com"}},
      {{stampOf(73, 73), manifestWith("[]", "app")}, {}},
      {{stampOf(80, 73), std::nullopt}, {}},
      {{stampOf(std::nullopt, 73), manifestWith(R"(["a.com"])", "app")},
       {"runtime-rise:73", "domains-without-a-site:a.com"}},
      {{}, {}},
  };
  for (const Case& each : cases)
    EXPECT_EQ(idsOf(PrePublishChecklist::from(each.context, inspections)), each.ids)
        << ::testing::PrintToString(each.ids);
}

TEST(PrePublishChecklistTest, TheTextsInBothLanguages) {
  const PrePublishContext rise{stampOf(70, 73), manifestWith(R"(["a.com"])", "app")};
  const PrePublishContext overCap{
      std::nullopt,
      manifestWith(R"(["a.com", "b.com", "c.com", "d.com", "e.com", "f.com", "g.com"])", "website")};
  const auto english = prePublishInspections(editor_ui::lookupEditorLocalizationsByName("en"));
  const auto russian = prePublishInspections(editor_ui::lookupEditorLocalizationsByName("ru"));
  const auto en = PrePublishChecklist::from(rise, english).checks();
  const auto ru = PrePublishChecklist::from(rise, russian).checks();
  ASSERT_EQ(en.size(), 2u);
  ASSERT_EQ(ru.size(), 2u);
  EXPECT_EQ(en[0].title, "This build will need users to update the app");
  EXPECT_EQ(en[0].detail,
            "The project now needs app version 73, because of SizedBox.width (parameter). Until users update "
            "through the store, this revision will not reach them.");
  EXPECT_EQ(ru[0].title, "Эта сборка потребует от пользователей обновить приложение");
  EXPECT_EQ(en[1].title, "This project builds no website, so its domains route nothing");
  EXPECT_EQ(en[1].detail,
            "a.com would not be served. A custom domain belongs to a configuration with kind: website.");
  EXPECT_EQ(ru[1].title, "Проект не собирает сайт, поэтому его домены никуда не ведут");
  EXPECT_EQ(ru[1].detail,
            "a.com обслуживаться не будут. Кастомный домен принадлежит конфигурации с kind: website.");
  const auto capped = PrePublishChecklist::from(overCap, english).checks();
  ASSERT_EQ(capped.size(), 1u);
  EXPECT_EQ(capped[0].title, "Only the first 5 of your 7 domains will be served");
  EXPECT_EQ(
      capped[0].detail,
      "These are ignored: f.com, g.com. Remove them, or the site will answer on some of its names and not "
      "others.");
  EXPECT_EQ(PrePublishChecklist::from(overCap, russian).checks()[0].title,
            "Из 7 доменов будут обслуживаться только первые 5");
}

TEST(PrePublishChecklistTest, ConsentsHoldForUnchangedChecksOnly) {
  // Title and detail are the same throughout, so only the id tells domains from moreDomains.
  const PrePublishCheck rise{"runtime-rise:73", "t", "d"}, domains{"domains-without-a-site:a.com", "t", "d"},
      moreDomains{"domains-without-a-site:a.com, b.com", "t", "d"};
  const PrePublishChecklist empty;
  EXPECT_TRUE(empty.canPublish());
  const PrePublishChecklist both =
      empty.replacing({rise, domains}).withConsent(rise.id, true).withConsent(domains.id, true);
  EXPECT_TRUE(both.canPublish());
  EXPECT_TRUE(both.withConsent("never-seen", false).canPublish())
      << "withdrawing an unknown consent changes nothing";
  // The id of rise is unchanged and keeps its consent; the longer domain list has a new id, so it
  // waits for an answer and blocks publishing.
  const PrePublishChecklist changed = both.replacing({rise, moreDomains});
  EXPECT_TRUE(changed.isConsented(rise));
  EXPECT_EQ(changed.awaiting(), std::vector<PrePublishCheck>{moreDomains});
  EXPECT_FALSE(changed.canPublish());
  EXPECT_FALSE(changed.withConsent(rise.id, false).isConsented(rise));
  // The step to changed had already dropped domains, so bringing back the same id does not revive
  // the consent given in both.
  EXPECT_FALSE(changed.replacing({domains}).isConsented(domains))
      << "a check that left takes its consent with it";
}

}  // namespace pre_publish_checklist_test
}  // namespace tovik::editor
