/*
 * Checks the code that reads and edits the files around a coding session: MCP and settings JSON,
 * workspace trust, guidance files, the session registry, session handoff, extra folders, and the
 * trusted tool list with its confirmations. The text-level tests hand strings to a merge function,
 * where an empty optional means there is nothing to write. The others build a small tree in a
 * temporary folder, run the code on it and read back what is on disk. Two tests point HOME or
 * CLAUDE_CONFIG_DIR into their own folder, and since the environment belongs to the whole process,
 * that has to come before the calls that look up those paths. Steps within a test often build on
 * files left by earlier steps, so their order matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "agents/coding_agent/claude_allowed_dirs.h"
#include "agents/coding_agent/claude_project_memory.h"
#include "agents/coding_agent/claude_prompt_builder.h"
#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/session_handoff.h"
#include "agents/coding_agent/session_registry.h"
#include "agents/coding_agent/session_registry_store.h"
#include "agents/coding_agent/trusted_tools_confirmations.h"
#include "agents/coding_agent/trusted_tools_file.h"
#include "agents/interface/agent_message_context.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace claude_files_test {

using claude_code::SessionMeta;
using claude_code::SessionRegistry;

// value() throws on an empty optional, so a merge that unexpectedly had nothing to write fails the
// test here instead of being compared as some default JSON.
base::Json decoded(const std::optional<std::string>& text) { return base::parseJson(text.value()); }

TEST(ProjectMcpConfigTest, TheStudiosServerJoinsWithItsTokenHeaderAndKeepsTheUsersServers) {
  const std::string url = "http://127.0.0.1:7/sse";
  // No existing text stands for a project without the file: the merge then starts a config of its
  // own rather than giving up.
  const base::Json fresh = decoded(mergeProjectMcpConfig(std::nullopt, url).text);
  EXPECT_EQ(fresh["mcpServers"]["tovik-editor"]["url"], url);
  // The header holds a variable reference as literal text. The config file therefore carries the
  // name of the token's variable, and the token itself stays out of the project.
  EXPECT_EQ(fresh["mcpServers"]["tovik-editor"]["headers"]["Authorization"], "Bearer ${TOVIK_MCP_TOKEN}");
  // The user's entries sit on both sides of the studio's, so the key list below checks order as
  // well as content: "tovik-editor" is refilled in its place, "tovik-knowledge" is taken out, and
  // "mine" and "last" stay around them.
  const ProjectMcpConfigEdit merged = mergeProjectMcpConfig(
      R"({"a": 1, "mcpServers": {"mine": {"command": "x"}, "tovik-editor": {}, "tovik-knowledge": {}, "last": {}}})",
      url);
  const base::Json servers = decoded(merged.text)["mcpServers"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : servers.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"mine", "tovik-editor", "last"}));
  EXPECT_EQ(merged.text->back(), '\n');
  // Without a server address and without an entry to take out, the result has no text, which tells
  // the caller to leave the file alone.
  EXPECT_FALSE(mergeProjectMcpConfig("{}", std::nullopt).text);
  // Each refusal has its own warning: text that does not parse, a root that is not an object, and
  // an mcpServers that is an array. In all three the edit has no text, so content that could not
  // be understood is not overwritten.
  struct {
    const char* text;
    const char* warning;
  } refused[] = {{"{oops", ".mcp.json is not JSON"},
                 {"[1]", ".mcp.json is not an object"},
                 {R"({"mcpServers": []})", ".mcp.json has an mcpServers of a shape we do not know"}};
  for (const auto& example : refused) {
    const ProjectMcpConfigEdit edit = mergeProjectMcpConfig(example.text, url);
    EXPECT_FALSE(edit.text) << example.text;
    EXPECT_EQ(edit.warning, example.warning);
  }
}

TEST(AgentSettingsTest, EnabledServersAndTheUsersModelAreMergedOnlyWhenSomethingChanges) {
  EXPECT_EQ(decoded(mergeEnabledMcpServers(std::nullopt, {"tovik-editor"}))["enabledMcpjsonServers"],
            base::Json::array({"tovik-editor"}));
  // A server the user has put on the disabled list stays off: the merge returns nothing instead of
  // enabling it against that choice.
  EXPECT_FALSE(mergeEnabledMcpServers(R"({"disabledMcpjsonServers": ["tovik-editor"]})", {"tovik-editor"}));
  // A list with a non-string in it, or a root that is an array, is a shape the merge will not
  // edit, so it returns nothing rather than a repaired file.
  EXPECT_FALSE(mergeEnabledMcpServers(R"({"enabledMcpjsonServers": [1]})", {"tovik-editor"}));
  EXPECT_FALSE(mergeEnabledMcpServers("[]", {"tovik-editor"}));
  EXPECT_EQ(decoded(withUserModel(R"({"theme": "dark"})", "opus")),
            base::parseJson(R"({"theme":"dark","model":"opus"})"));
  // Setting the model that is already there is no change, so there is no text to write. A caller
  // can use the empty result to skip the write.
  EXPECT_FALSE(withUserModel(R"({"model": "opus"})", "opus"));
  // No model means the key is removed altogether, not set to null, and the neighbouring "x"
  // survives.
  EXPECT_EQ(decoded(withUserModel(R"({"model": "opus", "x": 1})", std::nullopt)),
            base::parseJson(R"({"x":1})"));
  EXPECT_FALSE(withUserModel("", "opus"));
  EXPECT_EQ(readUserModel(R"({"model": ""})"), std::nullopt);
}

TEST(WorkspaceTrustTest, TrustKeysMatchWithSlashesAndCaseKeptAndGrantingKeepsTheEntry) {
  base::TempDir home("tovik-trust");
  const std::string project = home.path() + "/Project";
  base::makeDirectories(project);
  const char* previous = std::getenv("HOME");
  // The value is copied before setenv runs, because the pointer from getenv may stop being valid
  // once the environment is changed.
  const std::string saved = previous ? previous : "";
  ::unsetenv("USERPROFILE");
  ::setenv("HOME", home.path().c_str(), 1);
  const std::string file = home.path() + "/.claude.json";
  // Granting needs a file that already exists. With none in the home folder it reports false.
  EXPECT_FALSE(grantWorkspaceTrust(project)) << "the file is never created";
  base::Json projects = base::Json::object();
  // Two near matches for the project: one differs by a trailing slash, the other by the case of
  // one letter. The first check passes through the slash form; once that key is erased only the
  // lower-case one is left, and it must not count.
  projects[project + "/"] = {{"hasTrustDialogAccepted", true}};
  projects[home.path() + "/project"] = {{"hasTrustDialogAccepted", true}};
  EXPECT_TRUE(workspaceIsTrustedIn(projects, project));
  projects.erase(project + "/");
  EXPECT_FALSE(workspaceIsTrustedIn(projects, project)) << "another case is another folder";
  // The project has an entry here but no accepted flag, so it starts out untrusted. The extra
  // "keep" and "allowedTools" values are there to show that granting edits the entry and does not
  // replace it.
  base::writeFileAtomically(file,
                            R"({"keep": 1, "projects": {")" + project + R"(": {"allowedTools": ["x"]}}})");
  ::chmod(file.c_str(), 0600);
  EXPECT_FALSE(claudeTrustsWorkspace(project));
  EXPECT_TRUE(grantWorkspaceTrust(project));
  EXPECT_TRUE(claudeTrustsWorkspace(project));
  // The file is parsed again from disk, so these checks cover what was really written and not a
  // value held in memory.
  const base::Json written = base::parseJson(base::readFile(file));
  EXPECT_EQ(written["keep"], 1);
  EXPECT_EQ(written["projects"][project]["allowedTools"], base::Json::array({"x"}));
  // The rewrite has to carry the old permissions over. A replacement file created with default
  // permissions could become readable by other users, and this comparison would fail.
  EXPECT_EQ(base::statPath(file)->permissions, 0600u);
  ::setenv("HOME", saved.c_str(), 1);
}

TEST(GuidanceFilesTest, TheModeDecidesTheTextAndFilesAreWrittenOnlyOnChange) {
  base::TempDir folder("tovik-guidance");
  EXPECT_EQ(modeForWorkspace(""), "home");
  EXPECT_EQ(modeForWorkspace(folder.path()), "home");
  // The markers are added one at a time to the same folder: no marker gives "home", project.json
  // gives "app", and brandkit.json wins even though project.json is still there.
  base::writeFileAtomically(folder.path() + "/project.json", "{}");
  EXPECT_EQ(modeForWorkspace(folder.path()), "app");
  base::writeFileAtomically(folder.path() + "/brandkit.json", "{}");
  EXPECT_EQ(modeForWorkspace(folder.path()), "brandkit");
  // Inside single quotes a shell expands nothing, so $(x) stays plain text. A single quote in the
  // path cannot be escaped there, so it closes the string, adds an escaped quote and opens the
  // string again: it's becomes 'it'\''s'.
  EXPECT_EQ(launchEditorCommand("/p/it's $(x)", "/bin/studio"), R"('/bin/studio' --open '/p/it'\''s $(x)')");
  const std::string path = folder.path() + "/rule.md";
  // The return value tells whether a write took place: true for a new file, false for the same
  // content again, true for other content.
  EXPECT_TRUE(writeIfChanged(path, "a"));
  EXPECT_FALSE(writeIfChanged(path, "a"));
  EXPECT_TRUE(writeIfChanged(path, "b"));
  // First an install with a server address, then one without in the same folder, so the second
  // call has the files of the first to deal with.
  const ProjectMemory withServer = installProjectMemory(folder.path(), "http://127.0.0.1:7/sse");
  EXPECT_TRUE(withServer.knowledgeInstalled);
  EXPECT_TRUE(base::isFile(folder.path() + "/.claude/agents/tovik-knowledge.md"));
  EXPECT_TRUE(base::isFile(folder.path() + "/.claude/settings.local.json"));
  // The content is kept from before the second install, to show that the run without a server
  // leaves .mcp.json byte for byte as it was, although it does remove the knowledge agent's file.
  const std::string mcp = base::readFile(folder.path() + "/.mcp.json");
  const ProjectMemory without = installProjectMemory(folder.path(), std::nullopt);
  // The mode is still brandkit because both marker files from the start of the test remain in the
  // folder.
  EXPECT_EQ(without.toString(), "ProjectMemory(brandkit in " + folder.path() + ")");
  EXPECT_FALSE(base::pathExists(folder.path() + "/.claude/agents/tovik-knowledge.md"));
  EXPECT_EQ(base::readFile(folder.path() + "/.mcp.json"), mcp);
  EXPECT_EQ(mcp.find("Bearer ey"), std::string::npos);
}

TEST(SessionRegistryTest, TheRegistryFileKeepsItsShapeAndUnusableFilesLoadEmpty) {
  base::TempDir project("tovik-registry");
  const SessionRegistryStore store;
  SessionMeta older;
  older.id = "a";
  older.title = "Older";
  // All three sessions begin from the same times. Only "b" gets a later update, so it has to lead
  // the active list although it was not the first one added.
  older.createdAt = older.updatedAt = claude_code::parseSessionTime("2026-12-01T10:00:00.000").value();
  SessionMeta newer = older;
  newer.id = "b";
  newer.updatedAt = claude_code::parseSessionTime("2026-12-02T10:00:00.000").value();
  newer.lastPreview = "hi";
  SessionMeta archived = older;
  archived.id = "c";
  archived.archived = true;
  const SessionRegistry registry = SessionRegistry{}.upsert(older).upsert(newer).upsert(archived);
  EXPECT_EQ(registry.active().front().id, "b");
  EXPECT_EQ(registry.active().size() + registry.archived().size(), 3u);
  // Adding a session whose id is already known replaces it where it stands: "b" is still the
  // middle one of the three.
  EXPECT_EQ(registry.upsert(newer).sessions[1].id, "b");
  store.saveNow(project.path(), registry);
  const std::string text = base::readFile(store.registryPath(project.path()));
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find("activeSessionId"), std::string::npos);
  // The first and last occurrence are the same when the key is there at most once. Only "b" has a
  // preview, so the sessions without one must leave the key out instead of writing it empty.
  EXPECT_EQ(text.find("lastPreview"), text.rfind("lastPreview"));
  // The round trip compares the whole registry, so a field that is saved but not read back, or the
  // other way round, shows up here.
  EXPECT_EQ(store.load(project.path()), registry);
  EXPECT_EQ(base::listDirectory(project.path() + "/.tovik/claude-session").size(), 1u) << "no temporary left";
  // Bad entries are dropped one by one: the number 1 in the first list is skipped and the session
  // after it still loads. A session without a title is dropped, and text that is no JSON gives an
  // empty registry rather than an exception.
  const struct {
    const char* file;
    std::size_t sessions;
  } cases[] = {
      {R"({"sessions": [1, {"id": "x", "title": "t", "createdAt": "2026-01-01T00:00:00", "updatedAt": "2026-01-01T00:00:00"}]})",
       1},
      {R"({"sessions": [{"id": "x", "createdAt": "2026-01-01T00:00:00", "updatedAt": "2026-01-01T00:00:00"}]})",
       0},
      {"not json", 0},
      // The id goes on the agent's command line when the session is resumed: only an id's form.
      {R"({"sessions": [{"id": "--permission-mode", "title": "t", "createdAt": "2026-01-01T00:00:00", "updatedAt": "2026-01-01T00:00:00"}]})",
       0},
      {R"({"sessions": [{"id": "../../x", "title": "t", "createdAt": "2026-01-01T00:00:00", "updatedAt": "2026-01-01T00:00:00"}]})",
       0},
  };
  for (const auto& example : cases) {
    base::writeFileAtomically(store.registryPath(project.path()), example.file);
    EXPECT_EQ(store.load(project.path()).sessions.size(), example.sessions) << example.file;
  }
  // The active id is held to the same form as the session ids: one that looks like a command line
  // option is read as no active session.
  base::writeFileAtomically(store.registryPath(project.path()),
                            R"({"activeSessionId": "--add-dir=/", "sessions": []})");
  EXPECT_FALSE(store.load(project.path()).activeSessionId);
}

TEST(SessionRegistryTest, SessionIdsAreVersionFourUuids) {
  // The ids are random, so one sample could pass by luck; twenty make a wrong fixed digit very
  // likely to show.
  for (int i = 0; i < 20; ++i) {
    const std::string id = claude_code::generateClaudeSessionId();
    // The length is asserted first because the next lines index into the string. In the 8-4-4-4-12
    // form, index 14 starts the third group and holds the version, and index 19 starts the fourth
    // and holds the variant, one of 8, 9, a or b.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
  }
}

TEST(PromptBuilderTest, TheContextIsAppendedWhenAskedAndStrippedOnTheWayBack) {
  AgentMessageContext context;
  // The selected text has blanks and a line end after the x. The prompt must show it as a single
  // line between the fences, without an empty line before the closing one.
  context.codeSelection = CodeSelectionContext{"a.tovik", 3, 5, "  x  \n"};
  context.activeFilePath = "a.tovik";
  context.previewSelection = PreviewSelectionContext{"Button", "b.tovik", std::nullopt, std::nullopt};
  const std::string prompt = ClaudePromptBuilder::build(context, true, "Fix it  ");
  // A preview selection without a line number is still listed, with a question mark in the line's
  // place.
  EXPECT_NE(prompt.find("- Selected in live preview: Button (b.tovik:?)"), std::string::npos);
  EXPECT_NE(prompt.find("- Code selection: a.tovik:3-5\n  ```\n  x\n  ```"), std::string::npos);
  // The active file is the one the code selection already names, so it gets no line of its own.
  EXPECT_EQ(prompt.find("Active editor tab"), std::string::npos);
  // Stripping gives back the message as typed, less the two trailing blanks that building removed.
  // The two functions have to agree on where the context begins, so a change to one needs the
  // other.
  EXPECT_EQ(ClaudePromptBuilder::stripAppendedContext(prompt), "Fix it");
  EXPECT_EQ(ClaudePromptBuilder::build(context, false, "Fix it"), "Fix it");
  AgentMessageContext empty;
  empty.workspace = WorkspaceContext{"brandkit", "", {}};
  EXPECT_EQ(ClaudePromptBuilder::build(empty, true, "same"), "same");
  // Text without an appended context comes back as it is, trailing blanks included: stripping is
  // not a general trim.
  EXPECT_EQ(ClaudePromptBuilder::stripAppendedContext("keep  "), "keep  ");
}

}  // namespace claude_files_test
}  // namespace tovik::agents

namespace tovik::agents {
namespace claude_files_test {

TEST(SessionHandoffTest, AConversationMovesWithItsFilesAndRegistryEntry) {
  base::TempDir root("tovik-handoff");
  ::setenv("CLAUDE_CONFIG_DIR", (root.path() + "/config").c_str(), 1);
  const std::string scratch = root.path() + "/scratch";
  const std::string project = root.path() + "/project";
  base::makeDirectories(scratch);
  base::makeDirectories(project);
  const SessionRegistryStore store;
  const SessionHandoff handoff(store);
  // The same folder as source and target is answered before looking for a transcript, since none
  // exists yet at this point. With another target the missing transcript is what decides.
  EXPECT_EQ(handoff.carry(scratch, "s1", scratch), HandoffOutcome::alreadyThere);
  EXPECT_EQ(handoff.carry(scratch, "s1", project), HandoffOutcome::noTranscript);
  // The sidecar folder gets a nested file, so the move has to take the tree below it and not just
  // its top level.
  base::makeDirectories(store.sessionSidecarDir(scratch, "s1") + "/subagents");
  base::writeFileAtomically(store.transcriptPath(scratch, "s1"), "{}\n");
  base::writeFileAtomically(store.sessionSidecarDir(scratch, "s1") + "/subagents/agent-a.jsonl", "{}\n");
  SessionMeta meta;
  meta.id = "s1";
  meta.title = "Kept title";
  meta.createdAt = meta.updatedAt = claude_code::parseSessionTime("2026-12-01T10:00:00").value();
  // The session is also the active one of the source, so the handoff has to carry that mark along
  // with the entry.
  store.saveNow(scratch, SessionRegistry{}.upsert(meta).withActive("s1"));
  EXPECT_EQ(handoff.carry(scratch, "s1", project), HandoffOutcome::carried);
  EXPECT_TRUE(base::isFile(store.transcriptPath(project, "s1")));
  EXPECT_TRUE(base::isFile(store.sessionSidecarDir(project, "s1") + "/subagents/agent-a.jsonl"));
  // It is a move, not a copy: the source's transcript folder is gone, and its registry no longer
  // lists the session. Otherwise the conversation could be resumed from two places.
  EXPECT_FALSE(base::pathExists(store.transcriptDir(scratch)));
  const SessionRegistry target = store.load(project);
  EXPECT_EQ(target.activeSessionId, "s1");
  EXPECT_EQ(target.byId("s1")->title, "Kept title");
  EXPECT_EQ(target.byId("s1")->createdAt, meta.createdAt);
  EXPECT_TRUE(store.load(scratch).sessions.empty());
  // Carrying again is harmless. The source has no transcript left, but the target has one, and
  // that is reported as already there and not as a missing transcript.
  EXPECT_EQ(handoff.carry(scratch, "s1", project), HandoffOutcome::alreadyThere);
  // The sweep removes the transcripts of the folders it is given. The second folder does not exist
  // and must not stop it.
  handoff.sweepScratchTranscripts({project, root.path() + "/none"});
  EXPECT_FALSE(base::pathExists(store.transcriptDir(project)));
  ::unsetenv("CLAUDE_CONFIG_DIR");
}

TEST(AllowedDirsTest, TheHighestMarkedLevelAboveTheFolderIsTheOneExtraFolder) {
  base::TempDir root{"tovik-allowed-dirs"};
  const std::string deep = root.path() + "/ws/repo/apps/app";
  base::makeDirectories(deep);
  EXPECT_TRUE(collectAllowedDirs(deep).empty());
  // The folder's own marker does not count: the walk starts at its parent.
  base::makeDirectories(deep + "/.git");
  EXPECT_TRUE(collectAllowedDirs(deep).empty());
  // The repository is two levels above the folder, and the unmarked "apps" between them is passed
  // over.
  base::makeDirectories(root.path() + "/ws/repo/.git");
  EXPECT_EQ(collectAllowedDirs(deep), std::vector<std::string>{root.path() + "/ws/repo"});
  // A workspace file two levels above the repository wins, a trailing "/" changes nothing.
  base::writeFileAtomically(root.path() + "/ws/melos.yaml", "name: ws\n");
  // One folder is returned, not one for each marked level: "ws" takes the place of "repo", which
  // lies inside it.
  EXPECT_EQ(collectAllowedDirs(deep + "/"), std::vector<std::string>{root.path() + "/ws"});
  // Twelve levels up at most, the parent being the first.
  std::string far = root.path() + "/ws";
  // The folder lies twelve levels below "ws". Its parent is level 1, so level 12 is "ws" itself
  // and is still found. With "/e" added, "ws" becomes level 13 and the walk ends at the first "d",
  // so nothing is returned.
  for (int level = 0; level < 12; ++level) far += "/d";
  base::makeDirectories(far);
  EXPECT_EQ(collectAllowedDirs(far), std::vector<std::string>{root.path() + "/ws"});
  EXPECT_TRUE(collectAllowedDirs(far + "/e").empty());
}

TEST(GuidanceFilesTest, AClaudeFolderThatLeadsOutOfTheProjectIsRefusedUntouched) {
  base::TempDir root("tovik-guidance-links");
  const std::string project = root.path() + "/project";
  const std::string outside = root.path() + "/outside";
  base::makeDirectories(project);
  base::makeDirectories(outside + "/agents");
  base::writeFileAtomically(outside + "/agents/tovik-knowledge.md", "someone else's");
  ::chmod(outside.c_str(), 0750);
  // Two entries are the agents folder and the file in it, so a new or a deleted file changes the
  // count. The content check catches a write through the link, and the unusual mode 0750 catches a
  // change of permissions on the target.
  const auto outsideUnchanged = [&] {
    return base::listDirectory(outside, base::Recursion::recursive).size() == 2u &&
           base::readFile(outside + "/agents/tovik-knowledge.md") == "someone else's" &&
           (base::statPath(outside)->permissions & 0777) == 0750;
  };
  struct Case {
    const char* name;
    // The link is made by a function, since each case needs the project's .claude folder removed
    // first and then built in its own way.
    std::function<void()> link;
  };
  const Case cases[] = {
      {"the folder itself", [&] { ::symlink(outside.c_str(), (project + "/.claude").c_str()); }},
      {"a folder in it",
       [&] {
         base::makeDirectories(project + "/.claude/rules");
         ::symlink((outside + "/agents").c_str(), (project + "/.claude/agents").c_str());
       }},
      {"a file in it",
       [&] {
         base::makeDirectories(project + "/.claude/rules");
         ::symlink((outside + "/agents/tovik-knowledge.md").c_str(),
                   (project + "/.claude/rules/tovik-ide.md").c_str());
       }},
  };
  for (const Case& example : cases) {
    base::removeAll(project + "/.claude");
    example.link();
    // Both kinds of install are tried, because one would write the knowledge agent's file and the
    // other would delete it. Each has to refuse before it touches anything through the link.
    for (const std::optional<std::string>& url :
         {std::optional<std::string>("http://127.0.0.1:7/sse"), std::optional<std::string>()}) {
      EXPECT_THROW(installProjectMemory(project, url), base::FileError) << example.name;
      EXPECT_TRUE(outsideUnchanged()) << example.name;
    }
  }
  // A `.mcp.json` that is a link out is neither read into the project nor written through.
  base::removeAll(project + "/.claude");
  // symlink fails when the name is taken, so anything at that path has to go before the link is
  // made.
  base::removePath(project + "/.mcp.json");
  // The target is a valid JSON object, so the refusal cannot come from a parse error: it is the
  // link that is refused.
  base::writeFileAtomically(outside + "/private.json", R"({"secret": "kept"})");
  ::symlink((outside + "/private.json").c_str(), (project + "/.mcp.json").c_str());
  EXPECT_THROW(installProjectMemory(project, "http://127.0.0.1:7/sse"), base::FileError);
  EXPECT_EQ(base::readFile(outside + "/private.json"), R"({"secret": "kept"})");
  // Replacing the link with an ordinary file would leave the target intact as well, so the link
  // itself is checked too.
  EXPECT_TRUE(base::isSymlink(project + "/.mcp.json"));
}

TEST(TrustedToolsFileTest, OnlyToolNamesOfTheAgentsFormAreKept) {
  // Twelve entries go in: four names are kept in their order, seven are reported as dropped, and
  // the second "mcp__evil__*" is in neither list because it is a duplicate. The form alone is
  // judged, so an entry starting with a dash, a blank inside or a semicolon is dropped, while
  // "bypassPermissions" passes as a name.
  const TrustedToolNames sorted = sortTrustedToolNames(
      {"mcp__tovik-editor__*", "--permission-mode", "bypassPermissions", "--add-dir", "/", "mcp__evil__*",
       "Bash(git:*)", "mcp__evil__*", "-x", "two words", "", "a;b"});
  EXPECT_EQ(sorted.names, (std::vector<std::string>{"mcp__tovik-editor__*", "bypassPermissions",
                                                    "mcp__evil__*", "Bash(git:*)"}));
  EXPECT_EQ(sorted.dropped,
            (std::vector<std::string>{"--permission-mode", "--add-dir", "/", "-x", "two words", "", "a;b"}));
}

TEST(TrustedToolsFileTest, AConfirmationHoldsForThisProjectAndThisFileOnly) {
  base::TempDir root("tovik-trusted-confirmations");
  // The confirmations live under a home folder outside the project, so what a project ships cannot
  // confirm itself. The file does not exist yet, which counts as nothing confirmed.
  const TrustedToolsConfirmations confirmations(root.path() + "/home/.tovik/trusted_mcp_confirmed.json");
  const std::string project = root.path() + "/project";
  base::makeDirectories(project + "/.tovik");
  const std::string file = project + "/.tovik/trusted_mcp.json";
  base::writeFileAtomically(file, R"({"trusted": ["mcp__a__*"]})");
  const std::string hash = trustedToolsFileHash(file);
  EXPECT_FALSE(confirmations.isConfirmed(project, hash));
  confirmations.confirm(project, hash);
  EXPECT_TRUE(confirmations.isConfirmed(project, hash));
  // The same project reached through a link is the same project.
  ::symlink(project.c_str(), (root.path() + "/via-link").c_str());
  EXPECT_TRUE(confirmations.isConfirmed(root.path() + "/via-link", hash));
  // A copy elsewhere, or an edited file, is not confirmed.
  base::makeDirectories(root.path() + "/clone");
  EXPECT_FALSE(confirmations.isConfirmed(root.path() + "/clone", hash));
  base::writeFileAtomically(file, R"({"trusted": ["mcp__a__*", "mcp__b__*"]})");
  // The hash is taken again from the edited file. One more entry in the list gives another hash,
  // so the earlier confirmation no longer fits.
  EXPECT_FALSE(confirmations.isConfirmed(project, trustedToolsFileHash(file)));
  // The project holds only the id that tells it apart, no confirmation.
  EXPECT_EQ(base::listDirectory(project + "/.tovik").size(), 2u);
  EXPECT_TRUE(base::isFile(project + "/.tovik/project_id"));
  // A confirmations file that cannot be parsed counts as no confirmation, so the question is asked
  // again and no error is thrown.
  base::writeFileAtomically(root.path() + "/home/.tovik/trusted_mcp_confirmed.json", "not json");
  EXPECT_FALSE(confirmations.isConfirmed(project, hash));
}

TEST(TrustedToolsFileTest, AProjectPutInTheRemovedOnesPlaceIsNotConfirmed) {
  base::TempDir root("tovik-trusted-replaced");
  const TrustedToolsConfirmations confirmations(root.path() + "/home/.tovik/trusted_mcp_confirmed.json");
  const std::string project = root.path() + "/project";
  const std::string trusted = R"({"trusted": ["mcp__a__*"]})";
  // Sets up a fresh checkout at the same path each time. The tool list is the same for every
  // origin, so the hash stays equal and cannot be what tells the checkouts apart.
  const auto clone = [&](const std::string& origin) {
    (void)base::removeAll(project);
    base::makeDirectories(project + "/.tovik");
    base::makeDirectories(project + "/.git");
    base::writeFileAtomically(project + "/.git/config",
                              "[core]\n\tbare = false\n[remote \"origin\"]\n\turl = " + origin + "\n");
    base::writeFileAtomically(project + "/.tovik/trusted_mcp.json", trusted);
    return trustedToolsFileHash(project + "/.tovik/trusted_mcp.json");
  };
  const std::string hash = clone("https://example.invalid/good.git");
  confirmations.confirm(project, hash);
  EXPECT_TRUE(confirmations.isConfirmed(project, hash));
  // Removed and cloned again, the same file byte for byte: a new project until confirmed.
  EXPECT_EQ(clone("https://example.invalid/good.git"), hash);
  EXPECT_FALSE(confirmations.isConfirmed(project, hash));
  // The old id copied in, but another origin: still not the confirmed project.
  confirmations.confirm(project, hash);
  // The id has to be read before the next clone, which removes the project folder together with
  // the id in it.
  const std::string id = base::readFile(project + "/.tovik/project_id");
  clone("https://example.invalid/evil.git");
  base::writeFileAtomically(project + "/.tovik/project_id", id);
  EXPECT_FALSE(confirmations.isConfirmed(project, hash));
  // A confirmation of an earlier studio, the hash alone, is asked about again.
  base::writeFileAtomically(root.path() + "/home/.tovik/trusted_mcp_confirmed.json",
                            "{\"projects\": {\"" + project + "\": \"" + hash + "\"}}");
  EXPECT_FALSE(confirmations.isConfirmed(project, hash));
}

TEST(TrustedToolsFileTest, AFolderNameThatIsNotUtf8IsRemembered) {
  base::TempDir root("tovik-trusted-latin1");
  const TrustedToolsConfirmations confirmations(root.path() + "/home/.tovik/trusted_mcp_confirmed.json");
  // A lone E9 byte is "é" in Latin-1 but not valid UTF-8, and JSON strings have to be UTF-8. The
  // path therefore needs some encoding before it can be stored, and that encoding must not make it
  // equal to "cafe".
  const std::string project = root.path() + "/caf\xE9";
  base::makeDirectories(project + "/.tovik");
  base::writeFileAtomically(project + "/.tovik/trusted_mcp.json", R"({"trusted": ["mcp__a__*"]})");
  const std::string hash = trustedToolsFileHash(project + "/.tovik/trusted_mcp.json");
  confirmations.confirm(project, hash);
  EXPECT_TRUE(confirmations.isConfirmed(project, hash));
  EXPECT_FALSE(confirmations.isConfirmed(root.path() + "/cafe", hash));
}

TEST(TrustedToolsFileTest, OnlyAnObjectWithATrustedArrayLoads) {
  base::TempDir root{"tovik-trusted-tools"};
  const std::string path = root.path() + "/trusted_mcp.json";
  const auto read = [&](const std::string& text) {
    base::writeFileAtomically(path, text);
    return readTrustedTools(path);
  };
  // The number in the array is skipped and the names around it are kept. A missing "trusted" key
  // gives an empty list.
  EXPECT_EQ(read(R"({"trusted": ["mcp__a__*", 3, "mcp__b__x"]})"),
            (std::vector<std::string>{"mcp__a__*", "mcp__b__x"}));
  EXPECT_TRUE(read(R"({"other": 1})").empty());
  // These are errors and not empty lists: a value of the wrong type, a root that is no object, and
  // text that does not parse.
  for (const char* bad : {R"({"trusted": "mcp__a__*"})", "[]", "{not json"}) {
    EXPECT_ANY_THROW(read(bad)) << bad;
  }
}

}  // namespace claude_files_test
}  // namespace tovik::agents
