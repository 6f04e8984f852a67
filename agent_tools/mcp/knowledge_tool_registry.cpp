/*
 * Offers the documentation tools to an outside agent and keeps its questions apart by ticket. The
 * listing joins a hand-written opening tool to the shared knowledge tools, whose schemas are
 * rewritten to demand a ticket. Opening a question waits for the corpus, then files a new tool set
 * under the next ticket; later calls look that ticket up, strip it from the arguments and run the
 * tool on the set found. Once a set reports itself finished, its ticket moves from the open list
 * to a short list of closed ones, which only serves to word the refusal of late calls.
 */
#include "agent_tools/mcp/knowledge_tool_registry.h"

#include <algorithm>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agents/knowledge/knowledge_toolset.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// Put before each shared tool's name in the listing and cut off again in `call`; the opening
// tool's literal name has to start with it too.
constexpr const char* kPrefix = "tovik_knowledge_";

// Rebuilds the schema key by key, since the shared tools know nothing of tickets: a `required` of
// ["query"] becomes ["ticket","query"], and other keys are copied as they are.
base::Json withTicket(const base::Json& schema) {
  base::Json out = base::Json::object();
  base::Json ticket{{"type", "string"},
                    {"description", "The ticket for the question you are answering, exactly as you were given it."}};
  for (auto it = schema.begin(); it != schema.end(); ++it) {
    if (it.key() == "properties") {
      base::Json properties = base::Json::object();
      properties["ticket"] = ticket;
      for (auto property = it->begin(); property != it->end(); ++property) properties[property.key()] = *property;
      out["properties"] = properties;
    } else if (it.key() == "required") {
      base::Json required = base::Json::array({"ticket"});
      for (const base::Json& name : *it) required.push_back(name);
      out["required"] = required;
    } else {
      out[it.key()] = *it;
    }
  }
  // A schema that requires nothing has no `required` key for the loop to extend, yet the ticket is
  // still mandatory.
  if (!out.contains("required")) out["required"] = base::Json::array({"ticket"});
  return out;
}

base::Future<std::optional<base::Json>> answer(std::string text, bool isError) {
  return base::makeReadyFuture(std::optional<base::Json>(mdResult(std::move(text), isError)));
}

}  // namespace

KnowledgeToolRegistry::KnowledgeToolRegistry(CorpusProvider corpus) : corpus_(std::move(corpus)) {}

KnowledgeToolRegistry::~KnowledgeToolRegistry() = default;

base::Json KnowledgeToolRegistry::definitions() const {
  base::Json list = base::Json::array();
  list.push_back(base::parseJson(R"({"name":"tovik_knowledge_begin",
"description":"Open a documentation question and receive the ticket that every other call must carry. Call this first, once, before any search.",
"inputSchema":{"type":"object","properties":{"question":{"type":"string","description":"The question you were asked, in full."},
"mode":{"type":"string","enum":["search","solve"],"description":"search (default) answers only with what the documentation states; solve also allows reasoning built on those quotes."}},"required":["question"]}})"));
  for (const agents::KnowledgeTool& tool : agents::knowledgeTools()) {
    base::Json definition = base::Json::object();
    definition["name"] = kPrefix + tool.name;
    definition["description"] = tool.description;
    definition["inputSchema"] = withTicket(base::parseJson(tool.inputSchema));
    list.push_back(std::move(definition));
  }
  return list;
}

// `args` is taken by value because the coroutine may outlive the caller's reference.
base::Future<std::optional<base::Json>> KnowledgeToolRegistry::begin(base::Json args) {
  const std::optional<std::string> question = stringArgument(args, "question");
  const std::optional<std::string> mode = stringArgument(args, "mode");
  if (!question || base::trim(*question).empty())
    co_return mdResult(mdSections({mdError("`question` is required: the question you were asked, in full."),
                                   mdUsage("tovik_knowledge_begin", {"{question:\"how do I add a tab bar?\"}",
                                                                     "{question, mode:\"solve\"}"})}),
                       true);
  // Token and provider are copied to locals before the wait, as the registry may be destroyed
  // during it; no member may be touched after it until the token has been checked.
  const base::LifetimeToken alive = alive_.token();
  const CorpusProvider provider = corpus_;
  std::shared_ptr<const agents::DocCorpus> corpus;
  if (provider) corpus = co_await provider();
  if (!corpus || alive.ended())
    co_return mdResult("No project documentation is available to search right now.", true);
  // A missing or unrecognised mode means search.
  const bool solve = mode == "solve";
  // The number rises only when a question really opens and is never reused, so a late call cannot
  // reach another question.
  const std::string ticket = "q" + std::to_string(++counter_);
  open_.emplace_back(ticket, std::make_shared<agents::KnowledgeToolset>(
                                 std::move(corpus), solve ? agents::KnowledgeMode::solve : agents::KnowledgeMode::search));
  co_return mdResult(ticket);
}

void KnowledgeToolRegistry::close(const std::string& ticket) {
  auto found = std::find_if(open_.begin(), open_.end(), [&](const Question& each) { return each.first == ticket; });
  if (found == open_.end()) return;
  open_.erase(found);
  // When a ninth ticket closes, the oldest is forgotten: a call with q1 then hears that there is
  // no such open question, not that its search has finished.
  closed_.push_back(ticket);
  while (closed_.size() > kClosedKept) closed_.erase(closed_.begin());
}

base::Future<std::optional<base::Json>> KnowledgeToolRegistry::call(const std::string& name, const base::Json& args) {
  const base::Json known = definitions();
  const bool ours = std::any_of(known.begin(), known.end(), [&](const base::Json& each) { return each["name"] == name; });
  // An empty optional says the tool is not this registry's, which differs from an error answer.
  // Past this check the name surely carries the prefix, so cutting it is in range.
  if (!ours) return base::makeReadyFuture(std::optional<base::Json>());
  const std::string shortName = name.substr(std::string(kPrefix).size());
  if (shortName == "begin") return begin(args);
  const std::string ticket = args.is_object() && args.contains("ticket") && args["ticket"].is_string()
                                 ? args["ticket"].get<std::string>()
                                 : "";
  if (ticket.empty())
    return answer("This call needs the `ticket` of the question you are answering. It was given to you with the question.", true);
  if (std::find(closed_.begin(), closed_.end(), ticket) != closed_.end())
    return answer("Question " + ticket + " is no longer open — its search has finished.", true);
  auto found = std::find_if(open_.begin(), open_.end(), [&](const Question& each) { return each.first == ticket; });
  if (found == open_.end()) return answer("There is no open question " + ticket + ".", true);
  // A non-empty ticket proves `args` is an object, so erasing a key from the copy is valid.
  base::Json rest = args;
  rest.erase("ticket");
  // Held here so that the question outlives its own closing.
  std::shared_ptr<agents::KnowledgeToolset> toolset = found->second;
  const agents::KnowledgeToolResult result = toolset->invoke(shortName, rest);
  if (toolset->finished()) close(ticket);
  return answer(result.text, result.isError);
}

}  // namespace tovik::agent_tools
