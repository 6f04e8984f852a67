// Pictures of changed screens: pairing the states of two revisions, the comparison's limits and
// memo over a scripted renderer, the bounded picture store, and one real off-screen render.
#include <gtest/gtest.h>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "editor/services/git/screen_snapshots.h"
#include "editor/services/git/snapshot_picture_store.h"
#include "editor/services/git/snapshot_render.h"
#include "editor/services/git/snapshot_variants.h"
#include "quillon/painting/image.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace git_snapshots_test {

std::string switcherScreen(const std::string& title,
                           const std::vector<std::pair<std::string, std::string>>& states) {
  std::string text = "Column\n  Text \"" + title + "\"\n  Switcher $tab\n";
  for (const auto& [id, shown] : states) text += "    Text \"" + shown + "\" id: \"" + id + "\"\n";
  return text;
}

std::vector<std::pair<std::string, std::string>> labelsAndStates(const std::vector<SnapshotState>& states) {
  std::vector<std::pair<std::string, std::string>> listed;
  for (const SnapshotState& state : states) listed.emplace_back(state.label, state.state);
  return listed;
}

TEST(GitSnapshotStates, ThePlainScreenThenTheBeforeVariantsThenTheNewOnes) {
  const std::string before = switcherScreen("Title", {{"a", "one"}, {"b", "two"}, {"d", "four"}});
  const std::string after = switcherScreen("Title, longer", {{"a", "one"}, {"c", "three"}, {"d", "FOUR"}});
  const auto states = pairSnapshotStates(before, after, "/p/tovik/tabs.tovik");
  using Listed = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(labelsAndStates(states), (Listed{{"", "changed"},
                                             {"Switcher $tab \u2192 a", "same"},
                                             {"Switcher $tab \u2192 b", "removed"},
                                             {"Switcher $tab \u2192 d", "changed"},
                                             {"Switcher $tab \u2192 c", "added"}}));
  EXPECT_FALSE(states[2].afterPin);
  EXPECT_FALSE(states[4].beforePin);
  EXPECT_EQ(states[3].afterPin->pins.back().childIndex, 2);
  // An added screen has only its plain state; an unparsable one compares only the plain screen.
  EXPECT_EQ(labelsAndStates(pairSnapshotStates(std::nullopt, after, "/p/x.tovik")), (Listed{{"", "added"}}));
  EXPECT_EQ(labelsAndStates(pairSnapshotStates("Anim duration: 1.5s\n", after, "/p/x.tovik")).size(), 4u);
}

TEST(GitSnapshotStates, TheApplicationShellIsNeverDrawn) {
  EXPECT_TRUE(OffscreenScreenSnapshots::isAppShellSource("// app\nAppMainBuilder\n  Text \"x\"\n"));
  EXPECT_TRUE(OffscreenScreenSnapshots::isAppShellSource("AppMainBuilder title: \"x\""));
  EXPECT_FALSE(OffscreenScreenSnapshots::isAppShellSource("AppMainBuilders\n"));
  EXPECT_FALSE(OffscreenScreenSnapshots::isAppShellSource("  AppMainBuilder\n"));
}

TEST(GitSnapshotStore, KeepsTheLatest48Pictures) {
  SnapshotPictureStore store;
  for (int i = 0; i < 48; ++i) store.remember("k" + std::to_string(i), {std::uint8_t(i)});
  store.remember("k0", {99});  // stored again: keeps its place
  store.remember("k48", {48});
  EXPECT_EQ(store.size(), 48u);
  EXPECT_FALSE(store.bytes("k0"));
  EXPECT_EQ(store.bytes("k1"), (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(store.bytes("k48"), (std::vector<std::uint8_t>{48}));
}

// Draws white pictures whose top 100 rows are black on every other draw, and counts the draws.
struct ScriptedRenderer {
  int draws = 0;
  OffscreenScreenSnapshots::Renderer renderer() {
    return [this](SnapshotRender) {
      ++draws;
      SnapshotPicture picture;
      picture.rgba.assign(std::size_t(kSnapshotWidth) * kSnapshotHeight * 4, 255);
      if (draws % 2 == 1)
        for (std::size_t i = 0; i < std::size_t(kSnapshotWidth) * 100 * 4; i += 4)
          picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = 0;
      picture.png = {1, 2, 3};
      return base::makeReadyFuture(std::optional<SnapshotPicture>(std::move(picture)));
    };
  }
};

TEST(GitScreenSnapshots, ComparesAtMostEightStatesOnceEach) {
  base::EventLoop loop;
  ScriptedRenderer drawer;
  OffscreenScreenSnapshots snapshots(nullptr, drawer.renderer());
  std::vector<std::pair<std::string, std::string>> was;
  std::vector<std::pair<std::string, std::string>> is;
  for (int i = 0; i < 10; ++i) {
    was.emplace_back("v" + std::to_string(i), "old " + std::to_string(i));
    is.emplace_back("v" + std::to_string(i), "new " + std::to_string(i));
  }
  const SnapshotSide before{switcherScreen("T", was), {}};
  const SnapshotSide after{switcherScreen("T", is), {}};
  const std::optional<SnapshotDiffResult> result =
      base::waitFor(snapshots.compare(after, before, "/p/tovik/tabs.tovik", "/p"));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->variants.size(), 8u);
  EXPECT_EQ(drawer.draws, 16);
  EXPECT_EQ(result->before, result->variants[0].before);
  EXPECT_GT(result->ratio, 0);
  EXPECT_LT(result->ratio, 1);
  EXPECT_EQ(result->variants[7].label, "Switcher $tab \u2192 v6");
  EXPECT_TRUE(result->before.starts_with("git-snap:") && result->before.ends_with(":before"));
  // Eight pairs put 24 pictures in the store; asked again, the memo answers without drawing.
  EXPECT_TRUE(snapshots.bytes(result->diff));
  EXPECT_EQ(base::waitFor(snapshots.compare(after, before, "/p/tovik/tabs.tovik", "/p")), result);
  EXPECT_EQ(drawer.draws, 16);
}

TEST(GitScreenSnapshots, AddedScreensTheShellAndFailedDrawsGiveNothing) {
  base::EventLoop loop;
  ScriptedRenderer drawer;
  OffscreenScreenSnapshots snapshots(nullptr, drawer.renderer());
  EXPECT_FALSE(base::waitFor(snapshots.compare({"Text \"new\"\n", {}}, std::nullopt, "/p/a.tovik", "/p")));
  EXPECT_FALSE(base::waitFor(
      snapshots.compare({"AppMainBuilder\n", {}}, SnapshotSide{"Text \"x\"\n", {}}, "/p/a.tovik", "/p")));
  EXPECT_EQ(drawer.draws, 0);
  OffscreenScreenSnapshots failing(
      nullptr, [](SnapshotRender) { return base::makeReadyFuture(std::optional<SnapshotPicture>()); });
  EXPECT_FALSE(base::waitFor(
      failing.compare({"Text \"b\"\n", {}}, SnapshotSide{"Text \"a\"\n", {}}, "/p/a.tovik", "/p")));
}

TEST(GitScreenSnapshots, DrawsBothRevisionsOffScreen) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  OffscreenScreenSnapshots snapshots(nullptr);
  const SnapshotSide before{"Column\n  SizedBox height: 40\n  Text \"Welcome\"\n", {}};
  const SnapshotSide after{"Column\n  SizedBox height: 40\n  Text \"Welcome back, friend\"\n", {}};
  const std::optional<SnapshotDiffResult> result =
      base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p"));
  ASSERT_TRUE(result);
  EXPECT_GT(result->ratio, 0);
  EXPECT_LT(result->ratio, 0.2);
  for (const std::string& key : {result->before, result->after, result->diff}) {
    const std::optional<std::vector<std::uint8_t>> png = snapshots.bytes(key);
    ASSERT_TRUE(png) << key;
    const std::optional<quillon::Image> image = quillon::decodeImage(*png);
    ASSERT_TRUE(image) << key;
    EXPECT_EQ(image->width(), kSnapshotWidth);
    EXPECT_EQ(image->height(), kSnapshotHeight);
  }
}

}  // namespace git_snapshots_test
}  // namespace tovik::editor
