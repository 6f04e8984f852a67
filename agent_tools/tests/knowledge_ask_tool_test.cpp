// The single documentation question: its arguments, its empty slot, and how an outcome reads.

#include "agent_tools/tools/knowledge_ask_tool.h"

#include <gtest/gtest.h>

#include "agent_tools/tests/fake_live_studio.h"
#include "agent_tools/tests/tool_test_support.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace knowledge_ask_tool_test {

using agents::KnowledgeMode;
using agents::KnowledgeOutcome;
using testing::callTool;
using testing::firstText;
using testing::isError;

KnowledgeOutcome answered(std::string inference = "", bool withSources = true) {
  KnowledgeOutcome outcome;
  outcome.answer = agents::KnowledgeAnswer{
      {{"Fields are checked before sending.", {"forms.md", "Validation"}, "checked before it is sent"},
       {"Charts are copied in.", {"library/charts.md", "Setup"}, "copy the file"}},
      std::move(inference)};
  if (withSources) {
    outcome.sources = {{"forms.md", "Validation", "## Validation\nEvery field is checked before it is sent."},
                       {"forms.md", "Layout", "## Layout\nRows."},
                       {"library/charts.md", std::nullopt, "# Charts\n## Setup\ncopy the file"}};
  }
  return outcome;
}

KnowledgeOutcome notFound(bool inconclusive, std::vector<std::string> searched,
                          std::vector<agents::KnowledgeSource> sources = {}) {
  KnowledgeOutcome outcome;
  std::vector<agents::DocumentOutline> outline;
  for (std::string& document : searched) outline.push_back({std::move(document), {}});
  outcome.notFound = agents::KnowledgeNotFound{"Nothing on themes.", std::move(outline), std::nullopt};
  outcome.inconclusive = inconclusive;
  outcome.sources = std::move(sources);
  return outcome;
}

TEST(KnowledgeAskRendering, EachShapeOfOutcome) {
  const struct {
    const char* name;
    KnowledgeOutcome outcome;
    std::string text;
  } cases[] = {
      {"claims, inference and the cited sources whole", answered("So a form never sends bad data."),
       "## From the documentation\n"
       "- Fields are checked before sending.\n  — `forms.md` § Validation: \"checked before it is sent\"\n"
       "- Charts are copied in.\n  — `library/charts.md` § Setup: \"copy the file\"\n\n"
       "## Inference — not from the documentation\nSo a form never sends bad data.\n\n"
       "## Sections read in full\n"
       "### `forms.md` § Validation\n\n## Validation\nEvery field is checked before it is sent.\n\n"
       "### `library/charts.md`\n\n# Charts\n## Setup\ncopy the file"},
      {"claims alone", answered("", false),
       "## From the documentation\n"
       "- Fields are checked before sending.\n  — `forms.md` § Validation: \"checked before it is sent\"\n"
       "- Charts are copied in.\n  — `library/charts.md` § Setup: \"copy the file\""},
      {"unfinished with nothing searched", notFound(true, {}),
       "## The search did not finish\nNothing on themes.\n\nTreat this as unknown rather than as absent: the "
       "documentation may well answer it.\n\n## Nothing was searched\nThe project has no documentation "
       "configured. Add markdown under `docs/`, or list the paths in `docs` in `project.json`."},
      {"not covered, with what was searched and looked at",
       notFound(false, {"docs/a.md", "library/b.md"},
                {{"docs/a.md", "Intro", "x"}, {"library/b.md", std::nullopt, "y"}}),
       "## Not in the documentation\nNothing on themes.\n\n## Searched\n- `docs/a.md`\n- `library/b.md`\n\n"
       "## Sections looked at\n- `docs/a.md` § Intro\n- `library/b.md`"},
  };
  for (const auto& each : cases) EXPECT_EQ(renderKnowledgeOutcome(each.outcome), each.text) << each.name;
}

class KnowledgeAskToolTest : public ::testing::Test {
 protected:
  void answerWith(std::optional<KnowledgeOutcome> outcome) {
    studio->knowledgeHandler = [this, outcome](const std::string& question, KnowledgeMode mode) {
      asked.emplace_back(question, mode);
      return base::makeReadyFuture(outcome);
    };
  }

  base::EventLoop loop;
  std::shared_ptr<testing::FakeLiveStudio> studio = std::make_shared<testing::FakeLiveStudio>();
  KnowledgeAskTool tool{studio->link};
  std::vector<std::pair<std::string, KnowledgeMode>> asked;
};

TEST_F(KnowledgeAskToolTest, AQuestionIsRequiredAndSolveIsTheOnlyOtherMode) {
  answerWith(answered());
  for (const base::Json& args :
       {base::Json::object(), base::Json{{"question", "  \n"}}, base::Json{{"question", 4}}}) {
    const base::Json result = callTool(tool, args);
    EXPECT_TRUE(isError(result)) << args;
    EXPECT_EQ(firstText(result), R"(Ask a question: `{"question": "how are charts wired to records?"}`.)");
  }
  EXPECT_TRUE(asked.empty());
  const struct {
    base::Json mode;
    KnowledgeMode expected;
  } modes[] = {{nullptr, KnowledgeMode::search},
               {"solve", KnowledgeMode::solve},
               {"SOLVE", KnowledgeMode::search},
               {"search", KnowledgeMode::search},
               {7, KnowledgeMode::search}};
  for (const auto& each : modes) {
    base::Json args = {{"question", " How are forms checked? "}};
    if (!each.mode.is_null()) args["mode"] = each.mode;
    const base::Json result = callTool(tool, args);
    EXPECT_FALSE(isError(result));
    EXPECT_EQ(firstText(result), renderKnowledgeOutcome(answered()));
    EXPECT_EQ(asked.back(), std::make_pair(std::string(" How are forms checked? "), each.expected))
        << each.mode;
  }
}

TEST_F(KnowledgeAskToolTest, WithoutAnAnswererOrAnOutcomeItIsUnavailableAndANotFoundIsNoError) {
  const std::string unavailable = "Documentation search is not available here — no project is open.";
  base::Json result = callTool(tool, {{"question", "q"}});
  EXPECT_TRUE(isError(result));
  EXPECT_EQ(firstText(result), unavailable);
  answerWith(std::nullopt);
  result = callTool(tool, {{"question", "q"}});
  EXPECT_TRUE(isError(result));
  EXPECT_EQ(firstText(result), unavailable);
  answerWith(notFound(true, {}));
  result = callTool(tool, {{"question", "q"}});
  EXPECT_FALSE(isError(result));
  EXPECT_TRUE(firstText(result).starts_with("## The search did not finish\nNothing on themes."));
}

TEST(KnowledgeAskDefinition, QuestionRequiredAndTheTwoModes) {
  const base::Json definition =
      KnowledgeAskTool(std::make_shared<testing::FakeLiveStudio>()->link).definition();
  EXPECT_EQ(definition["name"], "tovik_knowledge_ask");
  EXPECT_TRUE(definition["description"].get<std::string>().starts_with(
      "Ask how something is done in TOVIK, or how this project does it, and get an answer quoted from "
      "documentation, with the document and section behind every statement. "));
  EXPECT_EQ(definition["inputSchema"]["required"], base::Json::array({"question"}));
  EXPECT_EQ(definition["inputSchema"]["properties"]["mode"]["enum"], base::Json::array({"search", "solve"}));
}

}  // namespace knowledge_ask_tool_test
}  // namespace tovik::agent_tools
