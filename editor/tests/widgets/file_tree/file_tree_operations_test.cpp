/*
 * Runs the file tree's menu, drop and name-dialog logic against real temporary folders, with the
 * user replaced by a script. A test queues answers in `ScriptedDialogs`, starts an operation on
 * `FileTreeContextMenu`, and `run` drains the event loop until it is finished. The outcome is then
 * read from the disk, from `events` (what the tree was told), from `log` (failures and refusals)
 * and from the dialogs that were shown. `TreeOperations` also redirects the trash through
 * `XDG_DATA_HOME`, so the environment variable is shared state that it sets and restores around
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/file_tree_clipboard.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/tests/file_tree_fixture.h"
#include "editor/widgets/file_tree/file_tree_context_menu.h"
#include "editor/widgets/file_tree/file_tree_dialogs.h"
#include "editor/widgets/file_tree/file_tree_path_guard.h"

namespace tovik::editor {
namespace file_tree_operations_test {

namespace fs = std::filesystem;
using file_tree_fixture::FileTreeFolder;

// Answers the tree's dialogs from a script, as a user would, and remembers what was shown.
struct ScriptedDialogs : FileTreeDialogs {
  // Set to false to imitate a tree that has been removed while an operation is still waiting for
  // an answer.
  bool isMounted = true;
  bool russian = false;
  // Answers are taken from the front, one per dialog. An empty optional in a queue is a cancelled
  // dialog, and so is a queue that has run out, so a test that forgets an answer sees a cancel and
  // not a hang.
  std::deque<std::optional<std::string>> menuChoices, names, conflicts;
  std::deque<bool> confirms;
  std::vector<std::vector<FileTreeMenuItem>> menus;
  std::vector<std::string> shown;
  std::vector<std::string> clipboard;

  bool mounted() const override { return isMounted; }
  FileTreeTexts texts() const override { return {russian}; }
  base::Future<std::optional<std::string>> showMenu(quillon::Offset, std::vector<FileTreeMenuItem> items) override {
    menus.push_back(items);
    return answer(menuChoices);
  }
  // Returns the scripted name as it is, without passing it through `submitFileName`. That lets a
  // test hand the menu a name such as `../x` and see whether the operation itself refuses it.
  base::Future<std::optional<std::string>> showFileNameDialog(std::string title, std::string initial) override {
    shown.push_back("name " + title + " [" + initial + "]");
    return answer(names);
  }
  base::Future<std::optional<std::string>> showConflictDialog(std::string name) override {
    shown.push_back("conflict " + name);
    return answer(conflicts);
  }
  base::Future<bool> showDeleteConfirmDialog(bool isFolder, std::string name) override {
    shown.push_back(std::string(isFolder ? "delete folder " : "delete file ") + name);
    // An exhausted queue means no, so nothing is deleted unless a test has explicitly agreed to
    // it.
    const bool yes = !confirms.empty() && confirms.front();
    if (!confirms.empty()) confirms.pop_front();
    return base::makeReadyFuture(yes);
  }
  void copyToClipboard(const std::string& text) override { clipboard.push_back(text); }

  static base::Future<std::optional<std::string>> answer(std::deque<std::optional<std::string>>& queue) {
    std::optional<std::string> value;
    if (!queue.empty()) {
      value = queue.front();
      queue.pop_front();
    }
    return base::makeReadyFuture(value);
  }
};

// Every path below a folder with the content of each file, links shown with their target.
std::map<std::string, std::string> diskSnapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  std::error_code error;
  // The iterator does not descend into linked folders by default, so a link out of the project
  // appears as one entry and not as the files behind it. An error ends the walk with what was
  // gathered so far; a missing folder gives an empty map.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    // Has to come before the file check, because `is_regular_file` follows links and would record
    // the target's content under the link's path.
    if (it->is_symlink()) {
      out[path] = "-> " + fs::read_symlink(it->path()).string();
    } else if (it->is_regular_file()) {
      out[path] = base::readTextFile(path);
    } else {
      out[path] = "/";
    }
  }
  return out;
}

FileEntry operationsEntry(const std::string& path, bool isDir, std::vector<FileEntry> children = {}) {
  return FileEntry{path.substr(path.rfind('/') + 1), path, isDir, std::move(children), false};
}

// Member order matters: `menu` is built from `files`, `clipboard` and `dialogs`, so it has to be
// declared after them. Several callbacks capture `this`, so the object must not be copied or
// moved.
struct TreeOperations {
  base::EventLoop loop;
  FileTreeFolder project{"main.tovik", "a/b.tovik", "a/c/one.tovik", "a/c/two.tovik", "docs/readme.md"};
  // A second folder beside the project, there to show whether an operation reaches past the
  // project root.
  FileTreeFolder outside{"secret.txt"};
  base::TempDir dataHome{"editor-file-tree-trash"};
  std::optional<std::string> savedDataHome;
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  FileTreeClipboard clipboard;
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  std::vector<std::string> log;
  std::vector<std::string> events;
  FileTreeContextMenu menu{files, clipboard, dialogs, [this](const std::string& line) { log.push_back(line); }};

  TreeOperations() {
    // The value is copied into a string before `setenv` replaces it, since the pointer from
    // `getenv` may not survive the change. An unset variable stays an empty optional, which the
    // destructor tells apart from an empty value.
    if (const char* value = std::getenv("XDG_DATA_HOME")) savedDataHome = value;
    ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    // Two ways out of the project: a linked folder and a linked file, both leading into `outside`.
    // Their own paths are below the root, so comparing path text alone would accept them.
    fs::create_directory_symlink(outside.path(), project.file("out"));
    fs::create_symlink(outside.file("secret.txt"), project.file("secret-link.txt"));
    menu.getProjectRoot = [this] { return std::optional<std::string>(project.path()); };
    menu.onFileDeleted = [this](const std::string& path) { events.push_back("deleted " + rel(path)); };
    menu.onFileRenamed = [this](const std::string& from, const std::string& to) {
      events.push_back("renamed " + rel(from) + " -> " + rel(to));
    };
    menu.onCollapseAll = [this](const std::string& path) { events.push_back("collapse " + rel(path)); };
    menu.releaseOpenDocument = [this](const std::string& path) { events.push_back("released " + rel(path)); };
  }
  // Runs before the members are destroyed, so the variable stops naming `dataHome` before that
  // temporary folder goes away.
  ~TreeOperations() {
    if (savedDataHome) {
      ::setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  // Shortens a path below the project and leaves others whole, so an event about an outside file
  // would stand out. The slash added to the prefix keeps a sibling folder whose name merely begins
  // like the project's from being shortened.
  std::string rel(const std::string& path) const {
    if (path == project.path()) return "(root)";
    return path.rfind(project.path() + "/", 0) == 0 ? path.substr(project.path().size() + 1) : path;
  }
  // The operation has already been started when it arrives here; this only lets its remaining
  // steps run. A failed `ASSERT_TRUE` leaves `run` but not the calling test, which goes on to its
  // next line.
  void run(base::Future<void> operation) {
    loop.runUntilIdle();
    ASSERT_TRUE(operation.isReady());
    operation.get();
  }
  // Covers the project and the outside folder in one map keyed by absolute path, so a file that
  // escapes into `outside`, or changes there, makes two snapshots differ. The trash folder is not
  // included.
  std::map<std::string, std::string> disk() const {
    auto both = diskSnapshot(project.path());
    for (auto& [path, text] : diskSnapshot(outside.path())) both[path] = text;
    return both;
  }
  // Lists its two files as children, which is where a folder delete can learn which open documents
  // it affects.
  FileEntry folderC() const {
    return operationsEntry(project.file("a/c"), true,
                           {operationsEntry(project.file("a/c/one.tovik"), false),
                            operationsEntry(project.file("a/c/two.tovik"), false)});
  }
};

TEST(FileTreeNames, TheNameDialogRefusesNamesThatLeaveTheFolder) {
  struct Case {
    std::string typed;
    std::optional<std::string> name;
    std::optional<std::string> error;
  };
  const FileTreeTexts en{false};
  // Surrounding spaces are trimmed before the checks, so three spaces count as empty. The NUL case
  // passes its length of 3, because a plain literal would end at `a` and look like a valid name.
  // Only `.` and `..` are refused as dot names; `...` is an ordinary one.
  for (const Case& c : std::vector<Case>{{"  page  ", "page", std::nullopt},
                                         {"   ", std::nullopt, "Name cannot be empty"},
                                         {"../x", std::nullopt, "Name cannot contain / or \\"},
                                         {"a\\b", std::nullopt, "Name cannot contain / or \\"},
                                         {std::string("a\0b", 3), std::nullopt, "Name cannot contain / or \\"},
                                         {"..", std::nullopt, "Name cannot be . or .."},
                                         {".", std::nullopt, "Name cannot be . or .."},
                                         {"...", "...", std::nullopt}}) {
    const FileNameSubmission result = submitFileName(c.typed, en);
    EXPECT_EQ(result.name, c.name) << c.typed;
    EXPECT_EQ(result.error, c.error) << c.typed;
  }
  EXPECT_EQ(submitFileName("..", FileTreeTexts{true}).error, "Имя не может быть . или ..");
  EXPECT_EQ(submitFileName("a/b", FileTreeTexts{true}).error, "Имя не может содержать / или \\");
  // The conflict dialog ignores an empty field and refuses the same names.
  EXPECT_EQ(submitConflictName("  ", en).name, std::nullopt);
  // No name and no error together mean that nothing was submitted, which differs from the name
  // dialog, where an empty field is reported.
  EXPECT_EQ(submitConflictName("  ", en).error, std::nullopt);
  EXPECT_EQ(submitConflictName("x/y", en).error, "Name cannot contain / or \\");
  // The range covers the part before the extension: `main` is 0 to 4. In `.tovik` the dot is at
  // the start and nothing precedes it, so all 6 characters are selected. An empty name has nothing
  // to select.
  EXPECT_EQ(fileNameInitialSelection("main.tovik"), std::make_pair(std::size_t(0), std::size_t(4)));
  EXPECT_EQ(fileNameInitialSelection(".tovik"), std::make_pair(std::size_t(0), std::size_t(6)));
  EXPECT_EQ(fileNameInitialSelection(""), std::nullopt);
}

TEST(FileTreeOperations, RefusedNamesAndPathsLeaveTheDiskUnchanged) {
  TreeOperations t;
  // Taken after the constructor has made its links, so that they belong to the expected state.
  const auto before = t.disk();
  const std::string root = t.project.path();
  struct Case {
    const char* what;
    std::function<base::Future<void>()> operation;
  };
  // Each operation sets up its own answers right before it starts. Assigning a queue also throws
  // away answers that an earlier refusal left unread, which would otherwise go to the wrong
  // dialog.
  const std::vector<Case> cases{
      {"new file ../x", [&] { t.dialogs->names = {"../x"}; return t.menu.createNewFile(t.project.file("a")); }},
      {"new folder a\\b", [&] { t.dialogs->names = {"a\\b"}; return t.menu.createNewDirectory(root); }},
      {"new folder ..", [&] { t.dialogs->names = {".."}; return t.menu.createNewDirectory(t.project.file("a")); }},
      {"new file with NUL", [&] { t.dialogs->names = {std::string("x\0y", 3)}; return t.menu.createNewFile(root); }},
      {"rename to ../x", [&] { t.dialogs->names = {"../main2.tovik"};
                               return t.menu.renameEntry(operationsEntry(t.project.file("a/b.tovik"), false)); }},
      {"conflict answer ../x", [&] { t.dialogs->names = {"main"}; t.dialogs->conflicts = {"../evil.tovik"};
                                     // `main` becomes the taken `main.tovik`, which brings up the
                                     // conflict dialog. Its answer is a new name and has to pass
                                     // the same checks as the first one.
                                     return t.menu.createNewFile(root); }},
      {"new file through a link out", [&] { t.dialogs->names = {"x"}; return t.menu.createNewFile(t.project.file("out")); }},
      {"paste a copy through a link out", [&] { t.clipboard.copy(t.project.file("main.tovik"));
                                                 return t.menu.paste(t.project.file("out")); }},
      {"move into a link out", [&] { t.clipboard.cut(t.project.file("main.tovik"));
                                      return t.menu.paste(t.project.file("out")); }},
      {"copy out what a link reaches", [&] { t.clipboard.copy(t.project.file("secret-link.txt"));
                                              // The link itself lies inside the project, but
                                              // copying it would bring in the content of a file
                                              // outside.
                                              return t.menu.paste(t.project.file("docs")); }},
      {"copy a path outside the root", [&] { t.clipboard.copy(t.outside.file("secret.txt")); return t.menu.paste(root); }},
      {"drop from outside", [&] { return t.menu.dropEntry({t.outside.file("secret.txt"), "secret.txt"}, root); }},
      {"delete outside", [&] { t.dialogs->confirms = {true};
                               // The confirmation is yes, so only the path check can keep the file
                               // from being deleted.
                               return t.menu.deleteEntry(operationsEntry(t.outside.file("secret.txt"), false)); }},
      {"delete the root", [&] { t.dialogs->confirms = {true}; return t.menu.deleteEntry(operationsEntry(root, true)); }},
      {"copy a folder into itself", [&] { t.clipboard.copy(t.project.file("a")); return t.menu.paste(t.project.file("a/c")); }},
      {"move a folder into itself", [&] { t.clipboard.cut(t.project.file("a")); return t.menu.paste(t.project.file("a")); }},
      {"drop a folder into its subfolder", [&] { return t.menu.dropEntry({t.project.file("a"), "a"}, t.project.file("a/c")); }},
  };
  for (const Case& c : cases) {
    t.run(c.operation());
    EXPECT_EQ(t.disk(), before) << c.what;
    // Otherwise a refused cut or copy would remain on the clipboard for the next case.
    t.clipboard.clear();
  }
  EXPECT_TRUE(t.events.empty());
  // Seventeen cases less the two drops ask for at least 15 lines. The lower bound leaves room for
  // an operation that logs more than once.
  EXPECT_GE(t.log.size(), cases.size() - 2);  // the drop refusals are silent
}

TEST(FileTreeOperations, DeletingALinkRemovesOnlyTheLink) {
  TreeOperations t;
  t.dialogs->confirms = {true, true};
  t.run(t.menu.deleteEntry(operationsEntry(t.project.file("out"), true)));
  t.run(t.menu.deleteEntry(operationsEntry(t.project.file("secret-link.txt"), false)));
  // Looks at the link and not at its target. A following lookup would also report nothing if the
  // target had been deleted and the link left dangling, and the test would pass for the wrong
  // reason.
  EXPECT_FALSE(base::statPath(t.project.file("out"), base::FollowLinks::no));
  EXPECT_FALSE(base::statPath(t.project.file("secret-link.txt"), base::FollowLinks::no));
  EXPECT_EQ(base::readTextFile(t.outside.file("secret.txt")), "{}");
}

TEST(FileTreeOperations, AFolderDeleteGoesToTheTrashReportsItsFilesAndNothingWritesThemBack) {
  TreeOperations t;
  // A code editor with both files open writes back whatever it still holds when told of a delete.
  std::map<std::string, std::string> openDocuments{{t.project.file("a/c/one.tovik"), "edited"},
                                                   {t.project.file("a/c/two.tovik"), "edited"}};
  // Replaces the recorder set by the constructor, so releases do not appear in `events` here. The
  // document has to be released before `onFileDeleted` is called, or the callback below still
  // finds it and writes the file back.
  t.menu.releaseOpenDocument = [&](const std::string& path) { openDocuments.erase(path); };
  t.menu.onFileDeleted = [&](const std::string& path) {
    t.events.push_back("deleted " + t.rel(path));
    if (auto open = openDocuments.find(path); open != openDocuments.end()) base::writeFileAtomically(path, open->second);
  };
  t.dialogs->confirms = {true};
  t.run(t.menu.deleteEntry(t.folderC()));
  EXPECT_EQ(t.dialogs->shown, std::vector<std::string>{"delete folder c"});
  // One report per file below the folder and none for the folder itself, because open documents
  // are looked up by file path.
  EXPECT_EQ(t.events, (std::vector<std::string>{"deleted a/c/one.tovik", "deleted a/c/two.tovik"}));
  EXPECT_FALSE(base::pathExists(t.project.file("a/c")));
  // `XDG_DATA_HOME` points at `dataHome`, so the trash is its `Trash` folder: the entry goes to
  // `files` and its record, under the same name, to `info`.
  const std::string trash = t.dataHome.file("Trash");
  EXPECT_EQ(base::readTextFile(trash + "/files/c/one.tovik"), "{}");
  const std::string info = base::readTextFile(trash + "/info/c.trashinfo");
  // `rfind` with position 0 tests for a prefix. The text stops right after `DeletionDate=`, as the
  // time differs from run to run.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + t.project.file("a/c") + "\nDeletionDate=", 0), 0u) << info;

  // A second entry of the same name gets a name of its own in the trash.
  t.project.write("a/c/three.tovik", "3");
  t.dialogs->confirms = {true};
  t.run(t.menu.deleteEntry(operationsEntry(t.project.file("a/c"), true)));
  EXPECT_EQ(base::readTextFile(trash + "/files/c.2/three.tovik"), "3");
  EXPECT_TRUE(base::pathExists(trash + "/info/c.2.trashinfo"));

  // A declined confirmation changes nothing.
  t.dialogs->confirms = {false};
  t.run(t.menu.deleteEntry(operationsEntry(t.project.file("main.tovik"), false)));
  EXPECT_TRUE(base::pathExists(t.project.file("main.tovik")));
}

TEST(FileTreeOperations, NewEntriesTakeTheExtensionRuleAndAskAboutTakenNames) {
  TreeOperations t;
  const std::string root = t.project.path();
  // Five file names, then one folder name. `page` gains the extension. `page.TOVIK` gains it as
  // well, since the comparison is case-sensitive, and ends as `page.TOVIK.tovik`. The three `main`
  // entries all run into the existing `main.tovik`.
  t.dialogs->names = {"page", "page.TOVIK", "main", "main", "main", "assets"};
  // One answer for each `main`: cancel, another name, and the taken name itself, which stands for
  // replacing. `other` is used exactly as typed.
  t.dialogs->conflicts = {std::nullopt, "other", "main.tovik"};
  for (int i = 0; i < 5; ++i) t.run(t.menu.createNewFile(root));
  t.run(t.menu.createNewDirectory(root));
  EXPECT_TRUE(base::pathExists(t.project.file("page.tovik")));
  EXPECT_TRUE(base::pathExists(t.project.file("page.TOVIK.tovik")));
  EXPECT_TRUE(base::pathExists(t.project.file("other")));  // no extension after the conflict
  EXPECT_EQ(base::readTextFile(t.project.file("main.tovik")), "{}");  // "Replace" leaves it untouched
  EXPECT_TRUE(fs::is_directory(t.project.file("assets")));
  EXPECT_EQ(t.dialogs->shown[0], "name New File [.tovik]");
  // The folder dialog starts empty, whereas the file dialog starts with the extension already
  // filled in.
  EXPECT_EQ(t.dialogs->shown.back(), "name New Folder []");
  EXPECT_EQ(std::count(t.dialogs->shown.begin(), t.dialogs->shown.end(), "conflict main.tovik"), 3);
}

TEST(FileTreeOperations, RenameOntoAnOpenPathReleasesItAndCopyPasteKeepsTheClipboard) {
  TreeOperations t;
  t.project.write("a/d.tovik", "d");
  // The first rename returns the current name and must end there, without a conflict dialog. The
  // second picks `d.tovik`, which exists, and the conflict answer repeats that name to replace it.
  t.dialogs->names = {"b.tovik", "d.tovik"};
  t.dialogs->conflicts = {"d.tovik"};
  const FileEntry b = operationsEntry(t.project.file("a/b.tovik"), false);
  t.run(t.menu.renameEntry(b));  // the same name: nothing
  t.run(t.menu.renameEntry(b));
  EXPECT_EQ(t.dialogs->shown, (std::vector<std::string>{"name Rename [b.tovik]", "name Rename [b.tovik]", "conflict d.tovik"}));
  // The release comes before the rename, so an editor holding the old `d.tovik` lets go of it
  // before other content takes its path.
  EXPECT_EQ(t.events, (std::vector<std::string>{"released a/d.tovik", "renamed a/b.tovik -> a/d.tovik"}));
  EXPECT_EQ(base::readTextFile(t.project.file("a/d.tovik")), "{}");

  // Pasting a copy into its own folder finds the name taken.
  t.events.clear();
  t.clipboard.copy(t.project.file("main.tovik"));
  // The source is already in the target folder, so both pastes meet their own name. The first
  // answer makes `copy.tovik`; the second cancels and leaves the disk as it is.
  t.dialogs->conflicts = {"copy.tovik", std::nullopt};
  t.run(t.menu.paste(t.project.path()));
  t.run(t.menu.paste(t.project.path()));
  EXPECT_EQ(base::readTextFile(t.project.file("copy.tovik")), "{}");
  EXPECT_TRUE(t.clipboard.hasPath());
  // Index 5 is Paste, counting the divider: `new_file`, `new_dir`, divider, `cut`, `copy`,
  // `paste`.
  EXPECT_TRUE(t.menu.entryMenuItems(b, false)[5].enabled);

  // Cut and paste moves, reports and empties the clipboard, so Paste is disabled next time.
  t.clipboard.cut(t.project.file("docs"));
  t.run(t.menu.paste(t.project.file("a")));
  EXPECT_TRUE(fs::is_directory(t.project.file("a/docs")));
  // A move is reported as a rename of the folder's path, with no separate line for the file inside
  // it.
  EXPECT_EQ(t.events, std::vector<std::string>{"renamed docs -> a/docs"});
  EXPECT_FALSE(t.clipboard.hasPath());
  const auto items = t.menu.entryMenuItems(b, false);
  EXPECT_EQ(items[5], (FileTreeMenuItem{"paste", "Paste", false}));
}

TEST(FileTreeOperations, AFailedOperationIsLoggedWithItsPathAndReportsNothing) {
  TreeOperations t;
  t.project.write("a/x/full.txt", "");
  t.project.write("docs/x/keep.txt", "");
  t.clipboard.cut(t.project.file("a/x"));
  // Answering with the taken name asks for a replacement, but a folder cannot be renamed over one
  // that still has content, so the move fails on disk.
  t.dialogs->conflicts = {"x"};  // replace a folder that is not empty
  t.run(t.menu.paste(t.project.file("docs")));
  // The cut path stays on the clipboard after a failure, so the user can paste again somewhere
  // else.
  EXPECT_TRUE(t.clipboard.hasPath());
  // The release precedes the attempt, so it is seen even though the move then fails. The absence
  // of a `renamed` line shows that a failed move is not announced.
  EXPECT_EQ(t.events, std::vector<std::string>{"released docs/x/keep.txt"});
  ASSERT_FALSE(t.log.empty());
  EXPECT_NE(t.log.back().find("move failed: " + t.project.file("a/x")), std::string::npos) << t.log.back();
}

TEST(FileTreeOperations, TheMenusAndWhatTheirItemsDo) {
  TreeOperations t;
  const FileEntry root = operationsEntry(t.project.path(), true);
  const FileEntry b = operationsEntry(t.project.file("a/b.tovik"), false);
  // Joins the ids with a space after each and `-` for a divider, so one string comparison covers
  // both order and grouping.
  auto ids = [](const std::vector<FileTreeMenuItem>& items) {
    std::string out;
    for (const FileTreeMenuItem& item : items) out += (item.isDivider() ? std::string("-") : item.id) + " ";
    return out;
  };
  EXPECT_EQ(ids(t.menu.entryMenuItems(root, true)), "new_file new_dir - paste - copy_abs copy_rel copy_name - collapse_all ");
  EXPECT_EQ(ids(t.menu.entryMenuItems(b, false)),
            "new_file new_dir - cut copy paste - rename delete - copy_abs copy_rel copy_name ");
  EXPECT_EQ(ids(t.menu.emptySpaceMenuItems()), "new_file new_dir paste - open_folder ");
  // On the root's menu index 7 is `copy_name`, labelled for a folder. On a file's menu the same
  // item is at index 12, because that menu also has cut, copy, rename and delete.
  EXPECT_EQ(t.menu.entryMenuItems(root, true)[7].label, "Copy Folder Name");
  t.dialogs->russian = true;
  EXPECT_EQ(t.menu.entryMenuItems(b, false)[12].label, "Скопировать имя файла");
  t.dialogs->russian = false;

  // One choice for each of the five calls below. The fourth returns an id that the root's menu
  // does not offer, and it has to be dropped and not carried out.
  t.dialogs->menuChoices = {"copy_rel", "copy_name", "collapse_all", "copy", std::nullopt};
  t.run(t.menu.showForEntry({}, b, false));
  t.run(t.menu.showForEntry({}, b, false));
  t.run(t.menu.showForEntry({}, root, true));
  t.run(t.menu.showForEntry({}, root, true));  // "copy" is not on the root row's menu
  t.run(t.menu.showForEntry({}, b, false));    // dismissed
  // This is the text clipboard kept by the dialogs. The check on `t.clipboard` below concerns the
  // separate one for cut and copied files.
  EXPECT_EQ(t.dialogs->clipboard, (std::vector<std::string>{"a/b.tovik", "b.tovik"}));
  EXPECT_EQ(t.events, std::vector<std::string>{"collapse (root)"});
  EXPECT_FALSE(t.clipboard.hasPath());

  // New File from a file's row lands in the file's folder; the empty area acts on the root.
  t.dialogs->menuChoices = {"new_file", "new_dir", "open_folder"};
  t.dialogs->names = {"page", "empty"};
  bool openedFolder = false;
  t.run(t.menu.showForEntry({}, b, false));
  // The callback is empty because only `open_folder` is expected to use it; `new_dir` works on the
  // path passed in.
  t.run(t.menu.showForEmptySpace({}, t.project.path(), [] {}));
  t.run(t.menu.showForEmptySpace({}, t.project.path(), [&] { openedFolder = true; }));
  EXPECT_TRUE(base::pathExists(t.project.file("a/page.tovik")));
  EXPECT_TRUE(fs::is_directory(t.project.file("empty")));
  EXPECT_TRUE(openedFolder);

  // A tree gone while its menu was open does nothing more.
  t.dialogs->menuChoices = {"delete"};
  t.dialogs->confirms = {true};
  // Both the choice and the confirmation say delete, so the unmounted state is the only thing left
  // to stop it.
  t.dialogs->isMounted = false;
  t.run(t.menu.showForEntry({}, b, false));
  EXPECT_TRUE(base::pathExists(b.path));
}

TEST(FileTreeOperations, DropsAreRefusedOntoThemselvesTheirSubfoldersAndTheirOwnFolderAndAskAboutTakenNames) {
  struct Case {
    const char* folder;
    const char* source;
    bool accepted;
  };
  // `acceptsDrop` is static and is given paths that need not exist. `/p/ab` accepts `/p/a`
  // although the text begins the same, so the subfolder check has to respect the separator. `/p`
  // refuses `/p/a` because it is already its folder, but takes `/p/a/b.tovik` from one level
  // deeper.
  for (const Case& c : std::vector<Case>{{"/p/a", "/p/a", false},
                                         {"/p/a/c", "/p/a", false},
                                         {"/p/a", "/p/a/b.tovik", false},
                                         {"/p", "/p/a", false},
                                         {"/p/docs", "/p/a", true},
                                         {"/p/ab", "/p/a", true},
                                         {"/p", "/p/a/b.tovik", true}})
    EXPECT_EQ(FileTreeContextMenu::acceptsDrop(c.folder, c.source), c.accepted) << c.source << " onto " << c.folder;

  TreeOperations t;
  t.project.write("docs/b.tovik", "taken");
  // The first drop is cancelled at the conflict dialog and must leave the source where it is. The
  // second gives a free name, and the single event below proves that only that one moved.
  t.dialogs->conflicts = {std::nullopt, "b2.tovik"};
  const DragFileData b{t.project.file("a/b.tovik"), "b.tovik"};
  t.run(t.menu.dropEntry(b, t.project.file("docs")));
  EXPECT_TRUE(base::pathExists(b.path));
  t.run(t.menu.dropEntry(b, t.project.file("docs")));
  EXPECT_EQ(base::readTextFile(t.project.file("docs/b2.tovik")), "{}");
  EXPECT_EQ(base::readTextFile(t.project.file("docs/b.tovik")), "taken");
  EXPECT_EQ(t.events, std::vector<std::string>{"renamed a/b.tovik -> docs/b2.tovik"});
}

}  // namespace file_tree_operations_test
}  // namespace tovik::editor
