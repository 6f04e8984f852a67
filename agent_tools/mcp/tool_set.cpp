#include "agent_tools/mcp/tool_set.h"

#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

base::Future<std::optional<base::Json>> askMembersInTurn(std::vector<std::shared_ptr<McpToolSet>> members,
                                                         std::string name, base::Json args) {
  for (const std::shared_ptr<McpToolSet>& member : members) {
    std::optional<base::Json> answer = co_await member->call(name, args);
    if (answer) co_return answer;
  }
  co_return std::nullopt;
}

}  // namespace

CompositeToolSet::CompositeToolSet(std::vector<std::shared_ptr<McpToolSet>> members) : members_(std::move(members)) {}

base::Json CompositeToolSet::definitions() const {
  base::Json all = base::Json::array();
  for (const std::shared_ptr<McpToolSet>& member : members_) {
    for (const base::Json& definition : member->definitions()) all.push_back(definition);
  }
  return all;
}

base::Future<std::optional<base::Json>> CompositeToolSet::call(const std::string& name, const base::Json& args) {
  return askMembersInTurn(members_, name, args);
}

}  // namespace tovik::agent_tools
