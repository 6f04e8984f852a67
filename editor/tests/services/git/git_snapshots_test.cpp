// Pictures of changed screens: pairing the states of two revisions, the comparison's limits and
// memo over a scripted renderer, the bounded picture store, and one real off-screen render.
#include <gtest/gtest.h>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "editor/services/git/screen_snapshots.h"
#include "editor/services/git/snapshot_picture_store.h"
#include "editor/services/git/snapshot_render.h"
#include "editor/services/git/snapshot_variants.h"
#include "editor/services/git/snapshot_world.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/painting/image.h"
#include "quillon/views/binding.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::editor {
namespace git_snapshots_test {

// Builds a screen with a title line and a Switcher on $tab holding one Text child per entry, so
// {"a", "one"} becomes the indented line Text "one" id: "a". The order of the list becomes the
// child order, which the childIndex check below relies on. Values go in unescaped, so a quote
// inside one would break the source.
std::string switcherScreen(const std::string& title,
                           const std::vector<std::pair<std::string, std::string>>& states) {
  std::string text = "Column\n  Text \"" + title + "\"\n  Switcher $tab\n";
  for (const auto& [id, shown] : states) text += "    Text \"" + shown + "\" id: \"" + id + "\"\n";
  return text;
}

// Reduces each state to its label and verdict, so that a single EXPECT_EQ covers both the verdicts
// and their order. Pins are dropped and have to be checked separately.
std::vector<std::pair<std::string, std::string>> labelsAndStates(const std::vector<SnapshotState>& states) {
  std::vector<std::pair<std::string, std::string>> listed;
  for (const SnapshotState& state : states) listed.emplace_back(state.label, state.state);
  return listed;
}

TEST(GitSnapshotStates, ThePlainScreenThenTheBeforeVariantsThenTheNewOnes) {
  // The lists share a and d, b exists only before and c only after, which gives one case for each
  // verdict. The title differs as well, yet a is expected to be "same": a title change counts
  // against the plain screen and not against each variant.
  const std::string before = switcherScreen("Title", {{"a", "one"}, {"b", "two"}, {"d", "four"}});
  const std::string after = switcherScreen("Title, longer", {{"a", "one"}, {"c", "three"}, {"d", "FOUR"}});
  const auto states = pairSnapshotStates(before, after, "/p/tovik/tabs.tovik");
  using Listed = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(labelsAndStates(states), (Listed{{"", "changed"},
                                             {"Switcher $tab \u2192 a", "same"},
                                             {"Switcher $tab \u2192 b", "removed"},
                                             {"Switcher $tab \u2192 d", "changed"},
                                             {"Switcher $tab \u2192 c", "added"}}));
  // Index 2 is b, which has no counterpart in the new source, and index 4 is c, which has none in
  // the old one. The side that lacks the child carries no pin.
  EXPECT_FALSE(states[2].afterPin);
  EXPECT_FALSE(states[4].beforePin);
  // Child indices count from zero within the Switcher, so in the new order a, c, d the last pin
  // for d points at 2.
  EXPECT_EQ(states[3].afterPin->pins.back().childIndex, 2);
  // An added screen has only its plain state; an unparsable one compares only the plain screen.
  EXPECT_EQ(labelsAndStates(pairSnapshotStates(std::nullopt, after, "/p/x.tovik")), (Listed{{"", "added"}}));
  // Four entries match the plain screen plus the three Switcher children of the new source. Just
  // the count is checked here.
  EXPECT_EQ(labelsAndStates(pairSnapshotStates("Anim duration: 1.5s\n", after, "/p/x.tovik")).size(), 4u);
}

TEST(GitSnapshotStates, TheApplicationShellIsNeverDrawn) {
  // A leading comment line doesn't hide the shell, and the name may be followed by a line end or
  // by properties. The two negative cases below require a whole-word match that starts in the
  // first column.
  EXPECT_TRUE(OffscreenScreenSnapshots::isAppShellSource("// app\nAppMainBuilder\n  Text \"x\"\n"));
  EXPECT_TRUE(OffscreenScreenSnapshots::isAppShellSource("AppMainBuilder title: \"x\""));
  EXPECT_FALSE(OffscreenScreenSnapshots::isAppShellSource("AppMainBuilders\n"));
  EXPECT_FALSE(OffscreenScreenSnapshots::isAppShellSource("  AppMainBuilder\n"));
}

// Eviction follows the order of first insertion. Keys k0 to k47 fill the store, writing k0 again
// neither adds an entry nor makes it newer, and k48 then pushes out k0 while k1 stays.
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
  // Doubles as the call counter and the switch between the two pictures, so the tests can tell a
  // memo hit from a fresh draw.
  int draws = 0;
  // The returned callable holds a pointer to this object, so the ScriptedRenderer has to outlive
  // the snapshots that use it. The tests declare it first for that reason.
  OffscreenScreenSnapshots::Renderer renderer() {
    return [this](SnapshotRender) {
      ++draws;
      SnapshotPicture picture;
      // Four bytes per pixel, all 255, give opaque white. The black band below leaves the fourth
      // byte alone, so those pixels stay opaque.
      picture.rgba.assign(std::size_t(kSnapshotWidth) * kSnapshotHeight * 4, 255);
      if (draws % 2 == 1)
        for (std::size_t i = 0; i < std::size_t(kSnapshotWidth) * 100 * 4; i += 4)
          picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = 0;
      // These bytes are no decodable PNG. A comparison that still yields a ratio must therefore
      // have worked from the rgba buffer.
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
  // Ten changed children plus the plain screen make eleven candidate pairs, three more than the
  // limit checked below.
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
  // Eight pairs at two draws each. States beyond the limit are never rendered, not drawn and then
  // discarded.
  EXPECT_EQ(drawer.draws, 16);
  // The top-level pictures are those of the first variant, the plain screen.
  EXPECT_EQ(result->before, result->variants[0].before);
  // Within a pair one picture has the black band and the other is all white, so some pixels differ
  // but not all of them.
  EXPECT_GT(result->ratio, 0);
  EXPECT_LT(result->ratio, 1);
  // The plain screen takes slot 0, so v0 to v6 fill slots 1 to 7, and v7 to v9 are cut.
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
  // With no earlier revision there is nothing to compare against, so the result is empty even
  // though pairSnapshotStates would list an "added" state.
  EXPECT_FALSE(base::waitFor(snapshots.compare({"Text \"new\"\n", {}}, std::nullopt, "/p/a.tovik", "/p")));
  EXPECT_FALSE(base::waitFor(
      snapshots.compare({"AppMainBuilder\n", {}}, SnapshotSide{"Text \"x\"\n", {}}, "/p/a.tovik", "/p")));
  // Both refusals happen before the renderer is called, so neither costs a draw.
  EXPECT_EQ(drawer.draws, 0);
  // A renderer reports failure with an empty optional inside a ready future. The comparison then
  // comes back empty as a whole.
  OffscreenScreenSnapshots failing(
      nullptr, [](SnapshotRender) { return base::makeReadyFuture(std::optional<SnapshotPicture>()); });
  EXPECT_FALSE(base::waitFor(
      failing.compare({"Text \"b\"\n", {}}, SnapshotSide{"Text \"a\"\n", {}}, "/p/a.tovik", "/p")));
}

TEST(GitScreenSnapshots, DrawsBothRevisionsOffScreen) {
  base::EventLoop loop;
  // The built-in renderer, used when no scripted one is passed, runs real widgets here. The
  // binding keeps a pointer to the loop, so the loop is declared first and destroyed last.
  quillon::WidgetsQuillonBinding binding{&loop};
  OffscreenScreenSnapshots snapshots(nullptr);
  const SnapshotSide before{"Column\n  SizedBox height: 40\n  Text \"Welcome\"\n", {}};
  const SnapshotSide after{"Column\n  SizedBox height: 40\n  Text \"Welcome back, friend\"\n", {}};
  const std::optional<SnapshotDiffResult> result =
      base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p"));
  ASSERT_TRUE(result);
  EXPECT_GT(result->ratio, 0);
  // Just the text line differs between the two sources, so the changed share must stay small. A
  // large ratio would mean the two renders disagree on more than the text.
  EXPECT_LT(result->ratio, 0.2);
  for (const std::string& key : {result->before, result->after, result->diff}) {
    const std::optional<std::vector<std::uint8_t>> png = snapshots.bytes(key);
    // The assertion guards the dereference on the next line, and the same holds for the decoded
    // image.
    ASSERT_TRUE(png) << key;
    const std::optional<quillon::Image> image = quillon::decodeImage(*png);
    ASSERT_TRUE(image) << key;
    EXPECT_EQ(image->width(), kSnapshotWidth);
    EXPECT_EQ(image->height(), kSnapshotHeight);
  }
}

// A light theme over the revision's theme file, and the revision's English strings.
AmbientRecipe lightRecipe() {
  AmbientRecipe recipe;
  // The base document has an empty colors map, so any primary colour a test sees must come from
  // the layer file named below, which each revision supplies.
  recipe.themeDocuments.set("light",
                            language::tovikJsonDecode(R"({"brightness":"light","colors":{}})").value.asMap());
  recipe.themeLayers.set("light", {"data/theme/light.json"});
  recipe.stringSources.set("en", "data/strings/en.arb");
  recipe.themeMode = "light";
  recipe.locale = "en";
  return recipe;
}

// Keys are paths relative to the project root "/p" and have to match the paths in lightRecipe. The
// parts file is what import "parts" resolves to from /p/tovik/main.tovik. Both arguments are
// spliced into JSON unescaped.
std::map<std::string, std::string> revisionFiles(const std::string& primary, const std::string& title) {
  return {{"data/theme/light.json", R"({"colors":{"primary":")" + primary + R"("}})"},
          {"data/strings/en.arb", R"({"title":")" + title + R"("})"},
          {"tovik/parts.tovik", "@Badge\n  Text \"" + title + "\"\n"}};
}

TEST(GitScreenSnapshots, EachSideRendersInTheWorldOfItsOwnRevision) {
  base::EventLoop loop;
  struct Seen {
    std::string primary;
    std::string title;
    std::optional<std::string> imported;
    bool registered = false;
  };
  std::vector<Seen> seen;
  OffscreenScreenSnapshots snapshots(
      nullptr, [&seen](SnapshotRender job) -> base::Future<std::optional<SnapshotPicture>> {
        // Everything of interest is copied out while the render job is alive, because the scope
        // and its registration are gone once the comparison ends.
        Seen side;
        if (job.ambientScope) {
          const language::TovikValue theme = job.ambientScope->resolve("theme");
          if (auto* variable = theme.objectPtr<language::TovikSubscribeVariable>()) {
            const language::TovikMapPtr colors = variable->value().asMap()->get("colors").asMap();
            side.primary = colors ? colors->get("primary").asText() : "";
          }
          if (auto* strings =
                  job.ambientScope->resolve("strings").objectPtr<language::TovikSubscribeVariable>())
            side.title = strings->value().asMap()->get("title").asText();
        }
        // The test on scopeKey comes first, so the dereferences after it are reached just when a
        // key is present.
        side.registered = job.scopeKey && render::TovikRegister::scopes().contains(*job.scopeKey) &&
                          job.scopeKey->starts_with("git-snap:");
        if (job.importLoader) side.imported = (*job.importLoader)("parts").get();
        seen.push_back(side);
        SnapshotPicture picture;
        // The entry was pushed above, so size 1 means the first draw. It gets all zeros and the
        // second all 255, which makes the two pictures differ.
        picture.rgba.assign(std::size_t(kSnapshotWidth) * kSnapshotHeight * 4, seen.size() == 1 ? 0 : 255);
        picture.png = {1};
        co_return picture;
      });
  snapshots.setRecipe([] { return std::optional<AmbientRecipe>(lightRecipe()); });
  const SnapshotSide before{"import \"parts\"\nText \"a\"\n", revisionFiles("#FF00AA00", "Old")};
  const SnapshotSide after{"import \"parts\"\nText \"b\"\n", revisionFiles("#FFAA0000", "New")};
  const auto result = base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p"));
  ASSERT_TRUE(result);
  ASSERT_EQ(seen.size(), 2u);
  // The old revision is drawn first, so seen[0] belongs to before and seen[1] to after.
  EXPECT_EQ(seen[0].primary, "#FF00AA00");
  EXPECT_EQ(seen[1].primary, "#FFAA0000");
  EXPECT_EQ(seen[0].title, "Old");
  EXPECT_EQ(seen[1].title, "New");
  EXPECT_EQ(seen[0].imported, "@Badge\n  Text \"Old\"\n");
  EXPECT_EQ(seen[1].imported, "@Badge\n  Text \"New\"\n");
  EXPECT_TRUE(seen[0].registered && seen[1].registered);
  // The worlds last only for their render.
  for (const auto& [key, scope] : render::TovikRegister::scopes())
    EXPECT_FALSE(key.starts_with("git-snap:")) << key;
}

TEST(GitScreenSnapshots, TheThemeModeAndLocaleArePartOfTheMemo) {
  base::EventLoop loop;
  ScriptedRenderer drawer;
  OffscreenScreenSnapshots snapshots(nullptr, drawer.renderer());
  AmbientRecipe recipe = lightRecipe();
  // The recipe is captured by reference, so the locale change below reaches the next comparison
  // without another setRecipe call.
  snapshots.setRecipe([&recipe] { return std::optional<AmbientRecipe>(recipe); });
  const SnapshotSide before{"Text \"a\"\n", revisionFiles("#FF00AA00", "Old")};
  const SnapshotSide after{"Text \"b\"\n", revisionFiles("#FFAA0000", "New")};
  ASSERT_TRUE(base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p")));
  recipe.locale = "de";
  ASSERT_TRUE(base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p")));
  // Two draws for "en" and two more for "de", although the sources and files are identical. The
  // third call repeats "de" and adds none.
  EXPECT_EQ(drawer.draws, 4);
  ASSERT_TRUE(base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p")));
  EXPECT_EQ(drawer.draws, 4);
}

TEST(GitScreenSnapshots, ARealRenderTakesTheColoursOfItsRevisionsTheme) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding{&loop};
  OffscreenScreenSnapshots snapshots(nullptr);
  snapshots.setRecipe([] { return std::optional<AmbientRecipe>(lightRecipe()); });
  // The container covers the sampled point (200, 600) with the theme's primary colour. The Text
  // added on the new side sits near the top, away from that point.
  const std::string screen = "Container width: 390 height: 844\n  #decoration color:$theme.colors.primary\n";
  const SnapshotSide before{screen, revisionFiles("#FF00AA00", "Old")};
  const SnapshotSide after{screen + "  Text \"x\"\n", revisionFiles("#FFAA0000", "New")};
  const auto result = base::waitFor(snapshots.compare(after, before, "/p/tovik/main.tovik", "/p"));
  ASSERT_TRUE(result);
  // Captured by reference in colourAt, so assigning it later moves the sample point for the calls
  // that follow.
  int y = 600;
  const auto colourAt = [&snapshots, &y](const std::string& key) {
    // The key must still be in the store, since the optional is dereferenced unchecked. A picture
    // that fails to decode yields Color(0), which can't equal the opaque colours expected below.
    const std::optional<quillon::Image> image = quillon::decodeImage(*snapshots.bytes(key));
    return image ? image->pixelAt(200, y) : quillon::Color(0);
  };
  EXPECT_EQ(colourAt(result->before), quillon::Color(0xFF00AA00));
  EXPECT_EQ(colourAt(result->after), quillon::Color(0xFFAA0000));

  // An imported part comes from the revision's files too.
  std::map<std::string, std::string> files = revisionFiles("#FF00AA00", "Old");
  files["tovik/parts.tovik"] =
      "@Banner\n  Container width: 390 height: 400\n    #decoration color:$theme.colors.primary\n";
  // The string stops inside an open quote, and each side completes it with its own word. Both
  // sides share the same files, so that word is the whole difference.
  const std::string page = "import \"parts\"\nColumn\n  $Banner\n  Text \"";
  const auto imported = base::waitFor(snapshots.compare(
      {page + "two\"\n", files}, SnapshotSide{page + "one\"\n", files}, "/p/tovik/main.tovik", "/p"));
  ASSERT_TRUE(imported);
  EXPECT_GT(imported->ratio, 0);
  // The banner is 400 high and first in the Column, so 600 would fall below it while 200 lands
  // inside.
  y = 200;
  EXPECT_EQ(colourAt(imported->before), quillon::Color(0xFF00AA00));
}

}  // namespace git_snapshots_test
}  // namespace tovik::editor
