/*
 * Pins the exact text that the local agent's helpers read and write: event chunks, step JSON,
 * session ids, context lines, task bodies, the ignore line and the discovery results. Most cases
 * call one function and compare its result with a literal, so a change of spacing, key order or
 * fallback shows up as a failed comparison. Environments are passed in as maps, which lets each
 * case choose its own variables. The cases that need real files work in a temporary folder of
 * their own, where the order of writes and calls matters.
 */
#include <gtest/gtest.h>

#include "agents/local/http_narve_transport.h"
#include "agents/local/llm_gitignore.h"
#include "agents/local/narve_context.h"
#include "agents/local/narve_discovery.h"
#include "agents/local/narve_event.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::agents {
namespace local_agent_wire_test {

using Events = std::vector<NarveEvent>;

// One parser takes all the chunks, so a line cut in two is completed by the next chunk. Nothing
// tells the parser that the input has ended, so a block still open after the last chunk yields no
// event.
Events parseAll(const std::vector<std::string>& chunks) {
  NarveSseParser parser;
  Events events;
  for (const std::string& chunk : chunks) {
    for (NarveEvent& event : parser.addChunk(chunk)) events.push_back(std::move(event));
  }
  return events;
}

TEST(NarveSseParserTest, BlocksLinesAndChunkBoundaries) {
  // One space after the colon belongs to the syntax and is dropped; the second space of the third
  // block is data and stays.
  EXPECT_EQ(parseAll({"data: a\n\ndata:a\n\ndata:  a\n\n"}),
            (Events{{"message", "a"}, {"message", "a"}, {"message", " a"}}));
  // A block with a name but no data still gives an event with empty text, while a block holding
  // just a comment gives none. The id and retry lines leave no mark on the event, and two data
  // lines are joined by a newline.
  EXPECT_EQ(parseAll({"event: ping\n\n: comment\n\nid: 4\nretry: 9\nevent:round\ndata: a\ndata: b\n\n"}),
            (Events{{"ping", ""}, {"round", "a\nb"}}));
  // A boundary inside a line or between CR and LF changes nothing; a block never closed is lost.
  EXPECT_EQ(parseAll({"event: st", "atus\r", "\ndata: x\r\n\r", "\ndata: lost"}), (Events{{"status", "x"}}));
}

TEST(NarveStepTest, StepsAreObjectsOfRightlyTypedKeys) {
  // Leading spaces are accepted, a fractional round is cut down (2.9 gives 2), and a null value
  // does not make the step invalid.
  const std::optional<NarveStep> step =
      NarveStep::tryParse(R"(   {"round":2.9,"role":"planner","out_tokens":12,"thinking":null,"raw":"r"})");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->round, 2);
  EXPECT_EQ(step->role, "planner");
  EXPECT_EQ(step->outTokens, 12);
  EXPECT_EQ(step->raw, "r");
  // One key of the wrong type refuses the whole step, just as an array, plain text or broken JSON
  // does.
  for (const char* text : {R"({"round":"2"})", R"({"role":3})", "[1]", "plain words", "{broken"}) {
    EXPECT_FALSE(NarveStep::tryParse(text)) << text;
  }
}

TEST(NarveContextTest, SessionIdsOfProjectFolders) {
  EXPECT_EQ(narveSessionIdForProject(std::nullopt), "editor");
  EXPECT_EQ(narveSessionIdForProject("   "), "editor");
  // The colon and the backslash each become a hyphen, hence the two after C.
  EXPECT_EQ(narveSessionIdForProject("C:\\Users\\user\\My App"), "C--Users-user-My-App");
  // Outer spaces go before the replacement, or they would turn into hyphens at both ends. The
  // underscore is replaced like the slash.
  EXPECT_EQ(narveSessionIdForProject(" /home/user/app_1 "), "-home-user-app-1");
  // One hyphen per UTF-16 unit: an astral character gives two.
  EXPECT_EQ(narveSessionIdForProject("é😀"), "---");
}

TEST(NarveContextTest, TheContextLinesThatApply) {
  EXPECT_EQ(serializeAgentContext(std::nullopt), std::nullopt);
  // A locale alone adds no context line, so the built context is exactly the preamble.
  AgentMessageContext localeOnly;
  localeOnly.locale = "ru";
  EXPECT_EQ(serializeAgentContext(localeOnly), std::nullopt);
  EXPECT_EQ(buildNarveContext(localeOnly), kNarvePreamble);

  AgentMessageContext full;
  full.workspace = WorkspaceContext{"brandkit", "Acme", {"not sent"}};
  full.activeFilePath = "tovik/main.tovik";
  full.previewSource = PreviewSourceContext{"guest", "iPhone"};
  // The missing file line is printed as a question mark; the 3 does not appear in the expected
  // text.
  full.previewSelection = PreviewSelectionContext{"Button", "tovik/main.tovik", std::nullopt, 3};
  full.codeSelection = CodeSelectionContext{"tovik/a.tovik", 2, 5, "text"};
  full.attachments = std::vector<AttachmentRef>{{"/tmp/a.png", std::nullopt}, {"notes.md", std::nullopt}};
  // Four errors go in and the expected line holds the first three.
  full.previewErrors = std::vector<std::string>{"e1", "e2", "e3", "e4"};
  full.diagnostics = std::vector<std::string>{"d1"};
  EXPECT_EQ(serializeAgentContext(full),
            "Project: Acme [brandkit]\nActive file: tovik/main.tovik\nPreview: guest · iPhone\n"
            "Selected element: Button (tovik/main.tovik:?)\nCode selection: tovik/a.tovik:2-5\n"
            "Attached: /tmp/a.png, notes.md\nPreview errors: e1; e2; e3\nAnalyzer diagnostics: d1");
}

TEST(NarveTransportTest, TaskBodiesKeepTheServerKeyOrderAndLeaveOutEmptyParts) {
  NarveTaskRequest task;
  task.session = "s";
  // The question travels with its outer spaces, unlike the project path above, which is trimmed.
  task.question = " hi ";
  task.locale = "en";
  task.image = "";
  task.context = "ctx";
  task.sessionsDir = "/p/.tovik/llm/sessions";
  task.mode = "app";
  EXPECT_EQ(
      HttpNarveTransport::taskBody(task),
      R"({"session":"s","question":" hi ","locale":"en","context":"ctx","sessions_dir":"/p/.tovik/llm/sessions","mode":"app"})");
  // An empty mode and an unset folder both lose their key, and the image takes its place between
  // locale and context. The bodies are compared as strings, so the order counts.
  task.image = "/a.png";
  task.mode = "";
  task.sessionsDir.reset();
  EXPECT_EQ(HttpNarveTransport::taskBody(task),
            R"({"session":"s","question":" hi ","locale":"en","image":"/a.png","context":"ctx"})");
  // Declared before the transport so that a loop exists for the transport's whole life.
  base::EventLoop loop;
  EXPECT_EQ(HttpNarveTransport("http://127.0.0.1:9/", std::nullopt).baseUrl(), "http://127.0.0.1:9");
}

TEST(LlmGitignoreTest, TheLineIsAddedOnceAfterANewline) {
  base::TempDir dir;
  ensureLlmGitignored(dir.path());
  EXPECT_EQ(base::readFile(dir.file(".gitignore")), ".tovik/llm/\n");
  // The file has no final newline; without adding one first, the new entry would run into the old
  // one as build/.tovik/llm/.
  base::writeFileAtomically(dir.file(".gitignore"), "build/");
  ensureLlmGitignored(dir.path());
  ensureLlmGitignored(dir.path());
  EXPECT_EQ(base::readFile(dir.file(".gitignore")), "build/\n.tovik/llm/\n");
  // An entry padded with spaces counts as present, and the file keeps its bytes.
  base::writeFileAtomically(dir.file(".gitignore"), "a\n  .tovik/llm/  \n");
  ensureLlmGitignored(dir.path());
  EXPECT_EQ(base::readFile(dir.file(".gitignore")), "a\n  .tovik/llm/  \n");
}

TEST(NarveDiscoveryTest, PortBinaryRootArgumentsAndEnvironment) {
  EXPECT_EQ(resolveNarvePort({}), 8765);
  EXPECT_EQ(resolveNarvePort({{"TOVIK_NARVE_PORT", " 9100 "}}), 9100);
  // A value that is not wholly a number gives the default port instead of its leading 90.
  EXPECT_EQ(resolveNarvePort({{"TOVIK_NARVE_PORT", "90a"}}), 8765);

  // Stands in for the file system: every path exists except /missing.
  const auto exists = [](const std::string& path) { return path != "/missing"; };
  const std::vector<std::string> candidates = narveBinaryCandidates({{"HOME", "/h"}});
  EXPECT_EQ(candidates, (std::vector<std::string>{"/h/my_projects/llm/rust/target/release/narve-server",
                                                  "/h/my_projects/llm/rust/target/debug/narve-server"}));
  EXPECT_TRUE(narveBinaryCandidates({}).empty());
  EXPECT_EQ(narveBinaryCandidates({{"USERPROFILE", "/u"}}).size(), 2u);
  // A path set by the variable is binding. When it does not exist the result is empty, although
  // both candidates would pass the check; a blank value counts as unset.
  EXPECT_EQ(resolveNarveBinary(candidates, {{"LM_ENGINE_BIN", "/missing"}}, exists), std::nullopt);
  EXPECT_EQ(resolveNarveBinary(candidates, {{"LM_ENGINE_BIN", "/opt/narve"}}, exists), "/opt/narve");
  EXPECT_EQ(resolveNarveBinary(candidates, {{"LM_ENGINE_BIN", "  "}}, exists), candidates[0]);

  EXPECT_EQ(deriveLlmRoot("/h/llm/rust/target/release/narve-server"), "/h/llm");
  // Nothing is left in front of /rust/target, so there is no root; backslashes do not count as
  // separators either.
  EXPECT_EQ(deriveLlmRoot("/rust/target/x"), std::nullopt);
  EXPECT_EQ(deriveLlmRoot("C:\\llm\\rust\\target\\narve-server"), std::nullopt);
  // The root stays the first argument even when empty, while an empty device removes both the flag
  // and its value.
  EXPECT_EQ(buildNarveArgs("127.0.0.1:1", "auto", ""),
            (std::vector<std::string>{"", "--addr", "127.0.0.1:1", "--device", "auto", "--host-tools"}));
  EXPECT_EQ(buildNarveArgs("127.0.0.1:1", "", "/r"),
            (std::vector<std::string>{"/r", "--addr", "127.0.0.1:1", "--host-tools"}));

  // The HTTP agent's key stays with the studio.
  const NarveEnvironment child =
      narveChildEnvironment({{"PATH", "/bin"}, {"NARVE_THINK", "0"}, {"DEEPSEEK_APP_TOKEN", "k"}}, "t");
  EXPECT_EQ(child,
            (NarveEnvironment{
                {"PATH", "/bin"}, {"NARVE_THINK", "0"}, {"NARVE_TOKEN", "t"}, {"NARVE_AGENT", "gemma"}}));
  const std::string token = NarveDiscovery::generateToken();
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(token, NarveDiscovery::generateToken());
}

TEST(NarveDiscoveryTest, TheTokenIsANonEmptyStringOfTheFile) {
  base::TempDir home;
  const NarveDiscovery discovery({{"HOME", home.path()}});
  EXPECT_EQ(discovery.file(), home.path() + "/.tovik/llm/narve.json");
  EXPECT_EQ(discovery.readToken(), std::nullopt);
  base::makeDirectories(home.file(".tovik/llm"));
  // Broken JSON, a list, an empty token and a number all read as no token, without an exception.
  for (const char* text : {"{", "[\"t\"]", R"({"token":""})", R"({"token":5})"}) {
    base::writeFileAtomically(discovery.file(), text);
    EXPECT_EQ(discovery.readToken(), std::nullopt) << text;
  }
  base::writeFileAtomically(discovery.file(), R"({"port":1,"token":"abc"})");
  EXPECT_EQ(discovery.readToken(), "abc");
  // Without a home variable the path is relative to the current folder.
  EXPECT_EQ(NarveDiscovery({}).file(), "./.tovik/llm/narve.json");
}

TEST(LocalAgentFormatTest, ClipsAndTokenCounts) {
  EXPECT_EQ(clipLocalText("abcdef", 6), "abcdef");
  // The limit counts the kept characters; the ellipsis comes on top of it.
  EXPECT_EQ(clipLocalText("abcdefg", 6), "abcdef…");
  EXPECT_EQ(formatLocalTokens(999), "999");
  EXPECT_EQ(formatLocalTokens(1000), "1.0k");
  // 1250 shows as 1.2k, not 1.3k.
  EXPECT_EQ(formatLocalTokens(1250), "1.2k");
}

}  // namespace local_agent_wire_test
}  // namespace tovik::agents
