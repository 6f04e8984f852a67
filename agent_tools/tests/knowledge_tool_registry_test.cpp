#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "agent_tools/mcp/knowledge_tool_registry.h"
#include "agent_tools/mcp/project_documentation.h"
#include "agents/knowledge/doc_corpus.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace knowledge_tool_registry_test {

using Reply = std::pair<std::string, bool>;

class KnowledgeToolRegistryTest : public ::testing::Test {
 protected:
  Reply call(const std::string& name, const base::Json& args) {
    const std::optional<base::Json> result = base::waitFor(registry.call(name, args));
    if (!result) return {"<none>", false};
    return {(*result)["content"][0]["text"].get<std::string>(), (*result)["isError"].get<bool>()};
  }
  std::string begin() { return call("tovik_knowledge_begin", {{"question", "how?"}}).first; }
  void finish(const std::string& ticket) {
    ASSERT_EQ(call("tovik_knowledge_not_found", {{"ticket", ticket}, {"reason", "absent"}}),
              Reply("Recorded as not found.", false));
  }

  base::EventLoop loop;
  std::shared_ptr<const agents::DocCorpus> corpus = std::make_shared<agents::InMemoryDocCorpus>(
      std::map<std::string, std::string>{{"charts.md", "# Charts\n\n## Wiring\n\nA chart is wired to records.\n"}});
  KnowledgeToolRegistry registry{[this] { return base::makeReadyFuture(corpus); }};
};

TEST_F(KnowledgeToolRegistryTest, TicketsCountOnlyOpenedQuestions) {
  EXPECT_EQ(begin(), "q1");
  const std::shared_ptr<const agents::DocCorpus> kept = std::exchange(corpus, nullptr);
  EXPECT_EQ(call("tovik_knowledge_begin", {{"question", "how?"}}),
            Reply("No project documentation is available to search right now.", true));
  corpus = kept;
  EXPECT_EQ(begin(), "q2");
}

TEST_F(KnowledgeToolRegistryTest, ARefusedAnswerKeepsTheQuestionOpenAndAnAcceptedOneClosesIt) {
  const std::string ticket = begin();
  const base::Json claim = {{"text", "Charts use records."},
                            {"document", "charts.md"},
                            {"section", "Wiring"},
                            {"quote", "wired to records"}};
  const base::Json answer = {{"ticket", ticket}, {"claims", base::Json::array({claim})}};
  EXPECT_TRUE(call("tovik_knowledge_answer", answer).second) << "the section was never read";
  const Reply read = call("tovik_knowledge_read", {{"ticket", ticket}, {"path", "charts.md#wiring"}});
  EXPECT_FALSE(read.second) << read.first;
  EXPECT_NE(read.first.find("A chart is wired to records."), std::string::npos) << read.first;
  EXPECT_EQ(call("tovik_knowledge_answer", answer), Reply("Answer accepted.", false));
  EXPECT_EQ(call("tovik_knowledge_outline", {{"ticket", ticket}}),
            Reply("Question q1 is no longer open — its search has finished.", true));
}

TEST_F(KnowledgeToolRegistryTest, EachQuestionHasItsOwnReadsAndMode) {
  const std::string reader = begin();
  const std::string other = call("tovik_knowledge_begin", {{"question", "why?"}, {"mode", "Solve"}}).first;
  call("tovik_knowledge_read", {{"ticket", reader}, {"path", "charts.md"}});
  const base::Json claims = base::Json::array(
      {{{"text", "t"}, {"document", "charts.md"}, {"section", "Wiring"}, {"quote", "wired to records"}}});
  // Read under another ticket, and "Solve" is not solve: both refused.
  EXPECT_TRUE(call("tovik_knowledge_answer", {{"ticket", other}, {"claims", claims}}).second);
  EXPECT_TRUE(call("tovik_knowledge_answer", {{"ticket", reader}, {"claims", claims}, {"inference", "so"}}).second);
}

TEST_F(KnowledgeToolRegistryTest, ClosedTicketsAreRememberedEightDeep) {
  finish(begin());
  for (int i = 0; i < 7; ++i) finish(begin());
  EXPECT_EQ(call("tovik_knowledge_grep", {{"ticket", "q1"}, {"query", "x"}}).first,
            "Question q1 is no longer open — its search has finished.");
  finish(begin());
  EXPECT_EQ(call("tovik_knowledge_grep", {{"ticket", "q1"}, {"query", "x"}}),
            Reply("There is no open question q1.", true));
}

TEST_F(KnowledgeToolRegistryTest, CallsWithoutAUsableTicketOrOfAnotherSet) {
  begin();
  const std::string needsTicket =
      "This call needs the `ticket` of the question you are answering. It was given to you with the question.";
  for (const base::Json& args : {base::Json::object(), base::Json{{"ticket", ""}}, base::Json{{"ticket", 1}}})
    EXPECT_EQ(call("tovik_knowledge_grep", args), Reply(needsTicket, true)) << args.dump();
  for (const char* name : {"grep", "tovik_knowledge_ask", "tovik_knowledge_Grep"})
    EXPECT_EQ(call(name, {{"ticket", "q1"}}).first, "<none>") << name;
}

TEST_F(KnowledgeToolRegistryTest, TheTicketLeadsEverySchema) {
  const base::Json definitions = registry.definitions();
  ASSERT_EQ(definitions.size(), 6u);
  EXPECT_EQ(definitions[0]["name"], "tovik_knowledge_begin");
  for (std::size_t i = 1; i < definitions.size(); ++i) {
    const base::Json& schema = definitions[i]["inputSchema"];
    EXPECT_EQ(schema["properties"].begin().key(), "ticket") << definitions[i]["name"];
    EXPECT_EQ(schema["required"][0], "ticket") << definitions[i]["name"];
  }
  EXPECT_EQ(definitions[4]["name"], "tovik_knowledge_outline");
  EXPECT_EQ(definitions[4]["inputSchema"]["required"], base::Json::array({"ticket"}));
}

TEST(MarkdownFolderCorpus, HoldsTheMarkdownFilesBelowItsFolderAndNothingForAMissingOne) {
  base::TempDir project;
  base::makeDirectories(project.path() + "/guide");
  base::writeFileAtomically(project.path() + "/guide/b.md", "# B\n");
  base::writeFileAtomically(project.path() + "/notes.md", "# N\n");
  EXPECT_EQ(markdownFolderCorpus(project.path() + "/guide")->documents(), std::vector<std::string>{"b.md"});
  EXPECT_EQ(markdownFolderCorpus(project.path() + "/missing"), nullptr);
}

}  // namespace knowledge_tool_registry_test
}  // namespace tovik::agent_tools
