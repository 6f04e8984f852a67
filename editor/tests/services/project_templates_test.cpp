/*
 * Follows a project template from an asset bundle to a project on disk: the repository lists and
 * loads it, the project commands write it, and the scaffolding and the picker join those steps for
 * the user. Bundles, fonts and preferences are fakes held in memory, while projects go into real
 * temporary folders. Results come as futures, so a test runs the event loop before it reads one,
 * and a failure surfaces when the future is read. The scaffolding tests extend the fixture of the
 * repository and command tests, and the picker tests in the second namespace reuse its fake bundle
 * and shop template.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/directory_watch.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/plugin/project_scaffolding.h"
#include "editor/services/editor_app_prefs.h"
#include "editor/services/editor_locale.h"
#include "editor/services/project_commands.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/widgets/project/template_picker.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "project/manifest/format_error.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/runtime/hosts/tovik_storage_interface.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace project_templates_test {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Doubles as a real path: the test of the shipped templates joins it to the source directory and
// lists what is there, so it has to match the layout of the source tree.
constexpr const char* kRoot = "assets/sealed/editor_ui";
// Must stay equal to kRoot plus "/project_templates/". The trailing slash lets tests append a
// folder name directly, as in kTemplates + "shop/".
constexpr const char* kTemplates = "assets/sealed/editor_ui/project_templates/";

// Assets held in memory; with `deferred`, every read answers on a later loop turn, as a read
// from disk would, so two creations can interleave.
class MemoryAssets : public render::TovikAssetBundle {
 public:
  // Keyed by the full asset path. Tests change it between calls to tell a fresh read from a kept
  // one.
  std::map<std::string, Bytes> files;
  bool deferred = false;
  // Counts calls to load, misses included. loadString goes through load, so its reads count too.
  int reads = 0;

  void text(const std::string& key, const std::string& content) {
    files[key] = Bytes(content.begin(), content.end());
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> all;
    for (const auto& [key, bytes] : files) all.push_back(key);
    return all;
  }
  // A missing key answers with an empty optional, not with a failed future. The answer is copied
  // out of the map before it is posted, so a change to `files` while a deferred read is waiting
  // does not alter that read.
  base::Future<std::optional<Bytes>> load(const std::string& key) override {
    ++reads;
    const auto found = files.find(key);
    std::optional<Bytes> answer = found == files.end() ? std::nullopt : std::optional<Bytes>(found->second);
    if (!deferred) return base::makeReadyFuture(std::move(answer));
    base::Promise<std::optional<Bytes>> promise;
    // The future has to be taken before the promise moves into the posted task; afterwards the
    // local promise is empty.
    base::Future<std::optional<Bytes>> future = promise.future();
    base::EventLoop::current().post([promise = std::move(promise), answer = std::move(answer)]() mutable {
      promise.setValue(std::move(answer));
    });
    return future;
  }
  // Built on load so that string reads follow `deferred` and are counted in the same way.
  base::Future<std::optional<std::string>> loadString(const std::string& key) override {
    return load(key).then([](const std::optional<Bytes>& bytes) {
      return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    });
  }
};

// A storage that keeps values in memory.
class MemoryStorage : public render::TovikStorageInterface {
 public:
  std::map<std::string, language::TovikValue> values;
  // A key that was not set answers with a default TovikValue, so a reader sees "no value" and not
  // an error.
  base::Future<language::TovikValue> getValue(const std::string& key) override {
    const auto found = values.find(key);
    return base::makeReadyFuture(found == values.end() ? language::TovikValue() : found->second);
  }
  base::Future<void> setValue(const std::string& key, const language::TovikValue& value) override {
    values[key] = value;
    return base::makeReadyFuture();
  }
};

// Neither argument is escaped, so a quote or a backslash in one of them would make the JSON
// invalid.
std::string templateJson(const std::string& id, const std::string& name) {
  return R"({"id": ")" + id + R"(", "name": ")" + name + R"("})";
}

// A "shop" template with a document, a strings file, a picture and its own editor state.
void addShopTemplate(MemoryAssets& assets) {
  const std::string shop = std::string(kTemplates) + "shop/";
  assets.text(shop + "template.json", templateJson("shop", "Online shop"));
  // The configuration name starts with "template" because instantiation puts the project's name
  // there: for the project my_shop, "template_web" becomes "my_shop_web".
  assets.text(shop + "project.json",
              R"({"schemaVersion": 1, "entry": "tovik/main.tovik", "configurations": [)"
              R"({"name": "template_web", "target": "web", "kind": "website"}]})");
  assets.text(shop + "tovik/main.tovik", "Text \"Shop\"\n");
  // These bytes are not valid UTF-8, so a trip through text could damage them, and the zero at the
  // end would be lost by code that stops at a terminator. Tests compare the whole vector for that
  // reason.
  assets.files[shop + "data/images/logo.png"] = Bytes{0x89, 'P', 'N', 'G', 0xff, 0xfe, 0x00};
  // The bare "{}" is a marker: a project whose state file still reads "{}" has received the
  // template's state in place of its own.
  assets.text(shop + ".tovik/state.json", "{}");
}

// Returns the keys in the order the parsed object yields them. The title tests depend on that
// being the order of the text, since the list they expect, title, schemaVersion, entry, is not
// alphabetical.
std::vector<std::string> topLevelKeys(const std::string& jsonText) {
  const base::Json object = base::parseJson(jsonText);
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

TEST(EditorLocale, TakesTheLanguageOfTheEffectiveLocaleElseTheSystems) {
  struct Case {
    std::optional<std::string> effective;
    const char* system;
    const char* expected;
  };
  // A region after "-" or "_" is cut off, so "pt_BR" gives "pt". "system", an absent value and an
  // empty one fall back to the system's locale. "-x" has nothing before its separator and comes
  // back whole, neither emptied nor replaced by the system's "en".
  const Case cases[] = {{"en-US", "ru_RU", "en"},   {"pt_BR", "en", "pt"}, {"system", "ru_RU", "ru"},
                        {std::nullopt, "de", "de"}, {"", "fr-CA", "fr"},   {"-x", "en", "-x"},
                        {"ru", "en", "ru"}};
  for (const Case& c : cases)
    EXPECT_EQ(editorLocaleFrom(c.effective, c.system), c.expected) << c.effective.value_or("(none)");
}

class ProjectTemplatesTest : public ::testing::Test {
 protected:
  // Declaration order matters in this fixture: the loop refers to the clock, the repository uses
  // `assets`, and the commands use `files`, so each of those has to be constructed first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
  // The key list is computed when the repository asks for it, so a template that a test adds after
  // construction is still found.
  ProjectTemplateRepository repository{assets, [this] { return base::makeReadyFuture(assets->keys()); },
                                       kRoot};
  base::TempDir disk{"editor-templates"};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  // A bundle apart from `assets`, so reading icon fonts does not disturb the read count there. It
  // starts empty, which means that no icon font is shipped unless a test adds one.
  MemoryAssets fonts;
  ProjectCommands commands{files, [this](const std::string& key) { return fonts.load(key); }};

  // Runs the loop until it has nothing left to do and then takes the value. A failed future throws
  // from get(), so tests that expect a failure run the loop themselves and read the future inside
  // a try block or EXPECT_THROW.
  template <class T>
  T settle(base::Future<T> future) {
    loop.runUntilIdle();
    EXPECT_TRUE(future.isReady());
    return future.get();
  }
  project::ScaffoldPlan plan(std::vector<project::ScaffoldFile> planFiles) {
    return project::ScaffoldPlan{std::move(planFiles)};
  }
  project::ScaffoldFile manifestFile(const std::string& text) {
    return project::ScaffoldFile::text("project.json", text);
  }
};

TEST_F(ProjectTemplatesTest, ListingSkipsBrokenTemplatesAndSortsByNameInLowerCase) {
  addShopTemplate(*assets);
  assets->text(std::string(kTemplates) + "blog/template.json", templateJson("blog", "blog"));
  // The folder is "Zoo" but the id inside is "zoo", and there is no name. The expected "zoo:zoo"
  // shows that the id comes from the file and stands in for the missing name.
  assets->text(std::string(kTemplates) + "Zoo/template.json", R"({"id": "zoo"})");
  assets->text(std::string(kTemplates) + "broken/template.json", "{not json");
  assets->text(std::string(kTemplates) + "noid/template.json", R"({"name": "No id"})");
  assets->text(std::string(kTemplates) + "empty/readme.md", "no template.json here");
  // These two keys lie under the root but outside project_templates/, so they must not turn up as
  // templates.
  assets->text(std::string(kRoot) + "/project_templates.json", "[]");
  assets->text(std::string(kRoot) + "/tovik/main.tovik", "Text \"studio\"");

  const std::vector<project::ProjectTemplate> listed = settle(repository.list());
  std::vector<std::string> names;
  for (const auto& entry : listed) names.push_back(entry.id + ":" + entry.name);
  // Compared in lower case, "blog" comes before "online shop" and "zoo". A plain byte comparison
  // would put "Online shop" first, because capital letters sort before small ones.
  EXPECT_EQ(names, (std::vector<std::string>{"blog:blog", "shop:Online shop", "zoo:zoo"}));
}

// The studio makes the repository before its start-up installs the content bundle.
TEST_F(ProjectTemplatesTest, ARepositoryOverABundleSourceReadsTheBundleInstalledAfterIt) {
  std::shared_ptr<render::TovikAssetBundle> installed = std::make_shared<MemoryAssets>();
  // The source is a function that captures `installed` by reference. The assignment below
  // therefore reaches the repository only if it calls the function when it reads, not when it is
  // built.
  ProjectTemplateRepository following{[&installed] { return installed; },
                                      [this] { return base::makeReadyFuture(assets->keys()); }, kRoot};
  addShopTemplate(*assets);
  installed = assets;
  const std::vector<project::ProjectTemplate> listed = settle(following.list());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "Online shop");
}

TEST_F(ProjectTemplatesTest, LoadingSeparatesTextFromBytesAndKeepsTheFirstLoad) {
  addShopTemplate(*assets);
  const auto content = settle(repository.load("shop"));
  ASSERT_EQ(content->binaries.size(), 1u);
  EXPECT_EQ(content->binaries[0].first, "data/images/logo.png");
  EXPECT_EQ(content->binaries[0].second, (Bytes{0x89, 'P', 'N', 'G', 0xff, 0xfe, 0x00}));
  // Paths in the loaded content are relative to the template's folder, without the kTemplates
  // prefix or "shop/".
  const std::string* document = project::findEntry(content->texts, "tovik/main.tovik");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(*document, "Text \"Shop\"\n");

  // The bundle changes after the first load. An unchanged result together with an unchanged read
  // count shows that the second load is answered from what the first one kept.
  assets->text(std::string(kTemplates) + "shop/tovik/main.tovik", "changed");
  const int readsBefore = assets->reads;
  const auto again = settle(repository.load("shop"));
  // Both sides are shared pointers, so this asks for the very same object and not merely for equal
  // content.
  EXPECT_EQ(again, content);
  EXPECT_EQ(assets->reads, readsBefore);
}

TEST_F(ProjectTemplatesTest, InstantiatingNamesTheConfigurationsAfterTheProjectAndDropsTemplateFiles) {
  addShopTemplate(*assets);
  const project::TemplateInstance instance = settle(repository.instantiate("shop", "my_shop"));
  std::vector<std::string> paths;
  for (const auto& file : instance.plan.files) paths.push_back(file.path);
  // template.json and .tovik/state.json are left out, and the text files come before the picture.
  // The next check relies on project.json being at index 0.
  EXPECT_EQ(paths, (std::vector<std::string>{"project.json", "tovik/main.tovik", "data/images/logo.png"}));
  // The quotes are part of the search, so the whole configuration name has to match and not just a
  // piece of a longer one.
  EXPECT_NE(instance.plan.files[0].content.find("\"my_shop_web\""), std::string::npos);
}

TEST_F(ProjectTemplatesTest, AMissingTemplateOrAnUnreadableFileFailsClearly) {
  addShopTemplate(*assets);
  base::Future<project::TemplateInstance> missing = repository.instantiate("nope", "app");
  loop.runUntilIdle();
  ASSERT_TRUE(missing.isReady());
  // Caught by hand because the exact message matters, which EXPECT_THROW would not check.
  try {
    (void)missing.get();
    FAIL() << "a template that is not shipped was instantiated";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "There is no project template \"nope\".");
  }
  // Listed but gone from the bundle: the load fails and keeps nothing.
  ProjectTemplateRepository listedOnly{
      assets,
      [] { return base::makeReadyFuture(std::vector<std::string>{std::string(kTemplates) + "gone/a.txt"}); },
      kRoot};
  // The key list names gone/a.txt, but the bundle answers its read with an empty optional. Loading
  // has to turn that into an error instead of returning content with a file left out.
  base::Future<std::shared_ptr<const TemplateContent>> gone = listedOnly.load("gone");
  loop.runUntilIdle();
  EXPECT_THROW((void)gone.get(), std::runtime_error);
}

TEST_F(ProjectTemplatesTest, CreatingRefusesAnExistingProjectBeforeWritingAnything) {
  base::writeFileAtomically(disk.file("project.json"), "{\"schemaVersion\": 1}");
  base::Future<project::ProjectManifest> created = commands.createProject(
      plan({manifestFile("{}"), project::ScaffoldFile::text("tovik/main.tovik", "Text")}), disk.path());
  loop.runUntilIdle();
  try {
    (void)created.get();
    FAIL() << "an existing project was overwritten";
  } catch (const ProjectCommandException& error) {
    EXPECT_STREQ(error.what(), "This folder already contains a project.json.");
  }
  // The one entry is the project.json written above. Neither the planned tovik folder nor the
  // .tovik state folder may have been started by the time the refusal comes.
  EXPECT_EQ(base::listDirectory(disk.path()).size(), 1u);
}

TEST_F(ProjectTemplatesTest, APlanWithoutAManifestFailsAfterItsFilesAreWritten) {
  base::Future<project::ProjectManifest> created =
      commands.createProject(plan({project::ScaffoldFile::text("tovik/main.tovik", "Text")}), disk.path());
  loop.runUntilIdle();
  EXPECT_THROW((void)created.get(), ProjectCommandException);
  // The manifest is needed only after the plan's files have been written, and the failure does not
  // roll them back: the document is still there with its content.
  EXPECT_EQ(base::readFile(disk.file("tovik/main.tovik")), "Text");
}

TEST_F(ProjectTemplatesTest, NothingIsWrittenOutsideTheProjectFolder) {
  const std::string project = disk.file("p");
  base::makeDirectories(disk.file("elsewhere"));
  base::makeDirectories(project);
  // Makes "data" inside the project a link to a sibling folder, so that "data/through-link.txt"
  // looks like an inner path but would land in "elsewhere".
  ASSERT_EQ(::symlink(disk.file("elsewhere").c_str(), (project + "/data").c_str()), 0);
  // Four ways out of the folder or into an unclear path: a parent step, an absolute path, a link
  // to the outside and a backslash. Each has to fail with a FileError.
  for (const std::string bad : {"../escaped.txt", "/tmp/absolute.txt", "data/through-link.txt", "a\\b.txt"}) {
    base::Future<project::ProjectManifest> created = commands.createProject(
        plan({manifestFile(R"({"schemaVersion": 1})"), project::ScaffoldFile::text(bad, "x")}), project);
    loop.runUntilIdle();
    EXPECT_THROW((void)created.get(), base::FileError) << bad;
  }
  EXPECT_FALSE(base::pathExists(disk.file("escaped.txt")));
  EXPECT_TRUE(base::listDirectory(disk.file("elsewhere")).empty());
  // The valid manifest precedes the bad file in each plan, yet it must not exist either. That
  // holds only if the paths are checked before the first write.
  EXPECT_FALSE(base::pathExists(project + "/project.json"));
}

TEST_F(ProjectTemplatesTest, TheTitleLeadsTheManifestUnlessItIsBlank) {
  const project::ScaffoldPlan original =
      plan({manifestFile(R"({"schemaVersion": 1, "entry": "tovik/a.tovik"})")});
  // A title of nothing but spaces counts as no title. The manifest text must then stay identical,
  // not just equal as JSON, so it may not be parsed and written again in another form.
  EXPECT_EQ(ProjectCommands::withTitle(original, std::string("   ")).files[0].content,
            original.files[0].content);
  EXPECT_EQ(ProjectCommands::withTitle(original, std::nullopt).files[0].content, original.files[0].content);
  // The title is trimmed, "  My App " to "My App", and is put ahead of the keys the manifest
  // already had.
  const std::string titled = ProjectCommands::withTitle(original, std::string("  My App ")).files[0].content;
  EXPECT_EQ(topLevelKeys(titled), (std::vector<std::string>{"title", "schemaVersion", "entry"}));
  EXPECT_EQ(base::parseJson(titled)["title"], "My App");
  // A title the template already had keeps its value in the first place.
  const project::ScaffoldPlan named = plan({manifestFile(R"({"schemaVersion": 1, "title": "Kept"})")});
  const std::string kept = ProjectCommands::withTitle(named, std::string("New")).files[0].content;
  EXPECT_EQ(topLevelKeys(kept), (std::vector<std::string>{"title", "schemaVersion"}));
  EXPECT_EQ(base::parseJson(kept)["title"], "Kept");
}

TEST_F(ProjectTemplatesTest, IconFontsAreCopiedWhenShippedAndListedInTableOrder) {
  // Cupertino is added first on purpose: the records must still come out as material, then
  // cupertino, so their order does not follow the order of insertion.
  fonts.files["assets/icons/CupertinoIcons.ttf"] = Bytes{1, 2};
  fonts.files["packages/tovik_quillon_render/assets/icons/MaterialIcons.otf"] = Bytes{3};
  // The same font under a second key with other bytes. The copy checked below is {3}, so the key
  // under packages/ takes precedence over this one.
  fonts.files["assets/icons/MaterialIcons.otf"] = Bytes{9, 9};
  const project::ScaffoldPlan icons =
      plan({manifestFile(R"({"schemaVersion": 1})"),
            project::ScaffoldFile::text("data/icons/icons.json", "{\"template\": 1}")});
  (void)settle(commands.createProject(icons, disk.file("both")));
  // The template brought an icons.json of its own with the key "template". That key is gone, so
  // the generated records replace the file and are not merged into it.
  EXPECT_EQ(topLevelKeys(base::readFile(disk.file("both/data/icons/icons.json"))),
            (std::vector<std::string>{"material", "cupertino"}));
  const base::Json records = base::parseJson(base::readFile(disk.file("both/data/icons/icons.json")));
  EXPECT_EQ(records["material"],
            base::parseJson(
                R"({"family": "Material Icons", "path": "data/icons/MaterialIcons.otf", "styled": true})"));
  EXPECT_EQ(base::readFileBytes(disk.file("both/data/icons/MaterialIcons.otf")), Bytes{3});

  // With no fonts shipped the icons folder is still made but stays empty, so no icons.json is
  // written either.
  fonts.files.clear();
  (void)settle(commands.createProject(plan({manifestFile(R"({"schemaVersion": 1})")}), disk.file("none")));
  EXPECT_TRUE(base::isDirectory(disk.file("none/data/icons")));
  EXPECT_TRUE(base::listDirectory(disk.file("none/data/icons")).empty());
}

TEST_F(ProjectTemplatesTest, TheFirstStateOpensTheEntryOfTheFirstConfigurationElseTheManifests) {
  struct Case {
    const char* manifest;
    const char* entry;
    std::optional<std::string> configuration;
  };
  // The entry of the first configuration beats the manifest's, the manifest's is used when the
  // configuration has none, and tovik/main.tovik serves when neither is given. The plans hold
  // nothing but a manifest, so the tab is recorded even though the document does not exist.
  const Case cases[] = {
      {R"({"schemaVersion": 1, "entry": "tovik/home.tovik", "configurations": [{"name": "web", "target": "web", "kind": "website", "entry": "tovik/site.tovik"}]})",
       "tovik/site.tovik", "web"},
      {R"({"schemaVersion": 1, "entry": "tovik/home.tovik", "configurations": [{"name": "app", "target": "windows"}]})",
       "tovik/home.tovik", "app"},
      {R"({"schemaVersion": 1})", "tovik/main.tovik", std::nullopt},
  };
  // A new folder for each case, because createProject refuses a folder that already holds a
  // project.json.
  int index = 0;
  for (const Case& c : cases) {
    const std::string folder = disk.file("state" + std::to_string(index++));
    (void)settle(commands.createProject(plan({manifestFile(c.manifest)}), folder));
    const base::Json state = base::parseJson(base::readFile(folder + "/.tovik/state.json"));
    EXPECT_EQ(state["openTabs"], base::Json::array({c.entry})) << c.manifest;
    EXPECT_EQ(state["selectedConfiguration"].is_null(), !c.configuration) << c.manifest;
  }
}

TEST_F(ProjectTemplatesTest, ACompleteGitignoreIsLeftAsItIs) {
  // The same six lines as the generated file below, in another order. Leaving the text untouched
  // shows that lines are checked for presence, not for position.
  const std::string complete =
      ".mcp.json\n.tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n"
      ".claude/settings.local.json\n";
  (void)settle(commands.createProject(
      plan({manifestFile(R"({"schemaVersion": 1})"), project::ScaffoldFile::text(".gitignore", complete)}),
      disk.file("kept")));
  EXPECT_EQ(base::readFile(disk.file("kept/.gitignore")), complete);
  (void)settle(commands.createProject(plan({manifestFile(R"({"schemaVersion": 1})")}), disk.file("added")));
  EXPECT_EQ(
      base::readFile(disk.file("added/.gitignore")),
      ".tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json\n"
      ".claude/settings.local.json\n");
}

// The projects folder over a stored choice, a default folder and a creator that can refuse.
struct ProjectsFolderBench {
  // The bench makes a new EditorAppPrefs for each request, so a choice survives between calls only
  // because this storage is shared by them.
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  bool withPreferences = true;
  // An errno value that the creator fails with; 0 lets it succeed. It is read at the time of the
  // call, so a test can change it between two calls.
  int refusal = 0;
  std::vector<std::string> created;
  std::optional<std::string> picked;
  int notifications = 0;
  ProjectsDirectory directory{
      [this]() { return withPreferences ? std::make_shared<EditorAppPrefs>(storage) : nullptr; },
      [] { return base::makeReadyFuture(std::string("/home/u/Documents/TovikProjects")); },
      [this](const std::string& path) {
        if (refusal != 0)
          return base::makeFailedFuture<void>(
              std::make_exception_ptr(base::FileError("mkdir", path, refusal)));
        created.push_back(path);
        return base::makeReadyFuture();
      },
      [this] { return base::makeReadyFuture(picked); }};
  // Declared after `directory`, so the handle is destroyed before the directory it listens to.
  quillon::ListenerHandle listening = directory.addListener([this] { ++notifications; });
};

TEST(ProjectsDirectory, TheChosenFolderWinsAndAccessRefusalFollowsEnsureAndChoose) {
  base::EventLoop loop;
  ProjectsFolderBench bench;
  EXPECT_EQ(base::waitFor(bench.directory.base()), "/home/u/Documents/TovikProjects");

  bench.refusal = EACCES;
  // A folder that cannot be made gives an empty result, not an exception. The reason has to be
  // read from accessRefused().
  EXPECT_EQ(base::waitFor(bench.directory.ensure()), std::nullopt);
  EXPECT_TRUE(bench.directory.accessRefused());
  EXPECT_EQ(bench.notifications, 1);
  (void)base::waitFor(bench.directory.ensure());
  // The second refusal changes nothing, so listeners are not told again: they hear of a change of
  // the flag, not of each attempt.
  EXPECT_EQ(bench.notifications, 1);

  // Another failure says nothing about permission.
  bench.refusal = ENOSPC;
  EXPECT_EQ(base::waitFor(bench.directory.ensure()), std::nullopt);
  EXPECT_TRUE(bench.directory.accessRefused());

  // An empty path counts as no choice: the refusal stays and listeners hear nothing.
  bench.picked = std::string("");
  base::waitFor(bench.directory.choose());
  EXPECT_TRUE(bench.directory.accessRefused());
  bench.picked = std::string("/data/work");
  // The creator would still fail with ENOSPC here, yet the flag is cleared. Choosing a folder
  // clears it without waiting for a successful ensure().
  base::waitFor(bench.directory.choose());
  EXPECT_FALSE(bench.directory.accessRefused());
  // One notification for the first refusal and one for the choice. The repeated refusal, the
  // ENOSPC failure and the empty pick in between added none.
  EXPECT_EQ(bench.notifications, 2);
  EXPECT_EQ(base::waitFor(bench.directory.base()), "/data/work");

  // EPERM is treated as a refusal just as EACCES is.
  bench.refusal = EPERM;
  EXPECT_EQ(base::waitFor(bench.directory.ensure()), std::nullopt);
  EXPECT_TRUE(bench.directory.accessRefused());
  // The other way to clear the flag: an ensure() that succeeds, which also returns the folder.
  bench.refusal = 0;
  EXPECT_EQ(base::waitFor(bench.directory.ensure()), std::optional<std::string>("/data/work"));
  EXPECT_FALSE(bench.directory.accessRefused());

  // Without preferences the choice is not kept, yet the refusal is still cleared.
  bench.withPreferences = false;
  bench.picked = std::string("/elsewhere");
  base::waitFor(bench.directory.choose());
  // The storage still holds "/data/work" from before, but without preferences it is not consulted,
  // so the default folder comes back.
  EXPECT_EQ(base::waitFor(bench.directory.base()), "/home/u/Documents/TovikProjects");
}

// A scaffolding over a temporary projects folder, the editor's state and service, and the
// templates a test puts into the bundle.
class ProjectScaffoldingTest : public ProjectTemplatesTest {
 protected:
  // Separate from `disk`, so the history file does not appear among the projects.
  base::TempDir home{"editor-scaffold-home"};
  ProjectHistory history{home.file("projects.json")};
  EditorProjectState state{history};
  // The watch factory returns null, so projects are opened here without a directory watch.
  ProjectService service{state, nullptr, [](const std::string&) {},
                         [](const std::string&) -> std::unique_ptr<base::DirectoryWatch> { return nullptr; }};
  // Just a path at first. The folder comes into being when a creation asks for it, which lets a
  // test check that a failed one did not even get that far.
  std::string projectsFolder = disk.file("TovikProjects");
  bool projectsWritable = true;
  // There are no preferences, so the base folder is `projectsFolder` throughout. The creator reads
  // `projectsWritable` on each call, so a test can take access away after the fixture is built.
  ProjectsDirectory projects{[] { return nullptr; }, [this] { return base::makeReadyFuture(projectsFolder); },
                             [this](const std::string& path) {
                               if (!projectsWritable)
                                 return base::makeFailedFuture<void>(
                                     std::make_exception_ptr(base::FileError("mkdir", path, EACCES)));
                               base::makeDirectories(path);
                               return base::makeReadyFuture();
                             },
                             [] { return base::makeReadyFuture(std::optional<std::string>()); }};
  // Folders handed to the callback that the scaffolding runs for a new project, in the order of
  // the calls.
  std::vector<std::string> skilled;
  std::unique_ptr<ProjectScaffolding> scaffolding;

  // Replaces the scaffolding with one over another repository, while the state, the service and
  // the projects folder stay the same. The language callback answers "de", which is where the
  // default locale in the manifest comes from.
  void useRepository(ProjectTemplateRepository& templates) {
    scaffolding = std::make_unique<ProjectScaffolding>(
        templates, projects, state, service, files,
        [this](const std::string& key) { return fonts.load(key); },
        [this](std::string folder) {
          skilled.push_back(folder);
          return base::makeReadyFuture();
        },
        [] { return std::string("de"); });
  }
  void SetUp() override {
    addShopTemplate(*assets);
    useRepository(repository);
  }
  std::string scaffold(const std::string& name, ScaffoldOptions options = {}) {
    return settle(scaffolding->scaffoldProject(name, "shop", std::move(options)));
  }
};

TEST_F(ProjectScaffoldingTest, AProjectIsMadeInAFreshFolderAndOpened) {
  const std::string folder = scaffold("My Shop!", {.plan = std::string("  Sell socks.\n")});
  // The folder name is made from the project name, "My Shop!" to "my_shop", while the title below
  // keeps the name as it was typed.
  EXPECT_EQ(folder, projectsFolder + "/my_shop");
  const base::Json manifest = base::parseJson(base::readFile(folder + "/project.json"));
  EXPECT_EQ(manifest["title"], "My Shop!");
  EXPECT_EQ(manifest["configurations"][0]["name"], "my_shop_web");
  EXPECT_EQ(manifest["configurations"][0]["locales"]["default"], "de");
  EXPECT_EQ(base::readFile(folder + "/tovik/main.tovik"), "Text \"Shop\"\n");
  EXPECT_EQ(base::readFileBytes(folder + "/data/images/logo.png"),
            (Bytes{0x89, 'P', 'N', 'G', 0xff, 0xfe, 0x00}));
  // The plan is tested for blankness but written as given, with its leading spaces and the line
  // break at the end.
  EXPECT_EQ(base::readFile(folder + "/PLAN.md"), "  Sell socks.\n");
  // The template's own editor state stays behind; the project gets a first one of its own.
  EXPECT_NE(base::readFile(folder + "/.tovik/state.json"), "{}");
  EXPECT_EQ(skilled, std::vector<std::string>{folder});
  EXPECT_EQ(state.projectPath.value(), folder);
  EXPECT_TRUE(service.isProject());
  EXPECT_EQ(history.entries().front().path, folder);
}

TEST_F(ProjectScaffoldingTest, TwoCreationsUnderOneNameGetTwoFolders) {
  // With deferred reads the second creation starts before the first has written its files. Looking
  // for an existing project.json would then not be enough to keep the two apart.
  assets->deferred = true;
  base::makeDirectories(projectsFolder);
  // A plain file also occupies a name. The first creation takes "shop", "shop_2" is passed over,
  // and the second gets "shop_3".
  base::writeFileAtomically(projectsFolder + "/shop_2", "a file in the way");
  base::Future<std::string> first = scaffolding->scaffoldProject("Shop", "shop", {.open = false});
  base::Future<std::string> second = scaffolding->scaffoldProject("Shop", "shop", {.open = false});
  loop.runUntilIdle();
  ASSERT_TRUE(first.isReady() && second.isReady());
  EXPECT_EQ(first.get(), projectsFolder + "/shop");
  EXPECT_EQ(second.get(), projectsFolder + "/shop_3");
  EXPECT_TRUE(base::isFile(first.get() + "/project.json"));
  EXPECT_TRUE(base::isFile(second.get() + "/project.json"));
  // Both creations asked not to be opened, so the editor's state has no project.
  EXPECT_EQ(state.projectPath.value(), std::nullopt);
}

TEST_F(ProjectScaffoldingTest, ABlankPlanWritesNoPlanAndTheSlugNamesTheFolder) {
  // The slug replaces the name when the folder is chosen and is normalised in the same way: "Shop
  // 2024" becomes "shop_2024". A plan of white space alone counts as no plan.
  const std::string folder =
      scaffold("Ignored", {.open = false, .plan = std::string(" \n\t"), .slug = std::string("Shop 2024")});
  EXPECT_EQ(folder, projectsFolder + "/shop_2024");
  EXPECT_FALSE(base::pathExists(folder + "/PLAN.md"));
}

TEST_F(ProjectScaffoldingTest, FailuresAreClearAndLeaveNoProjectBehind) {
  // A template that is not shipped: nothing is made.
  base::Future<std::string> missing = scaffolding->scaffoldProject("Shop", "nope");
  loop.runUntilIdle();
  EXPECT_THROW((void)missing.get(), std::runtime_error);
  // Not even the projects folder exists, so the template has to be found before a folder is
  // prepared.
  EXPECT_FALSE(base::pathExists(projectsFolder));

  projectsWritable = false;
  base::Future<std::string> refused = scaffolding->scaffoldProject("Shop", "shop");
  loop.runUntilIdle();
  try {
    (void)refused.get();
    FAIL() << "a project was made without a projects folder";
  } catch (const base::FileError& error) {
    // The creator's EACCES reaches the caller as a FileError with this fixed reason and the path
    // of the projects folder, and `projects` remembers the refusal.
    EXPECT_EQ(error.reason(), "projects directory is not writable");
    EXPECT_EQ(error.path(), projectsFolder);
  }
  EXPECT_TRUE(projects.accessRefused());

  // A given folder that already holds a project is refused.
  base::makeDirectories(disk.file("taken"));
  base::writeFileAtomically(disk.file("taken/project.json"), "{\"schemaVersion\": 1}");
  // `projectsWritable` is still false, yet the error is about the existing project. A given folder
  // is therefore used without the projects folder being made first.
  base::Future<std::string> taken = scaffolding->scaffoldProject("Shop", "shop", {.dir = disk.file("taken")});
  loop.runUntilIdle();
  EXPECT_THROW((void)taken.get(), ProjectCommandException);
  EXPECT_EQ(state.projectPath.value(), std::nullopt);
}

TEST_F(ProjectScaffoldingTest, EveryShippedTemplateMakesAProjectThatOpens) {
  // The studio's own templates, read as the installed program reads them.
  const std::string source = TOVIK_SOURCE_DIR;
  std::vector<std::string> keys;
  // The listing gives paths relative to the folder it starts from, so kRoot is put back in front
  // to form bundle keys. Directories are dropped because a bundle has keys for files alone.
  for (const auto& entry : base::listDirectory(source + "/" + kRoot, base::Recursion::recursive)) {
    if (entry.type == base::FileType::file) keys.push_back(std::string(kRoot) + "/" + entry.path);
  }
  ProjectTemplateRepository shipped{std::make_shared<render::TovikFileAssetBundle>(source),
                                    [keys] { return base::makeReadyFuture(keys); }, kRoot};
  useRepository(shipped);
  const std::vector<project::ProjectTemplate> listed = settle(shipped.list());
  // Without this check an empty list would skip the loop and the test would pass having tried
  // nothing.
  ASSERT_FALSE(listed.empty());
  for (const project::ProjectTemplate& entry : listed) {
    // Opening is the default, so each round replaces the open project, and the checks below read
    // the state and the service for the template just used.
    const std::string folder = settle(scaffolding->scaffoldProject("Made from " + entry.name, entry.id));
    EXPECT_EQ(state.projectPath.value(), folder) << entry.id;
    ASSERT_TRUE(service.isProject()) << entry.id;
    const std::optional<std::string> entryDocument = service.manifest.value()->entry;
    ASSERT_TRUE(entryDocument) << entry.id;
    // The manifest's entry has to name a document that the template really brought along, or the
    // new project would open on a missing file.
    EXPECT_TRUE(base::isFile(folder + "/" + *entryDocument)) << entry.id;
    EXPECT_FALSE(base::pathExists(folder + "/template.json")) << entry.id;
  }
}

}  // namespace project_templates_test
}  // namespace tovik::editor

namespace tovik::editor {
namespace template_picker_test {

using project_templates_test::addShopTemplate;
using project_templates_test::MemoryAssets;
using project_templates_test::templateJson;
namespace shown = guest_panels_fixture;

TEST(TemplatePicker, TheProjectIsNamedAfterTheLastSegment) {
  // Empty segments are ignored, so "//a//b//" gives "b" and a trailing slash makes no difference.
  // A path without a segment, "/" or "", falls back to "app".
  for (const auto& [folder, name] :
       std::vector<std::pair<std::string, std::string>>{{"/home/ann/shop", "shop"},
                                                        {"/home/ann/shop/", "shop"},
                                                        {"/", "app"},
                                                        {"", "app"},
                                                        {"notes", "notes"},
                                                        {"//a//b//", "b"}})
    EXPECT_EQ(templateProjectName(folder), name) << folder;
}

// The picker over a page of its own, in the studio's dark theme.
class TemplatePickerTest : public ::testing::Test {
 protected:
  // Adds a second template next to the shop. "Notes" sorts before "Online shop", and its
  // project.json has no configurations.
  TemplatePickerTest() {
    addShopTemplate(*assets);
    const std::string notes = std::string(project_templates_test::kTemplates) + "notes/";
    assets->text(notes + "template.json", templateJson("notes", "Notes"));
    assets->text(notes + "project.json", R"({"schemaVersion": 1, "entry": "tovik/main.tovik"})");
    assets->text(notes + "tovik/main.tovik", "Text \"Notes\"\n");
  }
  // Takes the views down while the host, the loop and the repository still exist. Members are
  // destroyed after this body, so a dialog left open would otherwise outlive some of what it uses.
  ~TemplatePickerTest() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }
  // Shows an empty page under the theme, the localizations and a navigator, then opens the picker
  // from that page. The page has to sit inside all three so that its context can reach them.
  void open(const std::string& folder, ProjectTemplateRepository& templates,
            const std::string& locale = "en") {
    auto page = quillon::makeView<quillon::Builder>([this](quillon::BuildContext& context) {
      // The context exists only once the page has been built, so it is stored from inside the
      // builder for the call below.
      page_ = &context;
      return quillon::SizedBox::shrink();
    });
    host.setRootView(quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizationsByName(locale),
            std::make_shared<quillon::Navigator>(
                [page](const quillon::RouteSettings&) {
                  return std::make_unique<quillon::MaterialPageRoute>(
                      [page](quillon::BuildContext&) { return page; });
                },
                // A fresh navigator for each opening: earlier pickers go with the old one.
                quillon::makeValueKey("navigator-" + std::to_string(++openings_))))));
    // Builds the page and thereby sets `page_`, which is null before the first build. Without this
    // step the next line would dereference a null pointer.
    settle();
    answer = showTemplatePicker(*page_, commands, folder, templates);
    settle();
  }
  // Frames stamped 50 ms apart, so the dialog's entrance finishes whatever the machine's speed.
  void settle() {
    // Twelve frames of 50 ms make 600 ms of frame time per call. The loop runs before each frame,
    // so a future answered in that turn can already show in the frame drawn after it.
    for (int i = 0; i < 12; ++i) {
      loop.runUntilIdle();
      frameTime_ += std::chrono::milliseconds(50);
      host.binding().drawFrame(frameTime_);
    }
  }
  // Carried on from one settle() to the next, so frame times do not jump back when a test opens
  // several pickers.
  quillon::FrameDuration frameTime_{};
  int openings_ = 0;
  bool shows(const std::string& text) { return shown::shownText(host, text).has_value(); }
  // Finds the text on screen and taps the middle of it. When the text is missing, the assertion
  // ends this function but not the test that called it.
  void tap(const std::string& text) {
    auto found = shown::shownText(host, text);
    ASSERT_TRUE(found) << text;
    host.tap(found->rect.center());
    settle();
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::HeadlessHost host{{900, 700}};
  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
  ProjectTemplateRepository repository{assets, [this] { return base::makeReadyFuture(assets->keys()); },
                                       project_templates_test::kRoot};
  base::TempDir disk{"editor-picker"};
  MemoryAssets fonts;
  ProjectCommands commands{std::make_shared<LocalEditorFileSystem>(),
                           [this](const std::string& key) { return fonts.load(key); }};
  quillon::BuildContext* page_ = nullptr;
  // Empty until open() has run, and replaced at each opening, so it belongs to the latest picker.
  std::optional<base::Future<bool>> answer;
};

TEST_F(TemplatePickerTest, AChosenTemplateWritesTheProjectAndAnswersTrue) {
  // The trailing slash is kept on purpose: the picker must accept it, and the checks at the end
  // append file names directly to this path.
  const std::string folder = disk.path() + "/shop/";
  base::makeDirectories(folder);
  // The picture over a fixed path, which the temporary folder's name is not.
  open("/home/ann/shop/", repository);
  EXPECT_TRUE(shows("Project from a template"));
  EXPECT_TRUE(shows("/home/ann/shop/"));
  EXPECT_TRUE(shows("Notes")) << "sorted by name, without a description";
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/template_picker_dark_en.png"));
  open("/home/ann/shop/", repository, "ru");
  EXPECT_TRUE(shows("Проект из шаблона"));
  EXPECT_TRUE(render::testing::matchesReviewedPicture(host.frame(), "pictures/template_picker_dark_ru.png"));
  // The openings before this one were for the pictures and chose nothing. This one uses a folder
  // that exists, so the tap can write into it.
  open(folder, repository);
  tap("Online shop");
  ASSERT_TRUE(answer->isReady());
  EXPECT_TRUE(answer->get());
  EXPECT_TRUE(base::isFile(folder + "project.json"));
  EXPECT_TRUE(base::isFile(folder + "tovik/main.tovik"));
}

TEST_F(TemplatePickerTest, AFailureShowsItsMessageUntilTheNextChoice) {
  const std::string folder = disk.path() + "/taken";
  base::makeDirectories(folder);
  base::writeFileAtomically(folder + "/project.json", "{}");
  open(folder, repository);
  tap("Notes");
  EXPECT_TRUE(shows("This folder already contains a project.json."));
  // A failed choice leaves the picker open and its answer pending, so the caller is not told of a
  // result yet.
  EXPECT_FALSE(answer->isReady());
  (void)base::removePath(folder + "/project.json");
  // The same picker is used again without being reopened. Once the project.json in the way is
  // gone, the second tap succeeds and completes the answer that was still pending.
  tap("Notes");
  EXPECT_TRUE(answer->isReady() && answer->get());
}

TEST_F(TemplatePickerTest, EmptyFailingAndLateListsAndTheCloseButton) {
  auto empty = std::make_shared<MemoryAssets>();
  ProjectTemplateRepository nothing{empty, [empty] { return base::makeReadyFuture(empty->keys()); },
                                    project_templates_test::kRoot};
  open(disk.path(), nothing);
  EXPECT_TRUE(shows("No templates — create a project.json by hand, or open another folder."));
  // A list that fails shows the same hint as an empty one, so the error does not reach the user or
  // the pending answer.
  ProjectTemplateRepository failing{empty,
                                    [] {
                                      return base::makeFailedFuture<std::vector<std::string>>(
                                          std::make_exception_ptr(std::runtime_error("gone")));
                                    },
                                    project_templates_test::kRoot};
  open(disk.path(), failing);
  EXPECT_TRUE(shows("No templates — create a project.json by hand, or open another folder."));
  // Holds the list back so that the picker can be closed first. The repository's function refers
  // to this local promise, which is why it is declared before the repository.
  base::Promise<std::vector<std::string>> late;
  ProjectTemplateRepository slow{assets, [&late] { return late.future(); }, project_templates_test::kRoot};
  open(disk.path(), slow);
  EXPECT_FALSE(shows("Online shop"));
  auto close = shown::shownText(host, "✕");
  ASSERT_TRUE(close);
  host.tap(close->rect.center());
  settle();
  // Closing completes the answer with false even though the list has not arrived.
  ASSERT_TRUE(answer->isReady());
  EXPECT_FALSE(answer->get());
  // The list arrives after the picker has closed. Whatever waits for it must cope with its view
  // being gone and must not bring the templates back on screen.
  late.setValue(assets->keys());
  settle();
  EXPECT_FALSE(shows("Online shop")) << "the late list changes nothing";
}

}  // namespace template_picker_test
}  // namespace tovik::editor
