/*
 * Parses the questions from the arguments, finds a studio that can show them and puts them on
 * screen. The future is ready when the call returns, with either an error or a confirmation;
 * nothing here waits for or receives the person's reply.
 */
#include "agent_tools/tools/ask_user_tool.h"

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agents/interface/ask_question.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

// The adjacent raw strings join into a single JSON text before parsing, so braces and commas must
// balance across the pieces, not within each one. Only the question text is required for an entry.
base::Json AskUserTool::definition() const {
  return toolDefinition(
      name(),
      "Show the person one or a few clarifying questions, then STOP and end your turn. Their answers arrive as "
      "their next message: there is no waiting, and the call returns immediately. Two separate calls put two cards "
      "on screen and only the last stays answerable, so do not ask twice in a row. Give `options` whenever the "
      "answer is a CHOICE, so the person taps instead of typing; a free-text field is always offered as well. "
      "Asking in plain prose reaches the person the same way — this tool is that plus buttons. Do not ask about "
      "what you can find out yourself (read the project, ask the documentation, look at the file); ask about what "
      "only the person knows.",
      base::parseJson(R"({"type":"object","properties":{"questions":{"type":"array","description":)"
                      R"("The questions to ask, all at once. Usually one; a few when they belong together.",)"
                      R"("items":{"type":"object","properties":{)"
                      R"("question":{"type":"string","description":"The question, in the person's language."},)"
                      R"("options":{"type":"array","items":{"type":"string"},"description":"Concrete answers to tap. Omit for a free-text answer."},)"
                      R"("multiSelect":{"type":"boolean","description":"True when several options may be picked at once. Requires `options`."}},)"
                      R"("required":["question"]}}},"required":["questions"]})"));
}

base::Future<base::Json> AskUserTool::call(const base::Json& args) {
  const std::vector<agents::AskQuestion> questions = agents::AskQuestion::parseAll(args);
  // Checked before the studio is looked up, so a call without usable questions gets this error
  // even when no chat is attached.
  if (questions.empty())
    return base::makeReadyFuture(mdErrorResult("At least one non-empty `question` is required."));
  LiveStudio* studio = studio_->offering(StudioFeature::askUser);
  if (!studio) {
    return base::makeReadyFuture(mdErrorResult(
        "No chat is attached — there is nobody to ask. Decide without asking, or say what you need."));
  }
  // A false result means that the card did not appear. Reporting it as an error matters, because
  // the success text would have the agent end its turn and wait for a reply to a question nobody
  // saw.
  if (!studio->askUser(questions)) {
    return base::makeReadyFuture(
        mdErrorResult("The question could not be shown. Decide without asking, or say what you need."));
  }
  // One question reads "the question", three read "3 questions".
  const std::string shown = questions.size() == 1 ? "the question" : std::to_string(questions.size()) + " questions";
  return base::makeReadyFuture(mdResult(
      "On screen: " + shown +
      ". END YOUR TURN NOW — say nothing further and start no work that depends on the answers. The person's reply "
      "will arrive as their next message, and you continue from there."));
}

}  // namespace tovik::agent_tools
