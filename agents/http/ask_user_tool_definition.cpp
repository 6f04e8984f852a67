/*
 * Builds the function definition that tells the model how to call the question tool: a description
 * in prose and a JSON schema for the arguments. The schema is put together from the inside out,
 * first one question, then the list of questions, then the function around them.
 */
#include "agents/http/ask_user_tool_definition.h"

#include "base/json/json.h"

namespace tovik::agents {

base::Json askUserToolDefinition() {
  const std::string description =
      "Show the person one or a few clarifying questions, then STOP and end your turn. Their answers arrive as "
      "their next message — you do not wait here, and this call returns immediately.\n\n"
      "Two separate calls put two cards on screen and only the last stays answerable, so do not ask twice in a "
      "row.\n\n"
      "Give `options` whenever the answer is a CHOICE — the person taps instead of typing. A free-text field is "
      "always offered as well. Asking in plain prose works too and reaches them the same way; this tool is that "
      "plus buttons.\n\n"
      "Do not ask about what you can find out yourself — read the project, ask the documentation, look at the "
      "file. Ask about what only they know.";
  // Only `question` is required. The link between `multiSelect` and `options` stands in the
  // description alone; the schema does not enforce it.
  base::Json item = {
      {"type", "object"},
      {"properties",
       {{"question", {{"type", "string"}, {"description", "The question, in the person's language."}}},
        {"options",
         {{"type", "array"},
          {"items", {{"type", "string"}}},
          {"description", "Concrete answers to tap. Omit for a free-text answer."}}},
        {"multiSelect",
         {{"type", "boolean"},
          {"description", "True when several options may be picked at once. Requires `options`."}}}}},
      {"required", base::Json::array({"question"})}};
  // Even a single question comes inside the `questions` array, as in {"questions": [{"question":
  // "Which colour?"}]}. `Json::array` makes it plain that `required` is a list, although it holds
  // one name.
  base::Json parameters = {
      {"type", "object"},
      {"properties",
       {{"questions",
         {{"type", "array"},
          {"description", "The questions to ask, all at once. Usually one; a few when they belong together."},
          {"items", item}}}}},
      {"required", base::Json::array({"questions"})}};
  return {{"type", "function"},
          {"function", {{"name", "tovik_ask_user"}, {"description", description}, {"parameters", parameters}}}};
}

}  // namespace tovik::agents
