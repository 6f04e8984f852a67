/*
 * Checks the text and history that are prepared for a model reached over HTTP. One table test
 * renders an editor context and compares the whole text, wording included; another repairs a chat
 * history so that tool calls and results match; the last loads theme tokens and string keys from a
 * project folder and renders them. In the first two, an empty optional is a result of its own:
 * there is nothing to say, or nothing to repair.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agents/http/dangling_tool_calls.h"
#include "agents/http/editor_context_text.h"
#include "agents/http/project_vocabulary.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"

namespace tovik::agents {
namespace http_agent_context_test {

// Must match the rendered heading to the letter, since the test compares complete strings. A
// change of the wording has to be made in both places.
const std::string kHeading =
    "The user attached their current editor context (authoritative — prefer it over guessing; use tools only to "
    "fetch more detail):\n";

// No lines means that nothing at all is rendered, not even the heading. Otherwise lines holds what
// follows the heading.
struct ContextCase {
  const char* name;
  AgentMessageContext context;
  std::optional<std::string> lines;
};

AgentMessageContext withCode(std::optional<std::string> text, std::optional<std::string> active) {
  AgentMessageContext context;
  context.codeSelection = CodeSelectionContext{"tovik/main.tovik", 3, 5, std::move(text)};
  context.activeFilePath = std::move(active);
  return context;
}

// A part without content leaves no trace: a locale alone renders nothing, and blank code gives its
// position but no fenced block. The active tab is named only when it differs from the file of the
// selection, which would otherwise be listed twice.
TEST(EditorContextText, RendersEachPartOnlyWhenItSaysSomething) {
  AgentMessageContext localeOnly;
  localeOnly.locale = "de";
  AgentMessageContext selection;
  // The line is unknown but the column is 4. The place of the line is kept with a question mark,
  // giving ?:4, so that the 4 cannot be taken for a line.
  selection.previewSelection = PreviewSelectionContext{"Button", "tovik/main.tovik", std::nullopt, 4};
  AgentMessageContext everything;
  everything.workspace = WorkspaceContext{"brandKit", "Autumn", {"primary #c60", "font Inter"}};
  everything.previewSource = PreviewSourceContext{std::nullopt, "phone"};
  everything.previewErrors = std::vector<std::string>{"overflow by 12 px"};
  // The type decides the list: the image/png file goes under the pictures, and the one without a
  // type under the other files, where no type is printed after its path.
  everything.attachments = std::vector<AttachmentRef>{{"/tmp/a.png", "image/png"}, {"/tmp/b.pdf", std::nullopt}};
  const std::vector<ContextCase> cases = {
      {"only a locale", localeOnly, std::nullopt},
      {"selection without a line", selection, "- Selected in the live preview: Button (tovik/main.tovik:?:4)"},
      {"code on the active file", withCode("  Text \"Hi\"  \n", "tovik/main.tovik"),
       "- Code selection: tovik/main.tovik:3-5\n  ```\n  Text \"Hi\"\n  ```"},
      {"blank code text, other tab", withCode("   ", "tovik/other.tovik"),
       "- Code selection: tovik/main.tovik:3-5\n- Active editor tab: tovik/other.tovik"},
      {"workspace, source, errors, files", everything,
       "- Autumn [brandKit]\n  primary #c60\n  font Inter\n- Preview source: phone\n"
       "- Live preview has errors (fix these — the layout is broken):\n  - overflow by 12 px\n"
       "- Pictures the user attached to THIS message. To SEE one, call `tovik_look` with its path and a specific "
       "question — the answer is words, so ask what you actually need to know. `tovik_add_asset` copies a picture "
       "into the project and returns the path to reference in markup (these paths are outside the project and do "
       "not survive publishing):\n  - /tmp/a.png — image/png\n"
       "- Other files the user attached to THIS message. You cannot see their content on this backend — never "
       "describe or infer what one contains. `tovik_read_file` gives format and weight; `tovik_add_asset` copies "
       "one into the project:\n  - /tmp/b.pdf"},
  };
  for (const ContextCase& each : cases) {
    SCOPED_TRACE(each.name);
    const std::optional<std::string> rendered = renderEditorContext(each.context);
    if (!each.lines) {
      EXPECT_EQ(rendered, std::nullopt);
    } else {
      EXPECT_EQ(rendered, kHeading + *each.lines);
    }
  }
}

// An assistant message without text that calls read_file once for each id, in the order given.
ChatMessage callsOf(std::vector<std::string> ids) {
  AssistantMessage message;
  for (const std::string& id : ids) message.toolCalls.push_back({id, "read_file", "{}"});
  return message;
}

// Results must directly follow the message that made the calls. A missing one is filled with the
// interrupted note, a result without a call is removed, the first of two results for one call
// wins, and a late one moves up in front of the user message that had come between.
TEST(DanglingToolCalls, EveryCallGetsExactlyOneResultInCallOrder) {
  const ChatMessage system = SystemMessage{"s"};
  const ChatMessage user = UserMessage{"u"};
  const ChatMessage interruptedB = ToolMessage{"B", kInterruptedToolNote};
  struct Case {
    const char* name;
    std::vector<ChatMessage> history;
    // Empty when the history is already whole, so the caller can go on with the one it has.
    std::optional<std::vector<ChatMessage>> repaired;
  };
  const std::vector<Case> cases = {
      {"no tools at all", {system, user, AssistantMessage{"hi", std::nullopt, {}}}, std::nullopt},
      {"already whole", {system, user, callsOf({"A"}), ToolMessage{"A", "a"}}, std::nullopt},
      {"a missing result",
       {system, user, callsOf({"A", "B"}), ToolMessage{"A", "a"}, user},
       std::vector<ChatMessage>{system, user, callsOf({"A", "B"}), ToolMessage{"A", "a"}, interruptedB, user}},
      {"a stray and a duplicate result",
       {system, ToolMessage{"X", "x"}, callsOf({"A"}), ToolMessage{"A", "a"}, ToolMessage{"A", "again"}},
       std::vector<ChatMessage>{system, callsOf({"A"}), ToolMessage{"A", "a"}}},
      {"a late result moves up",
       {callsOf({"A"}), user, ToolMessage{"A", "late"}},
       std::vector<ChatMessage>{callsOf({"A"}), ToolMessage{"A", "late"}, user}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(repairDanglingToolCalls(each.history), each.repaired);
  }
}

TEST(ProjectVocabulary, AddsTheProjectsTokensAndKeysToTheBuiltInOnes) {
  base::TempDir project{"vocabulary"};
  base::makeDirectories(project.file("data/theme"));
  base::makeDirectories(project.file("data/strings"));
  base::writeFileAtomically(project.file("data/theme/light.json"),
                            R"({"colors":{"brand":"#f00"},"radius":8,"spacing":{"s":4}})");
  // Broken on purpose: the tokens from light.json must still load beside a theme file that does
  // not parse.
  base::writeFileAtomically(project.file("data/theme/broken.json"), "{");
  base::writeFileAtomically(project.file("data/strings/app_en.arb"), R"({"title":"Hi","@title":{}})");
  const ProjectVocabulary vocabulary = defaultVocabularyLoader(project.path());
  // The total covers the built-in tokens and the project's own together.
  EXPECT_EQ(vocabulary.themeTokens.size(), 45u);
  EXPECT_THAT(vocabulary.themeTokens, ::testing::IsSupersetOf({"accent", "brand", "radius"}));
  // A plain value such as radius gives a token under its own name; spacing is an object, and its
  // name is not one.
  EXPECT_THAT(vocabulary.themeTokens, ::testing::Not(::testing::Contains("spacing")));
  // Keys that start with @ hold metadata about a string in ARB files, so @title is not a key.
  EXPECT_THAT(vocabulary.stringKeys, ::testing::ElementsAre("title"));
  // Without a project even the built-in tokens are left out.
  EXPECT_TRUE(defaultVocabularyLoader(std::nullopt).isEmpty());
  EXPECT_EQ(renderVocabulary({}), "");

  ProjectVocabulary many;
  // The names run from t100 to t180. Starting at 100 keeps them all three digits long, so order by
  // text and order by number agree.
  for (int i = 0; i < 81; ++i) many.themeTokens.push_back("t" + std::to_string(100 + i));
  // One more than is printed: the list stops after 80 names, at t179, and the total tells the
  // model that t180 was left out.
  EXPECT_THAT(renderVocabulary(many),
              ::testing::HasSubstr("t178, t179, … (81 total — `tovik_tokens` lists them all)"));
}

}  // namespace http_agent_context_test
}  // namespace tovik::agents
