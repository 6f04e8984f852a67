/*
 * Follows theme tokens from the JSON layers on disk, through the catalogue and the token editor,
 * up to the controller and the action strings that drive it. One fixture sets up a project folder
 * with a base document and optional layer paths; a second puts a controller with counting
 * callbacks over it. Writes go to the project's own layer file, and the tests read that file back
 * to see what was stored. Invalid values come back as an error text, while a target outside the
 * project throws. The last test covers reading and setting values in ARB text, apart from the
 * fixtures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/design_system/arb_values.h"
#include "editor/services/design_system/build_theme_catalog.h"
#include "editor/services/design_system/design_system_controller.h"
#include "editor/services/design_system/theme_layer_leaves.h"
#include "editor/services/design_system/theme_token_editor.h"
#include "editor/shell/ai_studio/design_system_action.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_json.h"

namespace tovik::editor {
namespace workspace_theme_tokens_test {

// Writes a fixture file, making its folders first.
void themeTokensWrite(const std::string& path, const std::string& text) {
  base::makeDirectories(base::parentPath(path));
  base::writeFileAtomically(path, text);
}

language::TovikMapPtr themeTokensDocument(const std::string& json) {
  return language::tovikJsonDecode(json).value.asMap();
}

template <class T>
T themeTokensAwait(base::EventLoop& loop, base::Future<T> future) {
  // Runs what the loop has queued and returns when it is idle. A future still pending then is
  // reported as a failure instead of being waited for.
  loop.runUntilIdle();
  EXPECT_TRUE(future.isReady());
  return future.get();
}

// A project folder whose light mode layers a kit file under its own file.
struct ThemeTokensProject {
  // Declared first, so the loop is built before the other members and destroyed after them.
  base::EventLoop loop;
  base::TempDir root{"theme-tokens"};
  // Both paths stay empty unless a test sets them. With no project path a write still lands in
  // data/theme/light.json under the root, the file lightFile reads.
  std::optional<std::string> kitPath;
  std::optional<std::string> projectPath;

  render::TovikThemeDocuments baseDocuments() const {
    render::TovikThemeDocuments documents;
    // One token for each kind a write can meet: a colour in the colors group, a number, and a
    // colour outside that group. There is no dark document, so dark has no base values.
    documents.set("light", themeTokensDocument(R"({"brightness":"light","colors":{"primary":"#FF112233"},)"
                                               R"("radius":{"md":8},"surface":{"tint":"#FF000000"}})"));
    return documents;
  }
  ThemeTokenEditor editor() const {
    return ThemeTokenEditor(LocalEditorFileSystem::shared(), root.path(), baseDocuments(),
                            [this](const std::string&) {
                              // Captures the project by pointer and reads the paths when called,
                              // so an editor must not outlive its project. The mode is ignored:
                              // dark is handed the same two paths as light.
                              return base::makeReadyFuture(ThemeLayerPaths{kitPath, projectPath});
                            });
  }
  // An empty value removes the token. The result is the error text, or nothing on success. The
  // editor is a local, so the wait has to finish before this returns.
  std::optional<std::string> write(const std::string& path, std::optional<std::string> value) {
    ThemeTokenEditor tokens = editor();
    return themeTokensAwait(loop, tokens.write("light", path, std::move(value)));
  }
  base::Json lightFile() const { return base::parseJson(base::readFile(root.file("data/theme/light.json"))); }
};

TEST(WorkspaceThemeLeaves, LeavesSkipTheLayerNamesAndCountColoursWithoutTheirPrefix) {
  // A colour gives two leaves, colors.accent and plain accent, while other groups give one.
  // brightness and mode are skipped at the root only, so spacing.brightness stays.
  const std::set<std::string> leaves = themeLayerLeaves(
      R"({"brightness":"dark","mode":"x","colors":{"accent":"#FF0000"},"spacing":{"md":8,"brightness":1}})");
  EXPECT_EQ(leaves, (std::set<std::string>{"colors.accent", "accent", "spacing.md", "spacing.brightness"}));
  // Text that is no JSON object, the empty text included, gives no leaves instead of an error.
  for (const char* nothing : {"[]", "not json", "\"text\"", ""})
    EXPECT_TRUE(themeLayerLeaves(nothing).empty()) << nothing;
}

TEST(WorkspaceThemeCatalog, ProvenanceIsDecidedByPathWithProjectBeforeKit) {
  language::TovikMapPtr tree = themeTokensDocument(
      R"({"brightness":"light","sizeClass":"compact","breakpoints":{"sm":600},)"
      R"("colors":{"primary":"#FF6D3BF5","accent":"#FF00FF00","muted":"#FF999999"},"spacing":{"md":8}})");
  // A function among the theme's values. It is no token, so it appears neither in the expected
  // entries nor in the groups.
  tree->set(language::TovikValue("toggle"),
            language::TovikValue(std::make_shared<language::TovikInvocable>(
                [](const std::vector<language::TovikValue>&, const language::TovikMapPtr&) {
                  return language::TovikValue();
                })));
  // The first set holds the kit's paths, the second the project's. colors.primary is in both and
  // counts as project, colors.accent is in the first alone and counts as kit, and colors.muted is
  // in neither and stays base. brightness is reported as builtin although the kit set names it.
  const analysis::TovikThemeCatalog catalog =
      buildThemeCatalog(language::TovikValue(tree), {"colors.primary", "colors.accent", "brightness"},
                        {"colors.primary", "spacing.md"}, {"title"});
  const std::vector<std::pair<std::string, analysis::ThemeToken>> expected = {
      {"brightness", {"light", "builtin"}},    {"sizeClass", {"compact", "builtin"}},
      {"breakpoints.sm", {"600", "base"}},     {"colors.primary", {"#FF6D3BF5", "project"}},
      {"colors.accent", {"#FF00FF00", "kit"}}, {"colors.muted", {"#FF999999", "base"}},
      {"spacing.md", {"8", "project"}}};
  // Compared as a sequence, so the order of the theme document counts too.
  EXPECT_EQ(catalog.tokens.entries(), expected);
  // Only roots that hold nested values become groups, which leaves out brightness, sizeClass and
  // the function.
  EXPECT_EQ(catalog.groups, (std::vector<std::string>{"breakpoints", "colors", "spacing"}));
  EXPECT_EQ(catalog.strings, std::vector<std::string>{"title"});
}

TEST(WorkspaceThemeTokenEditor, ReadMergesKitThenProjectOverTheBase) {
  ThemeTokensProject project;
  // The three layers overlap on colors.primary alone: the base has #FF112233, the kit #FF0000FF
  // and the project #FFFF0000. Every other token checked below has a single source.
  themeTokensWrite(project.root.file("data/theme/brandkit/light.json"),
                   R"({"brightness":"light","colors":{"primary":"#FF0000FF","accent":"#FF00FF00"}})");
  themeTokensWrite(project.root.file("data/theme/light.json"), R"({"colors":{"primary":"#FFFF0000"}})");
  project.kitPath = project.root.file("data/theme/brandkit/light.json");
  project.projectPath = project.root.file("data/theme/light.json");
  ThemeTokenEditor tokens = project.editor();
  const ThemeCatalogsByMode catalogs = themeTokensAwait(project.loop, tokens.read({"light", "dark"}));
  ASSERT_EQ(catalogs.size(), 2u);
  const analysis::TovikThemeCatalog& light = catalogs[0].second;
  EXPECT_EQ(catalogs[0].first, "light");
  EXPECT_EQ(*light.token("colors.primary"), (analysis::ThemeToken{"#FFFF0000", "project"}));
  EXPECT_EQ(*light.token("colors.accent"), (analysis::ThemeToken{"#FF00FF00", "kit"}));
  EXPECT_EQ(*light.token("radius.md"), (analysis::ThemeToken{"8", "base"}));
  // buildThemeCatalog reports brightness as a builtin token, but the catalogue that the editor
  // reads does not carry it.
  EXPECT_EQ(light.token("brightness"), nullptr);
  // A mode without a base document reads its layers alone.
  EXPECT_EQ(catalogs[1].first, "dark");
  // The fixture hands dark the light layer files too, so a missing radius.md, which only the base
  // defines, shows that no light base slipped in.
  EXPECT_EQ(catalogs[1].second.token("radius.md"), nullptr);
}

TEST(WorkspaceThemeTokenEditor, ValuesAreCheckedAgainstTheBaseTokensKind) {
  struct Case {
    std::string path;
    std::string value;
    std::optional<std::string> error;
    base::Json stored;
  };
  // The base token sets the kind. Colours gain a # and upper case but no alpha, so 6d3bf5 becomes
  // #6D3BF5, and five digits are refused. surface.tint is a colour through its base value;
  // colors.fresh has no base value and is one through its group. Numbers are trimmed and stored as
  // JSON numbers, 12 without a fraction. A path with neither, such as custom.label, keeps its
  // trimmed text.
  const std::vector<Case> cases = {
      {"colors.primary", "6d3bf5", std::nullopt, "#6D3BF5"},
      {"colors.primary", "#80ff0000", std::nullopt, "#80FF0000"},
      {"colors.primary", "#12345", "Не цвет: #12345", nullptr},
      {"colors.fresh", "zz", "Не цвет: zz", nullptr},
      {"radius.md", " 12.5 ", std::nullopt, 12.5},
      {"radius.md", "12", std::nullopt, 12},
      {"radius.md", "wide", "Не число: wide", nullptr},
      {"surface.tint", "abcdef", std::nullopt, "#ABCDEF"},
      {"surface.tint", "blue", "Не цвет: blue", nullptr},
      {"custom.label", "  hello there ", std::nullopt, "hello there"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that the check for a missing file is not spoilt by an earlier
    // write.
    ThemeTokensProject project;
    EXPECT_EQ(project.write(c.path, c.value), c.error) << c.path << " = " << c.value;
    if (c.error) {
      // The check comes before any writing: a refused value does not even leave an empty file
      // behind.
      EXPECT_FALSE(std::filesystem::exists(project.root.file("data/theme/light.json"))) << c.path;
      continue;
    }
    // The first write makes the folder and a file that names its mode.
    const base::Json file = project.lightFile();
    EXPECT_EQ(file["brightness"], "light");
    // Splits at the first dot: radius.md has it at index 6, which gives the group radius and the
    // key md.
    const std::size_t dot = c.path.find('.');
    EXPECT_EQ(file[c.path.substr(0, dot)][c.path.substr(dot + 1)], c.stored) << c.path;
  }
}

TEST(WorkspaceThemeTokenEditor, RemovalDropsEmptiedGroupsAndAMissingTokenWritesNothing) {
  ThemeTokensProject project;
  ASSERT_EQ(project.write("spacing.md", "8"), std::nullopt);
  ASSERT_EQ(project.write("colors.primary", "#abcdef"), std::nullopt);
  EXPECT_EQ(project.write("spacing.md", std::nullopt), std::nullopt);
  // md was the only entry of spacing, so the whole group goes with it. The colours and the mode's
  // name stay.
  EXPECT_EQ(project.lightFile(), base::parseJson(R"({"brightness":"light","colors":{"primary":"#ABCDEF"}})"));

  const std::string before = base::readFile(project.root.file("data/theme/light.json"));
  // Moved an hour back, so that even a rewrite with identical content would show as a new time.
  std::filesystem::last_write_time(project.root.file("data/theme/light.json"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // Read back instead of reusing the computed time, because the file system may store it with less
  // precision.
  const auto stamp = std::filesystem::last_write_time(project.root.file("data/theme/light.json"));
  EXPECT_EQ(project.write("colors.nothing", std::nullopt), std::nullopt);
  // colors.primary holds a text, not a group, so there is nothing to descend into and the removal
  // changes nothing.
  EXPECT_EQ(project.write("colors.primary.deeper", std::nullopt), std::nullopt);
  EXPECT_EQ(base::readFile(project.root.file("data/theme/light.json")), before);
  EXPECT_EQ(std::filesystem::last_write_time(project.root.file("data/theme/light.json")), stamp);
}

TEST(WorkspaceThemeTokenEditor, AFileThatIsNoObjectOrLiesOutsideTheProjectIsNeverWritten) {
  ThemeTokensProject project;
  // Valid JSON with the wrong root. Writing a token would mean replacing what is there, so the
  // write returns an error and the list stays.
  themeTokensWrite(project.root.file("data/theme/light.json"), "[1, 2]");
  const std::optional<std::string> error = project.write("colors.primary", "#FFFFFF");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("JSON"), std::string::npos);
  EXPECT_EQ(base::readFile(project.root.file("data/theme/light.json")), "[1, 2]");

  base::TempDir elsewhere{"theme-elsewhere"};
  project.projectPath = elsewhere.file("light.json");
  ThemeTokenEditor tokens = project.editor();
  // Kept as a future, so that being ready and throwing are checked apart. The editor has its own
  // variable here and lives until the write is done.
  base::Future<std::optional<std::string>> outside = tokens.write("light", "colors.primary", "#FFFFFF");
  project.loop.runUntilIdle();
  ASSERT_TRUE(outside.isReady());
  EXPECT_THROW(outside.get(), base::FileError);
  EXPECT_FALSE(std::filesystem::exists(elsewhere.file("light.json")));
}

// A controller over the fixture project that counts notifications and refreshes.
struct ThemeTokensDesignPage {
  // Declared before the controller, whose callbacks reach it and the counters through this page.
  // They hold its address, so a page must not be copied or moved.
  ThemeTokensProject project;
  bool projectOpen = true;
  std::optional<std::string> applied;
  int refreshes = 0;
  int staleChecks = 0;
  std::vector<std::string> kitCalls;
  DesignSystemController controller{DesignSystemSources{
      [] { return std::string("light"); }, [this] { return base::makeReadyFuture(applied); },
      [this]() -> std::unique_ptr<ThemeTokenEditor> {
        // A null editor is how the controller learns that no project is open.
        if (!projectOpen) return nullptr;
        return std::make_unique<ThemeTokenEditor>(project.editor());
      },
      [this] {
        // Answers true each time, so a kit state that says "not stale" can only mean the
        // controller did not ask.
        ++staleChecks;
        return base::makeReadyFuture(true);
      },
      [] {
        return base::makeReadyFuture(std::vector<editor_ui::BrandKitOption>{{"kits/a", "Alpha"}});
      },
      [] { return std::vector<std::string>{"light"}; },
      [this] {
        ++refreshes;
        return base::makeReadyFuture();
      }}};
  // Records the calls in the order they arrive, with the kit's id for an apply, and does nothing
  // else.
  DesignSystemKitOperations kits{[this](const std::string& id) {
                                   kitCalls.push_back("apply " + id);
                                   return base::makeReadyFuture();
                                 },
                                 [this] {
                                   kitCalls.push_back("detach");
                                   return base::makeReadyFuture();
                                 },
                                 [this] {
                                   kitCalls.push_back("refresh");
                                   return base::makeReadyFuture();
                                 }};
  bool act(const std::string& action) {
    const bool handled = handleDesignSystemAction(action, controller, nullptr, kits);
    // Drains the loop, so the effects of a write are in place when the caller checks them. The
    // returned flag says only that the action was recognised: a refused value still gives true.
    project.loop.runUntilIdle();
    return handled;
  }
};

TEST(WorkspaceDesignSystem, WritesReportThroughTheErrorTextAndRefreshTheThemeOnSuccess) {
  ThemeTokensDesignPage page;
  int notified = 0;
  quillon::ListenerHandle listening = page.controller.addListener([&] { ++notified; });

  // radius.md is a number in the base, so the write is refused: the error text changes, listeners
  // hear of it once and the theme is not refreshed.
  EXPECT_TRUE(page.act("design:set:light:radius.md:wide"));
  EXPECT_EQ(page.controller.errorText(), "Не число: wide");
  EXPECT_EQ(page.refreshes, 0);
  EXPECT_EQ(notified, 1);

  // The value is all that follows the path, colons included, so 8:px arrives whole. spacing.md has
  // no base value and is stored as text. The success also clears the earlier error.
  EXPECT_TRUE(page.act("design:set:light:spacing.md:8:px"));
  EXPECT_EQ(page.controller.errorText(), "");
  EXPECT_EQ(page.refreshes, 1);
  EXPECT_EQ(page.project.lightFile()["spacing"]["md"], "8:px");
  EXPECT_EQ(notified, 2);

  EXPECT_TRUE(page.act("design:unset:light:spacing.md"));
  EXPECT_FALSE(page.project.lightFile().contains("spacing"));

  page.projectOpen = false;
  EXPECT_TRUE(page.act("design:set:light:spacing.md:4"));
  EXPECT_EQ(page.controller.errorText(), "Проект не открыт");
  EXPECT_TRUE(page.act("design:clear-error"));
  EXPECT_EQ(page.controller.errorText(), "");
  // Without a project, reading gives an empty list instead of failing.
  const ThemeCatalogsByMode none = themeTokensAwait(page.project.loop, page.controller.read());
  EXPECT_TRUE(none.empty());
}

TEST(WorkspaceDesignSystem, ActionsOutsideTheTableAreNotHandledAndIncompleteOnesDoNothing) {
  ThemeTokensDesignPage page;
  struct Case {
    std::string action;
    bool handled;
    std::vector<std::string> kitCalls;
  };
  // The flag tells known verbs from unknown ones, not complete actions from incomplete ones: a
  // missing kit id, path or value is handled and does nothing. A kit id may hold a colon, as in
  // kits/a:b.
  const std::vector<Case> cases = {
      {"design:kit:apply:kits/a:b", true, {"apply kits/a:b"}},
      {"design:kit:apply", true, {}},
      {"design:kit:detach", true, {"detach"}},
      {"design:kit:refresh", true, {"refresh"}},
      {"design:kit:create", true, {}},
      {"design:data:reload", true, {}},
      {"design:set:light", true, {}},
      {"design:set:light:spacing.md", true, {}},
      {"design:unset:light", true, {}},
      {"design:paint:light", false, {}},
      {"design:", false, {}},
      {"mode:designer", false, {}},
  };
  for (const Case& c : cases) {
    // The page is shared by all cases, so each starts with an empty record.
    page.kitCalls.clear();
    EXPECT_EQ(page.act(c.action), c.handled) << c.action;
    EXPECT_EQ(page.kitCalls, c.kitCalls) << c.action;
  }
  // Covers the incomplete set and unset actions above: none of them created a theme file.
  EXPECT_FALSE(std::filesystem::exists(page.project.root.file("data/theme")));

  // The same action collapses a group and opens it again.
  EXPECT_TRUE(page.act("design:toggle:colors"));
  EXPECT_EQ(page.controller.collapsedGroups(), std::set<std::string>{"colors"});
  EXPECT_TRUE(page.act("design:toggle:colors"));
  EXPECT_TRUE(page.controller.collapsedGroups().empty());
}

TEST(WorkspaceDesignSystem, KitsAskForStalenessOnlyWhenOneIsApplied) {
  ThemeTokensDesignPage page;
  DesignSystemKits kits = themeTokensAwait(page.project.loop, page.controller.readKits());
  // No applied kit gives an empty name and no staleness question, though the fixture would have
  // answered true.
  EXPECT_EQ(kits, (DesignSystemKits{"", {{"kits/a", "Alpha"}}, false}));
  EXPECT_EQ(page.staleChecks, 0);
  page.applied = "Alpha";
  kits = themeTokensAwait(page.project.loop, page.controller.readKits());
  EXPECT_EQ(kits, (DesignSystemKits{"Alpha", {{"kits/a", "Alpha"}}, true}));
  EXPECT_EQ(page.staleChecks, 1);
}

TEST(WorkspaceArbValues, SetKeepsKeyPlacesAndRefusesANonObject) {
  // A replaced value keeps its key's place, b still before a, and a new key goes last. The output
  // is indented by two spaces and ends in a newline.
  EXPECT_EQ(setArbValue(R"({"b":"1","a":"2"})", "b", "x"), "{\n  \"b\": \"x\",\n  \"a\": \"2\"\n}\n");
  EXPECT_EQ(setArbValue(R"({"b":"1"})", "c", "y"), "{\n  \"b\": \"1\",\n  \"c\": \"y\"\n}\n");
  try {
    (void)setArbValue("[]", "a", "b");
    // Reached only if no exception came, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "a list was taken as an ARB file";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "ARB root is not a JSON object");
  }
  EXPECT_EQ(readArbValue(R"({"hello":"Привет","@hello":{"x":1}})", "hello"), "Привет");
  // Only text values count: the metadata object under @hello reads as absent.
  EXPECT_EQ(readArbValue(R"({"@hello":{"x":1}})", "@hello"), std::nullopt);
  // Reading is milder than setting: a list as root gives nothing here, while setArbValue throws.
  // Text that does not parse throws here too.
  EXPECT_EQ(readArbValue("[]", "hello"), std::nullopt);
  EXPECT_THROW((void)readArbValue("{", "hello"), base::JsonParseError);
}

}  // namespace workspace_theme_tokens_test
}  // namespace tovik::editor
