/*
 * One coroutine carries each call of a spec-driven tool: it finds the studio part, invokes the
 * spec's member function, sorts the answer into failure, pending consent or success, and renders
 * the last. The small readers at the end let renderers take values from loosely typed answers
 * without throwing on a wrong type.
 */
#include "agent_tools/tools/handler_tool.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// The spec is copied into the coroutine's frame, so its texts, functions and op outlive the wait
// even if the tool does not.
base::Future<base::Json> dispatchToHandler(HandlerToolSpec spec, std::shared_ptr<const LiveStudioLink> link,
                                           base::Json args) {
  LiveStudio* studio = link->offering(spec.feature);
  if (!studio) co_return mdErrorResult(spec.notAvailable);
  const std::optional<base::Json> answer = co_await (studio->*spec.operation)(spec.op, args);
  if (!answer || !answer->is_object()) co_return mdErrorResult(spec.noResult(spec.op));
  // With {"error": null}, a spec that demands text goes on to rendering; otherwise the key alone
  // makes it a failure, shown as "null".
  if (answer->contains("error") && (!spec.errorMustBeText || (*answer)["error"].is_string())) {
    const base::Json& error = (*answer)["error"];
    co_return mdErrorResult(error.is_string() ? error.get<std::string>() : error.dump());
  }
  if (answer->value("consent", base::Json()) == "pending" && answer->contains("text") && (*answer)["text"].is_string())
    co_return mdResult((*answer)["text"].get<std::string>());
  co_return mdResult(spec.render(spec.op, *answer));
}

}  // namespace

HandlerTool::HandlerTool(HandlerToolSpec spec, std::shared_ptr<const LiveStudioLink> studio)
    : spec_(std::move(spec)), studio_(std::move(studio)) {}

base::Json HandlerTool::definition() const {
  return toolDefinition(spec_.name, spec_.description, base::parseJson(spec_.schema));
}

base::Future<base::Json> HandlerTool::call(const base::Json& args) {
  return dispatchToHandler(spec_, studio_, args.is_object() ? args : base::Json::object());
}

std::optional<std::string> answerText(const base::Json& answer, const char* key) {
  if (!answer.is_object() || !answer.contains(key) || !answer[key].is_string()) return std::nullopt;
  return answer[key].get<std::string>();
}

std::string answerTextOr(const base::Json& answer, const char* key, std::string fallback) {
  return answerText(answer, key).value_or(std::move(fallback));
}

// Gives 0 for an absent value, so callers cannot tell it from a real 0; 3.0 is not an integer and
// also gives 0.
long long answerInteger(const base::Json& answer, const char* key) {
  if (!answer.is_object() || !answer.contains(key) || !answer[key].is_number_integer()) return 0;
  return answer[key].get<long long>();
}

bool answerIsTrue(const base::Json& answer, const char* key) {
  return answer.is_object() && answer.contains(key) && answer[key].is_boolean() && answer[key].get<bool>();
}

// The reference points into the answer or to the shared empty list, so the answer must outlive it.
const base::Json& answerList(const base::Json& answer, const char* key) {
  static const base::Json kEmpty = base::Json::array();
  if (!answer.is_object() || !answer.contains(key) || !answer[key].is_array()) return kEmpty;
  return answer[key];
}

}  // namespace tovik::agent_tools
