/*
 * Runs one question through an agent loop whose tools are the knowledge tools, and turns the way
 * it ended into a KnowledgeOutcome. The loop's executor passes each tool call to a
 * KnowledgeToolset made for this question, while the event callback counts tokens and stops the
 * loop once a result is stored or the budget is exceeded. After the loop, the toolset's stored
 * result decides the outcome, and the flags set by the callback explain a missing one.
 */
#include "agents/knowledge/knowledge_traversal.h"

#include "agents/http/tool_defs.h"
#include "agents/knowledge/knowledge_toolset.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// An empty or non-object argument text runs the tool with no arguments.
base::Json decodeArguments(const std::string& text) {
  if (base::trim(text).empty()) return base::Json::object();
  std::optional<base::Json> decoded = base::tryParseJson(text);
  // Malformed JSON ends up here too. The tool then answers with its own message about the missing
  // argument, which the model can act on.
  if (!decoded || !decoded->is_object()) return base::Json::object();
  return std::move(*decoded);
}

}  // namespace

base::Json knowledgeToolDefinitions() {
  base::Json definitions = base::Json::array();
  for (const KnowledgeTool& tool : knowledgeTools()) {
    definitions.push_back(
        normalizeDeepSeekTool(base::Json{{"name", tool.name},
                                         {"description", tool.description},
                                         {"inputSchema", base::parseJson(tool.inputSchema)}}));
  }
  sortToolDefinitions(definitions);
  return definitions;
}

base::Future<KnowledgeOutcome> KnowledgeTraversal::ask(std::string question,
                                                       std::shared_ptr<const DocCorpus> corpus,
                                                       KnowledgeMode mode) {
  // Shared between this coroutine and the executor, which holds its own reference, so the toolset
  // lives as long as either needs it.
  auto toolset = std::make_shared<KnowledgeToolset>(std::move(corpus), mode);
  DeepSeekAgentLoop::Setup setup;
  setup.autoEscalate = false;
  setup.reasoningEnabled = false;
  setup.stepCeiling = kStepCeiling;
  setup.completions = completions_;
  setup.tools = std::make_shared<const base::Json>(knowledgeToolDefinitions());
  // A fresh history for each call, so no question sees the messages of another.
  setup.history = std::make_shared<std::vector<ChatMessage>>();
  setup.history->push_back(SystemMessage{knowledgeSystemPrompt(mode)});
  setup.executor = [toolset](const std::string& name, const std::string& arguments) {
    const KnowledgeToolResult result = toolset->invoke(name, decodeArguments(arguments));
    // The tools run synchronously, so the future is already complete.
    return base::makeReadyFuture(ToolOutcome{result.text, result.isError});
  };
  auto loop = std::make_shared<DeepSeekAgentLoop>(std::move(setup));
  long tokens = 0;
  bool budgetSpent = false;
  bool exhausted = false;
  // The lambda captures the locals by reference; they stay valid while the coroutine is suspended
  // here.
  co_await loop->runTurn(std::move(question), [&](const LoopEvent& event) {
    if (const auto* usage = std::get_if<LoopUsage>(&event)) {
      tokens += usage->usage.promptTokens + usage->usage.completionTokens;
      // Usage is added up over the whole turn and tested after it was spent, so the total can
      // overshoot: 150000 followed by 60000 gives 210000 and stops the loop, while exactly 200000
      // goes on.
      if (tokens > kTokenBudget) {
        budgetSpent = true;
        loop->stop();
      }
    } else if (const auto* done = std::get_if<LoopDone>(&event)) {
      exhausted = done->exhausted;
    }
    // Tested on every event, so stop() may be called more than once.
    if (toolset->finished()) loop->stop();
  });
  KnowledgeOutcome outcome;
  // A stored result wins over the flags: an answer accepted in the step that exceeded the budget
  // still counts, and is not marked inconclusive.
  if (toolset->answer()) {
    outcome.answer = toolset->answer();
  } else if (toolset->notFound()) {
    outcome.notFound = toolset->notFound();
  } else {
    const std::string reason =
        budgetSpent ? "The search ran out of its token budget before reaching an answer."
        : exhausted ? "The search ran out of steps before reaching an answer."
                    : "The search ended without an answer that could be checked against the "
                      "documentation.";
    // Uses the same order as the reason above, with the budget before the steps; the two must stay
    // in step.
    const StopReason stop = budgetSpent ? StopReason::tokenCeiling
                            : exhausted ? StopReason::iterationCeiling
                                        : StopReason::turnEnded;
    outcome.notFound = KnowledgeNotFound{reason, toolset->ops().outline(), stop};
    outcome.inconclusive = true;
  }
  // Filled in for every outcome, so a not-found result also shows what had been consulted.
  outcome.sources = toolset->ops().ledger().sources();
  co_return outcome;
}

}  // namespace tovik::agents
