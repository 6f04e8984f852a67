/*
 * Exercises the store that keeps home sessions as registry entries plus one folder each, and the
 * watch that records an agent's finished turns in it. The store tests run on a temporary folder
 * and a stepping clock, so ids, times and order are predictable. The watch tests script an agent's
 * phases: a busy phase followed by idle touches the current session, saves the newest reply with
 * text and posts a notice unless the home screen is showing. The watch reaches the session, the
 * visibility and the language through callbacks, so a test can change them midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/tests/scripted_backend.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/text/utf8.h"
#include "editor/core/project/home_session_store.h"
#include "editor/plugin/agent_phase_watch.h"

namespace tovik::editor {
namespace home_sessions_test {

// The folder comes from a macro set at build time, so the tests do not depend on the directory
// they are run from.
std::string sessionsGolden() { return base::readFile(std::string(TOVIK_TEST_DATA_DIR) + "/sessions.json"); }

// Each reading is 10 ms after the one before, so the first gives 1,700,000,000,010 ms. The time
// sits behind a shared pointer, so copies of the clock advance together and no two readings are
// equal.
EditorClock sessionClock() {
  auto now = std::make_shared<EditorTime>(std::chrono::milliseconds(1'700'000'000'000));
  return [now] {
    *now += std::chrono::milliseconds(10);
    return *now;
  };
}

// The members build on each other in this order: the folder, the root path inside it, then the
// store on that root.
class HomeSessionStoreTest : public ::testing::Test {
 protected:
  base::TempDir home{"home-sessions"};
  std::string root = home.file(".tovik/home");
  HomeSessionStore store{root, sessionClock()};
};

// An existing draft folder becomes the folder of the new session, so its files appear under the
// new id and the draft path is gone. Without a draft, as in the second call, create still makes a
// folder. The newest session is listed first.
TEST_F(HomeSessionStoreTest, CreateMovesTheDraftInAndMakesAnIdOfLowerCaseBase36) {
  base::makeDirectories(store.draftDir());
  base::writeFileAtomically(store.draftDir() + "/plan.md", "plan");
  const std::string id = store.create("claude", "A shop");
  EXPECT_TRUE(HomeSessionStore::isSessionId(id)) << id;
  EXPECT_EQ(id, "h_gqll7vb1g0") << "1,700,000,000,010,000 microseconds";
  EXPECT_EQ(base::readFile(store.dirOf(id) + "/plan.md"), "plan");
  EXPECT_FALSE(base::pathExists(store.draftDir()));
  const std::string second = store.create(std::nullopt, "Notes");
  EXPECT_TRUE(base::isDirectory(store.dirOf(second)));
  ASSERT_EQ(store.entries().size(), 2u);
  EXPECT_EQ(store.entries()[0].id, second);
  EXPECT_EQ(store.entries()[0].state, "planning");
}

// A touch sets the state by whether a project is attached: "waiting" without one, "created" with
// one. The working folder follows the same split and falls back to the session folder, even for an
// id the store does not know.
TEST_F(HomeSessionStoreTest, StatesFollowTurnsAndProjectsAndUnknownIdsWriteNothing) {
  const std::string id = store.create("local", "p");
  store.touch(id);
  EXPECT_EQ(store.entry(id)->state, "waiting");
  store.attachProject(id, "/work/p");
  store.touch(id);
  EXPECT_EQ(store.entry(id)->state, "created");
  EXPECT_EQ(store.workingDirOf(id), "/work/p");
  EXPECT_EQ(store.workingDirOf("h_other"), store.dirOf("h_other"));
  // Taken after the last valid change, so that any write caused by the calls below would show up
  // as a difference.
  const std::string before = base::readFile(store.registryFile());
  int notified = 0;
  quillon::ListenerHandle listener = store.addListener([&] { ++notified; });
  store.touch("h_unknown");
  store.noteReply("h_unknown", "hello");
  store.attachProject("h_unknown", "/x");
  // A known session with a reply of nothing but white space counts as no change either: no notice
  // and no write.
  store.noteReply(id, " \n\t ");
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(base::readFile(store.registryFile()), before);
}

TEST_F(HomeSessionStoreTest, RepliesAreCollapsedAndCutAt199UnitsPlusAnEllipsis) {
  struct Case {
    std::string text;
    std::string stored;
  };
  const std::string exactly200(200, 'a');
  // Lengths count UTF-16 units, and up to 200 are kept whole. The fourth text collapses to 198
  // letters, a space and "dd", 201 units; cutting at 199 leaves a trailing space, which is dropped
  // before the ellipsis. In the last one the emoji takes units 199 and 200, so the cut would split
  // it and it is left out entirely.
  const Case cases[] = {
      {"  one \n\n two\tthree  ", "one two three"},
      {exactly200, exactly200},
      {std::string(250, 'b'), std::string(199, 'b') + "…"},
      {std::string(198, 'c') + "  dd", std::string(198, 'c') + "…"},
      {std::string(198, 'e') + "😀x", std::string(198, 'e') + "…"},
  };
  for (const Case& c : cases) EXPECT_EQ(HomeSessionStore::shortenedReply(c.text), c.stored) << c.text;
  const std::string id = store.create("claude", "p");
  store.noteReply(id, std::string(250, 'b'));
  // 250 letters become 199 plus the one-unit ellipsis.
  EXPECT_EQ(base::utf16Length(*store.entry(id)->lastReply), 200u);
}

// Calls with an unknown id after loading must leave the registry file byte for byte as it was.
TEST_F(HomeSessionStoreTest, LoadThenWriteKeepsTheRegistryAndOptionalKeysStayOut) {
  base::makeDirectories(root);
  base::writeFileAtomically(store.registryFile(), sessionsGolden());
  ASSERT_EQ(store.load().size(), 2u);
  EXPECT_EQ(store.entries()[1].title, "Notes app");
  EXPECT_EQ(store.entries()[0].lastReply, "Done.");
  store.touch("h_none");
  (void)store.deleteSession("h_none");
  EXPECT_EQ(base::readFile(store.registryFile()), sessionsGolden());
}

// Elements without a usable id are skipped one by one, while a wrong field only falls back: state
// 3 reads as "planning" and createdAt 1.5 as 0.
TEST_F(HomeSessionStoreTest, ElementsReadWithFallbacksAndBrokenFilesReadEmpty) {
  base::makeDirectories(root);
  base::writeFileAtomically(store.registryFile(),
                            R"({"sessions":[{"id":"h_a","createdAt":5,"state":3},{"id":""},{"prompt":"x"},7,)"
                            R"({"id":"h_b","createdAt":1.5,"updatedAt":9}]})");
  ASSERT_EQ(store.load().size(), 2u);
  // h_b comes first although it stands last in the file, because its updatedAt of 9 is newer than
  // the 5 of h_a.
  EXPECT_EQ(store.entries()[0].id, "h_b");
  EXPECT_EQ(editorTimeMilliseconds(store.entries()[0].createdAt), 0);
  EXPECT_EQ(editorTimeMilliseconds(store.entries()[1].updatedAt), 5) << "updatedAt falls back to createdAt";
  EXPECT_EQ(store.entries()[1].state, "planning");
  // These texts empty the whole load instead of dropping one element. That includes a single time
  // beyond 8640000000000000 ms in either direction.
  for (const char* text :
       {R"([])", R"({"sessions":{}})", R"({"sessions":[{"id":"h_a","createdAt":8640000000000001}]})",
        R"({"sessions":[{"id":"h_a","updatedAt":-8640000000000001}]})", "{"}) {
    base::writeFileAtomically(store.registryFile(), text);
    EXPECT_TRUE(store.load().empty()) << text;
  }
}

TEST_F(HomeSessionStoreTest, DeleteRemovesOnlyTheSessionsOwnFolderAndNeverFollowsLinks) {
  base::TempDir elsewhere("home-sessions-elsewhere");
  base::writeFileAtomically(elsewhere.file("keep.txt"), "keep");
  const std::string id = store.create("claude", "p");
  base::writeFileAtomically(store.dirOf(id) + "/work.txt", "w");
  // Releasing removes the folder but keeps the entry; deleting afterwards removes the entry and
  // copes with the folder being gone.
  store.releaseDir(id);
  EXPECT_FALSE(base::pathExists(store.dirOf(id)));
  EXPECT_TRUE(store.entry(id));
  EXPECT_EQ(store.deleteSession(id), std::nullopt);
  EXPECT_FALSE(store.entry(id));

  const std::string linked = store.create("claude", "q");
  // The real folder has to go first, since a link cannot be created on a path that exists.
  base::removeAll(store.dirOf(linked));
  std::filesystem::create_directory_symlink(elsewhere.path(), store.dirOf(linked));
  // When the session folder is a link, just the link is removed. The resolved target is returned
  // and its files stay.
  const std::optional<std::string> resolved = store.deleteSession(linked);
  // The expected path is made canonical because the temporary folder may itself be reached through
  // a link.
  EXPECT_EQ(resolved, std::filesystem::canonical(elsewhere.path()).string());
  EXPECT_FALSE(base::pathExists(store.dirOf(linked)));
  EXPECT_EQ(base::readFile(elsewhere.file("keep.txt")), "keep");

  base::writeFileAtomically(store.registryFile(),
                            R"({"sessions":[{"id":".."},{"id":""},{"id":"h_/../../x"}]})");
  store.load();
  // This file lies one level above the store root. Joined to the root, both ".." and "h_/../.."
  // would name the folder holding it, and "" would name the root itself, so the checks below watch
  // both places.
  base::writeFileAtomically(home.file(".tovik/projects.json"), "{}");
  for (const std::string bad : {"..", "", "h_/../..", "h_A", "_draft"}) {
    EXPECT_EQ(store.deleteSession(bad), std::nullopt) << bad;
    store.releaseDir(bad);
  }
  EXPECT_TRUE(base::pathExists(home.file(".tovik/projects.json")));
  EXPECT_TRUE(base::isDirectory(root));
  // Loading dropped ".." and "" but kept the third id, and the refused deletions left it listed.
  ASSERT_EQ(store.entries().size(), 1u);
  EXPECT_EQ(store.entries()[0].id, "h_/../../x");
}

}  // namespace home_sessions_test

// The agent's finished turns as the home sessions record them.
namespace agent_phase_watch_test {

using Phases = std::vector<std::optional<std::string>>;

// Order matters here: the store must exist before sessionId creates a session in it, and journal
// before the agent that is given it.
class AgentPhaseWatchTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"phase-watch"};
  HomeSessionStore store{home.path(), home_sessions_test::sessionClock()};
  std::vector<std::string> journal;
  std::shared_ptr<agents::testing::ScriptedBackend> agent =
      std::make_shared<agents::testing::ScriptedBackend>("deepseek", journal);
  std::optional<std::string> sessionId = store.create("deepseek", "A notes app");
  bool homeVisible = false;
  bool russian = false;
  std::vector<AgentFinishNotice> posted;
  // The callbacks read the fixture's members when called, so a test may change homeVisible,
  // russian or sessionId after the watch is built. The sessions callback names a reference as its
  // return type; without that the lambda would return by value.
  AgentPhaseWatch watch{
      AgentPhaseWatch::Wiring{.sessions = [this]() -> HomeSessionStore& { return store; },
                              .homeSessionId = [this] { return sessionId; },
                              .homeVisible = [this] { return homeVisible; },
                              .russianTexts = [this] { return russian; },
                              .post = [this](const AgentFinishNotice& notice) { posted.push_back(notice); }}};

  // Message ids follow the position in the conversation: m0, m1 and so on.
  void say(agents::AgentMessageRole role, std::string text) {
    agent->conversation.push_back(std::make_shared<const agents::AgentChatMessage>(
        "m" + std::to_string(agent->conversation.size()), role, std::move(text)));
    agent->publish();
  }
  // The phases are all set before the loop runs, so the watch has to notice each change and not
  // just the final phase.
  void play(agents::testing::ScriptedBackend& backend, const Phases& phases) {
    for (const std::optional<std::string>& phase : phases) backend.setPhase(phase);
    loop.runUntilIdle();
  }
  // Returns a copy, so a value taken before a turn can be compared afterwards. It needs sessionId
  // to be set and known to the store.
  HomeSessionEntry session() const { return *store.entry(*sessionId); }
};

TEST_F(AgentPhaseWatchTest, OnlyBusyThenIdleIsAFinishAndTheFirstIdleAtStartIsNot) {
  struct Case {
    const char* name;
    Phases phases;
    std::size_t notices;
  };
  // In "two turns" the second idle adds nothing and "writing" to "tools" is still one busy
  // stretch, which leaves two finishes.
  const std::vector<Case> cases = {
      {"idle at start", {std::nullopt}, 0},
      {"idle, idle", {std::nullopt, std::nullopt}, 0},
      {"busy, busy", {"thinking", "writing"}, 0},
      {"idle, busy, idle", {std::nullopt, "thinking", std::nullopt}, 1},
      {"two turns", {"thinking", std::nullopt, std::nullopt, "writing", "tools", std::nullopt}, 2},
  };
  // Each case gets a new watch but the agent is shared. "busy, busy" leaves it in "writing", yet
  // the idle that opens the next case must not count as a finish.
  for (const Case& each : cases) {
    AgentPhaseWatch fresh{AgentPhaseWatch::Wiring{
        .sessions = [this]() -> HomeSessionStore& { return store; },
        .homeSessionId = [this] { return sessionId; },
        .homeVisible = [] { return false; },
        .russianTexts = [] { return false; },
        .post = [this](const AgentFinishNotice& notice) { posted.push_back(notice); }}};
    posted.clear();
    fresh.watch(agent);
    play(*agent, each.phases);
    EXPECT_EQ(posted.size(), each.notices) << each.name;
    EXPECT_EQ(fresh.agentBusy(), each.phases.back().has_value()) << each.name;
  }
}

// The search for a reply goes back past the blank agent message and the user's message to the
// first answer, which is stored with its white space collapsed.
TEST_F(AgentPhaseWatchTest, AFinishTouchesTheSessionTakesTheNewestRealReplyAndNotifies) {
  watch.watch(agent);
  say(agents::AgentMessageRole::agent, "A   first\nanswer");
  say(agents::AgentMessageRole::user, "more");
  say(agents::AgentMessageRole::agent, " \n\t ");
  const EditorTime before = session().updatedAt;
  play(*agent, {"thinking", std::nullopt});
  EXPECT_EQ(session().state, "waiting");
  EXPECT_GT(session().updatedAt, before);
  EXPECT_EQ(session().lastReply, "A first answer") << "the blank newest reply is passed over";
  ASSERT_EQ(posted.size(), 1u);
  // The notice carries the session id, the title text, the session's own title and the id again
  // behind a fixed prefix.
  EXPECT_EQ(posted[0], (AgentFinishNotice{*sessionId, "The agent has finished and is waiting", "A notes app",
                                          "home-session:" + *sessionId}));
}

TEST_F(AgentPhaseWatchTest, TheHomeScreenOnShowUpdatesTheSessionButPostsNothing) {
  watch.watch(agent);
  homeVisible = true;
  say(agents::AgentMessageRole::agent, "Done");
  play(*agent, {"thinking", std::nullopt});
  EXPECT_EQ(session().state, "waiting");
  EXPECT_EQ(session().lastReply, "Done");
  EXPECT_TRUE(posted.empty());
}

// A user message is not a reply, so the stored "earlier" must survive the finished turn.
TEST_F(AgentPhaseWatchTest, RussianTextsGiveTheRussianTitleAndNoReplyKeepsTheLastOne) {
  watch.watch(agent);
  russian = true;
  store.noteReply(*sessionId, "earlier");
  say(agents::AgentMessageRole::user, "hello");
  play(*agent, {"thinking", std::nullopt});
  EXPECT_EQ(session().lastReply, "earlier");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].title, "Агент закончил и ждёт вас");
}

TEST_F(AgentPhaseWatchTest, WithoutAHomeSessionNothingIsWrittenOrPosted) {
  watch.watch(agent);
  const HomeSessionEntry before = session();
  // session() reads through sessionId, so the id is copied before the reset to look the entry up
  // afterwards.
  const std::optional<std::string> kept = sessionId;
  sessionId.reset();
  play(*agent, {"thinking", std::nullopt});
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(*store.entry(*kept), before);
}

// A second call to watch replaces the first agent, whose later turns no longer post anything.
TEST_F(AgentPhaseWatchTest, WatchingAgainFollowsOnlyTheNewAgent) {
  auto other = std::make_shared<agents::testing::ScriptedBackend>("local", journal);
  watch.watch(agent);
  watch.watch(other);
  play(*agent, {"thinking", std::nullopt});
  EXPECT_TRUE(posted.empty());
  play(*other, {"thinking", std::nullopt});
  EXPECT_EQ(posted.size(), 1u);
}

}  // namespace agent_phase_watch_test
}  // namespace tovik::editor
