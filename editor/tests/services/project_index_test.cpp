/*
 * Exercises the project index on real folders and git repositories, with recent paths and cloud
 * projects supplied by the bench. A refresh gathers local projects, adds cloud projects that no
 * present local one claims, and writes a JSON file that load reads back. The tests change the
 * sources or the disk between refreshes and compare the entries, which shows what is kept, read
 * again or dropped. The final test checks query matching on hand-built entries, without an index.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/project_index.h"

namespace tovik::editor {
namespace {

// Member order matters: projects is computed from root, and index comes last because its sources
// capture this and read the fields above it. The fields are read at each call, so a test can alter
// recent, cloud or cloudFails and then refresh. The captured this also means a bench must stay
// where it was built.
struct IndexBench {
  base::EventLoop loop;
  base::TempDir root{"editor-index"};
  std::string projects = root.file("Projects");
  std::vector<std::string> recent;
  std::vector<CloudProjectInfo> cloud;
  bool cloudFails = false;
  ProjectIndex index{ProjectIndex::Sources{
                         .recentPaths = [this] { return recent; },
                         .projectsFolder = [this] { return base::makeReadyFuture(projects); },
                         .cloudProjects =
                             [this] {
                               // Fails through the future rather than by throwing from the call,
                               // as an unreachable service would.
                               if (cloudFails) {
                                 base::Promise<std::vector<CloudProjectInfo>> failed;
                                 failed.setError(std::make_exception_ptr(std::runtime_error("offline")));
                                 return failed.future();
                               }
                               return base::makeReadyFuture(cloud);
                             },
                         .openedAt = [](const std::string&) { return std::optional<EditorTime>(); },
                     },
                     std::make_shared<LocalEditorFileSystem>(), root.file("home/.tovik/projects_index.json")};

  std::string project(const std::string& folder, const std::string& manifest) {
    base::makeDirectories(folder);
    base::writeFileAtomically(folder + "/project.json", manifest);
    return folder;
  }
  void refresh() { base::waitFor(index.refresh()); }
  // Returns null for an unknown path. The pointer leads into the index's list, so look the entry
  // up again after a refresh instead of keeping it.
  const ProjectIndexEntry* find(const std::string& path) const {
    for (const ProjectIndexEntry& entry : index.entries())
      if (entry.path == path) return &entry;
    return nullptr;
  }
};

// The arguments reach the shell unquoted, so a caller must quote special characters itself. It
// returns void because ASSERT_EQ needs that, and a failure ends this helper, not the calling test.
void git(const std::string& folder, const std::string& arguments) {
  ASSERT_EQ(std::system(("git -C '" + folder + "' " + arguments + " >/dev/null 2>&1").c_str()), 0) << arguments;
}

TEST(ProjectIndex, IndexesTwoHundredProjectsWithGitRemotesMissingFoldersAndCloudOnlyLast) {
  IndexBench bench;
  for (int i = 0; i < 200; ++i)
    bench.project(bench.projects + "/p" + std::to_string(i), "{\"title\": \"Project " + std::to_string(i) + "\"}");
  // The remote's projectId ties this folder to the cloud project of the same id. The second
  // configuration has no kind of its own, yet "app" is expected among the kinds below.
  const std::string shop = bench.project(
      bench.projects + "/shop",
      R"({"title": "Shop", "remote": {"projectId": "cloud-shop", "name": "Shop cloud"},
          "configurations": [{"name": "web", "target": "web", "kind": "web"}, {"name": "app", "target": "app"}]})");
  // The branch is named explicitly so the result does not depend on the machine's git defaults. No
  // commit is made, so the branch must be found without one.
  git(shop, "init -q -b trunk");
  // The URL holds further '=' signs, so cutting the value at a later one would lose its tail. The
  // inner quotes keep the shell from treating '?' as a pattern.
  git(shop, "remote add origin 'https://git.example/shop.git?token=a=b'");
  const std::string detached = bench.project(bench.projects + "/detached", "{}");
  git(detached, "init -q");
  git(detached, "remote add origin https://git.example/detached.git");
  // A bare hash in HEAD, in place of a ref, is a detached checkout: the remote is still found but
  // the branch stays empty.
  base::writeFileAtomically(detached + "/.git/HEAD", "0123456789abcdef0123456789abcdef01234567\n");
  const std::string outside = bench.project(bench.root.file("elsewhere/recent"), "{}");
  // The shop is both recent and in the projects folder but must appear once; "gone" never existed
  // and was never indexed, so it adds no entry.
  bench.recent = {outside, shop, bench.root.file("gone")};
  bench.cloud = {{.id = "cloud-shop", .name = "Shop cloud"}, {.id = "c2", .name = "Only in the cloud", .slug = "only"}};

  bench.refresh();
  const std::vector<ProjectIndexEntry>& entries = bench.index.entries();
  // 200 numbered projects, shop and detached fill places 0 to 201, the outside one is 202 and the
  // cloud-only one 203. "cloud-shop" gets no row because the local shop claims it.
  ASSERT_EQ(entries.size(), 204u);
  EXPECT_EQ(entries[202].path, outside);
  EXPECT_EQ(entries.back().path, "");
  // With no local path, the folder name comes from the cloud project's slug.
  EXPECT_EQ(entries.back().folder, "only");
  EXPECT_EQ(entries.back().remoteProjectId, "c2");
  ASSERT_TRUE(bench.find(shop));
  EXPECT_EQ(bench.find(shop)->gitRemote, "https://git.example/shop.git?token=a=b");
  EXPECT_EQ(bench.find(shop)->gitBranch, "trunk");
  // Kinds come out in alphabetical order, while configurations keep the manifest's order.
  EXPECT_EQ(bench.find(shop)->kinds, (std::vector<std::string>{"app", "web"}));
  EXPECT_EQ(bench.find(shop)->configurations, (std::vector<std::string>{"web", "app"}));
  EXPECT_EQ(bench.find(detached)->gitRemote, "https://git.example/detached.git");
  EXPECT_EQ(bench.find(detached)->gitBranch, std::nullopt);

  const base::Json stored = base::parseJson(base::readTextFile(bench.index.filePath()));
  EXPECT_EQ(stored["version"], 1);
  std::vector<std::string> keys;
  for (const base::Json& project : stored["projects"])
    if (project["path"] == bench.projects + "/p0")
      for (const auto& [key, value] : project.items()) keys.push_back(key);
  // Fields without a value are not written at all, and the comparison also fixes the order of the
  // keys.
  EXPECT_EQ(keys, (std::vector<std::string>{"path", "folder", "title", "fingerprint"}));

  // The shop vanishes: it stays with its old fields, and its cloud project now shows after it.
  base::removeAll(shop);
  bench.refresh();
  ASSERT_TRUE(bench.find(shop));
  EXPECT_TRUE(bench.find(shop)->missing);
  EXPECT_EQ(bench.find(shop)->title, "Shop");
  // 203 local entries, counting the missing shop, plus two cloud ones: "cloud-shop" at 203 and
  // "c2" at 204.
  EXPECT_EQ(bench.index.entries().size(), 205u);
  EXPECT_EQ(bench.index.entries()[203].remoteProjectId, "cloud-shop");

  // A cloud that cannot answer leaves the local list whole; a fresh load reads what was written.
  bench.cloudFails = true;
  bench.refresh();
  // The two cloud rows are gone, and the 203 local ones remain, the missing shop included.
  EXPECT_EQ(bench.index.entries().size(), 203u);
  // A copy, not a reference, so that load cannot change the list it is compared with.
  const std::vector<ProjectIndexEntry> written = bench.index.entries();
  EXPECT_EQ(bench.index.load(), written);
}

TEST(ProjectIndex, AnUnchangedProjectJsonIsNotReadAgainAndAChangedOneIs) {
  IndexBench bench;
  const std::string app = bench.project(bench.projects + "/app", "{\"title\": \"First\"}");
  bench.refresh();
  struct stat before {};
  ASSERT_EQ(::stat((app + "/project.json").c_str(), &before), 0);

  // Same size and time: the stored entry is trusted.
  base::writeFileAtomically(app + "/project.json", "{\"title\": \"Other\"}");
  // utimensat takes the access time first and the modification time second. Both are restored to
  // the nanosecond, since the rewrite gave the file new ones.
  struct timespec exact[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, (app + "/project.json").c_str(), exact, 0), 0);
  bench.refresh();
  EXPECT_EQ(bench.find(app)->title, "First");

  // "Renamed" is two bytes longer, so the change shows even if the clock has not moved on between
  // writes.
  base::writeFileAtomically(app + "/project.json", "{\"title\": \"Renamed\"}");
  bench.refresh();
  EXPECT_EQ(bench.find(app)->title, "Renamed");
}

TEST(ProjectIndex, AStoredFileWithAWrongTypeReadsAsEmptyAndEmptyListsAreLeftOut) {
  IndexBench bench;
  // No refresh has run in this test, so the folder for the index file is made by hand.
  base::makeDirectories(bench.root.file("home/.tovik"));
  base::writeFileAtomically(bench.index.filePath(),
                            R"({"projects": [{"path": "/a", "folder": "a"}, {"path": "/b", "folder": "b", "title": 5}]})");
  // The numeric title in "/b" voids the whole file: even the sound "/a" entry is not returned.
  EXPECT_TRUE(bench.index.load().empty());

  base::writeFileAtomically(bench.index.filePath(),
                            R"({"projects": [{"path": "/a", "folder": "a", "kinds": [], "domains": [1, "x.com"],
                                "openedAt": "2026-12-15T10:20:30.000000Z", "missing": "yes"}, 7]})");
  // Milder oddities do not void the file: the bare 7 is skipped and the "/a" entry survives.
  // Neither file has a version key, so its absence does not prevent loading.
  ASSERT_EQ(bench.index.load().size(), 1u);
  const ProjectIndexEntry& entry = bench.index.entries()[0];
  // A number inside a list becomes text, unlike the numeric title above, and a "missing" that is
  // not a boolean counts as false.
  EXPECT_EQ(entry.domains, (std::vector<std::string>{"1", "x.com"}));
  EXPECT_FALSE(entry.missing);
  EXPECT_FALSE(entry.toJson().contains("kinds"));
  EXPECT_EQ(entry.toJson()["openedAt"], "2026-12-15T10:20:30.000000Z");
}

// Each word of the query must be found inside some word of the entry, in any field. "bean web"
// matches through a domain and a kind, while "coffee tea" fails because only its first word is
// found.
TEST(ProjectMatchesQuery, WordsOfTheQueryLieInsideWordsOfTheProject) {
  const ProjectIndexEntry entry{.path = "/p/cafe",
                                .folder = "cafe",
                                .title = "Coffee Shopfront",
                                .kinds = {"web"},
                                .domains = {"bean.example"},
                                .gitRemote = "https://git.example/roastery.git"};
  const ProjectIndexEntry cyrillic{.path = "/p/k", .folder = "k", .title = "Кофейня Ёлка 2"};
  struct Case {
    const ProjectIndexEntry* entry;
    std::string query;
    bool matches;
  };
  // Case and repeated spaces do not matter, also for Cyrillic: "ЁЛК 2" finds "Ёлка" and "2". A
  // query with no words, empty or only punctuation, matches. Endings are compared literally, so
  // "ёлки" does not find "Ёлка".
  for (const Case& c : std::vector<Case>{{&entry, "shop", true},
                                         {&entry, "COFFEE  shop", true},
                                         {&entry, "?!--", true},
                                         {&entry, "", true},
                                         {&entry, "roast", true},
                                         {&entry, "bean web", true},
                                         {&entry, "coffee tea", false},
                                         {&cyrillic, "кофе", true},
                                         {&cyrillic, "ЁЛК 2", true},
                                         {&cyrillic, "ёлки", false}})
    EXPECT_EQ(projectMatchesQuery(*c.entry, c.query), c.matches) << c.query;
}

}  // namespace
}  // namespace tovik::editor
