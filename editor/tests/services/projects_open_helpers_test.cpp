/*
 * Checks the helpers that lead from a request to open or create a project to a folder, a window
 * and a title. Each group stands alone: claims that stop the same project being opened twice in a
 * short time, new folder names, link parsing, the choice of window, the title text, identifiers
 * and the default folder. The claim and folder tests work on real temporary directories, with
 * links and files put in the way beforehand. Two tests also read or change environment variables
 * of the whole process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/window/studio_platform.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/services/default_projects_folder.h"
#include "editor/services/editor_window_title.h"
#include "editor/services/fresh_project_dir.h"
#include "editor/services/open_claims.h"
#include "editor/services/open_project_disposition.h"
#include "editor/services/open_project_link.h"
#include "editor/services/project_identifier.h"

namespace tovik::editor {
namespace projects_open_helpers_test {

using namespace std::chrono_literals;

// A claim folder under a temporary folder and a wall clock moved by hand.
struct ClaimBench {
  // The order of the members matters: claims takes its path from root and its clock from now, so
  // both must be built first. The clock callback holds this, so a bench must stay where it was
  // made.
  base::TempDir root{"editor-claims"};
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
  OpenClaims claims{root.file("run/tovik-open-claims"), [this] { return now; }};
  // Only the parent "run" is made here. The claim folder itself is left to OpenClaims, which lets
  // one test check its permissions and another put a link in its place.
  ClaimBench() { base::makeDirectories(root.file("run")); }
};

TEST(OpenClaims, ASecondClaimWithinTenSecondsIsRefusedAndAnOlderOneReplaced) {
  ClaimBench bench;
  EXPECT_TRUE(bench.claims.claimOpenProject("/home/u/site"));
  bench.now += 9s;
  EXPECT_FALSE(bench.claims.claimOpenProject("/home/u/site"));
  EXPECT_TRUE(bench.claims.claimOpenProject("/home/u/other"));
  // The clock now stands 11 s after the first claim but only 2 s after the refused one. Success
  // here shows that a refused attempt does not renew the claim it ran into.
  bench.now += 2s;
  EXPECT_TRUE(bench.claims.claimOpenProject("/home/u/site"));
  // The replacement starts its own ten seconds, so a repeat at the same instant is refused.
  EXPECT_FALSE(bench.claims.claimOpenProject("/home/u/site"));
  const std::optional<base::FileStatus> folder = base::statPath(bench.claims.folder());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->permissions, 0700u);
}

TEST(OpenClaims, AClaimMadeByAnotherProcessIsRefusedHere) {
  base::TempDir root{"editor-claims-fork"};
  const std::string folder = root.file("claims");
  // A real second process shows that the claim lives on disk and not in the memory of one
  // OpenClaims object.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports through its exit code, 0 for a claim made. It leaves by _exit so that it
    // runs no destructors, which would delete the temporary folder the parent still needs, and
    // never goes on into the test runner.
    const bool claimed = OpenClaims(folder).claimOpenProject("/srv/shared");
    ::_exit(claimed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A new object with the default clock is refused because the child's claim is only moments old.
  EXPECT_FALSE(OpenClaims(folder).claimOpenProject("/srv/shared"));
}

TEST(OpenClaims, ALinkPlantedAtTheClaimIsNeverWrittenThrough) {
  ClaimBench bench;
  // This first claim makes the claim folder exist, so that the link below can be created inside
  // it.
  ASSERT_TRUE(bench.claims.claimOpenProject("/warm-up"));
  const std::string victim = bench.root.file("victim.txt");
  base::writeFileAtomically(victim, "keep");
  const std::string claimFile = bench.claims.folder() + "/" + OpenClaims::claimNameFor("/p");
  ASSERT_EQ(::symlink(victim.c_str(), claimFile.c_str()), 0);
  // The claim succeeds by replacing the link with a file of its own: the target keeps its text and
  // the path is no longer a link.
  EXPECT_TRUE(bench.claims.claimOpenProject("/p"));
  EXPECT_EQ(base::readFile(victim), "keep");
  EXPECT_FALSE(base::isSymlink(claimFile));
}

TEST(OpenClaims, TheClaimFolderIsRefusedWhenItIsALink) {
  ClaimBench bench;
  base::makeDirectories(bench.root.file("elsewhere"));
  ASSERT_EQ(::symlink(bench.root.file("elsewhere").c_str(), bench.claims.folder().c_str()), 0);
  // The claim cannot be kept safely, so it is not kept at all, and the link still opens.
  EXPECT_TRUE(bench.claims.claimOpenProject("/p"));
  // A claim that had been kept would refuse this second call, so two successes and an empty target
  // folder show that nothing was recorded.
  EXPECT_TRUE(bench.claims.claimOpenProject("/p"));
  EXPECT_TRUE(base::listDirectory(bench.root.file("elsewhere")).empty());
}

TEST(OpenClaims, TheDefaultFolderIsTheUsersRuntimeFolderElseTheHomeFolder) {
  // The value is copied into a string before setenv runs, because the pointer from getenv need not
  // stay valid once the environment changes.
  const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtime = savedRuntime ? savedRuntime : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  EXPECT_EQ(OpenClaims::defaultFolder(), "/run/user/1000/tovik-open-claims");
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
  EXPECT_EQ(OpenClaims::defaultFolder(), home + "/.tovik/open-claims");
  if (savedRuntime) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // 32-bit FNV-1a in hexadecimal, a hash below 0x10000000 keeping no leading zero.
  EXPECT_EQ(OpenClaims::claimNameFor("a"), "open-e40c292c");
  EXPECT_EQ(OpenClaims::claimNameFor("/p10"), "open-c9493e3");
}

TEST(FreshProjectDir, EachAnswerIsANewFolderNoOtherCallerGets) {
  base::TempDir projects{"editor-fresh"};
  base::makeDirectories(projects.file("shop"));
  // A plain file takes up a name just as a folder does. With shop and shop_2 both in use, the
  // first free name is shop_3.
  base::writeFileAtomically(projects.file("shop_2"), "a file in the way");
  const std::string first = freshProjectDir(projects.path(), "shop");
  const std::string second = freshProjectDir(projects.path(), "shop");
  EXPECT_EQ(first, projects.file("shop_3"));
  // The first call has already created shop_3 on disk, which is why an identical second call moves
  // on to shop_4.
  EXPECT_EQ(second, projects.file("shop_4"));
  EXPECT_TRUE(base::isDirectory(first));
  EXPECT_EQ(freshProjectDir(projects.path(), "blog"), projects.file("blog"));
  // The parent folder must exist already; a missing one is an error and is not created on the way.
  EXPECT_THROW((void)freshProjectDir(projects.file("missing"), "x"), base::FileError);
}

// A project's name may be longer than a folder's name can be: the folder gets a shortened one,
// cut between characters.
TEST(FreshProjectDir, ANameTooLongForTheFileSystemIsShortened) {
  base::TempDir projects{"editor-fresh-long"};
  std::string name;
  for (int i = 0; i < 300; ++i) name += "я";
  const std::string first = freshProjectDir(projects.path(), name);
  const std::string second = freshProjectDir(projects.path(), name);
  EXPECT_TRUE(base::isDirectory(first));
  EXPECT_TRUE(base::isDirectory(second));
  const std::string firstName = first.substr(projects.path().size() + 1);
  const std::string secondName = second.substr(projects.path().size() + 1);
  // Each letter takes two bytes in UTF-8, so the name is 600 bytes long. Within a limit of 255
  // bytes, 127 letters make 254, and one more byte would cut a letter in half.
  EXPECT_EQ(firstName, name.substr(0, 254)) << "127 whole letters";
  // The suffix counts towards the limit: 254 + 2 would be 256 bytes, so one more letter goes,
  // leaving 252 + 2 = 254.
  EXPECT_EQ(secondName, name.substr(0, 252) + "_2");
  EXPECT_EQ(plannedProjectDir(projects.path(), name), projects.path() + "/" + name.substr(0, 252) + "_3");
}

TEST(OpenProjectLink, OnlyAnOpenLinkWithAnAbsolutePathNamesAFolder) {
  struct Case {
    const char* link;
    std::optional<std::string> path;
  };
  // The path is judged after decoding: %2Fhome and C%3A%5Cwork both count as absolute, and a plus
  // becomes a space. A cut-off or non-hexadecimal escape rejects the whole link, as do another
  // scheme and another host. The scheme matches in any case, and a fragment is not part of the
  // path.
  const Case cases[] = {
      {"tovik://open?path=/home/u/site", "/home/u/site"},
      {"TOVIK://open?path=%2Fhome%2Fu%2Fmy%20site&x=1", "/home/u/my site"},
      {"tovik://open?x=1&path=/a+b", "/a b"},
      {"tovik://open/?path=/a#frag", "/a"},
      {"tovik://open?path=C%3A%5Cwork", "C:\\work"},
      {"tovik://open?path=relative/dir", std::nullopt},
      {"tovik://open?path=", std::nullopt},
      {"tovik://open", std::nullopt},
      {"tovik://ref?path=/a", std::nullopt},
      {"https://open?path=/a", std::nullopt},
      {"tovik://open?path=%2", std::nullopt},
      {"tovik://open?path=%zz/a", std::nullopt},
      {"not a link", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(openProjectPathFrom(c.link), c.path) << c.link;
}

TEST(DecideOpenProject, HereFocusOrANewWindow) {
  using D = OpenProjectDisposition;
  EXPECT_EQ(decideOpenProject(ProjectWindows::separate, std::nullopt, "/a"), D::here);
  // An empty current project counts as no project, so the window at hand is used.
  EXPECT_EQ(decideOpenProject(ProjectWindows::separate, std::string(), "/a"), D::here);
  EXPECT_EQ(decideOpenProject(ProjectWindows::separate, std::string("/a"), "/a"), D::focusOnly);
  EXPECT_EQ(decideOpenProject(ProjectWindows::separate, std::string("/b"), "/a"), D::newWindow);
  // With a single project window, a different open project no longer leads to a new window.
  EXPECT_EQ(decideOpenProject(ProjectWindows::single, std::string("/b"), "/a"), D::here);
}

TEST(EditorWindowTitle, TheTitleNamesTheProjectWithTheHomeFolderAsTilde) {
  const std::optional<std::string> home = "/home/ann";
  EXPECT_EQ(EditorWindowTitle::titleFor(std::nullopt, home), "TOVIK");
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string(), home), "TOVIK");
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string("/home/ann/site"), home), "TOVIK: ~/site");
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string("/home/ann"), home), "TOVIK: ~");
  // A trailing slash on the project or on the home folder makes no difference to the tilde.
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string("/home/ann/"), std::string("/home/ann/")), "TOVIK: ~");
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string("/home/ann/сайт"), std::string("/home/ann/")), "TOVIK: ~/сайт");
  // The home folder must match at a path boundary: /home/anna begins with the letters of /home/ann
  // but does not lie inside it.
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string("/home/anna/site"), home), "TOVIK: /home/anna/site");
  EXPECT_EQ(EditorWindowTitle::titleFor(std::string("/srv/site"), std::nullopt), "TOVIK: /srv/site");
  base::EventLoop loop;
  std::vector<std::string> titles;
  app::StudioPlatform::installWindowChannel([] {},
                                            [&](const std::string& title) { titles.push_back(title); });
  EditorWindowTitle(app::StudioPlatform::toolkitMessenger()).update(std::string("/srv/site"));
  // The loop runs before the check so that a title sent through it has arrived.
  loop.runUntilIdle();
  EXPECT_EQ(titles, std::vector<std::string>{"TOVIK: /srv/site"});
  // The channel installed above refers to the local titles, so it is replaced before that vector
  // goes out of scope.
  app::StudioPlatform::installWindowChannel([] {});
}

TEST(ProjectIdentifier, TheSlugWinsThenTheNameThenTheTemplateThenApp) {
  struct Case {
    const char* name;
    std::optional<std::string> slug;
    const char* templateId;
    const char* expected;
  };
  const Case cases[] = {
      {"My Shop!", std::nullopt, "store", "my_shop"},
      {"My Shop", std::string("--Cool  Site--"), "store", "cool_site"},
      {"Магазин", std::string(""), "store-v2", "store_v2"},
      {"???", std::nullopt, "", "app"},
      {"A__b  c", std::nullopt, "", "a_b_c"},
      {"\xE2\x84\xAA", std::nullopt, "", "k"},  // the Kelvin sign lower-cases to a plain k
  };
  for (const Case& c : cases)
    EXPECT_EQ(projectIdentifier(c.name, c.slug, c.templateId), c.expected) << c.name;
  EXPECT_EQ(asciiSnakeSlug("__Hello, World__"), "hello_world");
}

TEST(DefaultProjectsFolder, TheDocumentsFolderElseHomeHoldsTovikProjects) {
  EXPECT_EQ(defaultProjectsFolder([] { return std::optional<std::string>("/home/ann/Documents/"); }),
            "/home/ann/Documents/TovikProjects");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
  EXPECT_EQ(defaultProjectsFolder([] { return std::optional<std::string>(); }), home + "/TovikProjects");
  const std::optional<std::string> documents = desktopDocumentsFolder();
  // A machine may have no documents folder set up, so an absolute path is demanded only when there
  // is an answer.
  if (documents) {
    EXPECT_EQ(documents->front(), '/');
  }
}

}  // namespace projects_open_helpers_test
}  // namespace tovik::editor
