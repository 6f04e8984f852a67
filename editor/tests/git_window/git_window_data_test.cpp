// The git window's document side: "git:" actions reaching the session, and "GitData" with
// "GitLanes" publishing a real repository into a document whose buttons commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/git_window/git_action.h"
#include "editor/git_window/git_data_builder.h"
#include "editor/git_window/git_data_rows.h"
#include "editor/git_window/git_lanes_builder.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/editor_locale.h"
#include "git/session/git_session.h"
#include "editor/tests/guest_panels_fixture.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/register/tovik_register.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace {

// Runs a setup command with its output hidden. The return type has to be void for ASSERT_EQ, which
// leaves only this function when it fails, not the test.
void sh(const std::string& folder, const std::string& command) {
  ASSERT_EQ(std::system(("cd '" + folder + "' && (" + command + ") >/dev/null 2>&1").c_str()), 0) << command;
}

// Returns what the command prints, read in pieces of up to 255 characters and joined. The final
// newline stays, so expected values must include it. The exit status is dropped, and a pipe that
// can't be opened gives an empty text.
std::string output(const std::string& folder, const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(("cd '" + folder + "' && " + command).c_str(), "r");
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  if (pipe) ::pclose(pipe);
  return text;
}

// Runs the loop until the future settles. The failure caught in the watcher only makes sure the
// loop stops; the result is then taken from the future itself by get().
void finishGitWork(base::EventLoop& loop, base::Future<void> future) {
  auto watch = [](base::Future<void> awaited, base::EventLoop& on) -> base::Future<void> {
    try {
      co_await awaited;
    } catch (...) {
    }
    on.stop();
  }(future, loop);
  loop.run();
  future.get();
}

// A session with no engine: the verbs that need no repository still act on it.
class GitActionTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  // With nullopt in place of a program path there is no engine to start, so these tests see only
  // what the session does by itself.
  git::SidecarGitEngine none{std::nullopt, {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return none; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};
  std::vector<std::pair<std::string, std::optional<int>>> opened;
  std::vector<std::string> copied;
  int closed = 0;
  // Builds a new set for each call, but all sets write to the same recorders in the fixture. They
  // hold a pointer to it and must not be used after the test ends.
  GitActionHooks hooks() {
    GitActionHooks hooks;
    hooks.openFile = [this](const std::string& path, std::optional<int> line) {
      opened.emplace_back(path, line);
    };
    hooks.onClose = [this] { ++closed; };
    hooks.onCopy = [this](const std::string& text) { copied.push_back(text); };
    return hooks;
  }
};

// The expected value says whether the text was recognized, not whether it achieved anything:
// "git:connect:not json" counts as handled although its argument can't be read. A known verb with
// a missing or malformed part, such as "git:discard:" with no path or "git:undo:x:a.txt" with no
// number, is not handled.
TEST_F(GitActionTest, WhichTextsAreHandled) {
  struct Case {
    const char* action;
    bool handled;
  };
  const Case cases[] = {
      {"chat:send", false},
      {"git", false},
      {"git:commit", true},
      {"git:lines", false},
      {"git:image", false},
      {"git:image:k1", true},
      {"git:gallery", false},
      {"git:gallery:x:[]", true},
      {"git:sshkey:copy", true},
      {"git:sshkey:other", false},
      {"git:sshkey", false},
      {"git:test:[1]", true},
      {"git:connect:not json", true},
      {"git:conflict", false},
      {"git:conflict:other:a", false},
      {"git:conflict:continue", true},
      {"git:branch", false},
      {"git:branch:rename:x", false},
      {"git:file", false},
      {"git:refresh", true},
      {"git:generate", true},
      {"git:attach:not json", true},
      {"git:attach:[\"a\", \"b\"]", true},
      {"git:policy", false},
      {"git:policy:protectMain", false},
      {"git:policy:protectMain:false", true},
      {"git:dismiss", true},
      {"git:fold", false},
      {"git:fold:a.txt", true},
      {"git:lines:a.txt", true},
      {"git:discard:", false},
      {"git:discard:a.txt", true},
      {"git:undo", false},
      {"git:undo::a.txt", false},
      {"git:undo:x:a.txt", false},
      {"git:undo:3:a.txt", true},
      {"git:author:[\"only a name\"]", true},
      {"git:select", true},
      {"git:select:changes", true},
      {"git:branch:delete:old", true},
      {"git:branch:finish", true},
      {"git:nothing", false},
  };
  // All cases go to one session in turn, so what an earlier action left behind is still there for
  // the later ones; only the return value is compared.
  for (const Case& c : cases) EXPECT_EQ(handleGitAction(session, c.action, hooks()), c.handled) << c.action;
}

TEST_F(GitActionTest, FileOpensAtTheLineOnlyWhenAnIntegerComesFirst) {
  for (const char* action :
       {"git:file:12:tovik/main.tovik", "git:file:C:/p/main.tovik", "git:file:0:x", "git:file::y"})
    EXPECT_TRUE(handleGitAction(session, action, hooks())) << action;
  const std::vector<std::pair<std::string, std::optional<int>>> expected{
      {"tovik/main.tovik", 12}, {"C:/p/main.tovik", std::nullopt}, {"x", 0}, {":y", std::nullopt}};
  EXPECT_EQ(opened, expected);
}

TEST_F(GitActionTest, TheSessionFollowsTheWindowsVerbs) {
  EXPECT_TRUE(handleGitAction(session, "git:window", hooks()));
  EXPECT_TRUE(session.maximized());
  // Everything after the verb's own colon is the argument, so a draft or an address may contain
  // colons itself.
  EXPECT_TRUE(handleGitAction(session, "git:draft:Fix: the header", hooks()));
  EXPECT_EQ(session.message(), "Fix: the header");
  // The verb without an argument empties the draft.
  EXPECT_TRUE(handleGitAction(session, "git:draft", hooks()));
  EXPECT_EQ(session.message(), "");
  EXPECT_TRUE(handleGitAction(session, "git:wizard", hooks()));
  EXPECT_EQ(session.view(), "connect");
  EXPECT_TRUE(handleGitAction(session, "git:url:https://host/repo.git", hooks()));
  EXPECT_EQ(session.connectDraft().url, "https://host/repo.git");
  EXPECT_TRUE(handleGitAction(session, "git:later", hooks()));
  EXPECT_EQ(session.view(), "main");
  // No public key yet: nothing reaches the clipboard.
  EXPECT_TRUE(handleGitAction(session, "git:sshkey:copy", hooks()));
  EXPECT_TRUE(copied.empty());
  EXPECT_TRUE(handleGitAction(session, "git:close", hooks()));
  EXPECT_EQ(closed, 1);
  // Without a remote or a stopped pull there is nothing to ask about.
  EXPECT_TRUE(handleGitAction(session, "git:disconnect", hooks()));
  EXPECT_TRUE(handleGitAction(session, "git:conflict:abort", hooks()));
  EXPECT_FALSE(session.pending());
}

// The argument is a start index, a colon and a JSON list of entries, each holding a key and
// perhaps a caption.
TEST(GitGalleryArgument, KeysCaptionsAndTheStart) {
  struct Case {
    const char* argument;
    std::optional<GitGallery> gallery;
  };
  // An entry with an empty key is dropped and the start follows its picture: in the first case
  // index 1 meant k1, which becomes index 0. A start of 5 in a list of one becomes 0. A caption
  // that is missing or not a string turns into an empty one, but a key that is not a string, or an
  // entry without one, rejects the whole argument, as does a list with nothing left.
  const Case cases[] = {
      {R"(1:[["", "a"], ["k1", "one"], ["k2"]])", GitGallery{{{"k1", "one"}, {"k2", ""}}, 0}},
      {R"(5:[["k1"]])", GitGallery{{{"k1", ""}}, 0}},
      {R"(1:[["k1"], ["k2", 7]])", GitGallery{{{"k1", ""}, {"k2", ""}}, 1}},
      {R"(0:[["k1"], [3]])", std::nullopt},
      {R"(0:[["k1"], []])", std::nullopt},
      {R"(0:[[""]])", std::nullopt},
      {R"(:[["k1"]])", std::nullopt},
      {R"(x:[["k1"]])", std::nullopt},
      {R"(0:{"k": 1})", std::nullopt},
      {R"(0:not json)", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseGalleryArgument(c.argument), c.gallery) << c.argument;
}

TEST(GitDataRows, ReferencesSortByRankAndRemoteTwinsDisappear) {
  const std::vector<std::string> refs{"feature/x", "tag:v1", "origin/main", "main", "HEAD"};
  // origin/main is left out because main is in the same list; the order of the rest comes from
  // their rank, not from the input.
  EXPECT_EQ(gitOrderedRefs(refs, "feature/x", "main", {"origin/main"}),
            (std::vector<std::string>{"HEAD", "main", "feature/x", "tag:v1"}));
  // There is no local "other" here, so origin/other has no twin and stays, after the local branch.
  EXPECT_EQ(gitOrderedRefs({"origin/other", "main"}, "main", "main", {"origin/other"}),
            (std::vector<std::string>{"main", "origin/other"}));
  // The kinds are C strings, so STREQ compares their letters; a plain EXPECT_EQ would compare
  // addresses.
  EXPECT_STREQ(gitRefKind(gitRefRank("tag:v1", "x", "main", {})), "tag");
  EXPECT_STREQ(gitRefKind(gitRefRank("origin/y", "x", "main", {"origin/y"})), "remote");
}

TEST(GitDataRows, ConflictSidesAreCutAfterFourHundredCharacters) {
  const std::string exact(400, 'a');
  // Exactly 400 characters is still within the limit and gets no ellipsis; the next one brings the
  // cut.
  EXPECT_EQ(gitConflictSide(exact), exact);
  EXPECT_EQ(gitConflictSide(exact + "b"), exact + "\u2026");
  // Characters, not bytes: a side of 401 two-byte letters keeps 400 of them whole.
  std::string letters;
  for (int i = 0; i < 401; ++i) letters += "\u0436";
  // Each letter takes two bytes in UTF-8, so 401 letters are 802 bytes and the first 800 bytes are
  // the 400 that remain.
  EXPECT_EQ(gitConflictSide(letters), letters.substr(0, 800) + "\u2026");
}

// GitData fills the variables declared on the container, and the texts below read them. The tests
// look for the joined strings, such as path, space and category, so a change to a separator here
// must be made there too. The button sends the draft back as the argument of "git:commit:".
constexpr const char* kWindowDocument =
    R"(Container key: gitDoc @branch: "" @state: "" @changes: 0 @changeCount: 0 @commits: 0 @commitCount: 0 @changeGroups: 0 @message: "" @pending: 0
  GitData branch: $branch state: $state changes: $changes changeCount: $changeCount commits: $commits commitCount: $commitCount changeGroups: $changeGroups message: $message pending: $pending
    Column
      Text {"on " + branch + " · " + state}
      Text {changeCount + " changed · " + commitCount + " commits"}
      Repeat values: $changeGroups
        @item
          Text {changeGroups[index]["category"] + " " + changeGroups[index]["fileCount"]}
      Repeat values: $changes
        @item
          Text {changes[index]["path"] + " " + changes[index]["category"]}
      Text {"draft " + message}
      TextButton onPressed: (){ action("git:commit:" + message) }
        Text "Commit"
      Repeat values: $commits
        @item
          Row
            SizedBox width: 40 height: 20
              GitLanes lane: {commits[index]["lane"]} edges: {commits[index]["edges"]} incoming: {commits[index]["incoming"]} columns: {commits[index]["columns"]} mainLane: {commits[index]["mainLane"]}
            Text {commits[index]["subject"] + " " + commits[index]["refCount"]}
)";

class GitDataDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder gets a function that returns the session and not the session itself, so the
    // pointer is fetched when it is asked for.
    builders.add(
        {std::make_shared<GitDataBuilder>([this] { return &session; }), std::make_shared<GitLanesBuilder>()});
  }
  void TearDown() override {
    // The document's views are replaced first, and pumped away, so that none of them is still
    // showing the session while the engine shuts down.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
    finishGitWork(loop, engine.dispose());
  }
  void show() {
    // The surface gets the document through a future that is already complete, so no file is read.
    // The second function builds a plain "native" text in its place, which none of the tests
    // expect to see.
    auto surface = std::make_shared<ChromeSurface>(
        [] { return base::makeReadyFuture(std::optional<std::string>(kWindowDocument)); },
        [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); },
        "chrome/git/window.tovik");
    // This closes the circle: a press in the document arrives here as text and acts on the same
    // session that GitData publishes. No hooks are set, so the documents shown here should keep to
    // actions that need none.
    surface->onAction = [this](const std::string& action) -> std::optional<bool> {
      return handleGitAction(session, action, {});
    };
    host.setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::dark(), surface));
    settle();
  }
  // Work on the loop can change what must be drawn, and drawing can put new work on the loop, so
  // the two alternate for three rounds. This does not wait for an answer from the engine; use
  // finishGitWork for that.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }
  bool shows(const std::string& text) { return guest_panels_fixture::shownText(host, text).has_value(); }

  base::EventLoop loop;
  base::TempDir temp{"git-data"};
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};
  quillon::HeadlessHost host{{800, 600}};
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(GitDataDocumentTest, TheDocumentShowsTheRepositoryAndCommitsTheTypedDraft) {
  const std::string root = temp.path();
  // After the first commit the setup leaves one changed file and one new one. The draft lies under
  // .tovik/, which the ignore file covers, so it does not count as a change; printf writes it
  // without a newline, so it can be compared exactly.
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && mkdir -p tovik data/strings && echo a > tovik/main.tovik && "
     "git add -A && git commit -qm first && echo b >> tovik/main.tovik && echo '{}' > data/strings/en.arb && "
     "mkdir -p .tovik && printf 'Written in the document' > .tovik/git-message.txt");
  finishGitWork(loop, session.onProjectRoot(root));
  show();
  EXPECT_TRUE(shows("on main \u00b7 ready"));
  // The session completes the ignore file: a change of its own, in no group.
  EXPECT_TRUE(shows("3 changed \u00b7 1 commits"));
  EXPECT_TRUE(shows(".gitignore hidden"));
  // The strings are taken in the order shown, so the two that start at "screens 1" test the order
  // of the groups as well as their counts.
  const auto texts = guest_panels_fixture::shownStrings(host);
  const std::vector<std::string> groups(std::find(texts.begin(), texts.end(), "screens 1"),
                                        std::find(texts.begin(), texts.end(), "screens 1") + 2);
  EXPECT_EQ(groups, (std::vector<std::string>{"screens 1", "translations 1"}))
      << "groups in their fixed order";
  EXPECT_TRUE(shows("tovik/main.tovik screens"));
  EXPECT_TRUE(shows("first 1")) << "the branch on the first commit";

  // The draft kept from an earlier visit reaches the document, and its button commits it.
  EXPECT_TRUE(shows("draft Written in the document"));
  auto button = guest_panels_fixture::shownText(host, "Commit");
  // An assertion and not an expectation, because the button's position is read from this value
  // below.
  ASSERT_TRUE(button);
  // Until the refresh after the commit shows it (the change facts are read meanwhile).
  auto listener = session.addListener([this] {
    // The outcome alone is not enough: the graph must hold both commits and the list of changes
    // must be empty, or the checks below could meet the state before the refresh.
    if (session.outcome() && session.graph().size() == 2 && session.changes().empty()) loop.stop();
  });
  // The tap only starts the commit; it is the loop, run next, that carries it out and reaches the
  // listener.
  host.tap(button->rect.center());
  loop.run();
  // The commit's own refresh talks to the engine; wait for a refresh instead of for an idle loop.
  finishGitWork(loop, session.refreshNow());
  settle();
  EXPECT_EQ(session.outcome(), GitOutcome::committed);
  // Read with the git command line, so the commit is confirmed without relying on what the session
  // reports.
  EXPECT_EQ(output(root, "git log -1 --format=%s"), "Written in the document\n");
  // Nothing is left over, so the commit also took in the new file and the completed ignore file,
  // with no separate step to stage them.
  EXPECT_TRUE(shows("0 changed \u00b7 2 commits"));
  // The count of 1 now stands beside the new commit, since the branch has moved on to it.
  EXPECT_TRUE(shows("Written in the document 1"));
}

// More changes than a person reads: the list stops at its first thousand, the count tells them all.
TEST_F(GitDataDocumentTest, AListOfMoreChangesThanAPersonReadsShowsTheirCount) {
  const std::string root = temp.path();
  // One file in data/ is committed first. By default git reports a folder with no tracked files as
  // a single entry, and a.txt keeps data/ from being such a folder.
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && mkdir -p data && echo a > data/a.txt && git add -A && git commit -qm first && "
     "for i in $(seq 1200); do echo $i > data/f$i.txt; done");
  finishGitWork(loop, session.onProjectRoot(root));
  show();
  EXPECT_TRUE(shows("1201 changed \u00b7 1 commits")) << "1,200 files and the completed ignore file";
  // Only the rows the window lists come from the engine; the rest are counted.
  EXPECT_EQ(session.changes().size(), git::kGitListedChanges);
  EXPECT_EQ(session.changeCount(), 1201u);
  const auto texts = guest_panels_fixture::shownStrings(host);
  // A row's text starts with its path, so the prefix picks out the numbered files and passes over
  // the ignore file.
  const auto rows = std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
    return text.starts_with("data/f");
  });
  // One of the rows shown belongs to .gitignore, which leaves one fewer for the numbered files.
  // The cast is there because count_if returns a signed number.
  EXPECT_EQ(static_cast<std::size_t>(rows), kGitShownChanges - 1);
}

}  // namespace
}  // namespace tovik::editor
