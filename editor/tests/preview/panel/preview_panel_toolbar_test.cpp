/*
 * Checks the toolbar from the facts it shows to the verbs it sends. The plain tests cover how
 * facts are compared and which action strings are accepted. The fixture tests then send "preview:"
 * verbs to a panel with two configurations and three locales, and look for the effect in the
 * panel's settings, the stored project state and the messages to the guest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/preview/panel/preview_toolbar_facts.h"
#include "editor/tests/preview_panel_fixture.h"

namespace tovik::editor {
namespace preview_panel_toolbar_test {

using preview_panel_fixture::PreviewPanelFixture;

TEST(PreviewToolbarFactsTest, EqualityIgnoresOnlyTheDevicePickerFlag) {
  PreviewToolbarFacts a;
  a.locales = {"en", "ru"};
  PreviewToolbarFacts b = a;
  b.canPickDevice = false;
  EXPECT_EQ(a, b);
  // The order of the locales counts: the same two codes the other way round make the facts
  // unequal.
  b.locales = {"ru", "en"};
  EXPECT_FALSE(a == b);
  // Starts from equal facts again, so that restarting is the only difference tested next.
  b = a;
  b.restarting = true;
  EXPECT_FALSE(a == b);
}

TEST(PreviewToolbarFactsTest, TheFilterTakesOnlyThePanelsVerbs) {
  // A verb with an argument needs its second colon, but the argument may be empty:
  // "preview:locale:" is taken and "preview:size" is not. An unknown verb, an empty one or another
  // prefix is refused.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"preview:screenshot", true}, {"preview:issues", true},      {"preview:size:iPad", true},
      {"preview:locale:", true},    {"preview:source:", true},     {"preview:size", false},
      {"preview::x", false},        {"preview:zoom:2", false},     {"open:size:iPad", false},
      {"preview:reload", false},
  };
  for (const auto& [action, handled] : cases) {
    std::vector<std::string> seen;
    EXPECT_EQ(handlePreviewToolbarAction(action, [&](const std::string& a) { seen.push_back(a); }), handled) << action;
    // A refused action must not reach the callback, and an accepted one reaches it exactly once.
    EXPECT_EQ(seen.size(), handled ? 1u : 0u) << action;
  }
}

class PreviewToolbarTest : public PreviewPanelFixture {
 protected:
  // The string tables and entry documents are written before openProject(), so they are there when
  // the project loads.
  void SetUp() override {
    PreviewPanelFixture::SetUp();
    base::makeDirectories(project.file("data/strings"));
    for (const char* name : {"en.arb", "ru.arb", "de.arb"}) base::writeFileAtomically(project.file(std::string("data/strings/") + name), "{}");
    for (const char* name : {"a", "b"}) base::writeFileAtomically(project.file(std::string("tovik/") + name + ".tovik"), "Text \"x\"\n");
    // The app configuration first: it is the one chosen at load, so the guest renders (a website
    // one is served as a site once its back end is registered).
    openProject(R"({"configurations": [{"name": "b", "target": "android", "entry": "tovik/b.tovik"},
                                       {"name": "a", "target": "web", "kind": "website", "entry": "tovik/a.tovik"}]})");
    showReady();
  }
  // Runs the loop and draws a frame, so a test can check the effects as soon as this returns.
  void act(const std::string& verb) {
    panel().onPreviewToolbarAction("preview:" + verb);
    loop.runUntilIdle();
    host->pump();
  }
};

TEST_F(PreviewToolbarTest, VerbsChangeTheSettingsAndPersistThem) {
  act("size:iPad");
  act("orientation:landscape");
  EXPECT_EQ(panel().previewSettings().preset.name, "iPad");
  EXPECT_TRUE(panel().previewSettings().landscape);
  act("size:Nokia");
  EXPECT_EQ(panel().previewSettings().preset.name, "iPad") << "an unknown preset changes nothing";
  // Landscape was set for the iPad; choosing Responsive turns it off again.
  act("size:Responsive");
  EXPECT_FALSE(panel().previewSettings().landscape);
  act("brightness:light");
  EXPECT_EQ(panel().previewSettings().brightness, "light");
  // The guest is told through setAppearance, without a new render being asked for here.
  EXPECT_EQ(sentNamed("setAppearance").back().args["brightness"], "light");
  act("locale:fr");
  EXPECT_EQ(panel().previewSettings().previewLocale, "fr") << "any code is taken";
  // An empty code stands for no choice, so the setting becomes empty rather than holding an empty
  // string.
  act("locale:");
  EXPECT_EQ(panel().previewSettings().previewLocale, std::nullopt);
  EXPECT_EQ(state.previewBrightness, "light");
  EXPECT_EQ(state.previewPreset, "Responsive");
}

TEST_F(PreviewToolbarTest, CyclingWrapsThroughSourcesAndLocales) {
  std::vector<std::string> sources;
  for (int i = 0; i < 3; ++i) {
    panel().cyclePreviewSource();
    loop.runUntilIdle();
    sources.push_back(panel().previewSettings().previewSource.value_or("Active tab"));
  }
  // The cycle starts with no source chosen, follows the order of the manifest (b before a, not
  // sorted) and passes through "Active tab" before it would begin again.
  EXPECT_EQ(sources, (std::vector<std::string>{"b", "a", "Active tab"}));
  const std::vector<std::string> available{"de", "en", "ru"};
  EXPECT_TRUE(panel().toolbarFacts().locales == available);
  // The cycle starts after the shown locale, which follows the system's language.
  const std::optional<std::string> shown = panel().shownLocale();
  ASSERT_TRUE(shown);
  // If en is shown, its index is 1, and the three steps give indices 2, 0 and 1: ru, de, en. The
  // remainder makes the list wrap, and the last step is back at the shown locale.
  const auto at = std::size_t(std::find(available.begin(), available.end(), *shown) - available.begin());
  std::vector<std::string> locales, expected;
  for (std::size_t i = 1; i <= 3; ++i) {
    panel().cyclePreviewLocale();
    locales.push_back(panel().previewSettings().previewLocale.value_or(""));
    expected.push_back(available[(at + i) % available.size()]);
  }
  EXPECT_EQ(locales, expected);
}

TEST_F(PreviewToolbarTest, ThePickerTogglesAndSourcesAreChosenByName) {
  act("select");
  EXPECT_TRUE(panel().toolbarFacts().pickerActive);
  EXPECT_EQ(sentNamed("setSelectMode").back().args["enabled"], true);
  act("select");
  EXPECT_FALSE(panel().toolbarFacts().pickerActive);
  EXPECT_EQ(sentNamed("setSelectMode").back().args["enabled"], false);
  EXPECT_FALSE(sentNamed("clearHighlight").empty()) << "turning the picker off clears the highlight";

  // A selected element keeps the picker active with select mode off; pressing clears it only.
  bus.setSelectedId("e2");
  // The button counts as active for either of two reasons, select mode or a selected element; here
  // only the second holds.
  EXPECT_TRUE(panel().toolbarFacts().pickerActive);
  // The counts are taken before the press because the presses above already sent such messages.
  // The press must add one clear and no mode change.
  const size_t modeChanges = sentNamed("setSelectMode").size();
  const size_t clears = sentNamed("clearHighlight").size();
  act("select");
  EXPECT_EQ(bus.selectedId(), std::nullopt);
  EXPECT_EQ(sentNamed("setSelectMode").size(), modeChanges);
  EXPECT_EQ(sentNamed("clearHighlight").size(), clears + 1);
  EXPECT_FALSE(panel().toolbarFacts().pickerActive);

  act("source:a");
  EXPECT_TRUE(panel().toolbarFacts().website);
  act("source:");
  EXPECT_EQ(panel().previewSettings().previewSource, std::nullopt);
}

}  // namespace preview_panel_toolbar_test
}  // namespace tovik::editor
