/*
 * Counts the renderPreview messages sent to the guest while texts, files, settings and time
 * change, to pin when the panel renders and when it holds back. Most tests begin with showReady(),
 * whose first render is the baseline of one, then change something and move time on with wait().
 * The other tests check what goes with a render: the overrides, the chosen configuration, the
 * locales, asset refreshes and the restart of the guest.
 */
#include <gtest/gtest.h>

#include "base/files/directory_watch.h"
#include "base/process/checked_build.h"
#include "editor/preview/panel/preview_locales.h"
#include "editor/tests/preview_panel_fixture.h"

namespace tovik::editor {
namespace preview_panel_render_test {

using preview_panel_fixture::PreviewPanelFixture;
using namespace std::chrono_literals;

class PreviewPanelRenderTest : public PreviewPanelFixture {
 protected:
  // The count is a running total that includes the first render after ready, so tests compare with
  // 1 for "nothing new", not with 0.
  std::size_t renders() const { return sentNamed("renderPreview").size(); }
  // Needs at least one render: back() on an empty list is undefined, so the tests assert the count
  // before they read this.
  base::Json lastRender() const { return sentNamed("renderPreview").back().args; }
  // Lets no time pass of its own, so two calls without a wait() between them fall into the same
  // render window.
  void edit(const std::string& text) {
    content = text;
    show();
  }
};

TEST_F(PreviewPanelRenderTest, TheGuestStartsWithThePreviewArgumentAndRendersTheUnsavedTextOnReady) {
  show();
  ASSERT_EQ(created, 1);
  EXPECT_TRUE(panel().hasGuest());
  EXPECT_TRUE(sentNamed("renderPreview").empty()) << "nothing renders before the guest is ready";
  guestEvent("ready", base::Json::object());
  // 119 ms without a render and one more with it pin the delay after ready at 120 ms.
  wait(119ms);
  EXPECT_EQ(renders(), 0u);
  wait(1ms);
  ASSERT_EQ(renders(), 1u);
  EXPECT_EQ(lastRender()["entryPath"], *filePath);
  // The override is keyed by the document's path and carries the text from the editor, so the
  // guest need not find it on disk.
  EXPECT_EQ(lastRender()["overrides"], base::Json({{*filePath, "Text \"typed\"\n"}}));
  EXPECT_FALSE(sentNamed("setAppearance").empty()) << "appearance follows every render";
}

TEST_F(PreviewPanelRenderTest, ABurstOfEditsIsOneRenderAndAnUnchangedTextNone) {
  showReady();
  ASSERT_EQ(renders(), 1u);
  edit("Text \"a\"\n");
  wait(60ms);
  edit("Text \"ab\"\n");
  wait(60ms);
  edit("Text \"abc\"\n");
  // Each edit starts the 120 ms again. The edits come at 0, 60 and 120 ms, so this point is 239 ms
  // after the first one; a window that ran from the first edit would have rendered long before.
  wait(119ms);
  EXPECT_EQ(renders(), 1u);
  wait(1ms);
  ASSERT_EQ(renders(), 2u);
  EXPECT_EQ(lastRender()["overrides"][*filePath], "Text \"abc\"\n");

  // Back to the same text after a detour within one window: nothing differs from the last render.
  edit("Text \"abcd\"\n");
  // The comparison with the last rendered text is made when the window ends, not at each edit, so
  // "abcd" leaves no trace.
  edit("Text \"abc\"\n");
  wait(200ms);
  EXPECT_EQ(renders(), 2u);
}

// A large text costs the loop much to hand over: letters at a typist's pace render once, the
// newest text, after typing pauses; a small text still renders after each letter.
TEST_F(PreviewPanelRenderTest, ALargeTextTypedAtATypistsPaceRendersTheNewestOnceTypingPauses) {
  showReady();
  ASSERT_EQ(renders(), 1u);
  // Just over 1 MiB of text, mostly spaces, which is enough to get the longer delay.
  const std::string large = "Column\n" + std::string(1024 * 1024, ' ') + "\n";
  for (const char* letter : {"a", "b", "c"}) {
    edit(large + letter + "\n");
    // 250 ms is well past the 120 ms of a small text, so the usual delay would have rendered after
    // each letter.
    wait(250ms);
  }
  EXPECT_EQ(renders(), 1u) << "no render between letters";
  // The loop already waited 250 ms after the last letter, so 250 + 199 + 1 puts the render at 450
  // ms after typing stops.
  wait(199ms);
  EXPECT_EQ(renders(), 1u);
  wait(1ms);
  ASSERT_EQ(renders(), 2u);
  EXPECT_EQ(lastRender()["overrides"][*filePath], large + "c\n");

  // The longer delay goes with the size of the current text: the first small text after the large
  // one is back at 120 ms.
  edit("Text \"a\"\n");
  wait(120ms);
  ASSERT_EQ(renders(), 3u);
  edit("Text \"ab\"\n");
  wait(120ms);
  EXPECT_EQ(renders(), 4u) << "a small text renders after each letter";
}

TEST_F(PreviewPanelRenderTest, TheOverridesAreTheEditorsOwnTextsNotCopies) {
  const std::string other = project.file("tovik/other.tovik");
  parts.openTexts().setValue(provider);
  provider->tabs = {other};
  provider->activePath = other;
  provider->activeText = std::make_shared<const std::string>("Text \"other\"\n");
  const auto document = std::make_shared<const std::string>(content);
  // Must be set before showReady(), which builds the panel. It hands over the shared pointer
  // itself, so the test knows which storage the panel was given.
  configurePanel = [&](PreviewPanelWidget& shown) { shown.content = document; };
  showReady();
  ASSERT_EQ(renders(), 1u);
  const PreviewOverrides overrides = panel().buildOverrides();
  ASSERT_EQ(overrides.size(), 2u);
  // Both sides are shared pointers, so this compares addresses: an equal text in a copy would
  // fail. The check of the sent arguments further down compares the characters instead.
  EXPECT_EQ(overrides.at(*filePath), document) << "the panel's document";
  EXPECT_EQ(overrides.at(other), provider->activeText) << "the code editor's open document";
  EXPECT_EQ(lastRender()["overrides"], base::Json({{*filePath, content}, {other, "Text \"other\"\n"}}))
      << "the guest is sent the texts themselves";
}

TEST_F(PreviewPanelRenderTest, AnEqualTextInNewStorageRendersNothingAndTheEarlierStorageIsLetGo) {
  showReady();
  ASSERT_EQ(renders(), 1u);
  // A weak pointer, so the test itself does not keep the text alive and expired() tells whether
  // anything else still does.
  std::weak_ptr<const std::string> rendered = panel().buildOverrides().at(*filePath);
  edit("Text \"typed!\"\n");
  edit("Text \"typed\"\n");
  ASSERT_NE(panel().buildOverrides().at(*filePath), rendered.lock()) << "the same text in storage of its own";
  // Past the screen check of the first render, which holds its texts until this guest, who never
  // answers it, runs out of the 30 s a whole document's screen facts may take (longer when checked).
  wait(PreviewPanelWidgetState::kScreenIssuesDelay + 30s * base::kCheckedBuildSlowdown + 1s);
  EXPECT_EQ(renders(), 1u);
  EXPECT_TRUE(rendered.expired()) << "the panel still holds the text of the last render beside the document's";
}

TEST_F(PreviewPanelRenderTest, AForcedRequestSurvivesLaterUnforcedOnesInTheSameWindow) {
  showReady();
  ASSERT_EQ(renders(), 1u);
  // Requests at 0, 50 and 100 ms share one window that ends at 220 ms. The force from the first
  // has to be kept until then; if the later plain requests replaced it, the unchanged text would
  // render nothing.
  panel().renderPreview(RenderForce::yes);
  wait(50ms);
  panel().renderPreview();
  wait(50ms);
  panel().renderPreview();
  wait(200ms);
  EXPECT_EQ(renders(), 2u) << "forced once, though nothing changed";
  panel().renderPreview();
  wait(200ms);
  EXPECT_EQ(renders(), 2u) << "the force was used up";
}

TEST_F(PreviewPanelRenderTest, AnOverrideThatDisappearedRendersOnlyWhenTheDiskDiffers) {
  const std::string other = project.file("tovik/other.tovik");
  base::writeFileAtomically(other, "Text \"other\"\n");
  parts.openTexts().setValue(provider);
  provider->tabs = {other};
  provider->activePath = other;
  provider->activeText = std::make_shared<const std::string>("Text \"other\"\n");
  showReady();
  ASSERT_EQ(renders(), 1u);
  EXPECT_EQ(lastRender()["overrides"].size(), 2u);

  struct Case {
    const char* name;
    std::string disk;
    std::size_t renders;
  };
  // The other document is no longer active, so its override drops out of the next request.
  provider->activePath.reset();
  // The cases run in order on one panel, and the counts are totals. With the same text on disk the
  // guest would read what it was last given, so the count stays at 1; "Text \"x\"" differs and
  // brings it to 2.
  const Case cases[] = {{"disk holds the same text", "Text \"other\"\n", 1},
                        {"disk differs", "Text \"x\"\n", 2}};
  for (const Case& c : cases) {
    base::writeFileAtomically(other, c.disk);
    panel().renderPreview();
    wait(130ms);
    EXPECT_EQ(renders(), c.renders) << c.name;
  }
}

TEST_F(PreviewPanelRenderTest, TheAutosaveOfATextTheGuestHoldsRendersNothingAnotherFilesChangeRenders) {
  openProject();
  showReady();
  ASSERT_EQ(renders(), 1u);
  // The autosave writes the very text the guest was given with the last render.
  base::writeFileAtomically(*filePath, content);
  // The change is handed to the service directly, so the test does not depend on a file watch
  // noticing the write.
  service.routeChange({*filePath, base::DirectoryChangeKind::modified, false, {}});
  wait(700ms);
  EXPECT_EQ(renders(), 1u) << "the guest shows that text already";
  // A document the guest reads from disk (an import, say) changed.
  const std::string other = project.file("tovik/other.tovik");
  base::writeFileAtomically(other, "Text \"other\"\n");
  service.routeChange({other, base::DirectoryChangeKind::modified, false, {}});
  wait(700ms);
  // This file was never among the overrides, so there is no sent text to compare it with and its
  // change has to render.
  EXPECT_EQ(renders(), 2u);
}

TEST_F(PreviewPanelRenderTest, AChosenConfigurationIgnoresTabSwitchesButFollowsEditsAndDocumentChanges) {
  base::writeFileAtomically(project.file("tovik/app.tovik"), "Text \"app\"\n");
  openProject(R"({"entry": "tovik/main.tovik", "configurations": [{"name": "app", "target": "android",
                  "entry": "tovik/app.tovik"}]})");
  showReady();
  EXPECT_EQ(setSource({{"source", "app"}})["source"], "app");
  wait(130ms);
  // Only a lower bound, as the exact number of renders around the switch does not matter here. The
  // later checks count from the total taken below.
  ASSERT_GE(renders(), 2u);
  EXPECT_EQ(lastRender()["entryPath"], project.file("tovik/app.tovik"));
  const std::size_t before = renders();

  // A new path with its own text is a tab switch. The entry stays tovik/app.tovik, so the guest
  // has nothing new to show.
  filePath = project.file("tovik/other.tovik");
  content = "Text \"other tab\"\n";
  show();
  wait(200ms);
  EXPECT_EQ(renders(), before) << "another tab is not the chosen entry";

  // Same path, new text: this is an edit, and it renders although the document is not the entry,
  // since the override goes along with every request.
  content = "Text \"edited\"\n";
  show();
  wait(130ms);
  EXPECT_EQ(renders(), before + 1);
  EXPECT_EQ(lastRender()["overrides"][*filePath], "Text \"edited\"\n");

  // No text has changed since the last render, so without force this request would be dropped as
  // equal.
  service.requestPreviewReload();
  wait(130ms);
  EXPECT_EQ(renders(), before + 2) << "a change on disk forces a render";
}

TEST_F(PreviewPanelRenderTest, LoadingTheProjectPicksTheConfigurationOnlyWithoutAnOpenFile) {
  base::writeFileAtomically(project.file("tovik/app.tovik"), "Text \"app\"\n");
  const std::string manifest =
      R"({"configurations": [{"name": "app", "target": "android", "entry": "tovik/app.tovik"}]})";
  show();
  openProject(manifest);
  EXPECT_EQ(panel().previewSettings().previewSource, std::nullopt);

  // Takes the first panel down, so that show() builds a new one. The stored source is cleared as
  // well, to keep the first half from deciding the second.
  host->setRootView(nullptr);
  host->pump();
  state.previewSource.reset();
  filePath.reset();
  base::TempDir second{"preview-panel-second"};
  base::makeDirectories(second.file("tovik"));
  base::writeFileAtomically(second.file("tovik/app.tovik"), "Text \"app\"\n");
  base::writeFileAtomically(second.file("project.json"), manifest);
  show();
  // The project is loaded while the loop runs, so the result is fetched only after the loop is
  // idle; the second run lets the panel react to the loaded project.
  auto opened = state.setProjectRoot(second.path());
  loop.runUntilIdle();
  opened.get();
  loop.runUntilIdle();
  EXPECT_EQ(panel().previewSettings().previewSource, "app");
}

TEST_F(PreviewPanelRenderTest, LocalesAreTheStringTablesAndAStaleChoiceIsCleared) {
  const std::string strings = project.file("data/strings");
  // A directory with the name of a string table, which must not count as a locale.
  base::makeDirectories(strings + "/de.arb");
  for (const char* name : {"app_en.arb", "ru.json", "notes.txt", ".arb", "app_en_US.ARB"})
    base::writeFileAtomically(strings + "/" + name, "{}");
  // The code is the part after the last underscore, or the whole name without one: app_en gives
  // en, ru gives ru, app_en_US gives US. The extension may be in capitals. notes.txt has another
  // extension and .arb has no name. Capitals sort before small letters, so US comes first.
  EXPECT_EQ(previewLocalesIn(strings), (std::vector<std::string>{"US", "en", "ru"}));
  EXPECT_TRUE(previewLocalesIn(project.file("missing")).empty());

  base::removePath(strings + "/app_en_US.ARB");
  base::makeDirectories(project.file(".tovik"));
  // Written before openProject() so that the stored choice is read with the project. No table for
  // fr exists, so the choice is dropped.
  base::writeFileAtomically(project.file(".tovik/state.json"), R"({"previewLocale": "fr"})");
  openProject();
  show();
  EXPECT_EQ(panel().availableLocales(), (std::vector<std::string>{"en", "ru"}));
  EXPECT_EQ(panel().previewSettings().previewLocale, std::nullopt);
}

TEST_F(PreviewPanelRenderTest, AnEmptyAssetChangeDoesNothingAndAnotherReachesTheGuest) {
  openProject();
  showReady();
  const std::size_t before = sent.size();
  service.routeChange({project.file("data/strings/ru.arb"), base::DirectoryChangeKind::modified, false, {}});
  wait(700ms);
  EXPECT_EQ(sentNamed("refreshAmbient").size(), 1u);
  service.routeChange({project.file("tovik/logo.png"), base::DirectoryChangeKind::modified, false, {}});
  wait(500ms);
  // Exactly one message after both changes shows that the string table caused no asset refresh,
  // only the ambient one. The path sent is relative to the project root.
  ASSERT_EQ(sentNamed("refreshAssets").size(), 1u);
  EXPECT_EQ(sentNamed("refreshAssets")[0].args["paths"], base::Json::array({"tovik/logo.png"}));
  EXPECT_GT(sent.size(), before);
}

TEST_F(PreviewPanelRenderTest, AHotRestartRunsOnceWaitsAtMostEightSecondsAndReleasesTheOldGuest) {
  showReady();
  const int32_t first = currentEngine();
  // Both calls are made before the loop runs, so the second meets a restart in progress and is
  // answered with false at once, without creating a third guest.
  auto restart = panel().hotRestartPreview();
  auto second = panel().hotRestartPreview();
  loop.runUntilIdle();
  ASSERT_TRUE(second.isReady());
  EXPECT_FALSE(second.get()) << "one restart at a time";
  EXPECT_EQ(created, 2);
  EXPECT_EQ(shutDown, std::vector<int32_t>{first});
  EXPECT_TRUE(panel().restarting());
  // The new guest never reports ready here, so the restart ends by its time limit, and that still
  // counts as success.
  wait(7999ms);
  EXPECT_FALSE(restart.isReady());
  wait(1ms);
  ASSERT_TRUE(restart.isReady());
  EXPECT_TRUE(restart.get());
  EXPECT_FALSE(panel().restarting());

  // A late error of the old guest no longer reaches the panel.
  guestEvent("error", {{"message", "old guest"}}, first);
  EXPECT_TRUE(panel().renderErrors().empty());
  EXPECT_TRUE(hub.all().empty());

  // A finished restart leaves room for the next, and a ready event ends this one without any
  // waiting.
  auto quick = panel().hotRestartPreview();
  loop.runUntilIdle();
  guestEvent("ready", base::Json::object());
  ASSERT_TRUE(quick.isReady());
  EXPECT_TRUE(quick.get());
}

}  // namespace preview_panel_render_test
}  // namespace tovik::editor
