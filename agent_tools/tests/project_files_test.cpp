/*
 * These tests cover how project documents are found, listed, read and imported, and that none of
 * these ways leads outside the project. Most run on a temporary project that holds links to a file
 * and a folder beside it, and a link back to its own root. `FixedProvider` stands in for the
 * editor: where one is passed, its tree and its open text take the place of the disk. One test
 * goes further and sends real tool calls through a `ToolRegistry`, to check that the searching
 * tools keep to the same limits.
 */
#include "agent_tools/mcp/project_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "agent_tools/mcp/project_content.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/mcp/tovik_content_provider.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace project_files_test {

// The editor's tree and open text, as a test sets them.
class FixedProvider final : public TovikContentProvider {
 public:
  std::optional<std::string> root;
  std::vector<std::string> files;
  std::map<std::string, std::string> texts;
  std::optional<std::string> workspaceRoot() const override { return root; }
  std::vector<std::string> projectFiles() const override { return files; }
  std::optional<std::string> getFileContent(const std::string& path) const override {
    auto found = texts.find(path);
    // An unknown path gives no value, while a document stored as "" gives an empty text. The test
    // of the editor's empty text depends on this difference.
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  base::Future<bool> writeFileContent(const std::string&, const std::string&) override {
    return base::makeReadyFuture(false);
  }
  std::vector<std::string> openFiles() const override { return {}; }
  std::optional<std::pair<std::string, std::string>> activeFile() const override { return std::nullopt; }
};

TEST(ProjectFiles, ToolingPaths) {
  // A folder anywhere in the path is enough, as in "web/node_modules/a.tovik", and so is any
  // folder whose name starts with a dot.
  for (const char* path : {"data/screens/a.tovik", ".git/x.tovik", "src/.cache/a.tovik", "build/a.tovik",
                           "web/node_modules/a.tovik", "skills/a/b.tovik", "analyzer/x.tovik"})
    EXPECT_TRUE(isToolingPath(path)) << path;
  // Only folders count: "data" and "data.tovik" are files here, and ".hidden.tovik" is a file with
  // a dot. The ".." in "../x/main.tovik" is not taken for a hidden folder.
  for (const char* path :
       {"data", "data.tovik", "main.tovik", ".hidden.tovik", "../x/main.tovik", "tovik\\a.tovik"})
    EXPECT_FALSE(isToolingPath(path)) << path;
}

// Builds a fresh project for each test, with a second folder next to it that plays the world
// outside.
class ProjectOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare returned paths with `root` plus a name, so `root` must already be in
    // canonical form. Otherwise a temporary folder that is itself reached through a link would
    // make equal files look different.
    root = canonicalPath(dir.path() + "/p");
    outside = canonicalPath(dir.path() + "/outside");
    base::makeDirectories(root + "/tovik/old");
    base::makeDirectories(root + "/data/screens");
    base::makeDirectories(outside);
    put("tovik/main.tovik", "main");
    put("tovik/old/main.tovik", "old");
    put("notes.txt", "n");
    put("data/screens/x.tovik", "tooling");
    base::writeFileAtomically(outside + "/secret.tovik", "secret");
    // The outside file can be reached in two ways, through a link to the file and through a link
    // to its folder. A check of only the last part of a path would miss the second.
    ASSERT_EQ(::symlink((outside + "/secret.tovik").c_str(), (root + "/tovik/link.tovik").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (root + "/tovik/away").c_str()), 0);
    // A link back up the tree: a walk that followed it would never end.
    ASSERT_EQ(::symlink(root.c_str(), (root + "/tovik/loop").c_str()), 0);
  }
  void put(const std::string& relative, const std::string& text) {
    base::writeFileAtomically(root + "/" + relative, text);
  }
  std::optional<std::string> resolve(const std::string& path,
                                     std::shared_ptr<TovikContentProvider> provider = nullptr) {
    return base::waitFor(resolveProjectFile(path, root, std::move(provider)));
  }

  base::EventLoop loop;
  base::TempDir dir;
  std::string root;
  std::string outside;
};

TEST_F(ProjectOnDisk, ResolvesInsideTheProjectOnlyAndPrefersTheShortestEditorDocument) {
  auto provider = std::make_shared<FixedProvider>();
  // The longer path is listed first, so taking the first document named "main" would give the
  // wrong one.
  provider->files = {root + "/tovik/old/main.tovik", root + "/tovik/main.tovik"};
  EXPECT_EQ(resolve("main", provider), root + "/tovik/main.tovik");
  // Without an editor, the leading "./" is dropped, the backslash becomes a slash and ".tovik" is
  // added. The extension is the only one tried: "notes.txt" is found as written, but "notes" is
  // not.
  EXPECT_EQ(resolve("./tovik\\main"), root + "/tovik/main.tovik");
  EXPECT_EQ(resolve("notes.txt"), root + "/notes.txt");
  EXPECT_FALSE(resolve("notes"));
  // These leave by "..", by an absolute path, by a linked file and by a linked folder; the last is
  // the empty path, which names no file.
  for (const std::string& out :
       {std::string("../outside/secret.tovik"), outside + "/secret.tovik", std::string("tovik/link.tovik"),
        std::string("tovik/away/secret.tovik"), std::string("")})
    EXPECT_FALSE(resolve(out)) << out;
}

// The repository's own files hold its remote's credentials: no spelling reaches them.
TEST_F(ProjectOnDisk, GitInternalsStayOutOfReach) {
  // The spellings cover a repository nested deeper, a detour through "..", and other letter case,
  // which names the same folder on a file system that ignores case. The fixture creates no ".git",
  // so the answer cannot depend on the folder being there.
  for (const std::string& path : {root + "/.git/config", root + "/.git", root + "/vendor/lib/.git/config",
                                  root + "/tovik/../.git/config", root + "/.GIT/config", root + "/.Git/hooks/x"})
    EXPECT_FALSE(staysInsideProject(root, path)) << path;
  // Names that merely begin with ".git" are ordinary files and stay within reach, so the whole
  // name of each path part has to be compared.
  EXPECT_TRUE(staysInsideProject(root, root + "/.gitignore"));
  EXPECT_TRUE(staysInsideProject(root, root + "/docs/.github/a.md"));
  EXPECT_TRUE(staysInsideProject(root, root + "/.gitattributes"));
}

TEST_F(ProjectOnDisk, ListsDocumentsWithoutToolingPathsOrLinksOut) {
  // Left out are "notes.txt" by its extension, "data/screens/x.tovik" as a tooling path, and all
  // three links.
  const std::vector<std::string> files = base::waitFor(projectTovikFiles(root, nullptr));
  // The file tree's order: a folder's folders before its files.
  EXPECT_EQ(files, (std::vector<std::string>{root + "/tovik/old/main.tovik", root + "/tovik/main.tovik"}));
  const ProjectDocuments documents = base::waitFor(loadProjectContents(nullptr, root));
  ASSERT_EQ(documents.size(), 2u);
  // Loaded documents are named relative to the root, unlike the listing above, which gives full
  // paths.
  EXPECT_EQ(documents[1], (std::pair<std::string, std::string>{"tovik/main.tovik", "main"}));
}

// The editor's tree lists what its folder holds, links out included: the tools that search every
// document skip those as reading one file does.
TEST_F(ProjectOnDisk, DocumentsOfTheEditorsTreeThatLeadOutAreNeitherListedNorSearched) {
  // Replaces the outside text with wording found nowhere else in the project, so a hit for it
  // could come only through a link.
  base::writeFileAtomically(outside + "/secret.tovik", "Text \"outside-secret-wording\"");
  auto provider = std::make_shared<FixedProvider>();
  provider->root = root;
  provider->files = {root + "/tovik/main.tovik", root + "/tovik/link.tovik", root + "/tovik/away/secret.tovik"};
  EXPECT_EQ(base::waitFor(projectTovikFiles(root, provider)), (std::vector<std::string>{root + "/tovik/main.tovik"}));
  ToolRegistry registry(root);
  registry.setContentProvider(provider);
  const auto text = [&](const char* tool, const base::Json& args) {
    const base::Json result = *base::waitFor(registry.call(tool, args));
    return result["content"][0]["text"].get<std::string>();
  };
  const std::string located = text("tovik_locate", {{"query", "outside-secret-wording"}});
  const std::size_t json = located.rfind("```json\n");
  ASSERT_NE(json, std::string::npos) << located;
  // Cuts the JSON out between the opening fence of 8 characters and the closing one of 4. The
  // count must be 0; the checks after it make sure the suggestions do not name the outside file
  // either.
  EXPECT_EQ(base::parseJson(located.substr(json + 8, located.size() - json - 8 - 4))["count"], 0) << located;
  EXPECT_EQ(located.find("tovik/link.tovik"), std::string::npos) << located;
  EXPECT_EQ(located.find("secret.tovik"), std::string::npos) << located;
  // The query is only the first part of the wording. If the answer held the whole of it, the rest
  // could have come only from the outside file, not from a repeated query.
  const std::string refs = text("tovik_lens", {{"category", "refs"}, {"query", "outside-secret"}});
  EXPECT_EQ(refs.find("tovik/link.tovik"), std::string::npos) << refs;
  EXPECT_EQ(refs.find("secret.tovik"), std::string::npos) << refs;
  EXPECT_EQ(refs.find("outside-secret-wording"), std::string::npos) << refs;
}

TEST_F(ProjectOnDisk, TheEditorsTextWinsEvenWhenEmpty) {
  auto provider = std::make_shared<FixedProvider>();
  provider->texts[root + "/tovik/main.tovik"] = "";
  // The disk holds "main" for this file, so an empty answer proves the editor's text was used. A
  // missing value would not equal "", which tells an empty document from an unread one.
  EXPECT_EQ(base::waitFor(readProjectFile(root + "/tovik/main.tovik", provider)), "");
  EXPECT_EQ(base::waitFor(readProjectFile(root + "/tovik/old/main.tovik", provider)), "old");
  EXPECT_FALSE(base::waitFor(readProjectFile(root + "/missing.tovik", provider)));
}

TEST_F(ProjectOnDisk, ImportsFindDocumentsByStemThenThePathAsWrittenOnDisk) {
  // Documents are looked up by stem, with "./" dropped and backslashes turned. "x\\chip.tovik"
  // therefore replaces the text of "x/chip.tovik" but keeps its place before "y/chip.tovik", and
  // "chip" gives "later x chip". "button" has two different stems, so the earlier document
  // answers.
  auto documents = std::make_shared<const ProjectDocuments>(
      ProjectDocuments{{"components/button.tovik", "first"}, {"other/button.tovik", "second"},
                       {"card.tovik", "old card"}, {"./card.tovik", "new card"}, {"x/chip.tovik", "x chip"},
                       {"y/chip.tovik", "y chip"}, {"x\\chip.tovik", "later x chip"}});
  const language::TovikImportLoader loader = projectImportLoader(documents, root);
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"button", "first"},
      {"./button", "first"},
      {"card", "new card"},  // the later document of a stem wins
      {"chip", "later x chip"},  // ... and keeps the first one's place
      {"../button", std::nullopt},  // "../" stays part of the path
      {"../tovik/main.tovik", std::nullopt},
      {"tovik/main", std::nullopt},  // the disk gets the path as written: no ".tovik" is added
      {"tovik/main.tovik", "main"},
      {"./tovik/main.tovik", "main"},
      {"/tovik/main.tovik", std::nullopt},
      {"tovik/link.tovik", std::nullopt},
      {"", std::nullopt},
  };
  // The stems made once and shared by the loaders of many analyses answer the same.
  const language::TovikImportLoader shared = projectImportLoader(projectStems(documents), root);
  // Every name goes through both loaders, the one made from documents and the one made from ready
  // stems, so the two cannot drift apart.
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(base::waitFor(loader(name)), expected) << name;
    EXPECT_EQ(base::waitFor(shared(name)), expected) << name;
  }
}

TEST_F(ProjectOnDisk, AnEditorWithAnEmptyTreeListsNoDocumentAndTheDiskIsNotWalked) {
  // An empty tree is an answer and differs from having no editor. The disk holds two documents at
  // this point, so a walk would show up as a list that is not empty.
  auto provider = std::make_shared<FixedProvider>();
  EXPECT_TRUE(base::waitFor(projectContentFiles(provider, root)).empty());
  EXPECT_TRUE(base::waitFor(loadProjectContents(provider, root)).empty());
  EXPECT_FALSE(base::waitFor(projectContentFiles(nullptr, root)).empty()) << "without an editor the disk is walked";
}

}  // namespace project_files_test
}  // namespace tovik::agent_tools
